# SPDX-License-Identifier: GPL-3.0-or-later
# help.html: the help viewer (make_page.cmake says what each value is).
set(TITLE "Ostmere Help")
set(PROGRAM kestrin)
set(NAME "The help viewer")
set(SCREEN_LABEL "Ostmere Help")
set(PRELOAD_NOTE "Asked for at once, side by side, instead of one after another.")
set(KEYS Escape Enter ArrowUp ArrowDown PageUp PageDown)
set(BAR [[
  <button id="fullscreen" type="button" title="Alt+Enter">Full screen</button>
  <button id="exact" type="button" title="Alt+P" aria-pressed="false">Exact pixels</button>
  <a href="index.html">Play Ostmere</a>
]])
