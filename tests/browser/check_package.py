#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The installed npm package in headless Chromium, driven through ChromeDriver.

Serves a scratch project that installed the package's tarball on 127.0.0.1 and
checks:
  - gallery.html: the gallery's traces replayed through every module the
    browser runs (SIMD where it validates, and plain) against the golden hashes;
  - index.html (the README's browser example): its canvas holds the pixels of
    the PNG that the Node example wrote for the same calls.

    check_package.py --scratch DIR --golden FILE --png FILE --out DIR
"""
import argparse
import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_site  # noqa: E402


def run(opts, deadline):
    golden = check_site.read_golden(opts.golden)
    out = Path(opts.out)
    out.mkdir(parents=True, exist_ok=True)
    with check_site.browsing(opts.scratch, out, deadline) as (wd, url):
        wd.s("POST", "/url", {"url": url + "gallery.html"})
        text = wd.wait_for("the gallery page", """
            return document.documentElement.dataset.ready === '1' ?
                document.getElementById('hashes').textContent : null;""")
        if text.startswith("error"):
            raise AssertionError("the gallery page failed: " + text)
        got = {}
        for line in text.strip().splitlines():
            flavour, layout, digest = line.split()
            got.setdefault(flavour, {})[layout] = digest
        if "simd" not in got:
            raise AssertionError("Chromium did not run the SIMD module: " + text)
        for flavour, hashes in got.items():
            if hashes != golden:
                raise AssertionError(f"gallery through the {flavour} module: {hashes}, golden {golden}")
        print(f"browser package: the gallery matches the golden hashes through the {' and '.join(got)} modules")

        wd.s("POST", "/url", {"url": url + "index.html"})
        title = wd.wait_for("the browser example", """
            return document.title.startsWith('drawn by') ? document.title : null;""")
        pixels = wd.script("""
            const c = document.getElementById('out');
            return [c.width, c.height, Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data)];""")
        width, height, bpp, rows = check_site.png_pixels(Path(opts.png).read_bytes())
        if bpp != 4 or [width, height] != pixels[:2]:
            raise AssertionError(f"the canvas is {pixels[:2]}, the Node example's PNG {width} x {height}")
        if bytes(pixels[2]) != b"".join(rows):
            raise AssertionError("the browser example's canvas differs from the Node example's PNG")
        print(f"browser package: the browser example ({title}) draws the Node example's {width} x {height} pixels")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--scratch", required=True, help="a project with the package's tarball installed")
    ap.add_argument("--golden", required=True)
    ap.add_argument("--png", required=True, help="the PNG the Node example wrote")
    ap.add_argument("--out", required=True, help="where the logs go")
    opts = ap.parse_args()
    deadline = check_site.Deadline(float(os.environ.get("ZARN_BROWSER_TIMEOUT", "240")))
    start = time.monotonic()
    run(opts, deadline)
    print(f"browser package: passed in {time.monotonic() - start:.1f} s")


if __name__ == "__main__":
    main()
