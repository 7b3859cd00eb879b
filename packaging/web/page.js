// SPDX-License-Identifier: GPL-3.0-or-later
// The page around a program: it checks that the browser can run it at all,
// then loads the working files and the program, and gives the program what
// it asks of the page (text lines, the end, full screen, sound after the
// first click or key, the saved game's links).
'use strict';
(function () {
  var body = document.body;
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('screen');
  var text = document.getElementById('console');
  var name = body.dataset.name;

  function showText(line) {
    text.hidden = false;
    text.textContent += line + '\n';
  }

  function refuse(reason) {
    canvas.hidden = true;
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

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    }
  }
  document.getElementById('fullscreen').addEventListener('click', function () {
    toggleFullscreen();
    canvas.focus();
  });

  // The fast forward button is the map's F key; the game says when it is on.
  var fast = document.getElementById('fast');
  if (fast) {
    fast.addEventListener('click', function () {
      document.dispatchEvent(new KeyboardEvent('keydown', {key: 'f'}));
      canvas.focus();
    });
  }
  function showFastForward(times) {
    var pace = document.getElementById('pace');
    if (pace) pace.textContent = times > 1 ? 'Fast forward: ' + times + ' times the pace' : '';
  }

  // Browsers let a page sound only after the player has clicked or typed.
  function startSound() {
    var Audio = window.AudioContext || window.webkitAudioContext;
    if (!Module.audio && Audio) Module.audio = new Audio();
    if (Module.audio && Module.audio.state === 'suspended') Module.audio.resume();
  }
  window.addEventListener('pointerdown', startSound, true);
  window.addEventListener('keydown', startSound, true);

  window.Module = {
    screenContext: context,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); showText(line); },
    consoleLine: showText,
    consoleClear: function () { text.textContent = ''; text.hidden = true; },
    toggleFullscreen: toggleFullscreen,
    fastForward: showFastForward,
    programEnded: function (label) {
      body.classList.add('ended');
      var again = document.getElementById('again');
      again.textContent = label;
      again.onclick = function () { location.reload(); };
      document.getElementById('ended').hidden = false;
      again.focus();
    }
  };

  var note = document.getElementById('note');
  var download = document.getElementById('download');
  if (download) {
    download.addEventListener('click', function (event) {
      event.preventDefault();
      var bytes = Module.readSavedGame ? Module.readSavedGame() : null;
      if (!bytes) {
        note.textContent = 'No game has been saved in this browser yet.';
        return;
      }
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      link.download = Module.savedGameName;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    });
    var chooser = document.getElementById('open-file');
    document.getElementById('open').addEventListener('click', function (event) {
      event.preventDefault();
      chooser.click();
    });
    chooser.addEventListener('change', function () {
      var file = chooser.files[0];
      chooser.value = '';
      if (!file || !Module.writeSavedGame) return;
      file.arrayBuffer().then(function (buffer) {
        Module.writeSavedGame(new Uint8Array(buffer));
        note.textContent = file.name + ' is the saved game now: Load it in the Status screen.';
        canvas.focus();
      });
    });
  }

  // The working files first, then the program, in this order.
  [ 'ostmere-data.js', body.dataset.program ].forEach(function (src) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = function () { showText(name + ' cannot start: ' + src + ' could not be loaded.'); };
    document.body.appendChild(script);
  });
})();
