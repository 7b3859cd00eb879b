// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the browser backend: small pieces of JavaScript that the
// backend calls (declared in page_calls.h). They use what page.js gives the
// page (Module.consoleLine, Module.programEnded, Module.toggleFullscreen,
// Module.audio) and Emscripten's own file system.
#include "kit/web/page_calls.h"

#include <emscripten.h>

// The canvas and a 2D context for it: without either the page cannot show the game.
EM_JS(int, page_has_canvas, (), {
    var canvas = document.getElementById('screen');
    if (!canvas || !canvas.getContext) return 0;
    Module.screenContext = Module.screenContext || canvas.getContext('2d', {alpha : false});
    if (!Module.pictureCanvas) {
        Module.pictureCanvas = document.createElement('canvas');
        Module.pictureCanvas.width = 640;
        Module.pictureCanvas.height = 480;
        Module.pictureContext = Module.pictureCanvas.getContext('2d', {alpha : false});
    }
    return Module.screenContext && Module.pictureContext ? 1 : 0;
});

EM_JS(void, page_open_picture, (), {
    var canvas = document.getElementById('screen');
    canvas.oncontextmenu = function(e) { e.preventDefault(); };
    document.body.classList.add('playing');
    canvas.focus();
});

EM_JS(void, page_close_picture, (), { document.body.classList.remove('playing'); });

// The rectangle (x, y, width, height) of the 640x480 RGBA pixels at `pixels` onto the canvas.
EM_JS(void, page_put_rect, (const void* pixels, int x, int y, int width, int height), {
    var data = new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 480 * 4);
    Module.pictureContext.putImageData(new ImageData(data, 640, 480), 0, 0, x, y, width, height);
    var k = Module.screenScale || 1;
    var screen = Module.screenContext;
    screen.imageSmoothingEnabled = false;
    screen.drawImage(Module.pictureCanvas, x, y, width, height, x * k, y * k, width * k, height * k);
    // When the first picture appeared, on the page's own clock (Performance API).
    if (!Module.firstFrameAt) {
        Module.firstFrameAt = performance.now();
        if (Module.firstFrameShown) Module.firstFrameShown();
    }
});

// The canvas's box on the page: left, top, width, height in CSS pixels.
EM_JS(void, page_canvas_box, (double* out), {
    var box = document.getElementById('screen').getBoundingClientRect();
    HEAPF64[(out >> 3) + 0] = box.left;
    HEAPF64[(out >> 3) + 1] = box.top;
    HEAPF64[(out >> 3) + 2] = box.width;
    HEAPF64[(out >> 3) + 3] = box.height;
});

// The stage the canvas is centred on: width, height, and the screen pixels per CSS pixel.
EM_JS(void, page_stage_size, (double* out), {
    var stage = document.getElementById('stage');
    HEAPF64[(out >> 3) + 0] = stage.clientWidth;
    HEAPF64[(out >> 3) + 1] = stage.clientHeight;
    HEAPF64[(out >> 3) + 2] = window.devicePixelRatio || 1;
    HEAPF64[(out >> 3) + 3] = Module.exactPixels ? 1 : 0;
});

// The canvas's own pixels are the picture enlarged by a whole number; shown
// at the fitted size, the browser smooths them down (never up).
EM_JS(void, page_size_canvas, (double width, double height, int whole_scale, int exact), {
    var canvas = document.getElementById('screen');
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.classList.toggle('exact', !!exact);
    if (canvas.width != 640 * whole_scale || canvas.height != 480 * whole_scale) {
        canvas.width = 640 * whole_scale;
        canvas.height = 480 * whole_scale;
        Module.screenScale = whole_scale;
        // A canvas given a new size is empty: the picture again, whole.
        Module.screenContext.imageSmoothingEnabled = false;
        Module.screenContext.drawImage(Module.pictureCanvas, 0, 0, canvas.width, canvas.height);
    }
    Module.screenShown = [ width, height ];
});

EM_JS(void, page_toggle_exact_pixels, (), { Module.toggleExactPixels(); });

EM_JS(void, page_toggle_fullscreen, (), { Module.toggleFullscreen(); });

EM_JS(void, page_fast_forward, (int times), {
    if (Module.fastForward) Module.fastForward(times);
});

EM_JS(double, page_local_seconds, (), {
    var now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() + now.getMilliseconds() / 1000;
});

EM_JS(int, page_can_sound, (), { return (window.AudioContext || window.webkitAudioContext) ? 1 : 0; });

// 16-bit samples played after whatever is still playing; nothing before the
// player's first click or key, when browsers let a page make sound.
EM_JS(void, page_play_samples, (const short* samples, int count, int rate), {
    var audio = Module.audio;
    if (!audio || count <= 0) return;
    var buffer = audio.createBuffer(1, count, rate);
    var channel = buffer.getChannelData(0);
    for (var i = 0; i < count; ++i) channel[i] = HEAP16[(samples >> 1) + i] / 32768;
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    var start = Math.max(audio.currentTime, Module.toneEnd || 0);
    source.start(start);
    Module.toneEnd = start + count / rate;
});

EM_JS(double, page_sound_queued, (),
      { return Module.audio ? Math.max(0, (Module.toneEnd || 0) - Module.audio.currentTime) : 0; });

// The saves folder, kept in the browser's IndexedDB, with what the page's two
// links need: the saved game as it is there, and a chosen file put there.
EM_ASYNC_JS(void, page_mount_saves_async, (const char* saved_game), {
    // The program's name for its saved game, the only place the page learns it.
    var name = UTF8ToString(saved_game);
    Module.savedGameName = name;
    FS.mkdir('/saves');
    FS.mount(IDBFS, {}, '/saves');
    // One copy between the folder and IndexedDB at a time, in the order asked:
    // a chosen file's copy and the game's own Save must not overlap. Each
    // gives its own outcome: null, or the error the browser gave (its quota
    // is spent, the site's data was cleared, the database was closed).
    var last = Promise.resolve();
    Module.syncSaves = function(read_in) {
        last = last.then(function() {
            return new Promise(function(done) {
                try {
                    FS.syncfs(
                        read_in, function(error) { done(error || null); });
                } catch (error) {
                    done(error || new Error('the copy failed'));
                }
            });
        });
        return last;
    };
    await Module.syncSaves(true);
    Module.readSavedGame = function() {
        if (!name) return null;
        try {
            return FS.readFile('/saves/' + name);
        } catch (e) {
            return null;
        }
    };
    // Gives the copy's outcome: null once the browser has kept it, or its error.
    Module.writeSavedGame = function(bytes) {
        if (!name) return Promise.resolve(null);
        FS.writeFile('/saves/' + name, bytes);
        return Module.syncSaves(false);
    };
    // A chosen file replaces the one kept only once the game's own reader has
    // taken it; the one it replaces is kept once, to be brought back.
    Module.openSavedGame = function(bytes) {
        FS.writeFile('/tmp/chosen.sav', bytes);
        Module.saveRefusal = "";
        var taken = Module._ostmere_check_chosen_save();
        FS.unlink('/tmp/chosen.sav');
        if (!taken) return Module.saveRefusal || 'it is not a saved game';
        var kept = Module.readSavedGame();
        if (kept) FS.writeFile('/saves/OSTMERE.BAK', kept);
        Module.savedCopy = Module.writeSavedGame(bytes);
        return "";
    };
    Module.readRecording = function() {
        try {
            return FS.readFile('/tmp/session.txt');
        } catch (e) {
            return null;
        }
    };
    Module.hasBackup = function() {
        try {
            FS.stat('/saves/OSTMERE.BAK');
            return true;
        } catch (e) {
            return false;
        }
    };
    // The saved game and its backup change places, so that a second bring-back undoes the first.
    Module.bringBackSave = function() {
        var backup = FS.readFile('/saves/OSTMERE.BAK');
        var kept = Module.readSavedGame();
        if (kept) {
            FS.writeFile('/saves/OSTMERE.BAK', kept);
        } else {
            FS.unlink('/saves/OSTMERE.BAK');
        }
        return Module.writeSavedGame(backup);
    };
    if (Module.savesReady) Module.savesReady();
});

// The browser's lasting copy of the saves folder: written out (0) or read in
// (1); 1 when the browser did it, 0 when it failed.
EM_ASYNC_JS(int, page_sync_saves_async, (int read_in), {
    var error = await Module.syncSaves(!!read_in);
    return error ? 0 : 1;
});

// Gives the page back to the browser for up to `ms` milliseconds (Asyncify
// unwinds the program meanwhile); the page's next input event ends it early.
EM_ASYNC_JS(void, page_sleep_async, (double ms), {
    await new Promise(function(done) {
        var timer = setTimeout(
            function() {
                Module.wakeProgram = null;
                done();
            },
            ms);
        Module.wakeProgram = function() {
            clearTimeout(timer);
            Module.wakeProgram = null;
            done();
        };
    });
});

EM_JS(void, page_wake, (), {
    if (Module.wakeProgram) Module.wakeProgram();
});

EM_JS(void, page_console_line, (const char* text), { Module.consoleLine(UTF8ToString(text)); });
EM_JS(void, page_console_clear, (), { Module.consoleClear(); });
EM_JS(void, page_ended, (const char* label), { Module.programEnded(UTF8ToString(label)); });
EM_JS(void, page_note, (const char* text), { Module.note(UTF8ToString(text)); });
EM_JS(void, page_set_unsaved, (int unsaved), { Module.unsaved = !!unsaved; });
EM_JS(void, page_save_refused, (const char* why), { Module.saveRefusal = UTF8ToString(why); });
EM_JS(int, page_keys_for_game, (), {
    var focused = document.activeElement;
    return !focused || focused == document.body || focused.id == 'screen' || focused.closest('#keys') ? 1 : 0;
});

// The asynchronous pieces under the names the backend calls (Asyncify
// suspends the program while they run).
void page_mount_saves(const char* saved_game) { page_mount_saves_async(saved_game); }
int page_sync_saves(int read_in) { return page_sync_saves_async(read_in); }
void page_sleep(double ms) { page_sleep_async(ms); }
