// Serves the web build (a folder) over HTTP: node web/serve.mjs SITE [--host ADDRESS] [--port N]
// Binds 127.0.0.1 and a free port unless told otherwise, and prints the address to open.
// The build uses no threads, so no cross-origin isolation headers are needed.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

// Answers GET/HEAD for files under root; `override(pathname)` may return {status, body} first
// (the browser test serves broken or missing data files that way).
export function createSiteServer(root, override = () => null) {
  root = path.resolve(root);
  return http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const special = override(pathname);
    if (special) {
      response.writeHead(special.status, { 'Content-Type': special.type || 'application/octet-stream' });
      response.end(special.body || '');
      return;
    }
    const file = path.join(root, pathname.endsWith('/') ? pathname + 'index.html' : pathname);
    if (!file.startsWith(root + path.sep) || request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
}

function lanAddresses() {
  return Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const site = args[0];
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('usage: node web/serve.mjs SITE [--host ADDRESS] [--port N] (SITE holds index.html)');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  const server = createSiteServer(site);
  server.listen(Number(option('--port', '0')), host, () => {
    const { port } = server.address();
    const shown = host === '0.0.0.0' ? ['127.0.0.1', ...lanAddresses()] : [host];
    for (const address of shown) console.log(`Trinket Trove is served at http://${address}:${port}/`);
    console.log('Press Ctrl+C to stop.');
  });
}
