// Runs inside the game's module before main(): the content and the player's store, and the
// page's query as the command line (?dev gives the debug keys, ?level=N opens level N).
(function () {
  var query = new URLSearchParams(location.search);
  var args = [];
  if (query.has('dev')) args.push('--dev');
  if (/^[0-9]{1,7}$/.test(query.get('level') || '')) args.push('--level', query.get('level'));
  Module['arguments'] = Module['arguments'] || args;

  // The store is a file in memory: copy it to IndexedDB after each save, one copy at a time.
  var syncing = false, again = false;
  function save() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('store: cannot write the saved game to IndexedDB: ' + err);
      if (again) { again = false; save(); }
    });
  }
  Module['popfieldStoreFlushed'] = save;
  window.addEventListener('pagehide', save);

  // The phone's tilt for the parallax. A desktop browser sends no such event, or one with every
  // value empty, and the parallax follows the mouse there.
  window.addEventListener('deviceorientation', function (e) {
    if (e.alpha == null && e.beta == null && e.gamma == null) return;
    if (Module['_popfield_orientation'] && Module['calledRun'])
      Module['_popfield_orientation'](e.alpha || 0, e.beta || 0, e.gamma || 0);
  });
  window.addEventListener('devicemotion', function (e) {
    var g = e.accelerationIncludingGravity;
    if (!g || (g.x == null && g.y == null && g.z == null)) return;
    if (Module['_popfield_motion'] && Module['calledRun'])
      Module['_popfield_motion'](g.x || 0, g.y || 0, g.z || 0);
  });

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['XDG_DATA_HOME'] = '/data';
    ENV['POPFIELD_CONTENT_DIR'] = '/content';
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    // main() waits until the saved game is back from IndexedDB.
    addRunDependency('popfield-store');
    FS.syncfs(true, function (err) {
      if (err) console.warn('store: cannot read the saved game from IndexedDB: ' + err);
      removeRunDependency('popfield-store');
    });
  });
})();
