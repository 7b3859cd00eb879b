# SPDX-License-Identifier: GPL-3.0-or-later
# watch.html: the game replaying a recording the player chooses
# (make_page.cmake says what each value is).
set(TITLE "Ostmere: watch a recording")
set(PROGRAM ostmere)
set(NAME "Ostmere")
set(SCREEN_LABEL "Ostmere, replayed")
set(FITS_PHONE ON)
set(MODE watch)
set(KEYS Escape)
set(BAR [[
  <button id="watch" type="button">Choose a recording...</button>
  <input id="watch-file" type="file" accept=".rec,.gz,.txt,application/gzip,text/plain" hidden>
  <button id="fullscreen" type="button" title="Alt+Enter">Full screen</button>
  <button id="exact" type="button" title="Alt+P" aria-pressed="false">Exact pixels</button>
  <a href="index.html">Play Ostmere</a>
  <a href="help.html" target="_blank" rel="noopener">Help</a>
]])
