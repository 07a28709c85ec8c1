// Runs inside the game's module before main(): the content and the player's store, and the
// page's query as the command line (?dev gives the debug keys, ?level=N opens level N).
(function () {
  var query = new URLSearchParams(location.search);
  var args = [];
  if (query.has('dev')) args.push('--dev');
  if (/^[0-9]{1,7}$/.test(query.get('level') || '')) args.push('--level', query.get('level'));
  Module['arguments'] = Module['arguments'] || args;

  // The store's files live in memory under /data. Every save is written to IndexedDB in the
  // frame that makes it and committed at once: the browser then keeps it even if the page is
  // closed or the browser killed straight after, with nothing more run in the page. Until
  // IndexedDB confirms a save, a journal in localStorage holds the same files (without SQLite's
  // -shm, which it rebuilds), and the next start puts them back if the confirmation never came.
  var ROOT = '/data';
  var JOURNAL = 'popfield-journal';
  var seq = 0;           // the number of the last save, carried on from the last page
  var journalSeq = -1;   // the save the journal in localStorage holds, -1 for none
  var stored = {};       // the paths IndexedDB holds
  var warned = {};
  function warnOnce(what, text) {
    if (warned[what]) return;
    warned[what] = true;
    console.warn('store: ' + text);
  }

  function inRecord(path) {
    return typeof path === 'string' && path.indexOf(ROOT + '/') === 0 &&
           path.split('/').indexOf('..') < 0 && path.indexOf('\0') < 0;
  }
  // Every folder and file under /data, folders before what they hold.
  function listRecord() {
    var out = [], todo = [ROOT];
    while (todo.length) {
      var dir = todo.shift();
      FS.readdir(dir).sort().forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          out.push({path: path, stat: stat, dir: true});
          todo.push(path);
        } else if (FS.isFile(stat.mode)) {
          out.push({path: path, stat: stat, dir: false});
        }
      });
    }
    return out;
  }
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function writeJournal(entries) {
    var journal = {seq: seq, dirs: [], files: {}};
    entries.forEach(function (e) {
      if (e.dir) journal.dirs.push(e.path);
      else if (!/-shm$/.test(e.path)) journal.files[e.path] = toBase64(e.data);
    });
    try {
      localStorage.setItem(JOURNAL, JSON.stringify(journal));
      journalSeq = seq;
    } catch (err) {
      // An older journal must not come back over this save at the next start.
      try { localStorage.removeItem(JOURNAL); } catch (ignored) {}
      journalSeq = -1;
      warnOnce('journal', 'cannot keep the saved game in localStorage (' + err +
               '); it goes to IndexedDB alone');
    }
  }
  function confirmed(n) {
    if (journalSeq < 0 || journalSeq > n) return;
    try { localStorage.removeItem(JOURNAL); } catch (ignored) {}
    journalSeq = -1;
  }
  function writeIndexedDB(entries, n) {
    var db = IDBFS.dbs[ROOT];
    if (!db) {
      // IndexedDB did not open at the start: try again, this save waits for it.
      IDBFS.getDB(ROOT, function (err) {
        if (err) warnOnce('idb', 'cannot open IndexedDB (' + err + '); the saved game stays in localStorage');
        else writeIndexedDB(entries, n);
      });
      return;
    }
    var now = {}, gone = [];
    try {
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var files = tx.objectStore(IDBFS.DB_STORE_NAME);
      // The entries IDBFS itself writes, so the start reads them back as ever.
      entries.forEach(function (e) {
        now[e.path] = true;
        var entry = {timestamp: e.stat.mtime, mode: e.stat.mode, seq: n};
        if (!e.dir) entry.contents = e.data;
        files.put(entry, e.path);
      });
      Object.keys(stored).forEach(function (p) {
        if (!now[p]) { gone.push(p); files['delete'](p); }
      });
      tx.oncomplete = function () { confirmed(n); };
      tx.onabort = function () {
        gone.forEach(function (p) { stored[p] = true; });
        warnOnce('idb', 'cannot write the saved game to IndexedDB (' + tx.error +
                 '); it is kept in localStorage');
      };
      // Sent now rather than when this frame's script ends, which a closing page never reaches.
      if (tx.commit) tx.commit();
      stored = now;
    } catch (err) {
      warnOnce('idb', 'cannot write the saved game to IndexedDB (' + err + '); it is kept in localStorage');
    }
  }
  function save() {
    var entries = listRecord();
    entries.forEach(function (e) { if (!e.dir) e.data = FS.readFile(e.path); });
    seq++;
    writeJournal(entries);
    writeIndexedDB(entries, seq);
  }
  Module['popfieldStoreFlushed'] = save;

  // The number of the save IndexedDB holds (0 for none), then `then(it)`.
  function storedSeq(then) {
    var db = IDBFS.dbs[ROOT], best = 0;
    if (!db) return then(0);
    try {
      var req = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).openCursor();
      req.onsuccess = function () {
        var c = req.result;
        if (!c) return then(best);
        if (typeof c.value.seq === 'number' && c.value.seq > best) best = c.value.seq;
        c['continue']();
      };
      req.onerror = function () { then(0); };
    } catch (err) {
      then(0);
    }
  }
  // A save IndexedDB never confirmed: the journal's files replace what IndexedDB gave. A
  // journal no newer than IndexedDB goes: a killed browser may have kept a journal that its
  // removal, still in memory, had made stale.
  function replayJournal(inIndexedDB) {
    var text = null;
    try { text = localStorage.getItem(JOURNAL); } catch (ignored) { return false; }
    if (!text) return false;
    var journal, files = {};
    try {
      journal = JSON.parse(text);
      if (!journal || typeof journal.seq !== 'number' || !Array.isArray(journal.dirs) ||
          typeof journal.files !== 'object' || !journal.dirs.every(inRecord))
        throw new Error('not a journal of the saved game');
      Object.keys(journal.files).forEach(function (path) {
        if (!inRecord(path)) throw new Error('a file outside ' + ROOT + ': ' + path);
        files[path] = fromBase64(journal.files[path]);
      });
    } catch (err) {
      console.warn('store: the journal of the last save cannot be read (' + err + '); it is kept as "' +
                   JOURNAL + '-unreadable" and the saved game comes from IndexedDB alone');
      try {
        localStorage.setItem(JOURNAL + '-unreadable', text);
        localStorage.removeItem(JOURNAL);
      } catch (ignored) {}
      return false;
    }
    if (journal.seq <= inIndexedDB) {
      try { localStorage.removeItem(JOURNAL); } catch (ignored) {}
      return false;
    }
    // A file the journal lacks had gone by then (a stale -wal must not be replayed into it).
    listRecord().forEach(function (e) {
      if (!e.dir && !(e.path in files)) FS.unlink(e.path);
    });
    journal.dirs.forEach(function (d) { FS.mkdirTree(d); });
    Object.keys(files).forEach(function (path) {
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, files[path]);
    });
    seq = journalSeq = journal.seq;
    console.info('store: the last save had not reached IndexedDB; it is put back from localStorage');
    return true;
  }

  // One page at a time plays on the record: a second one would keep its own copy of it and
  // write that over the first one's saves. It says so, and starts by itself once the other is
  // gone (the short wait keeps a reload, whose old page is still letting go, from saying it).
  function holdRecord(then) {
    var locks = navigator.locks;
    if (!locks) return then();
    function hold() { return new Promise(function () {}); }  // held until the page goes
    locks.request('popfield-record', {ifAvailable: true}, function (lock) {
      if (lock) {
        then();
        return hold();
      }
      var told = setTimeout(function () {
        if (Module['setStatus']) Module['setStatus']('Popfield is open in another tab. Close it to play here.');
      }, 300);
      locks.request('popfield-record', function () {
        clearTimeout(told);
        if (Module['setStatus']) Module['setStatus']('Loading…');
        then();
        return hold();
      });
    });
  }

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
    ENV['XDG_DATA_HOME'] = ROOT;
    ENV['POPFIELD_CONTENT_DIR'] = '/content';
    FS.mkdir(ROOT);
    FS.mount(IDBFS, {}, ROOT);
    // main() waits until this page holds the record and has it back from IndexedDB.
    addRunDependency('popfield-store');
    holdRecord(function () {
      FS.syncfs(true, function (err) {
        if (err) console.warn('store: cannot read the saved game from IndexedDB: ' + err);
        else listRecord().forEach(function (e) { stored[e.path] = true; });
        storedSeq(function (n) {
          seq = n;
          if (replayJournal(n)) save();
          removeRunDependency('popfield-store');
        });
      });
    });
  });
})();
