// The web build in a real browser (headless Chromium, driven over the DevTools protocol):
//   1. a new player: the page loads, the built-in player wins the first level through real touch
//      events (it prints each touch, this test sends it to the page as a finger would), and the
//      screenshot of the win shows the game (content, not pixels);
//   2. a reload finds the save: the home screen comes first, with its picture checked likewise;
//   3. online services through the browser's fetch: the remote configuration is fetched, and a text
//      table over its size limit is refused while it arrives; the game starts either way;
//   4. a missing and a broken data file show an error on the page instead of a blank canvas.
// Usage: node --experimental-websocket tests/web/browser-test.mjs SITE OUT_DIR
// Prints the timings it saw and closes with "N passed, N failed".
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createSiteServer } from '../../web/serve.mjs';

const [site, outDir] = process.argv.slice(2);
if (!site || !outDir) {
  console.error('usage: browser-test.mjs SITE OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const results = [];
function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'PASS' : 'FAIL'}: ${name}${detail ? ' — ' + detail : ''}`);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- the site, with a missing and a broken copy of the data file ----
const dataFile = path.join(site, 'trinket-trove.data');
// The online services of step 3, on the same server: settings naming them, a configuration that
// answers, a text table of 5 MB (the limit is 4 MB).
let configFetches = 0;
let origin = '';
function onlineService(pathname) {
  if (pathname === '/online/settings.json') {
    const services = { database: { url: origin + '/online/db' }, remoteConfig: { url: origin + '/online/rc' } };
    return { status: 200, type: 'application/json', body: JSON.stringify({ services }) };
  }
  if (pathname === '/online/db/localization.json')
    return { status: 200, type: 'application/json', body: `{"dataLang": {"en": {"x": "${'y'.repeat(5 << 20)}"}}}` };
  if (pathname.startsWith('/online/rc/')) {
    ++configFetches;
    return { status: 200, type: 'application/json', body: JSON.stringify({ entries: { reward_ad: '40' }, state: 'UPDATE' }) };
  }
  return null;
}
const server = createSiteServer(site, (pathname) => {
  if (pathname.startsWith('/online/')) return onlineService(pathname);
  const m = /^\/(missing|broken)(\/.*)$/.exec(pathname);
  if (!m) return null;
  const file = path.join(site, m[2] === '/' ? 'index.html' : m[2]);
  if (m[2] === '/trinket-trove.data') {
    if (m[1] === 'missing') return { status: 404, body: 'not found\n' };
    const whole = fs.readFileSync(dataFile);
    return { status: 200, body: whole.subarray(0, Math.floor(whole.length / 3)) };
  }
  if (!fs.existsSync(file)) return { status: 404 };
  return { status: 200, body: fs.readFileSync(file), type: file.endsWith('.html') ? 'text/html' : undefined };
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
origin = `http://127.0.0.1:${server.address().port}`;

// ---- the browser ----
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tt-chromium-'));
const flags = ['--headless=new', '--enable-unsafe-swiftshader', '--mute-audio', '--no-first-run',
  '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--window-size=540,960', 'about:blank'];
if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');  // Chromium refuses root otherwise
const browser = spawn('chromium', flags, { stdio: ['ignore', 'ignore', 'pipe'] });
const wsUrl = await new Promise((resolve, reject) => {
  let text = '';
  const timer = setTimeout(() => reject(new Error('chromium did not start: ' + text)), 30000);
  browser.stderr.on('data', (chunk) => {
    text += chunk;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
    if (m) { clearTimeout(timer); resolve(m[1]); }
  });
  browser.on('exit', (code) => reject(new Error(`chromium ended (${code}): ${text}`)));
});

const socket = new WebSocket(wsUrl);
await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
let nextId = 0;
const pending = new Map();
const listeners = [];
socket.onmessage = (message) => {
  const m = JSON.parse(message.data);
  if (m.id !== undefined && pending.has(m.id)) {
    const { resolve, reject } = pending.get(m.id);
    pending.delete(m.id);
    if (m.error) reject(new Error(JSON.stringify(m.error))); else resolve(m.result);
  } else if (m.method) {
    for (const listener of listeners) listener(m);
  }
};
function send(method, params = {}, sessionId) {
  const id = ++nextId;
  socket.send(JSON.stringify({ id, method, params, sessionId }));
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

// A page: its console lines (with their time), touch relaying, evaluation.
async function openPage() {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = { sessionId, targetId, lines: [], start: 0, touches: new Map(), relaying: Promise.resolve() };
  page.call = (method, params) => send(method, params, sessionId);
  page.eval = async (expression) => {
    const r = await page.call('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.text + ' ' + expression);
    return r.result.value;
  };
  listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      page.lines.push({ text, at: m.params.timestamp - page.start });
      const touch = /^touch-relay (down|move|up) (\d+) ([\d.]+) ([\d.]+)/.exec(text);
      // A touch of a page that is being replaced (a navigation under way) has no canvas: drop it
      // rather than end the test.
      if (touch) page.relaying = page.relaying.then(() => relayTouch(page, touch)).catch(() => {});
    } else if (m.method === 'Runtime.exceptionThrown') {
      page.lines.push({ text: 'exception: ' + m.params.exceptionDetails.text, at: Date.now() - page.start });
    }
  });
  await page.call('Runtime.enable');
  await page.call('Page.enable');
  await page.call('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: true });
  await page.call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return page;
}

async function navigate(page, url) {
  page.lines = [];
  page.start = Date.now();
  await page.call('Page.navigate', { url: origin + url });
}

// The built-in player's touch, at the same place of the canvas, as the browser's own touch event.
// A touch that arrives while its page is being replaced (a reload) has no canvas left: it is dropped.
async function relayTouch(page, [, kind, finger, fx, fy]) {
  const rect = await page.eval(
    '(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()')
    .catch(() => null);
  if (!rect) {
    page.touches.clear();
    return;
  }
  const point = { x: rect[0] + Number(fx) * rect[2], y: rect[1] + Number(fy) * rect[3], id: Number(finger) };
  if (kind === 'up') page.touches.delete(point.id); else page.touches.set(point.id, point);
  const type = kind === 'down' ? 'touchStart' : kind === 'up' ? 'touchEnd' : 'touchMove';
  await page.call('Input.dispatchTouchEvent', { type, touchPoints: [...page.touches.values()] });
}

async function waitForLine(page, pattern, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const line = page.lines.find((l) => pattern.test(l.text));
    if (line) return line;
    if (Date.now() > until) return null;
    await sleep(100);
  }
}

// The picture of the page, judged by what it holds: the canvas area is not one colour, has many
// colours (art, not a cleared screen) and differs between its top and its bottom half.
async function judgeScreenshot(page, name) {
  const { data } = await page.call('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(outDir, name + '.png'), Buffer.from(data, 'base64'));
  return page.eval(`(async () => {
    const image = new Image();
    image.src = 'data:image/png;base64,${data}';
    await image.decode();
    const r = document.getElementById('canvas').getBoundingClientRect();
    const c = new OffscreenCanvas(Math.round(r.width), Math.round(r.height));
    const g = c.getContext('2d');
    g.drawImage(image, r.left, r.top, r.width, r.height, 0, 0, c.width, c.height);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    const counts = new Map();
    const halves = [0, 0];
    for (let i = 0; i < px.length; i += 4) {
      const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
      colours.add(key);
      counts.set(key, (counts.get(key) || 0) + 1);
      halves[(i / 4) < (c.width * c.height) / 2 ? 0 : 1] += px[i] + px[i + 1] + px[i + 2];
    }
    const commonest = Math.max(...counts.values()) / (px.length / 4);
    return { colours: colours.size, commonest, halves };
  })()`);
}

function pictureShowsTheGame(stats) {
  return stats.colours >= 200 && stats.commonest < 0.6 && stats.halves[0] !== stats.halves[1];
}

// A picture taken during a fade or a blurred popup holds few colours for a moment; a renderer that
// draws nothing stays so. Look for up to ten seconds and report the last picture judged.
async function checkPictureShowsTheGame(page, name, what) {
  let stats = null;
  for (let attempt = 0; attempt < 10; ++attempt) {
    await sleep(attempt === 0 ? 2500 : 1000);
    stats = await judgeScreenshot(page, name);
    if (pictureShowsTheGame(stats)) break;
  }
  check(what, pictureShowsTheGame(stats), JSON.stringify(stats));
}

const figures = {};
try {
  // 1. A new player wins the first level.
  const page = await openPage();
  await navigate(page, '/index.html?arg=--autoplay&arg=--relay-touches');
  const firstFrame = await waitForLine(page, /engine: first frame drawn/, 60000);
  check('the game starts and draws', !!firstFrame, firstFrame ? '' : page.lines.slice(-20).map((l) => l.text).join('\n'));
  if (firstFrame) figures.firstFrameMs = Math.round(firstFrame.at);
  const won = await waitForLine(page, /every goal is met/, 300000);
  const relayed = page.lines.filter((l) => l.text.startsWith('touch-relay')).length;
  check('the built-in player wins the first level through the browser\'s touch events', !!won && relayed > 0,
    `${relayed} touches relayed` + (won ? '' : '\n' + page.lines.slice(-30).map((l) => l.text).join('\n')));
  if (won) await checkPictureShowsTheGame(page, 'won', 'the picture of the win shows the game');
  const work = page.lines.filter((l) => /frame work over/.test(l.text)).map((l) => l.text);
  if (work.length) figures.levelFrameWork = work[work.length - 1].replace(/.*frame work/, 'frame work');
  // The save reaches the browser's storage: a copy finished after the win, and time for the next.
  const flushes = await page.eval('Module.ttStorageFlushes || 0');
  let saved = false;
  for (let i = 0; i < 300 && !saved; ++i) {
    await sleep(100);
    saved = (await page.eval('Module.ttStorageFlushes || 0')) > flushes && !(await page.eval('!!Module.ttStorageFlushing'));
  }
  check('the save is copied to the browser storage', saved);

  // 2. A reload finds the progress: the home screen opens first.
  await navigate(page, '/index.html');
  const home = await waitForLine(page, /First screen: (\S+)/, 60000);
  const homeName = home ? /First screen: (\S+)/.exec(home.text)[1] : 'none';
  check('after a reload the home screen comes first (the progress was kept)', homeName === 'SelectLevel',
    `first screen ${homeName}`);
  if (home) figures.homeScreenMs = Math.round(home.at);
  // The music loop baked by the desktop build is packaged and streams (heard after the first touch).
  const music = await waitForLine(page, /Music: music\/home\.ogg at/, 20000);
  check('the home screen starts its music loop', !!music,
    music ? '' : page.lines.filter((l) => /music|Music/.test(l.text)).map((l) => l.text).join('\n'));
  if (home) await checkPictureShowsTheGame(page, 'home', 'the picture of the home screen shows the game');

  // 3. Online services through the browser's fetch.
  await navigate(page, '/index.html?settings=/online/settings.json');
  const configDone = await waitForLine(page, /complete config/, 60000);
  const refused = await waitForLine(page, /answer is larger than 4194304 bytes/, 60000);
  const started = await waitForLine(page, /First screen: /, 60000);
  const online = page.lines.map((l) => l.text).filter((t) => /config|Remote|Texts|HTTP|Database/.test(t));
  const fetchFailed = online.some((t) => /unsuccessful|not fetched in the browser/.test(t));
  check('the remote configuration is fetched in the browser', configFetches > 0 && !!configDone && !fetchFailed,
    `${configFetches} fetches\n` + online.join('\n'));
  check('a text table over its limit is refused while it arrives, and the game starts', !!refused && !!started,
    online.join('\n'));

  // 4. A missing or broken data file: an error on the page.
  for (const kind of ['missing', 'broken']) {
    await navigate(page, `/${kind}/index.html`);
    let shown = '';
    for (let i = 0; i < 300 && !shown; ++i) {
      await sleep(100);
      // Until the new page has loaded, the old one may answer, or none (an error): ask again.
      shown = await page.eval(
        '(() => { const e = document.getElementById("error"); return e && e.style.display === "block" ? e.textContent : ""; })()')
        .catch(() => '');
    }
    check(`a ${kind} data file shows an error on the page`, shown.length > 0, shown.split('\n').filter(Boolean).pop() || '');
    if (shown) await judgeScreenshot(page, kind);
  }
} catch (error) {
  check('the browser test ran to its end', false, String(error && error.stack || error));
} finally {
  socket.close();
  // The profile folder goes once Chromium has ended (it writes there until then).
  await new Promise((resolve) => { browser.once('exit', resolve); browser.kill(); setTimeout(resolve, 5000); });
  server.close();
  try { fs.rmSync(profile, { recursive: true, force: true }); } catch { /* left in the temporary folder */ }
}

for (const [name, value] of Object.entries(figures)) console.log(`web figure: ${name} ${value}`);
const failed = results.filter((ok) => !ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
