# SPDX-License-Identifier: GPL-3.0-or-later
# index.html: the game (make_page.cmake says what each value is).
set(TITLE "Ostmere")
set(PROGRAM ostmere)
set(NAME "Ostmere")
set(SCREEN_LABEL "Ostmere")
set(FITS_PHONE ON)
set(PRELOAD_NOTE "Asked for at once, side by side, instead of one after another.")
set(KEYS Escape Enter ArrowLeft ArrowUp ArrowDown ArrowRight PageUp PageDown)
set(BAR [[
  <button id="fullscreen" type="button" title="Alt+Enter">Full screen</button>
  <button id="exact" type="button" title="Alt+P" aria-pressed="false">Exact pixels</button>
  <button id="fast" type="button" title="F on the map">Fast forward</button>
  <span id="pace" role="status"></span>
  <a id="download" href="#">Download saved game</a>
  <a id="open" href="#">Open a saved game...</a>
  <a id="bring-back" href="#" hidden>Bring back the previous saved game</a>
  <input id="open-file" type="file" hidden>
  <a id="watch-recording" href="watch.html" target="_blank" rel="noopener" title="A recording made on the desktop or on this page">Watch a recording...</a>
  <a id="download-recording" href="#" title="To report a bug: it replays on the desktop">Download a recording of this session</a>
  <a href="help.html" target="_blank" rel="noopener">Help</a>
]])
