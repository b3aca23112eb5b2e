#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The playground in headless Chromium, driven through ChromeDriver.

Serves the built site on 127.0.0.1, opens it with ?check=1 and checks:
  - the gallery drawn by the page in each layout against tests/gallery/golden.txt;
  - the C programs the page prints for its forms: each is built natively
    against the native library and must draw the bytes the page drew;
  - the pixel readout under the pointer;
  - the module the page names (SIMD in Chromium; plain with ?module=plain),
    accessible names for its canvases, its favicon, and a field typed out of
    range marked with the value the call uses;
  - a screenshot of the live scene, which must not be blank and must move.
The server, ChromeDriver and Chromium stop at the end, and every wait is
bounded (ZARN_BROWSER_TIMEOUT seconds in all, default 240).

    check_site.py --site DIR --native BUILD --golden FILE --out DIR [--docs FILE]
"""
import argparse
import base64
import concurrent.futures
import contextlib
import hashlib
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import serve_site  # noqa: E402

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class Deadline:
    def __init__(self, seconds):
        self.end = time.monotonic() + seconds

    def left(self):
        return self.end - time.monotonic()

    def check(self, what):
        if self.left() <= 0:
            raise TimeoutError(f"timed out waiting for {what}")


def find_program(setting, names):
    path = os.environ.get(setting)
    if path:
        return path
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise SystemExit(f"none of {', '.join(names)} is on PATH; set {setting} to its full path")


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebDriver:
    """The few WebDriver commands the test needs, over plain HTTP."""

    def __init__(self, base, deadline):
        self.base = base
        self.deadline = deadline
        self.session = None

    def request(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        timeout = max(1.0, min(60.0, self.deadline.left()))
        try:
            with urllib.request.urlopen(req, timeout=timeout) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"WebDriver {method} {path}: {e.read().decode(errors='replace')[:2000]}") from None

    def s(self, method, path, body=None):
        return self.request(method, f"/session/{self.session}{path}", body)

    def start(self, chromium, args):
        caps = {"capabilities": {"alwaysMatch": {"browserName": "chrome", "goog:chromeOptions": {
            "binary": chromium, "args": args}}}}
        self.session = self.request("POST", "/session", caps)["sessionId"]

    def quit(self):
        if self.session:
            try:
                self.request("DELETE", f"/session/{self.session}")
            except Exception:  # the browser may already be gone; the process group is ended anyway
                pass
            self.session = None

    def script(self, source, *args):
        return self.s("POST", "/execute/sync", {"script": source, "args": list(args)})

    def wait_for(self, what, source, pause=0.2):
        while True:
            value = self.script(source)
            if value:
                return value
            self.deadline.check(what)
            time.sleep(pause)

    def element(self, css):
        return self.s("POST", "/element", {"using": "css selector", "value": css})[ELEMENT]


def png_pixels(data):
    """Decodes an 8-bit RGB or RGBA PNG without interlace into rows of bytes."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG format"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def distinct_colours(png):
    width, _, bpp, rows = png_pixels(png)
    return {row[i:i + 3] for row in rows for i in range(0, width * bpp, bpp)}


def check_programs(programs, native, work):
    """Builds every printed program natively and compares its canvas with the page's hash."""
    include, lib = ROOT / "include", native.resolve() / "lib"
    cc = os.environ.get("CC", "cc")
    srcs = []
    for i, p in enumerate(programs):
        src = work / f"program_{i}.c"
        # The program as printed, plus two accessors for its canvas.
        src.write_text(p["program"] + f"\nconst void *canvas_{i}(void) {{ return canvas; }}\n"
                       f"unsigned long canvas_size_{i}(void) {{ return sizeof canvas; }}\n")
        srcs.append(src)

    def compile_one(i):
        out = work / f"program_{i}.o"
        r = subprocess.run([cc, "-std=c99", "-c", f"-Dmain=program_main_{i}", "-I", str(include), str(srcs[i]),
                            "-o", str(out)], capture_output=True, text=True, timeout=120)
        return i, r, out

    objects = [None] * len(srcs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        for i, r, out in pool.map(compile_one, range(len(srcs))):
            if r.returncode != 0:
                raise AssertionError(f"the page's program for {programs[i]['fn']} ({programs[i]['layout']}) "
                                     f"does not compile:\n{r.stderr}\n{programs[i]['program']}")
            objects[i] = str(out)
    decls = "".join(f"int program_main_{i}(void); const void *canvas_{i}(void); unsigned long canvas_size_{i}(void);\n"
                    for i in range(len(srcs)))
    runs = "".join(f"    program_main_{i}(); fwrite(canvas_{i}(), 1, canvas_size_{i}(), out);\n" for i in range(len(srcs)))
    (work / "harness.c").write_text(
        "#include <stdio.h>\n" + decls + "int main(void) {\n    FILE *out = fopen(\"canvases.raw\", \"wb\");\n"
        "    if (!out) return 1;\n" + runs + "    return fclose(out) != 0;\n}\n")
    exe = work / "harness"
    subprocess.run([cc, "-o", str(exe), str(work / "harness.c"), *objects, f"-L{lib}", "-lzarn",
                    f"-Wl,-rpath,{lib}"], check=True, timeout=120)
    # One process runs them in turn, as the page does: no program may rely
    # on a setting an earlier one left.
    subprocess.run([str(exe)], cwd=work, check=True, timeout=60)
    raw = (work / "canvases.raw").read_bytes()
    pos, failed = 0, []
    for p in programs:
        size = p["bytes"]
        got = hashlib.sha256(raw[pos:pos + size]).hexdigest()
        pos += size
        if got != p["sha256"]:
            failed.append(f"{p['fn']} ({p['layout']}): native {got}, page {p['sha256']}")
    # The page's sizes must add up to what the native canvases wrote.
    if pos != len(raw):
        failed.append(f"the page's canvases total {pos} bytes, the native ones {len(raw)}")
    if failed:
        raise AssertionError("the printed C draws other bytes natively:\n  " + "\n  ".join(failed))
    return len(programs)


def start_browser(deadline, extra_args=(), driver_log=None):
    """Starts ChromeDriver (logging to driver_log, if given) and a headless
    Chromium session with extra_args; returns the driver and a function that
    ends both (their process group) and removes the profile."""
    chromium = find_program("ZARN_CHROMIUM", ["chromium", "chromium-browser", "google-chrome"])
    chromedriver = find_program("ZARN_CHROMEDRIVER", ["chromedriver"])
    port = free_port()
    profile = tempfile.mkdtemp(prefix="zarn-chromium-")
    log = [f"--log-path={driver_log}"] if driver_log else []
    driver = subprocess.Popen([chromedriver, f"--port={port}", *log],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    wd = WebDriver(f"http://127.0.0.1:{port}", deadline)

    def stop():
        wd.quit()
        try:
            os.killpg(driver.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            driver.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(driver.pid, signal.SIGKILL)
            driver.wait()
        shutil.rmtree(profile, ignore_errors=True)

    try:
        while True:
            try:
                wd.request("GET", "/status")
                break
            except (urllib.error.URLError, ConnectionError):
                deadline.check("ChromeDriver to start")
                time.sleep(0.1)
        args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                *extra_args, f"--user-data-dir={profile}"]
        # Chromium refuses to start as root with its sandbox on.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")
        wd.start(chromium, args)
    except BaseException:
        stop()
        raise
    return wd, stop


@contextlib.contextmanager
def browsing(site, out, deadline):
    """Serves `site` on 127.0.0.1 and starts the browser; yields the driver and
    the site's address, and stops both at the end."""
    server, url = serve_site.start(site)
    try:
        wd, stop = start_browser(deadline, ["--window-size=1400,1600"], Path(out) / "chromedriver.log")
        try:
            yield wd, url
        finally:
            stop()
    finally:
        server.shutdown()
        server.server_close()


def read_golden(path):
    """The golden hashes, layout name to SHA-256."""
    golden = {}
    for line in Path(path).read_text().splitlines():
        parts = line.split()
        if len(parts) == 2 and not line.startswith("#"):
            golden[parts[0]] = parts[1]
    return golden


def check_page_faults(wd, url):
    """The module the page names, the canvases' accessible names, the favicon
    and a field typed out of range, then the page with the plain module."""
    module = wd.script("return [document.documentElement.dataset.module, document.getElementById('module').textContent];")
    if module[0] != "simd" or "SIMD module" not in module[1]:
        raise AssertionError(f"Chromium validates WebAssembly SIMD, but the page runs {module}")
    unnamed = wd.script("""return Array.from(document.querySelectorAll('canvas'))
        .filter((c) => c.getAttribute('role') !== 'img' || !(c.getAttribute('aria-label') || '').trim())
        .map((c) => c.id || c.className);""")
    if unnamed:
        raise AssertionError(f"canvases without an accessible name: {unnamed}")
    icon = wd.script("return document.querySelector('link[rel~=icon]')?.href || null;")
    if not icon:
        raise AssertionError("the page links no favicon")
    with urllib.request.urlopen(icon, timeout=10) as r:
        if r.status != 200 or not r.read().startswith(b"<svg"):
            raise AssertionError(f"the favicon {icon} is not served")
    # ZARN_Box's x2 ranges -40..104: 5000 is marked and the call uses 104.
    typed = wd.script("""
        const form = document.getElementById('family-boxes');
        const field = Array.from(form.querySelectorAll('label.field'))
            .find((f) => f.querySelector('.name').textContent === 'x2');
        const input = field.querySelector('input');
        input.value = '5000';
        input.dispatchEvent(new Event('input'));
        const result = [input.getAttribute('aria-invalid'), field.querySelector('.range').textContent,
            form.querySelector('.c-call').textContent];
        input.value = '52';
        input.dispatchEvent(new Event('input'));
        return result.concat([input.getAttribute('aria-invalid')]);""")
    if typed[0] != "true" or "the call uses 104" not in typed[1] or "ZARN_Box(8, 6, 104, 36" not in typed[2] \
            or typed[3] != "false":
        raise AssertionError(f"x2 = 5000 is not marked with the value the call uses: {typed}")
    print(f"browser: {module[1]} Canvases named, favicon served; x2 = 5000 marked: {typed[1]!r}")
    wd.s("POST", "/url", {"url": url + "index.html?module=plain"})
    plain = wd.wait_for("the page with the plain module", """
        return document.documentElement.dataset.ready === '1' ? document.getElementById('module').textContent : null;""")
    if "plain module" not in plain:
        raise AssertionError("?module=plain runs " + plain)
    wd.s("POST", "/url", {"url": url + "index.html"})
    wd.wait_for("the page again", "return document.documentElement.dataset.ready === '1';")
    print(f"browser: with ?module=plain: {plain}")


def run(opts, deadline):
    golden = read_golden(opts.golden)
    out = Path(opts.out)
    out.mkdir(parents=True, exist_ok=True)

    with browsing(opts.site, out, deadline) as (wd, url):
        wd.s("POST", "/url", {"url": url + "index.html?check=1"})
        state = wd.wait_for("the page's checks", """
            const h = document.getElementById('zarn-hashes').textContent;
            if (h.startsWith('error')) return h;
            const failed = document.getElementById('status').textContent;
            if (failed) return 'error: ' + failed;
            return document.documentElement.dataset.ready === '1' ? h : null;""")
        if state.startswith("error"):
            raise AssertionError("the page failed: " + state)
        hashes = dict(line.split() for line in state.strip().splitlines())
        for layout, expected in golden.items():
            if hashes.get(layout) != expected:
                raise AssertionError(f"gallery {layout}: page {hashes.get(layout)}, golden {expected}")
        print(f"browser: the page's gallery matches the golden hashes ({len(golden)} layouts)")

        programs = json.loads(wd.script("return document.getElementById('zarn-programs').textContent;"))
        with tempfile.TemporaryDirectory(prefix="zarn-programs-") as work:
            n = check_programs(programs, Path(opts.native), Path(work))
        print(f"browser: {n} printed C programs draw the page's bytes natively")

        # The readout of the pixel under the pointer, moved to the gallery's centre.
        gallery = wd.element("#gallery")
        wd.script("arguments[0].scrollIntoView({block: 'center'});", {ELEMENT: gallery})
        wd.s("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "actions": [
            {"type": "pointerMove", "duration": 0, "origin": {ELEMENT: gallery}, "x": 0, "y": 0},
            {"type": "pointerMove", "duration": 0, "origin": "pointer", "x": 1, "y": 0}]}]})
        text = wd.script("return document.getElementById('readout').textContent;")
        if "rgb565: bytes" not in text or "ZARN_Point = 0x" not in text:
            raise AssertionError("no pixel readout under the pointer: " + text)
        print(f"browser: readout {text}")

        check_page_faults(wd, url)

        live = wd.element("#live")
        wd.script("arguments[0].scrollIntoView({block: 'center'});", {ELEMENT: live})
        frames0 = int(wd.script("return document.documentElement.dataset.liveFrames || '0';"))
        wd.wait_for("live frames", f"return Number(document.documentElement.dataset.liveFrames) > {frames0 + 30};")
        shot = base64.b64decode(wd.s("GET", f"/element/{live}/screenshot"))
        (out / "playground-live.png").write_bytes(shot)
        colours = distinct_colours(shot)
        if len(colours) < 64:
            raise AssertionError(f"the live scene's screenshot is blank or flat: {len(colours)} colours")
        frames = int(wd.script("return document.documentElement.dataset.liveFrames;"))
        wd.wait_for("more live frames", f"return Number(document.documentElement.dataset.liveFrames) > {frames + 10};")
        if base64.b64decode(wd.s("GET", f"/element/{live}/screenshot")) == shot:
            raise AssertionError("the live scene does not move")
        fps = wd.script("return document.getElementById('fps').textContent;")
        if "frames per second" not in fps:
            raise AssertionError("no frame rate shown: " + fps)
        print(f"browser: live scene screenshot {out / 'playground-live.png'} ({len(colours)} colours), {fps}")
        if opts.docs:
            shutil.copyfile(out / "playground-live.png", opts.docs)
            print(f"browser: copied to {opts.docs}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--site", required=True)
    ap.add_argument("--native", required=True, help="a native build tree with lib/libzarn.so")
    ap.add_argument("--golden", required=True)
    ap.add_argument("--out", required=True, help="where the screenshot and logs go")
    ap.add_argument("--docs", help="also copy the screenshot here")
    opts = ap.parse_args()
    deadline = Deadline(float(os.environ.get("ZARN_BROWSER_TIMEOUT", "240")))
    start = time.monotonic()
    run(opts, deadline)
    print(f"browser: passed in {time.monotonic() - start:.1f} s")


if __name__ == "__main__":
    main()
