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
# Until a recording is chosen, the picture's place asks for one.
set(STAGE [[
  <div id="choose"><p>Watch a session of Ostmere as it was played: a recording made on the desktop
    (ostmere --record, compressed or not), or one downloaded from this site's game.</p>
    <button id="watch" type="button">Choose a recording...</button></div>
]])
set(BAR [[
  <input id="watch-file" type="file" accept=".rec,.gz,.txt,application/gzip,text/plain" hidden>
  <button id="fullscreen" type="button" title="Alt+Enter">Full screen</button>
  <button id="exact" type="button" title="Alt+P" aria-pressed="false">Exact pixels</button>
  <a href="index.html">Play Ostmere</a>
  <a href="help.html" target="_blank" rel="noopener">Help</a>
]])
