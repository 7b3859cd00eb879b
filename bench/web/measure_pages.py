#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web pages' figures, in a headless Chromium on a local server:
the site's size (whole and gzip-compressed, the three largest files), the
time from navigation to the first drawn frame (Performance API, median of 5),
composing and presenting one frame in the page, and the page's idle processor
use with the map shown and the mouse still (its renderer process, from /proc),
and the first frame on throttled lines (DevTools network emulation) from a
fresh browser, the site served compressed as make web-serve serves it.
The desktop's compose and scale come from the kit benchmarks of the same
machine (bench_kit_core, bench_kit_sdl), run here as well."""

import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser_test import Page, Server  # noqa: E402
from cdp import Browser, free_port  # noqa: E402

# Throttled lines: name, round trip in ms, bytes per second down (and up).
LINES = [("9 Mbit/s, 170 ms round trips", 170, 9e6 / 8), ("slow mobile, 1.6 Mbit/s, 300 ms", 300, 1.6e6 / 8)]


def first_frames_on_slow_lines(site):
    port = free_port()
    serve = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "web", "serve.py")
    server = subprocess.Popen([sys.executable, serve, "--directory", site, "--port", str(port)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        for name, latency, rate in LINES:
            browser = Browser()
            try:
                browser.call("Network.enable")
                browser.call("Network.setCacheDisabled", cacheDisabled=True)
                browser.call("Network.emulateNetworkConditions", offline=False, latency=latency,
                             downloadThroughput=rate, uploadThroughput=rate)
                browser.navigate(f"http://127.0.0.1:{port}/index.html")
                first = browser.wait_for("window.Module && Module.firstFrameAt", timeout=120)
                print(f"first frame on a {name} line (compressed, first visit): {first:.0f} ms")
            finally:
                browser.close()
    finally:
        server.terminate()
        server.wait(timeout=10)


def site_sizes(site):
    files = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                data = f.read()
            files.append((name, len(data), len(gzip.compress(data, 9))))
    return files


def renderer_pids(browser_pid):
    """The browser's renderer processes: its descendants started as renderers."""
    parents, commands = {}, {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                commands[int(entry)] = f.read()  # Chromium rewrites it as one line
            with open(f"/proc/{entry}/stat") as f:
                parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue

    def descends(pid):
        while pid > 1:
            if pid == browser_pid:
                return True
            pid = parents.get(pid, 0)
        return False

    return [pid for pid, command in commands.items()
            if b"--type=renderer" in command and descends(pid)]


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])  # utime + stime, in clock ticks
    return total / os.sysconf("SC_CLK_TCK")


def desktop_frame_figures(native):
    figures = {}
    for program, wanted in (("bench_kit_core", "ComposeFrame"), ("bench_kit_sdl", "BM_ScaleFrameInto")):
        out = subprocess.run([os.path.join(native, "bin", program), f"--benchmark_filter={wanted}",
                              "--benchmark_format=json"], capture_output=True, text=True, check=True, timeout=120)
        for run in json.loads(out.stdout)["benchmarks"]:
            unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[run["time_unit"]]
            figures[run["name"]] = run["real_time"] * unit
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    args = parser.parse_args()

    files = site_sizes(args.site)
    total = sum(f[1] for f in files)
    total_gzip = sum(f[2] for f in files)
    print(f"site: {total / 1024:.0f} KB, {total_gzip / 1024:.0f} KB gzip-compressed, {len(files)} files")
    for name, size, packed in sorted(files, key=lambda f: -f[1])[:3]:
        print(f"  {name}: {size / 1024:.0f} KB ({packed / 1024:.0f} KB gzip)")

    first_frames_on_slow_lines(args.site)
    server = Server(args.site)
    browser = None
    try:
        browser = Browser()
        page = Page(browser)
        firsts = []
        for _ in range(5):
            page.open(server.url("index.html"))
            firsts.append(browser.evaluate("Module.firstFrameAt"))
        print(f"navigation to first frame: median {statistics.median(firsts):.0f} ms "
              f"(runs: {', '.join(f'{t:.0f}' for t in firsts)})")

        page.open(server.url("index.html"))
        for _ in range(5):  # warm up: the browser compiles hot code again, optimised
            browser.evaluate("Module._ostmere_measure_frames(200)")
        per_frame = [browser.evaluate("Module._ostmere_measure_frames(200)") for _ in range(5)]
        web_frame = statistics.median(per_frame)
        print(f"page: compose + present one whole frame: {web_frame:.3f} ms")
        desktop = desktop_frame_figures(args.native)
        compose = desktop.get("ComposeFrame", 0.0)
        for name, ms in sorted(desktop.items()):
            print(f"desktop: {name}: {ms:.3f} ms")
        for size in ("1280/960", "1920/1080"):
            scale = desktop.get(f"BM_ScaleFrameInto/{size}")
            if scale:
                print(f"  page / desktop compose + scale to {size}: {web_frame / (compose + scale):.2f}x")

        pids = renderer_pids(browser.process.pid)
        time.sleep(1.0)
        before, started = [cpu_seconds([pid]) for pid in pids], time.monotonic()
        time.sleep(args.idle_seconds)
        shares = [100 * (cpu_seconds([pid]) - b) / (time.monotonic() - started) for pid, b in zip(pids, before)]
        print(f"idle page (map shown, mouse still): {max(shares):.1f}% of a core in the busiest renderer, "
              f"{sum(shares):.1f}% in all {len(pids)} ({', '.join(f'{s:.1f}' for s in shares)})")
    finally:
        if browser:
            browser.close()
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
