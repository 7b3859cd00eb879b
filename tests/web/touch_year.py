# SPDX-License-Identifier: GPL-3.0-or-later
"""A phone player's first year, by touch alone: on the emulated phone, with
the Well of the touch test standing, the README's first order is given by
taps on the picture (ten Farmers, five Miners, five Foresters in the roster,
the key bar's Down for the women below the first sixteen), the speed is set
to 60 by thirty taps on Status's up button, the page's Fast forward button is
touched, and the year's panel is closed by a tap on its OK. What the colony
came to is read from the page's own recording: its weekly marks name the year,
the week and the colony's figures, exactly. No mouse event and no key event
comes from the test; only touches on the picture and on the page's buttons."""

import json
import os

WOMEN, STATUS = (50, 74), (50, 102)                  # the map's menu
ROSTER_WINDOW = (120, 90, 520, 390)                  # x1, y1, x2, y2 (exclusive), as the status panel
# The roster's rows, and two of their columns: the bar shows in the names,
# a woman's work in the occupations. A row is tapped at its last skill, away
# from both, so that the drawn pointer, where the finger was, is in neither.
LIST = (135, 135, 461, 328)
NAMES, WORK = (136, 135, 201, 328), (203, 135, 292, 328)
ROW_X, FIRST_ROW_Y, ROW_HEIGHT, VISIBLE_ROWS = 445, 141, 12, 16
OCCUPATIONS = {"Farmer": (181, 359), "Forester": (210, 359), "Miner": (239, 359)}
ROSTER_CLOSE = (493, 115)
SPEED_UP, SPEED_VALUE, STATUS_OK = (143, 113), (180, 140, 231, 191), (420, 355)
STARTING_SPEED, FASTEST_SPEED = 30, 60
YEAR_OK = (320, 313)
PANEL_TOP = (186, 224, 454, 239)                     # above the year panel's lines (a new year's or the end's): plain
FIRST_ORDER = ["Farmer"] * 10 + ["Miner"] * 5 + ["Forester"] * 5
WOMEN_AT_START = 20
WEEKS_PER_YEAR = 52

# Kept on the page: parts of the picture compared there (the test only learns
# how many pixels differ), and the recording's marks.
HELPERS = """window.touchYear = {
    kept: {},
    part: b => Module.pictureCanvas.getContext('2d').getImageData(b[0], b[1], b[2] - b[0], b[3] - b[1]).data,
    keep(name, b) { this.kept[name] = this.part(b); },
    changed(name, b) {
        const was = this.kept[name], now = this.part(b);
        let count = 0;
        for (let i = 0; i < now.length; i += 4)
            if (was[i] !== now[i] || was[i + 1] !== now[i + 1] || was[i + 2] !== now[i + 2]) ++count;
        return count;
    },
    plain(b) {
        const d = this.part(b);
        for (let i = 4; i < d.length; i += 4)
            if (d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2]) return false;
        return true;
    },
    marks() {
        const r = Module.readRecording();
        return r ? new TextDecoder().decode(r).split('\\n').filter(l => l.startsWith('= ')) : [];
    },
}"""


def touch_button(browser, selector):
    """A finger on one of the page's own buttons (the key bar's, Fast forward)."""
    x, y = browser.evaluate(f"(r => [r.left + r.width / 2, r.top + r.height / 2])"
                            f"(document.querySelector('{selector}').getBoundingClientRect())")
    browser.touch(x, y)


def figures(mark):
    """A mark's names and values: '= year 1 week 1 population 20 ...' as a dict."""
    words = mark.split()[1:]
    return {name: value for name, value in zip(words[0::2], words[1::2])}


def live_the_first_year(page, check, screenshots):
    b = page.b
    b.evaluate(HELPERS)

    def answered(box, least, what):
        b.wait_for(f"touchYear.changed('before', {json.dumps(box)}) >= {least}", timeout=10, what=what)

    def tap_until(point, box, what, least=1):
        """A tap, and the part of the picture that answers it changed: the game
        reads the pointer where it is when it reads the buttons, so the next touch
        waits for the answer. The part holds the drawn pointer neither where the
        last touch left it nor where this one puts it (a touch on the page's
        buttons leaves it at the picture's foot)."""
        b.evaluate(f"touchYear.keep('before', {json.dumps(box)})")
        page.tap(*point)
        answered(box, least, what)

    def key_until(key, box, what):
        b.evaluate(f"touchYear.keep('before', {json.dumps(box)})")
        touch_button(b, f"#keys [data-key={key}]")
        answered(box, 1, what)

    tap_until(WOMEN, ROSTER_WINDOW, "the roster", 5000)
    for woman, occupation in enumerate(FIRST_ORDER):
        if woman >= VISIBLE_ROWS:
            key_until("ArrowDown", LIST, f"the bar down to woman {woman + 1}")
        elif woman > 0:  # the first woman is barred when the roster opens
            tap_until((ROW_X, FIRST_ROW_Y + ROW_HEIGHT * woman), NAMES, f"woman {woman + 1} barred")
        tap_until(OCCUPATIONS[occupation], WORK, f"woman {woman + 1} a {occupation}")
    tap_until(ROSTER_CLOSE, ROSTER_WINDOW, "the roster to close", 5000)

    tap_until(STATUS, ROSTER_WINDOW, "the status screen", 5000)
    for speed in range(STARTING_SPEED + 1, FASTEST_SPEED + 1):
        tap_until(SPEED_UP, SPEED_VALUE, f"the speed at {speed}")
    tap_until(STATUS_OK, ROSTER_WINDOW, "the status screen to close", 5000)

    touch_button(b, "#fast")
    b.wait_for("document.getElementById('pace').textContent.includes('Fast forward')", timeout=10,
               what="fast forward")

    # The year's last week, then its panel: the panel's plain top stands where
    # the map has grass and paths, and no mark comes until it is closed.
    last_week = f"year 0 week {WEEKS_PER_YEAR} "
    b.wait_for(f"touchYear.marks().some(m => m.includes('{last_week}'))", timeout=60,
               what=f"the mark of week {WEEKS_PER_YEAR}")
    b.wait_for(f"touchYear.plain({json.dumps(PANEL_TOP)})", timeout=10, what="the year's panel")
    marks = b.evaluate("touchYear.marks()")
    check(len(marks) == WEEKS_PER_YEAR - 1 and last_week in marks[-1],
          f"by taps alone the colony plays its first {len(marks)} weeks and stops at the new year's panel")
    b.screenshot(os.path.join(screenshots, "web-phone-new-year.png"))

    page.tap(*YEAR_OK)  # the week's mark follows, whether the colony goes on or has ended
    b.wait_for("touchYear.marks().some(m => m.startsWith('= year 1 '))", timeout=10, what="the first mark of year 1")
    new_year = figures(next(m for m in b.evaluate("touchYear.marks()") if m.startswith("= year 1 ")))
    check(new_year["week"] == "1" and new_year["population"] == str(WOMEN_AT_START),
          f"the colony lives through its first new year with all its women: year 1, week {new_year['week']},"
          f" {new_year['population']} women, fruit {new_year['fruit']}, grain {new_year['grain']},"
          f" water {new_year['water']}")
    touch_button(b, "#fast")
    b.wait_for("document.getElementById('pace').textContent === ''", timeout=10, what="fast forward off")
