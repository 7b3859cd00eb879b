// SPDX-License-Identifier: GPL-3.0-or-later
// The page around a program: it checks that the browser can run it at all,
// loads the working files and the program with a progress bar (and says so
// when one does not arrive), and gives the program what it asks of the page
// (text lines, notes, the end, full screen, the picture's look, sound after
// the first click, key or touch, the saved game's links, touch as a mouse).
'use strict';
(function () {
  var body = document.body;
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('screen');
  var text = document.getElementById('console');
  var noteLine = document.getElementById('note');
  var name = body.dataset.name;
  var program = body.dataset.program;
  var loading = document.getElementById('loading');

  function showText(line) {
    text.hidden = false;
    text.textContent += line + '\n';
  }

  function note(words, refused) {
    noteLine.textContent = words;
    noteLine.classList.toggle('refused', !!refused);
  }

  function refuse(reason) {
    canvas.hidden = true;
    loading.hidden = true;
    showText(name + ' cannot run in this browser: ' + reason);
  }

  var context = canvas.getContext ? canvas.getContext('2d', {alpha: false}) : null;
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    refuse('it has no WebAssembly (or has it turned off).');
    return;
  }
  if (!context) {
    refuse('it cannot draw on a canvas.');
    return;
  }

  // Kept for offline play once visited; a new release's worker replaces the
  // old files whole. Asked for once the game shows, so that its copying does
  // not slow the first visit's start.
  function keepForOffline() {
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('service-worker.js').catch(function () {});
    }
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (body.requestFullscreen) {
      // The page's body, so that the key bar stays under the picture on a phone.
      body.requestFullscreen().catch(function () {});
    }
  }
  document.getElementById('fullscreen').addEventListener('click', function () {
    toggleFullscreen();
    canvas.focus();
  });

  // Fitted to the page, or exact pixels: the choice lasts in the browser's storage.
  var exactButton = document.getElementById('exact');
  var storedLook = null;
  try { storedLook = window.localStorage.getItem('ostmere-exact-pixels'); } catch (e) { /* no storage */ }
  function showLook() {
    exactButton.setAttribute('aria-pressed', Module.exactPixels ? 'true' : 'false');
    exactButton.textContent = Module.exactPixels ? 'Fit to the page' : 'Exact pixels';
  }
  function toggleExactPixels() {
    Module.exactPixels = !Module.exactPixels;
    try { window.localStorage.setItem('ostmere-exact-pixels', Module.exactPixels ? '1' : '0'); } catch (e) { /* kept for this visit only */ }
    showLook();
    window.dispatchEvent(new Event('resize'));  // the program lays the picture out again
  }
  exactButton.addEventListener('click', function () {
    toggleExactPixels();
    canvas.focus();
  });

  // The fast forward button is the map's F key; the game says when it is on.
  var fast = document.getElementById('fast');
  if (fast) {
    fast.addEventListener('click', function () {
      canvas.focus();  // first: keys go to the game only while the picture has the focus
      document.dispatchEvent(new KeyboardEvent('keydown', {key: 'f'}));
    });
  }
  function showFastForward(times) {
    var pace = document.getElementById('pace');
    if (pace) pace.textContent = times > 1 ? 'Fast forward: ' + times + ' times the pace' : '';
  }

  // Browsers let a page sound only after the player has clicked, typed or
  // touched; a touch counts once it has ended.
  function startSound() {
    var Audio = window.AudioContext || window.webkitAudioContext;
    if (!Module.audio && Audio) Module.audio = new Audio();
    if (Module.audio && Module.audio.state === 'suspended') Module.audio.resume();
  }
  ['pointerdown', 'keydown', 'touchend', 'click'].forEach(function (type) {
    window.addEventListener(type, startSound, true);
  });

  // The canvas takes the keys back when clicked; Tab takes them on to the page's links.
  canvas.addEventListener('mousedown', function () { canvas.focus(); });

  // Touch: a tap is a left click where it touched, a long press a right click.
  var LONG_PRESS_MS = 500;
  var DRIFT_PX = 12;
  var touch = null;
  function mouseAt(type, button, x, y) {
    canvas.dispatchEvent(new MouseEvent(type, {clientX: x, clientY: y, button: button,
                                               buttons: type === 'mousedown' ? (button ? 2 : 1) : 0,
                                               bubbles: true, cancelable: true}));
  }
  function clickAt(button, x, y) {
    mouseAt('mousemove', 0, x, y);
    mouseAt('mousedown', button, x, y);
    mouseAt('mouseup', button, x, y);
  }
  canvas.addEventListener('touchstart', function (event) {
    event.preventDefault();  // no mouse events of the browser's own after it
    canvas.focus();
    if (event.touches.length !== 1) { touch = null; return; }
    var t = event.touches[0];
    touch = {x: t.clientX, y: t.clientY, long: false};
    var pressed = touch;
    touch.timer = setTimeout(function () {
      if (touch !== pressed) return;
      pressed.long = true;
      clickAt(2, pressed.x, pressed.y);
    }, LONG_PRESS_MS);
  }, {passive: false});
  canvas.addEventListener('touchmove', function (event) {
    event.preventDefault();
    if (!touch) return;
    var t = event.touches[0];
    if (Math.abs(t.clientX - touch.x) > DRIFT_PX || Math.abs(t.clientY - touch.y) > DRIFT_PX) {
      clearTimeout(touch.timer);
      touch = null;  // a drag is neither a tap nor a long press
    }
  }, {passive: false});
  canvas.addEventListener('touchend', function (event) {
    event.preventDefault();
    if (!touch) return;
    clearTimeout(touch.timer);
    if (!touch.long) clickAt(0, touch.x, touch.y);
    touch = null;
  }, {passive: false});
  canvas.addEventListener('touchcancel', function () {
    if (touch) clearTimeout(touch.timer);
    touch = null;
  });

  // The stage shrinks or grows when a line appears under the picture or the
  // key bar wraps: the picture is laid out again, so none of it is cut off.
  if (window.ResizeObserver) {
    new ResizeObserver(function () { window.dispatchEvent(new Event('resize')); }).observe(stage);
  }

  // The keys no screen has a button for, under the picture on touch screens only.
  var keys = document.getElementById('keys');
  function showKeys() {
    if (keys.hidden) {
      keys.hidden = false;
      window.dispatchEvent(new Event('resize'));  // the picture makes room for the bar
    }
  }
  if (keys) {
    if (('ontouchstart' in window) || navigator.maxTouchPoints > 0) showKeys();
    // A screen that turns out to be touched (a laptop's, say) gets the bar then.
    window.addEventListener('touchstart', showKeys, {capture: true, passive: true});
    keys.addEventListener('mousedown', function (event) { event.preventDefault(); });
    keys.addEventListener('click', function (event) {
      var key = event.target.closest('button');
      if (!key) return;
      canvas.focus();
      document.dispatchEvent(new KeyboardEvent('keydown', {key: key.dataset.key, bubbles: true, cancelable: true}));
    });
  }

  // Weeks played since the last Save: the browser's own question before they are lost.
  window.addEventListener('beforeunload', function (event) {
    if (!Module.unsaved) return;
    event.preventDefault();
    event.returnValue = '';
  });

  window.Module = {
    screenContext: context,
    exactPixels: storedLook === '1',
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); showText(line); },
    consoleLine: showText,
    consoleClear: function () { text.textContent = ''; text.hidden = true; },
    note: function (words) { note(words, true); },
    toggleFullscreen: toggleFullscreen,
    toggleExactPixels: toggleExactPixels,
    fastForward: showFastForward,
    programEnded: function (label) {
      body.classList.add('ended');
      var again = document.getElementById('again');
      again.textContent = label;
      again.onclick = function () { location.reload(); };
      document.getElementById('ended').hidden = false;
      again.focus();
    },
    savesReady: function () { showBringBack(); },
    firstFrameShown: keepForOffline,
    setStatus: function () {}
  };
  showLook();

  var bringBack = document.getElementById('bring-back');
  function showBringBack() {
    if (bringBack) bringBack.hidden = !(Module.hasBackup && Module.hasBackup());
  }

  function offerDownload(bytes, fileName) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  var recordingLink = document.getElementById('download-recording');
  if (recordingLink) {
    recordingLink.addEventListener('click', function (event) {
      event.preventDefault();
      var bytes = Module.readRecording ? Module.readRecording() : null;
      if (!bytes) {
        note('This session has not been recorded.', true);
        return;
      }
      offerDownload(bytes, 'ostmere-session.txt');
    });
  }

  // A copy into the browser's storage that failed is said: a reload would lose it.
  function notKept(copy, words) {
    if (!copy || !copy.then) return;
    copy.then(function (error) {
      if (error) note(words + ': this browser could not keep it (' + (error.name || error) + ').', true);
    });
  }

  var download = document.getElementById('download');
  if (download) {
    download.addEventListener('click', function (event) {
      event.preventDefault();
      var bytes = Module.readSavedGame ? Module.readSavedGame() : null;
      if (!bytes) {
        note('No game has been saved in this browser yet.', true);
        return;
      }
      offerDownload(bytes, Module.savedGameName);
    });
    var chooser = document.getElementById('open-file');
    document.getElementById('open').addEventListener('click', function (event) {
      event.preventDefault();
      chooser.click();
    });
    chooser.addEventListener('change', function () {
      var file = chooser.files[0];
      chooser.value = '';
      if (!file || !Module.openSavedGame) return;
      var refused = function (why) {
        note(file.name + ' was not taken: ' + why + '. The saved game in this browser is kept.', true);
        canvas.focus();
      };
      // Refused before it is read at all: nothing that large is a saved game.
      var limit = Module._ostmere_saved_game_limit ? Module._ostmere_saved_game_limit() : 1 << 20;
      if (file.size > limit) {
        refused('at ' + file.size + ' bytes it is larger than any saved game (at most ' + limit + ')');
        return;
      }
      file.arrayBuffer().then(function (buffer) {
        var why = Module.openSavedGame(new Uint8Array(buffer));
        if (why) {
          refused(why.replace(/^\/tmp\/chosen\.sav:? */, ''));
          return;
        }
        note(file.name + ' is the saved game now: Load it in the Status screen.', false);
        notKept(Module.savedCopy, file.name + ' is the saved game for this visit only');
        showBringBack();
        canvas.focus();
      }, function (error) {
        refused('this browser could not read it (' + (error && error.name || 'unknown') + ')');
      });
    });
    if (bringBack) {
      bringBack.addEventListener('click', function (event) {
        event.preventDefault();
        if (!Module.hasBackup || !Module.hasBackup()) return;
        var copy = Module.bringBackSave();
        note('The previous saved game is back: Load it in the Status screen.', false);
        notKept(copy, 'The previous saved game is back for this visit only');
        showBringBack();
        canvas.focus();
      });
    }
  }

  // The watching page: the recording the player chose, read from its start
  // as often as the program opens it, a piece at a time, unpacked on the way
  // when it is gzip-compressed (as the desktop keeps its recordings).
  var watchChooser = document.getElementById('watch-file');
  if (watchChooser) {
    var chosen = null;
    var whenChosen = new Promise(function (resolve) {
      watchChooser.addEventListener('change', function () {
        var file = watchChooser.files[0];
        if (!file || chosen) return;
        chosen = file;
        document.getElementById('choose').hidden = true;
        note('Watching ' + file.name + ': Escape stops it.', false);
        canvas.focus();
        resolve(file);
      });
    });
    document.getElementById('watch').addEventListener('click', function () { watchChooser.click(); });
    var reading = null;
    Module.chosenRecording = function () { return whenChosen; };
    Module.openRecording = function () {
      if (reading) reading.reader.cancel().catch(function () {});
      reading = null;
      return chosen.slice(0, 2).arrayBuffer().then(function (head) {
        var start = new Uint8Array(head);
        var stream = chosen.stream();
        var compressed = start.length === 2 && start[0] === 0x1f && start[1] === 0x8b;
        if (compressed) {
          if (typeof DecompressionStream !== 'function') {
            return 'the recording is compressed, and this browser cannot unpack it (unpack it first: zcat FILE > FILE.txt)';
          }
          stream = stream.pipeThrough(new DecompressionStream('gzip'));
        }
        reading = {reader: stream.getReader(), left: null, compressed: compressed};
        return '';
      }, function (error) {
        return 'this browser could not read it (' + (error && error.name || 'unknown') + ')';
      });
    };
    Module.recordingPiece = function (capacity) {
      var now = reading;
      if (now.left && now.left.length) {
        var piece = now.left.subarray(0, capacity);
        now.left = now.left.subarray(piece.length);
        return Promise.resolve(piece);
      }
      return now.reader.read().then(function (step) {
        if (step.done) return 0;
        now.left = step.value;
        return Module.recordingPiece(capacity);
      }, function (error) {
        if (!now.compressed) return -2;
        // A stream cut short, as a killed session leaves it: what came before it counts.
        return /truncated/i.test(error && error.message || '') ? 0 : -1;
      });
    };
    Module.watchSaid = function (words, replayed) { note(words, !replayed); };
  }

  // The two large files are fetched here, so the bar can show how far they
  // are; the program and the data package then take them from memory.
  var wasmFile = program.replace(/\.js$/, '.wasm');
  var dataFile = 'ostmere-data.data';
  var sizes = {};
  var done = {};
  function showProgress() {
    var total = 0;
    var have = 0;
    [wasmFile, dataFile].forEach(function (file) {
      total += sizes[file] || 0;
      have += done[file] || 0;
    });
    var share = total > 0 ? Math.min(100, Math.round(100 * have / total)) : 0;
    document.getElementById('loading-bar').style.width = share + '%';
    loading.setAttribute('aria-valuenow', String(share));
  }
  function fetchWithProgress(file) {
    return fetch(file).then(function (response) {
      if (!response.ok) throw new Error('the server answered ' + response.status);
      sizes[file] = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader || !sizes[file]) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      done[file] = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return new Blob(parts).arrayBuffer();
          parts.push(step.value);
          done[file] += step.value.length;
          showProgress();
          return pump();
        });
      }
      return pump();
    }).catch(function (error) {
      throw new Error(file + ' did not arrive (' + (error && error.message || error) + ')');
    });
  }
  function failed(why) {
    loading.hidden = true;
    canvas.hidden = true;
    document.getElementById('failed-why').textContent =
      name + ' could not be loaded: ' + why + '. Check the connection, then try again.';
    document.getElementById('failed').hidden = false;
    document.getElementById('retry').focus();
  }
  document.getElementById('retry').addEventListener('click', function () { location.reload(); });

  var started = Date.now();
  Promise.all([fetchWithProgress(wasmFile), fetchWithProgress(dataFile)]).then(function (files) {
    Module.wasmBinary = files[0];
    Module.getPreloadedPackage = function () { return files[1]; };
    Module.loadedIn = Date.now() - started;
    loading.hidden = true;
    // The working files first, then the program, in this order.
    ['ostmere-data.js', program].forEach(function (src) {
      var script = document.createElement('script');
      script.src = src;
      script.async = false;
      script.onerror = function () { failed(src + ' did not arrive'); };
      document.body.appendChild(script);
    });
  }, function (error) { failed(error.message); });
})();
