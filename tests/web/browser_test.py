#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web pages played as a player would, in a headless Chromium: the game
page shows the desktop game's first picture (the island, the menu, the week
label); Build opens the construction menu and Escape closes it; Status, Save;
after a reload, Status, Load gives back the saved colony; the help page opens
History and Down scrolls it. Screenshots go to the screenshots folder.
The test starts its own server and browser, stops both, and is bounded in time."""

import argparse
import base64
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

WIDTH, HEIGHT = 640, 480
TIME_LIMIT_SECONDS = 240
MENU_PANEL = (0, 0, 100, 200)          # x1, y1, x2, y2 (exclusive): the buttons and the week label
HELP_TEXT_PANEL = (240, 29, 611, 451)
POINTER_PARKING = (625, 10)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("ok:", message)


class Server:
    def __init__(self, site):
        self.port = free_port()
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory", site, str(self.port)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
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
        time.sleep(0.6)  # the start-up draws a few frames more

    def pixels(self):
        text = self.b.evaluate("""(() => {
            const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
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
        self.b.click(*self.to_page(x, y), button=button)
        time.sleep(0.3)
        # The pointer waits over the sea, away from what is compared.
        self.b.mouse("mouseMoved", *self.to_page(*POINTER_PARKING))
        time.sleep(0.3)

    def escape(self):
        self.b.key("Escape", "Escape", 27)
        time.sleep(0.5)

    def down(self):
        self.b.key("ArrowDown", "ArrowDown", 40)
        time.sleep(0.4)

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
    start = page.pixels()
    check(differing(start, desktop, MENU_PANEL) == 0, "the menu and the week label are the desktop's, pixel for pixel")
    # Outside the walker, the wanderers and their tiles the picture is the desktop's too.
    whole = differing(start, desktop)
    check(whole < WIDTH * HEIGHT * 0.03, f"the island is the desktop's ({whole} pixels differ, where things move)")

    page.click(50, 46)  # Build
    building = page.pixels()
    check(differing(building, start) > 5000, "Build opens the construction menu")
    page.escape()
    closed = page.pixels()
    check(differing(closed, desktop, MENU_PANEL) == 0 and differing(closed, start) < WIDTH * HEIGHT * 0.03,
          "Escape closes the construction menu")

    page.click(50, 74)  # Women
    page.click(250, 141)  # the first woman
    page.click(268, 359)  # Teacher, refused without a Child Center: the error tone
    tone = page.b.evaluate("Module.audio ? [Module.audio.state, Module.toneEnd || 0] : null")
    check(tone is not None and tone[1] > 0, f"the refusal's tone goes to Web Audio ({tone})")
    page.escape()

    page.click(50, 102)  # Status
    check(differing(page.pixels(), closed) > 5000, "Status opens the status screen")
    page.click(420, 328)  # Save
    saved = page.saved_game()
    check(saved is not None and saved.count(b"\r\n") > 300, f"Save keeps OSTMERE.SAV in the browser ({len(saved or b'')} bytes)")
    page.escape()
    page.b.screenshot(os.path.join(screenshots, "web-game.png"))

    page.open(None, reload=True)
    check(page.saved_game() == saved, "after a reload the browser still holds the saved game, byte for byte")
    page.click(50, 102)  # Status
    page.click(420, 300)  # Load, which closes the status screen
    # The lasting copy spoiled, so that only a new Save can make it whole again.
    page.b.evaluate("Module.writeSavedGame(new Uint8Array([49]))")
    page.click(50, 102)  # Status
    page.click(420, 328)  # Save: the colony as loaded
    check(page.saved_game() == saved, "Load gives back the saved colony (saved again, it is the same file)")
    page.escape()

    # A save from elsewhere (here: a copy of the one kept) through "Open a saved game...".
    with tempfile.TemporaryDirectory() as folder:
        chosen = os.path.join(folder, "OSTMERE.SAV")
        with open(chosen, "wb") as f:
            f.write(saved)
        page.b.evaluate("Module.writeSavedGame(new Uint8Array([49]))")
        page.b.choose_file("#open-file", chosen)
        page.b.wait_for("document.getElementById('note').textContent.includes('OSTMERE.SAV')", timeout=5,
                        what="the chosen file taken")
    check(page.saved_game() == saved, "\"Open a saved game...\" puts the chosen file where Load reads it")

    page.click(50, 158)  # Quit
    check_ended(page, "Play again")


def check_ended(page, label):
    shown = page.b.wait_for("!document.getElementById('ended').hidden && document.body.classList.contains('ended')"
                            " && document.getElementById('again').textContent", timeout=10, what="the end of the run")
    check(shown == label, f"the run ends with the picture dimmed and \"{label}\"")
    # Every working file was there to be deleted: nothing was said about one.
    said = page.b.evaluate("document.getElementById('console').textContent")
    check(said == "", f"the orderly end says nothing ({said!r})")


def read_help(page, server, screenshots):
    page.open(server.url("help.html"))
    before = page.pixels()
    page.click(100, 42)  # History
    history = page.pixels()
    check(differing(history, before, HELP_TEXT_PANEL) > 2000, "History shows its text")
    page.down()
    scrolled = page.pixels()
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
