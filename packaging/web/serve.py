#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the site folder as a static host would: gzip-compressed to a browser
that takes it (each file compressed once, on first asking), the WebAssembly
type for .wasm, on 127.0.0.1 unless another address is given (0.0.0.0: every
network the machine is on, to try the page on a phone nearby). With
--max-age, browsers may keep each file that long without asking again, as
many hosts let them (the service worker's own script excepted, as hosts do)."""

import argparse
import functools
import gzip
import http.server
import io
import os

COMPRESSED = {".html", ".js", ".css", ".wasm", ".data", ".webmanifest", ".json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".data": "application/octet-stream"}

    def __init__(self, *args, cache, max_age, **kwargs):
        self.cache = cache
        self.max_age = max_age
        super().__init__(*args, **kwargs)

    def end_headers(self):
        if self.max_age and not self.path.split("?")[0].endswith("service-worker.js"):
            self.send_header("Cache-Control", f"max-age={self.max_age}")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants_gzip and os.path.splitext(path)[1] in COMPRESSED and os.path.isfile(path)):
            return super().send_head()
        stamp = os.stat(path).st_mtime_ns
        kept = self.cache.get(path)
        if kept is None or kept[0] != stamp:
            with open(path, "rb") as f:
                kept = (stamp, gzip.compress(f.read(), 9))
            self.cache[path] = kept
        body = kept[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return io.BytesIO(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--directory", required=True)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8640)
    parser.add_argument("--max-age", type=int, default=0, help="seconds a browser may keep a file unasked")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.directory, cache={}, max_age=args.max_age)
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
