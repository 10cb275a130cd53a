// Runs inside the game's module before main(). The game's data folder lives in the browser's
// persistent storage (IndexedDB): it is mounted and read in first, and main() waits for that, so the
// game starts with the progress kept. Writes are copied back by the engine after every save
// (engine/core/PersistentStorage.cpp).
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  ENV['XDG_DATA_HOME'] = '/persistent';
  ENV['XDG_CACHE_HOME'] = '/tmp/cache';
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('persistent-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('the saved game could not be read from the browser storage: ' + error);
    removeRunDependency('persistent-storage');
  });
  // The page's settings file (index.html?settings=PATH), fetched from this site before main().
  var settingsPath = Module['ttSettingsPath'];
  if (settingsPath) {
    addRunDependency('site-settings');
    fetch(settingsPath)
      .then(function (answer) {
        if (!answer.ok) throw new Error('HTTP ' + answer.status);
        return answer.text();
      })
      .then(function (text) { FS.writeFile('/site-settings.json', text); })
      .catch(function (error) { console.error('the settings ' + settingsPath + ' could not be read: ' + error); })
      .finally(function () { removeRunDependency('site-settings'); });
  }
});

// Copies the data folder to the browser's storage (after every save). One copy runs at a time; a
// copy asked for meanwhile runs after it, so the last write is always included.
// Module.ttStorageFlushes counts the finished copies.
Module['ttFlushStorage'] = function () {
  if (Module['ttStorageFlushing']) {
    Module['ttStorageFlushAgain'] = true;
    return;
  }
  Module['ttStorageFlushing'] = true;
  FS.syncfs(false, function (error) {
    if (error) console.error('the game could not be saved to the browser storage: ' + error);
    Module['ttStorageFlushing'] = false;
    if (Module['ttStorageFlushAgain']) {
      Module['ttStorageFlushAgain'] = false;
      Module['ttFlushStorage']();
      return;
    }
    Module['ttStorageFlushes'] = (Module['ttStorageFlushes'] || 0) + 1;
  });
};
