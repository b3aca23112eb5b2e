#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Serves a folder over HTTP on 127.0.0.1 only, on a free port.

    python3 scripts/serve_site.py DIR    serves DIR until interrupted and prints its address

The browser test imports start() to serve the playground for itself.
"""
import functools
import http.server
import sys
import threading


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly.instantiateStreaming accepts only this type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".mjs": "text/javascript"}

    def end_headers(self):
        # The page is rebuilt often while it is worked on; never serve a stale copy.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


def start(directory):
    """Starts serving `directory` in a daemon thread; returns (server, base URL)."""
    handler = functools.partial(QuietHandler, directory=str(directory))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    host, port = server.server_address[:2]
    return server, f"http://{host}:{port}/"


def main(argv):
    if len(argv) != 2:
        print("usage: serve_site.py DIR", file=sys.stderr)
        return 2
    server, url = start(argv[1])
    print(f"Serving {argv[1]}: open {url}  (Ctrl-C stops the server)", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        pass
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
