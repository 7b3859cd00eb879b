#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web pages played as a player would, in a headless Chromium: the game
page shows the desktop game's first picture (the island, the menu, the week
label); Build opens the construction menu and Escape closes it; Status, Save;
after a reload, Status, Load gives back the saved colony; the help page opens
History and Down scrolls it. Screenshots go to the screenshots folder.
The picture fills screens of every shape (a table of sizes), fitted and in
exact pixels, and clicks and taps land where they are shown; a phone player
builds a Well by taps, inspects it by a long press and plays the whole first
year by taps alone, every woman living into the second; a wrong file is refused
in words with the saved game kept; a reload asks first while weeks are
unsaved; Tab leaves the picture; the drawn pointer hides when the real one
leaves; a file that does not arrive is said, with Try again; the page reloads
and plays offline; the page's recording of a session replays on the desktop;
the watching page plays desktop recordings to the desktop's own end, Escape
stops one, and a damaged, foreign or oversized one is refused in words.
The test starts its own server and browser, stops both, and is bounded in time."""

import argparse
import base64
import gzip
import re
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, free_port  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "packaging", "web"))
from pack_checksum import pack_checksum  # noqa: E402
from touch_year import live_the_first_year, touch_button  # noqa: E402

WIDTH, HEIGHT = 640, 480
TIME_LIMIT_SECONDS = 240
MENU_PANEL = (0, 0, 100, 200)          # x1, y1, x2, y2 (exclusive): the buttons and the week label
HELP_TEXT_PANEL = (240, 29, 611, 451)
POINTER_PARKING = (625, 10)
# Screens the page is laid out on: CSS width and height, screen pixels per CSS pixel, touch.
SCREENS = [(1280, 800, 1, False), (1366, 768, 1, False), (1920, 1080, 1, False), (390, 844, 3, True)]
# The picture's box once it fills the stage with its shape kept, centred (null before).
FILLED = """(() => {
    const s = document.getElementById('stage').getBoundingClientRect();
    const c = document.getElementById('screen').getBoundingClientRect();
    const fills = Math.abs(c.width - s.width) <= 1 || Math.abs(c.height - s.height) <= 1;
    const shape = Math.abs(c.width * 3 - c.height * 4) <= 4;
    const centred = Math.abs((c.left - s.left) - (s.right - c.right)) <= 1
                    && Math.abs((c.top - s.top) - (s.bottom - c.bottom)) <= 1;
    return innerWidth === %d && fills && shape && centred ? [c.width, c.height] : null;
})()"""
BOX = "(() => { const r = document.getElementById('screen').getBoundingClientRect(); return [r.width, r.height]; })()"
WELL_ITEM, OK_BUTTON, WELL_TILE = (200, 200), (270, 370), (330, 250)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok:", message)


SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "packaging", "web", "serve.py")


class Server:
    """The site on a plain static server, or (max_age) on the site's own
    serve.py as a host that lets the browser keep each file that long."""

    def __init__(self, site, max_age=None):
        self.port = free_port()
        command = ([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory", site, str(self.port)]
                   if max_age is None else
                   [sys.executable, SERVE, "--directory", site, "--port", str(self.port), "--max-age", str(max_age)])
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        deadline = time.monotonic() + 10
        while True:
            try:
                urllib.request.urlopen(self.url("index.html"), timeout=1).close()
                return
            except OSError:
                if time.monotonic() > deadline:
                    self.close()
                    raise Failure("the test server did not answer")
                time.sleep(0.05)

    def url(self, page):
        return f"http://127.0.0.1:{self.port}/{page}"

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=10)


class Page:
    """The page's picture through the browser: canvas pixels, clicks and keys in picture coordinates."""

    def __init__(self, browser):
        self.b = browser

    def open(self, url, reload=False):
        # A mark on the page before, so that only the new page's first picture counts.
        self.b.evaluate("window.ostmereOldPage = true")
        if reload:
            self.b.reload()
        else:
            self.b.navigate(url)
        self.b.wait_for("!window.ostmereOldPage && window.Module && Module.firstFrameAt"
                        " && document.body.classList.contains('playing')", timeout=20, what="the first picture")

    def wait_picture(self, test, what, timeout=20):
        """The first picture for which test(picture) holds: a screen answers when it
        has drawn, which on a busy machine may be later than on an idle one."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.pixels()
            if test(picture):
                return picture
            if time.monotonic() > deadline:
                self.b.screenshot(os.path.join(tempfile.gettempdir(), "ostmere-web-waited.png"))
                raise Failure(f"waited {timeout} s for {what} (the page as it was: ostmere-web-waited.png"
                              f" in {tempfile.gettempdir()})")
            time.sleep(0.1)

    def wait_still(self, what, timeout=20):
        """The picture once it has stopped changing (for screens that draw nothing by themselves)."""
        previous = [self.pixels()]

        def unchanged(now):
            same = now == previous[0]
            previous[0] = now
            return same
        return self.wait_picture(unchanged, what, timeout)

    def pixels(self):
        text = self.b.evaluate("""(() => {
            const data = Module.pictureCanvas.getContext('2d').getImageData(0, 0, 640, 480).data;
            let out = '';
            for (let i = 0; i < data.length; i += 0x8000)
                out += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
            return btoa(out);
        })()""")
        rgba = base64.b64decode(text)
        return bytes(b for i, b in enumerate(rgba) if i % 4 != 3)  # RGB

    def to_page(self, x, y):
        box = self.b.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                              " return [r.left, r.top, r.width, r.height]; })()")
        return box[0] + (x + 0.5) * box[2] / WIDTH, box[1] + (y + 0.5) * box[3] / HEIGHT

    def click(self, x, y, button="left"):
        # The pointer stays where it clicked: the game reads where the pointer is
        # when it reads the buttons, so a move before it has read this click
        # would move the click. park() moves it once the click has been answered.
        self.b.click(*self.to_page(x, y), button=button)

    def park(self):
        """The pointer over the sea, away from what is compared."""
        self.b.mouse("mouseMoved", *self.to_page(*POINTER_PARKING))

    def click_until(self, x, y, test, what):
        """Clicks and waits for the picture the click leads to."""
        self.click(x, y)
        return self.wait_picture(test, what)

    def tap(self, x, y, hold=0.05):
        self.b.touch(*self.to_page(x, y), hold=hold)

    def press(self, selector):
        """A click on one of the page's own buttons or links."""
        x, y = self.b.evaluate(f"(() => {{ const r = document.querySelector('{selector}').getBoundingClientRect();"
                               " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        self.b.click(x, y)

    def note(self):
        return self.b.evaluate("document.getElementById('note').textContent")

    def escape(self):
        self.b.key("Escape", "Escape", 27)

    def down(self):
        self.b.key("ArrowDown", "ArrowDown", 40)

    def saved_game(self):
        text = self.b.evaluate("(() => { const s = Module.readSavedGame && Module.readSavedGame();"
                               " return s ? btoa(String.fromCharCode.apply(null, s)) : null; })()")
        return None if text is None else base64.b64decode(text)


def differing(a, b, box=(0, 0, WIDTH, HEIGHT)):
    x1, y1, x2, y2 = box
    count = 0
    for y in range(y1, y2):
        row = (y * WIDTH) * 3
        for x in range(x1, x2):
            i = row + x * 3
            if a[i:i + 3] != b[i:i + 3]:
                count += 1
    return count


def desktop_start_frame(native_build):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "start.rgb")
        subprocess.run([os.path.join(native_build, "bin", "web_start_frame"),
                        os.path.join(native_build, "game", "OSTMERE.QXD"), out], check=True, timeout=60)
        with open(out, "rb") as f:
            return f.read()


def play_game(page, server, desktop, screenshots):
    page.open(server.url("index.html"))
    # The start-up draws a few frames after the first: wait for the desktop's menu and week label.
    start = page.wait_picture(lambda p: differing(p, desktop, MENU_PANEL) == 0, "the start-up's last frame")
    check(differing(start, desktop, MENU_PANEL) == 0, "the menu and the week label are the desktop's, pixel for pixel")
    # Outside the walker, the wanderers and their tiles the picture is the desktop's too.
    whole = differing(start, desktop)
    check(whole < WIDTH * HEIGHT * 0.03, f"the island is the desktop's ({whole} pixels differ, where things move)")
    bar = page.b.evaluate("(l => [l.hidden, l.getAttribute('aria-valuenow')])(document.getElementById('loading'))")
    check(bar == [True, "100"], f"the loading bar went to the end and made way for the picture ({bar})")

    def screen_over(base):
        return lambda p: differing(p, base) > 5000

    def map_after(screen):
        """The map again: the menu as the desktop has it, and the screen's picture gone."""
        return lambda p: differing(p, desktop, MENU_PANEL) == 0 and differing(p, screen) > 5000

    leave_by_tab(page)
    hide_pointer_outside(page)

    building = page.click_until(50, 46, screen_over(start), "the construction menu")  # Build
    check(differing(building, start) > 5000, "Build opens the construction menu")
    page.park()
    page.escape()
    closed = page.wait_picture(map_after(building), "the construction menu to close")
    check(differing(closed, desktop, MENU_PANEL) == 0 and differing(closed, start) < WIDTH * HEIGHT * 0.03,
          "Escape closes the construction menu")

    roster = page.click_until(50, 74, screen_over(closed), "the roster")  # Women
    # The page's events reach the game in the order they were given, so the clicks need no pause between them.
    page.click(250, 141)  # the first woman
    page.click(268, 359)  # Teacher, refused without a Child Center: the error tone
    tone = page.b.wait_for("Module.audio && Module.toneEnd ? [Module.audio.state, Module.toneEnd] : null",
                           timeout=10, what="the refusal's tone")
    check(tone is not None and tone[1] > 0, f"the refusal's tone goes to Web Audio ({tone})")
    page.park()
    page.escape()
    page.wait_picture(map_after(roster), "the roster to close")

    status = page.click_until(50, 102, screen_over(closed), "the status screen")  # Status
    check(differing(status, closed) > 5000, "Status opens the status screen")
    page.click(420, 328)  # Save
    page.b.wait_for("Module.readSavedGame && Module.readSavedGame()", timeout=10, what="the saved game")
    saved = page.saved_game()
    check(saved is not None and saved.count(b"\r\n") > 300, f"Save keeps OSTMERE.SAV in the browser ({len(saved or b'')} bytes)")
    # The page's links name the file as the game does: the name comes from the program, not the page.
    name = page.b.evaluate("Module.savedGameName")
    check(name == "OSTMERE.SAV", f"the page knows the saved game's name from the game ({name!r})")
    page.park()
    page.escape()
    page.wait_picture(map_after(status), "the status screen to close")
    page.b.screenshot(os.path.join(screenshots, "web-game.png"))

    page.open(None, reload=True)
    reloaded = page.wait_picture(lambda p: differing(p, desktop, MENU_PANEL) == 0, "the start-up's last frame")
    check(page.saved_game() == saved, "after a reload the browser still holds the saved game, byte for byte")
    status = page.click_until(50, 102, screen_over(reloaded), "the status screen")  # Status
    page.click_until(420, 300, map_after(status), "Load to close the status screen")  # Load
    # The lasting copy spoiled, so that only a new Save can make it whole again.
    page.b.evaluate("Module.writeSavedGame(new Uint8Array([49]))")
    loaded = page.pixels()
    status = page.click_until(50, 102, screen_over(loaded), "the status screen")  # Status
    page.click(420, 328)  # Save: the colony as loaded
    page.b.wait_for("Module.readSavedGame && Module.readSavedGame().length > 1", timeout=10,
                    what="the colony saved again")
    check(page.saved_game() == saved, "Load gives back the saved colony (saved again, it is the same file)")
    page.park()
    page.escape()
    # A screen reads the mouse as well as the keys: a click given before it has closed would be its own.
    page.wait_picture(map_after(status), "the status screen to close")

    # A save from elsewhere (here: a copy of the one kept) through "Open a saved game...".
    with tempfile.TemporaryDirectory() as folder:
        chosen = os.path.join(folder, "OSTMERE.SAV")
        with open(chosen, "wb") as f:
            f.write(saved)
        page.b.evaluate("Module.writeSavedGame(new Uint8Array([49]))")
        page.b.choose_file("#open-file", chosen)
        page.b.wait_for("document.getElementById('note').textContent.includes('OSTMERE.SAV')", timeout=10,
                        what="the chosen file taken")
    check(page.saved_game() == saved, "\"Open a saved game...\" puts the chosen file where Load reads it")

    # The page's fast forward button is the map's F: the line under the picture says it is on, and goes.
    page.b.evaluate("document.getElementById('fast').click()")
    page.b.wait_for("document.getElementById('pace').textContent.includes('Fast forward')", timeout=10,
                    what="the fast forward line")
    page.b.screenshot(os.path.join(screenshots, "web-fast-forward.png"))
    page.b.evaluate("document.getElementById('fast').click()")
    page.b.wait_for("document.getElementById('pace').textContent === ''", timeout=10,
                    what="the fast forward line to go")
    check(True, "the fast forward button turns fast forward on and off, and the page says so")
    refuse_wrong_files(page, saved)
    ask_before_losing_weeks(page, saved)

    page.click(50, 158)  # Quit
    check_ended(page, "Play again")


def leave_by_tab(page):
    focused = "document.activeElement && document.activeElement.id"
    check(page.b.evaluate(focused) == "screen", "the picture has the keys from the start")
    page.b.key("Tab", "Tab", 9)
    check(page.b.wait_for(f"{focused} !== 'screen' && {focused}", timeout=5) == "fullscreen",
          "Tab takes the focus on to the page's first button")
    page.b.key("Tab", "Tab", 9, modifiers=8)  # Shift
    page.b.wait_for(f"{focused} === 'screen'", timeout=5, what="Shift+Tab back to the picture")
    page.b.key("Tab", "Tab", 9)
    page.park()
    page.click(*POINTER_PARKING)
    check(page.b.wait_for(f"{focused} === 'screen'", timeout=5), "a click on the picture gives it the keys back")


def hide_pointer_outside(page):
    page.park()
    near = (POINTER_PARKING[0] - 10, 0, WIDTH, 40)  # the sea, where nothing moves but the pointer
    shown = page.wait_picture(lambda p: differing(p, page.pixels(), near) == 0, "the pointer parked")
    box = page.b.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                          " return [r.left, r.bottom]; })()")
    page.b.mouse("mouseMoved", box[0] + 5, box[1] + 10)  # under the picture, on the page's bar
    page.wait_picture(lambda p: differing(p, shown, near) > 20, "the drawn pointer to go")
    page.park()
    page.wait_picture(lambda p: differing(p, shown, near) == 0, "the drawn pointer back")
    check(True, "the drawn pointer hides while the real one is off the picture, and comes back with it")


def choose(page, folder, name, data):
    chosen = os.path.join(folder, name)
    with open(chosen, "wb") as f:
        f.write(data)
    page.b.evaluate("document.getElementById('note').textContent = ''")
    page.b.choose_file("#open-file", chosen)
    return page.b.wait_for(f"(t => t.includes({name!r}) && t)(document.getElementById('note').textContent)",
                           timeout=10, what=f"the page's word on {name}")


def refuse_wrong_files(page, saved):
    limit = int(page.b.evaluate("Module._ostmere_saved_game_limit()"))
    lines = saved.split(b"\r\n")
    wrong = [("empty.sav", b""), ("garbage.sav", bytes((i * 131 + 7) % 256 for i in range(4096))),
             ("truncated.sav", b"\r\n".join(lines[:len(lines) // 2])),
             ("huge.sav", saved + b" " * (limit + 1 - len(saved)))]
    with tempfile.TemporaryDirectory() as folder:
        for name, data in wrong:
            said = choose(page, folder, name, data)
            check("was not taken" in said and "is kept" in said and page.saved_game() == saved,
                  f"{name} is refused in words and the saved game kept: \"{said}\"")
        # A save taken keeps the one it replaces once, to be brought back.
        said = choose(page, folder, "OTHER.SAV", saved)
        check("is the saved game now" in said, f"a real saved game is taken: \"{said}\"")
        page.b.evaluate("Module.writeSavedGame(new Uint8Array([49]))")  # as if that one were the kept one
        page.press("#bring-back")
        page.b.wait_for("document.getElementById('note').textContent.includes('is back')", timeout=5)
        check(page.saved_game() == saved, "\"Bring back the previous saved game\" brings it back")
    # A damaged save in the browser: Load refuses it, and says so.
    page.b.evaluate("Module.writeSavedGame(new TextEncoder().encode('1\\r\\n2\\r\\n'))")
    before = page.pixels()
    status = page.click_until(50, 102, lambda p: differing(p, before) > 5000, "the status screen")
    page.click(420, 300)  # Load
    said = page.b.wait_for("document.getElementById('note').textContent.includes('cannot be loaded') &&"
                           " document.getElementById('note').textContent", timeout=10, what="Load's refusal")
    page.wait_picture(lambda p: differing(p, status) > 5000, "Load to close the status screen")
    check("line 3" in said, f"a damaged save is refused by Load in words: \"{said}\"")
    page.b.evaluate(f"Module.writeSavedGame(Uint8Array.from(atob('{base64.b64encode(saved).decode()}'),"
                    " c => c.charCodeAt(0)))")


def ask_before_losing_weeks(page, saved):
    """A colony at the fastest speed, loaded: once a week has passed a reload asks first; after a Save it does not."""
    lines = saved.split(b"\r\n")
    speed_line = len(lines) - 4 if lines[-1] == b"" else len(lines) - 3
    lines[speed_line] = b"60"
    with tempfile.TemporaryDirectory() as folder:
        said = choose(page, folder, "FAST.SAV", b"\r\n".join(lines))
    check("is the saved game now" in said, "a colony at speed 60 is taken")
    before = page.pixels()
    status = page.click_until(50, 102, lambda p: differing(p, before) > 5000, "the status screen")
    page.click(420, 300)  # Load
    page.wait_picture(lambda p: differing(p, status) > 5000, "Load to close the status screen")
    # The week under way when the colony was loaded still runs at the start's speed (31 s a week).
    page.b.wait_for("Module.unsaved", timeout=45, what="a week played since the Save")
    since = len(page.b.events)
    page.b.evaluate("setTimeout(() => location.reload(), 0)")
    dialog = page.b.wait_event("Page.javascriptDialogOpening", since, timeout=10)
    page.b.call("Page.handleJavaScriptDialog", accept=False)
    check(dialog["params"]["type"] == "beforeunload", "a reload with weeks unsaved asks first (the leave-page question)")
    page.b.wait_for("!window.ostmereOldPage && Module.firstFrameAt && !document.body.classList.contains('ended')",
                    timeout=5, what="the page still there after staying")
    before = page.pixels()
    status = page.click_until(50, 102, lambda p: differing(p, before) > 5000, "the status screen")
    page.click(420, 328)  # Save
    page.b.wait_for("!Module.unsaved || null", timeout=10, what="the Save to count")
    page.park()
    page.escape()
    page.wait_picture(lambda p: differing(p, status) > 5000, "the status screen to close")


def fit_every_screen(server, desktop, screenshots):
    browser = Browser()
    try:
        page = Page(browser)
        page.open(server.url("index.html"))
        page.wait_picture(lambda p: differing(p, desktop, MENU_PANEL) == 0, "the start-up's last frame")
        for width, height, scale, touch in SCREENS:
            browser.emulate(width, height, scale, touch)
            box = browser.wait_for(FILLED % width, timeout=10, what=f"the picture to fill {width}x{height}")
            start = page.pixels()
            # The first button through the layout: clicked, or tapped on a touch screen.
            (page.tap if touch else page.click)(50, 46)
            menu = page.wait_picture(lambda p: differing(p, start) > 5000, "the construction menu")
            page.park()
            if touch:
                page.press("#keys [data-key=Escape]")
            else:
                page.escape()
            page.wait_picture(lambda p: differing(p, menu) > 5000 and differing(p, desktop, MENU_PANEL) == 0,
                              "the construction menu to close")
            keys = not browser.evaluate("document.getElementById('keys').hidden")
            check(keys == touch, f"{width}x{height}: the picture fills the page at {box[0]:.0f}x{box[1]:.0f} CSS"
                  f" pixels, the first button answers {'a tap' if touch else 'a click'} through it, the key bar"
                  f" {'shows' if keys else 'does not'}")
            browser.screenshot(os.path.join(screenshots, f"web-{width}x{height}.png"))
        # A line appearing under the picture takes room from it: laid out again, none of it is cut off.
        browser.emulate(1280, 800)
        before = browser.wait_for(FILLED % 1280, timeout=10, what="the picture to fill 1280x800")
        browser.evaluate("Module.note('A line under the picture.')")
        after = browser.wait_for(f"(b => b && b[1] < {before[1]} && b)({FILLED % 1280})", timeout=5,
                                 what="the picture laid out again above the line")
        check(True, f"a line under the picture shrinks it from {before[1]:.0f} to {after[1]:.0f} CSS pixels high")
        browser.evaluate("Module.note('')")
        # Exact pixels: a control and a key, remembered by the browser.
        browser.emulate(1920, 1080)
        browser.wait_for(FILLED % 1920, timeout=10, what="the picture to fill 1920x1080")
        page.press("#exact")
        exact = browser.wait_for(f"(b => b[0] % 640 === 0 && b[1] % 480 === 0 && b)({BOX})", timeout=5,
                                 what="exact pixels")
        page.open(None, reload=True)
        kept = browser.wait_for(f"(b => b[0] === {exact[0]} && b)({BOX})", timeout=5, what="exact pixels kept")
        check(kept == exact and browser.evaluate("localStorage.getItem('ostmere-exact-pixels')") == "1",
              f"the exact-pixels control shows the picture at {exact[0]}x{exact[1]} and the page remembers it")
        browser.key("p", "KeyP", 80, modifiers=1)  # Alt+P
        browser.wait_for(FILLED % 1920, timeout=5, what="Alt+P back to fitted")
        check(browser.evaluate("localStorage.getItem('ostmere-exact-pixels')") == "0", "Alt+P fits the picture again")
    finally:
        browser.close()


def build_a_well_by_touch(server, native, screenshots):
    browser = Browser()
    try:
        browser.emulate(390, 844, 3, True)
        page = Page(browser)
        page.open(server.url("index.html"))
        start = page.wait_picture(lambda p: differing(p, page.pixels(), MENU_PANEL) == 0, "the map")
        page.tap(50, 46)  # Build
        menu = page.wait_picture(lambda p: differing(p, start) > 5000, "the construction menu")
        check(browser.evaluate("Module.audio && Module.audio.state") == "running", "the first touch starts the sound")
        page.tap(*WELL_ITEM)
        page.wait_picture(lambda p: differing(p, menu, (138, 178, 304, 237)) > 100, "the Well chosen")
        page.tap(*OK_BUTTON)
        placing = page.wait_picture(lambda p: differing(p, menu) > 5000, "the placement")
        page.tap(*WELL_TILE)
        tile = (300, 230, 360, 270)
        page.wait_picture(lambda p: differing(p, start, tile) > 100, "the Well built")
        built = page.pixels()
        page.tap(*WELL_TILE, hold=0.8)  # a long press: the right button
        panel = page.wait_picture(lambda p: differing(p, built) > 5000, "the tile's panel")
        browser.screenshot(os.path.join(screenshots, "web-phone-well.png"))
        touch_button(browser, "#keys [data-key=Enter]")
        page.wait_picture(lambda p: differing(p, panel) > 5000, "the panel to close")
        check(differing(placing, built) > 0, "a phone player builds a Well by taps and inspects it by a long press")
        live_the_first_year(page, check, screenshots)
        page.tap(50, 158)  # Quit
        browser.wait_for("document.body.classList.contains('ended')", timeout=10, what="the end of the run")
        replay_the_page_on_the_desktop(browser, native)
    finally:
        browser.close()


def replay_the_page_on_the_desktop(browser, native):
    """The page's own recording of the session, replayed by the desktop game to the same end."""
    text = browser.evaluate("(r => r && btoa(Array.from(r, c => String.fromCharCode(c)).join('')))"
                            "(Module.readRecording())")
    check(text is not None, "the page keeps a recording of the session for download")
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "session.txt"), "wb") as f:
            f.write(base64.b64decode(text))
        shutil.copy(os.path.join(native, "game", "OSTMERE.QXD"), folder)
        game = os.path.abspath(os.path.join(native, "game", "ostmere"))
        replay = subprocess.run([game, "--replay", "session.txt"], cwd=folder, capture_output=True, text=True,
                                timeout=60)
    said = replay.stdout.strip()
    check(replay.returncode == 0 and "the player left" in said and "colony hash" in said,
          f"the desktop replays the page's recording to its end: \"{said}\"")


def replay_a_load_of_an_opened_save(server, native):
    """Save, change the birth rate, Save again; the first file through "Open a saved game...", loaded and played
    on a week: the desktop replays the page's recording to the same colony and the same saved game."""
    browser = Browser()
    try:
        page = Page(browser)
        page.open(server.url("index.html"))
        start = page.wait_picture(lambda p: differing(p, page.pixels(), MENU_PANEL) == 0, "the map")
        status = page.click_until(50, 102, lambda p: differing(p, start) > 5000, "the status screen")
        page.click(420, 328)  # Save
        browser.wait_for("Module.readSavedGame && Module.readSavedGame()", timeout=10, what="the first Save")
        first = page.saved_game()
        kept = "btoa(String.fromCharCode.apply(null, Module.readSavedGame()))"
        shown = page.pixels()
        # The birth rate down, once the screen shows it (a click is read where the pointer is by then).
        page.click_until(143, 242, lambda p: differing(p, shown, (180, 240, 212, 270)) > 0, "a lower birth rate")
        page.click(420, 328)  # Save again
        browser.wait_for(f"{kept} !== '{base64.b64encode(first).decode()}'", timeout=10, what="the second Save")
        with tempfile.TemporaryDirectory() as folder:
            said = choose(page, folder, "FIRST.SAV", first)
        check("is the saved game now" in said and page.saved_game() == first, f"the first Save opened: \"{said}\"")
        page.click_until(420, 300, lambda p: differing(p, status) > 5000, "Load to close the status screen")
        browser.evaluate("document.getElementById('fast').click()")
        browser.wait_for("Module.unsaved", timeout=45, what="a week played since the Load")
        browser.evaluate("document.getElementById('fast').click()")
        before = page.pixels()
        status = page.click_until(50, 102, lambda p: differing(p, before) > 5000, "the status screen")
        page.click(420, 328)  # Save
        browser.wait_for("!Module.unsaved || null", timeout=10, what="the last Save")
        last = page.saved_game()
        page.park()
        page.escape()
        page.wait_picture(lambda p: differing(p, status) > 5000, "the status screen to close")
        page.click(50, 158)  # Quit
        browser.wait_for("document.body.classList.contains('ended')", timeout=10, what="the end of the run")
        text = browser.evaluate("(r => r && btoa(Array.from(r, c => String.fromCharCode(c)).join('')))"
                                "(Module.readRecording())")
        check(text is not None and last != first, "the page kept its recording and a Save after the Load")
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "session.txt"), "wb") as f:
                f.write(base64.b64decode(text))
            shutil.copy(os.path.join(native, "game", "OSTMERE.QXD"), folder)
            game = os.path.abspath(os.path.join(native, "game", "ostmere"))
            replay = subprocess.run([game, "--replay", "session.txt", "--saved-game-to", "replayed.sav"], cwd=folder,
                                    capture_output=True, text=True, timeout=60)
            copy = os.path.join(folder, "replayed.sav")
            replayed = open(copy, "rb").read() if os.path.exists(copy) else b""
        said = (replay.stdout + replay.stderr).strip()
        check(replay.returncode == 0 and "the player left" in said and replayed == last,
              f"the desktop replays a Load of a save opened on the page to the same colony and save: \"{said}\"")
    finally:
        browser.close()


def tell_a_save_the_browser_did_not_keep(server):
    """IndexedDB failing under a Save (here its database closed, as when the site's data is cleared): the page
    says the save was not kept, and a reload still asks before the weeks are lost."""
    browser = Browser()
    try:
        page = Page(browser)
        page.open(server.url("index.html"))
        start = page.wait_picture(lambda p: differing(p, page.pixels(), MENU_PANEL) == 0, "the map")
        page.click_until(50, 102, lambda p: differing(p, start) > 5000, "the status screen")
        console = "document.getElementById('console').textContent"
        browser.evaluate("Module.unsaved = true")  # as after a week played
        page.click(420, 328)  # Save
        browser.wait_for("!Module.unsaved || null", timeout=10, what="the Save kept in the browser")
        check(browser.evaluate(console) == "", "a Save the browser keeps counts as saved, and nothing is said")
        browser.evaluate("Object.values(IDBFS.dbs).forEach(db => db.close()); Module.unsaved = true")
        page.click(420, 328)  # Save again
        said = browser.wait_for(f"{console}.includes('could not be kept') && {console}", timeout=10,
                                what="the page's word on the Save not kept")
        check(browser.evaluate("Module.unsaved") is True,
              f"a Save the browser fails to keep is said (\"{said.strip()}\") and does not count as saved")
        with tempfile.TemporaryDirectory() as folder:
            chosen = os.path.join(folder, "CHOSEN.SAV")
            with open(chosen, "wb") as f:
                f.write(page.saved_game())
            browser.choose_file("#open-file", chosen)
            said = browser.wait_for("(t => t.includes('could not keep') && t)(document.getElementById('note')"
                                    ".textContent)", timeout=10, what="the page's word on the chosen file not kept")
        check("for this visit only" in said, f"a chosen file the browser fails to keep is said: \"{said}\"")
        since = len(browser.events)
        browser.evaluate("setTimeout(() => location.reload(), 0)")
        dialog = browser.wait_event("Page.javascriptDialogOpening", since, timeout=10)
        browser.call("Page.handleJavaScriptDialog", accept=False)
        check(dialog["params"]["type"] == "beforeunload", "after a Save not kept a reload still asks first")
    finally:
        browser.close()


KEPT_RECORDINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "recordings")


def kept_recording_for_this_build(name, native):
    """A kept desktop recording (gzip) with this build's version and pack, as the
    desktop's own tests replay it, compressed again as the desktop keeps it."""
    with gzip.open(os.path.join(KEPT_RECORDINGS, name + ".rec")) as f:
        lines = f.read().split(b"\n")
    version = subprocess.run([os.path.join(native, "game", "ostmere"), "--version"], capture_output=True,
                             text=True, timeout=10).stdout.split()[-1]
    lines[1] = lines[1].rsplit(b" ", 1)[0] + b" " + version.encode()
    lines[2] = b"pack " + pack_checksum(os.path.join(native, "game", "OSTMERE.QXD")).encode()
    return gzip.compress(b"\n".join(lines), mtime=0)


def desktop_replay_says(native, folder, name):
    shutil.copy(os.path.join(native, "game", "OSTMERE.QXD"), folder)
    game = os.path.abspath(os.path.join(native, "game", "ostmere"))
    replay = subprocess.run([game, "--replay", name], cwd=folder, capture_output=True, text=True, timeout=60)
    return replay.stdout.strip().split(": ", 1)[-1]


def watch(browser, server, folder, name, data, stop=False):
    """The watching page given a recording; what it said at the end, and whether as a refusal."""
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    browser.navigate(server.url("watch.html"))
    browser.wait_for("window.Module && Module.calledRun === true", timeout=20, what="the watching page")
    browser.choose_file("#watch-file", path)
    if stop:
        browser.wait_for("document.body.classList.contains('playing') && Module.firstFrameAt", timeout=20,
                         what="the recording shown")
        Page(browser).escape()
    browser.wait_for("document.body.classList.contains('ended')", timeout=60, what=f"the end of watching {name}")
    said = browser.evaluate("document.getElementById('note').textContent")
    refused = browser.evaluate("document.getElementById('note').classList.contains('refused')")
    return said, refused


def watch_desktop_recordings(server, native, screenshots):
    browser = Browser()
    try:
        with tempfile.TemporaryDirectory() as folder:
            short = kept_recording_for_this_build("a_few_weeks_fast", native)
            with open(os.path.join(KEPT_RECORDINGS, "a_few_weeks_fast.expect")) as f:
                expected_hash = re.search(r"colony hash (\w+)", f.read()).group(1)
            said, refused = watch(browser, server, folder, "few-weeks.rec", short)
            browser.screenshot(os.path.join(screenshots, "web-watched.png"))
            check(not refused and said.startswith("replayed 3 weeks of 'few-weeks.rec'; the player left")
                  and f"colony hash {expected_hash}" in said,
                  f"a desktop recording watched in the page reaches the desktop's colony: \"{said}\"")

            # Cut short as a killed session leaves it: what came before is watched, as the desktop replays it.
            cut = short[:len(short) * 2 // 3]
            said, refused = watch(browser, server, folder, "cut.rec", cut)
            desktop = desktop_replay_says(native, folder, "cut.rec")
            check(said == re.sub(r"of \S*cut\.rec;", "of 'cut.rec';", desktop),
                  f"a recording cut short is watched to its cut, as on the desktop: \"{said}\"")

            said, refused = watch(browser, server, folder, "long.rec",
                                  kept_recording_for_this_build("load_in_the_middle", native), stop=True)
            check(not refused and "stopped watching at" in said, f"Escape stops watching: \"{said}\"")

            # The text's checksum at the end of the compressed stream made wrong.
            damaged = short[:-8] + bytes(b ^ 0xFF for b in short[-8:-4]) + short[-4:]
            wrong = [("damaged.rec", damaged, "the compressed recording is damaged here"),
                     ("viewer.rec", kept_recording_for_this_build("viewer_read_through", native),
                      "it is a recording of kestrin, not of ostmere"),
                     ("bomb.rec", gzip.compress(b"\0" * (64 << 20), compresslevel=1, mtime=0), "line 1:"),
                     ("garbage.rec", bytes((i * 131 + 7) % 256 for i in range(4096)), "line 1:")]
            for name, data, words in wrong:
                said, refused = watch(browser, server, folder, name, data)
                check(refused and words in said and "cannot be replayed" in said,
                      f"{name} is refused in words before any of it is shown: \"{said}\"")
    finally:
        browser.close()


def tell_a_failed_load(server):
    browser = Browser()
    try:
        browser.call("Network.enable")
        browser.call("Network.setBlockedURLs", urls=["*ostmere.wasm"])
        browser.navigate(server.url("index.html"))
        said = browser.wait_for("!document.getElementById('failed').hidden &&"
                                " document.getElementById('failed-why').textContent", timeout=10,
                                what="the failure told")
        check("ostmere.wasm" in said, f"a file that does not arrive is told in words: \"{said}\"")
        browser.call("Network.setBlockedURLs", urls=[])
        Page(browser).press("#retry")
        browser.wait_for("window.Module && Module.firstFrameAt", timeout=20, what="the game after Try again")
        check(True, "\"Try again\" loads the game")
    finally:
        browser.close()


def play_offline(site, desktop):
    server = Server(site)
    browser = Browser()
    try:
        page = Page(browser)
        page.open(server.url("index.html"))
        browser.wait_for("!!navigator.serviceWorker.controller", timeout=20, what="the site kept for offline play")
        server.close()
        browser.offline(True)
        page.open(None, reload=True)
        start = page.wait_picture(lambda p: differing(p, desktop, MENU_PANEL) == 0, "the first picture offline")
        status = page.click_until(50, 102, lambda p: differing(p, start) > 5000, "the status screen")
        page.click(420, 328)  # Save
        browser.wait_for("Module.readSavedGame && Module.readSavedGame()", timeout=10, what="the saved game")
        check(differing(status, start) > 5000, "with the server gone and the network off, the page reloads, plays"
              " and saves")
    finally:
        browser.close()
        server.close()


KEPT_RELEASE = """(async () => {
    const names = (await caches.keys()).filter(n => n.startsWith('ostmere-'));
    if (names.length !== 1) return null;
    const css = await (await caches.open(names[0])).match('page.css');
    return css ? [names[0], (await css.text()).includes('NEXT RELEASE')] : null;
})()"""


def replace_a_release_whole(site):
    """On a host that lets the browser keep files for an hour, a new release's
    worker still keeps the new release's files, and only those."""
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "site")
        shutil.copytree(site, copy)
        host = Server(copy, max_age=3600)
        browser = Browser()
        try:
            browser.navigate(host.url("index.html"))
            browser.wait_for("!!navigator.serviceWorker.controller", timeout=20, what="the first release kept")
            first = browser.evaluate(KEPT_RELEASE, await_promise=True)
            # The next release: one file changed, and the worker's cache named anew.
            with open(os.path.join(copy, "page.css"), "a") as f:
                f.write("\n/* NEXT RELEASE */\n")
            worker = os.path.join(copy, "service-worker.js")
            with open(worker) as f:
                text = f.read()
            with open(worker, "w") as f:
                f.write(text.replace("var CACHE = 'ostmere-", "var CACHE = 'ostmere-next-", 1))
            browser.reload()
            deadline = time.monotonic() + 20
            kept = None
            while time.monotonic() < deadline:
                kept = browser.evaluate(KEPT_RELEASE, await_promise=True)
                if kept and kept[0].startswith("ostmere-next-") and kept[1]:
                    break
                time.sleep(0.2)
            check(first and not first[1] and kept and kept[0].startswith("ostmere-next-") and kept[1],
                  f"a new release replaces the kept files whole, though the host lets the browser keep the old"
                  f" ones: {first} then {kept}")
        finally:
            browser.close()
            host.close()


def check_ended(page, label):
    shown = page.b.wait_for("!document.getElementById('ended').hidden && document.body.classList.contains('ended')"
                            " && document.getElementById('again').textContent", timeout=10, what="the end of the run")
    check(shown == label, f"the run ends with the picture dimmed and \"{label}\"")
    # Every working file was there to be deleted: nothing was said about one.
    said = page.b.evaluate("document.getElementById('console').textContent")
    check(said == "", f"the orderly end says nothing ({said!r})")


def read_help(page, server, screenshots):
    page.open(server.url("help.html"))
    before = page.wait_still("the viewer's first screen")
    history = page.click_until(100, 42, lambda p: differing(p, before, HELP_TEXT_PANEL) > 2000,
                               "the History text")  # History
    history = page.wait_still("the History text drawn whole")
    check(differing(history, before, HELP_TEXT_PANEL) > 2000, "History shows its text")
    page.down()
    scrolled = page.wait_picture(lambda p: differing(p, history, HELP_TEXT_PANEL) > 500, "the text to scroll")
    check(differing(scrolled, history, HELP_TEXT_PANEL) > 500, "Down scrolls the text")
    page.b.screenshot(os.path.join(screenshots, "web-help.png"))
    page.escape()
    check_ended(page, "Read again")


def refuse_without_webassembly(server):
    browser = Browser()
    try:
        # A browser without WebAssembly, as far as the page can tell.
        browser.call("Page.addScriptToEvaluateOnNewDocument", source="delete window.WebAssembly;")
        browser.navigate(server.url("index.html"))
        said = browser.wait_for("document.getElementById('console').textContent", timeout=10, what="the refusal")
        check("cannot run in this browser" in said and "WebAssembly" in said,
              f"a browser without WebAssembly is told so: \"{said.strip()}\"")
    finally:
        browser.close()


def name_a_missing_file(site):
    """A copy of the site whose data lacks one working file: both pages name it, as the desktop does."""
    packager = os.path.join(os.path.dirname(os.path.realpath(shutil.which("emcc"))), "tools", "file_packager.py")
    with tempfile.TemporaryDirectory() as folder:
        copy, pack = os.path.join(folder, "site"), os.path.join(folder, "pack")
        shutil.copytree(site, copy)
        shutil.copytree(os.path.join(site, "..", "pack"), pack)
        os.remove(os.path.join(pack, "MENU.PCX"))
        subprocess.run([sys.executable, packager, "ostmere-data.data", "--preload", f"{pack}@/pack",
                        "--js-output=ostmere-data.js"], cwd=copy, check=True, capture_output=True, timeout=60)
        server = Server(copy)
        browser = Browser()
        try:
            for page, program in (("index.html", "Ostmere"), ("help.html", "Kestrin")):
                browser.navigate(server.url(page))
                said = browser.wait_for("!document.getElementById('ended').hidden &&"
                                        " document.getElementById('console').textContent", timeout=10,
                                        what="the reason the program cannot start")
                check(said.strip() == f"{program} cannot start: the data pack OSTMERE.QXD has no MENU.PCX in it.",
                      f"{page} names the missing working file: \"{said.strip()}\"")
        finally:
            browser.close()
            server.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--native", required=True, help="the desktop build folder")
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()

    def out_of_time(*_):
        raise TimeoutError(f"the whole test took longer than {TIME_LIMIT_SECONDS} s")

    # Raised, not the default ending, so that the server and the browser are still stopped.
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(TIME_LIMIT_SECONDS)
    os.makedirs(args.screenshots, exist_ok=True)
    desktop = desktop_start_frame(args.native)
    server = Server(args.site)
    browser = None
    try:
        browser = Browser()
        page = Page(browser)
        play_game(page, server, desktop, args.screenshots)
        read_help(page, server, args.screenshots)
        browser.close()
        browser = None
        fit_every_screen(server, desktop, args.screenshots)
        build_a_well_by_touch(server, args.native, args.screenshots)
        watch_desktop_recordings(server, args.native, args.screenshots)
        replay_a_load_of_an_opened_save(server, args.native)
        tell_a_save_the_browser_did_not_keep(server)
        tell_a_failed_load(server)
        play_offline(args.site, desktop)
        replace_a_release_whole(args.site)
        refuse_without_webassembly(server)
        name_a_missing_file(args.site)
    except (Failure, TimeoutError) as failure:
        print("FAILED:", failure)
        return 1
    finally:
        if browser:
            browser.close()
        server.close()
    print("The web pages pass.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
