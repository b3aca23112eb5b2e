# SPDX-License-Identifier: MIT
"""Per-call cost of the Python layers beside the C call, and the banded
frame's speed-up with Python threads.

    python3 bench_calls.py [--rounds 5] [--calls 200000]

Every variant runs once per round, the rounds interleaved, and the table
gives the median; ratios are to the C loop of the same round set. The C
loop is python/bench/c_calls.c, compiled here with cc against the library
the package loaded.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "examples"))

import numpy as np  # noqa: E402

import bands  # noqa: E402
import zarn  # noqa: E402

COPY = int(zarn.DrawMode.COPY)


def build_c(out_dir):
    exe = os.path.join(out_dir, "c_calls")
    lib = os.path.realpath(zarn.library_path)
    subprocess.run(["cc", "-O2", "-I", os.path.dirname(zarn.header_path), os.path.join(HERE, "c_calls.c"), lib,
                    "-Wl,-rpath," + os.path.dirname(lib), "-o", exe], check=True)
    return exe


def run_c(exe, n):
    out = subprocess.run([exe, str(n)], check=True, capture_output=True, text=True).stdout
    return {k: float(v) for k, v in (line.split() for line in out.splitlines())}


def timed(n, body):
    t0 = time.perf_counter()
    body(n)
    return n / (time.perf_counter() - t0)


def python_variants(surface):
    bare_dot, bare_box = zarn.lib.ZARN_Dot, zarn.lib.ZARN_Box
    raw_dot, raw_box = zarn.ZARN_Dot, zarn.ZARN_Box
    dot, box = surface.dot, surface.box

    def loop(f):
        def dots(n):
            for i in range(n):
                f(i & 255, (i >> 8) & 127, 0xFF8000, COPY)
        return dots

    def boxes(f):
        def run(n):
            for i in range(n):
                x, y = i & 255, (i >> 8) & 127
                f(x, y, x + 16, y + 16, 0xFF8000, COPY)
        return run

    return {
        ("dot", "ctypes, unchecked (zarn.lib)"): loop(bare_dot),
        ("dot", "raw (zarn.ZARN_Dot)"): loop(raw_dot),
        ("dot", "idiomatic (Surface.dot)"): loop(dot),
        ("box16", "ctypes, unchecked (zarn.lib)"): boxes(bare_box),
        ("box16", "raw (zarn.ZARN_Box)"): boxes(raw_box),
        ("box16", "idiomatic (Surface.box)"): boxes(box),
    }


def per_call(rounds, n):
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_c(tmp)
        surface = zarn.Surface(320, 200)
        results = {}
        with zarn.Context():
            variants = python_variants(surface)
            for _ in range(rounds):
                for k, v in run_c(exe, n * 10).items():
                    results.setdefault((k, "C"), []).append(v)
                surface.dot(0, 0, 0, COPY)  # bound, as the C program's buffer is
                zarn.ZARN_SetBuffer(surface.array, surface.pitch, surface.layout)
                zarn.ZARN_SetBufferViewPort(0, 0, 320, 200)
                for key, body in variants.items():
                    results.setdefault(key, []).append(timed(n, body))
    print("Calls per second (median of %d interleaved rounds; %d Python calls, %d C calls a round):" % (rounds, n, n * 10))
    print("| call | layer | calls/s | time per call | vs C |")
    print("|---|---|---|---|---|")
    for call in ("dot", "box16"):
        c = statistics.median(results[(call, "C")])
        for key in [k for k in results if k[0] == call]:
            v = statistics.median(results[key])
            print("| %s | %s | %.3g | %.0f ns | %.1fx |" % ("ZARN_Dot" if call == "dot" else "ZARN_Box 16x16", key[1],
                                                         v, 1e9 / v, c / v))


def banded(rounds, threads, calls_count, intervals):
    """Each thread takes the interpreter lock back after every C call; the
    switch interval decides how long a thread waits for it before forcing a
    switch, so the table is measured with the default and a shorter one.
    Where the library has call lists, also the calls recorded once and the
    list drawn in bands: one C call per phase and band."""
    w, h = 3840, 2160
    tex = bands.texture(zarn.BufferType.RGB32)
    calls = bands.scene(w, h, calls_count)
    one, many = zarn.Surface(w, h), zarn.Surface(w, h)
    default = sys.getswitchinterval()
    lists = hasattr(zarn, "ZARN_BeginList")
    listed = zarn.Surface(w, h)
    if lists:  # the list names the buffer it was recorded on: draw it there
        memory = bands.record(listed, tex, calls)
    whole_times, band_times = [], {(k, i): [] for k in threads for i in intervals + ("list",)}
    same = True
    for _ in range(rounds):
        one.array.fill(0)  # pages touched before the clock starts
        t0 = time.perf_counter()
        bands.whole(one, tex, calls)
        whole_times.append(time.perf_counter() - t0)
        for i in intervals:
            sys.setswitchinterval(i or default)
            for k in threads:
                many.array.fill(0)
                band_times[(k, i)].append(bands.banded(many, tex, calls, bands.bands_of(h, k)))
                same = same and np.array_equal(one.array, many.array)
        sys.setswitchinterval(default)
        for k in threads if lists else ():
            listed.array.fill(0)
            band_times[(k, "list")].append(bands.banded_list(memory, h, bands.bands_of(h, k)))
            same = same and np.array_equal(one.array, listed.array)
    whole = statistics.median(whole_times)
    print("\nBanded frame, %dx%d 32-bit, %d calls (bands.scene), median of %d rounds; bytes equal to the whole frame: %s"
          % (w, h, calls_count, rounds, same))
    if lists:
        intervals = intervals + ("list",)
    names = ["switch interval %g s%s" % (i or default, " (default)" if not i else "") if i != "list"
             else "recorded once as a call list, the list drawn in bands" for i in intervals]
    print("| threads = bands | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(intervals))
    print("| whole frame, 1 thread | " + " | ".join("%.1f ms, 1.00x" % (whole * 1e3) for _ in intervals) + " |")
    for k in threads:
        cells = []
        for i in intervals:
            t = statistics.median(band_times[(k, i)])
            cells.append("%.1f ms, %.2fx" % (t * 1e3, whole / t))
        print("| %d | %s |" % (k, " | ".join(cells)))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--calls", type=int, default=200000)
    p.add_argument("--scene-calls", type=int, default=300)
    args = p.parse_args()
    print("load average before: %.1f %.1f %.1f on %d cores" % (os.getloadavg() + (os.cpu_count(),)))
    print("library: %s; Python %s, NumPy %s\n" % (zarn.library_path, sys.version.split()[0], np.__version__))
    per_call(args.rounds, args.calls)
    banded(args.rounds, (1, 2, 4, 8), args.scene_calls, (0, 5e-5))
    print("\nload average after: %.1f %.1f %.1f" % os.getloadavg())


if __name__ == "__main__":
    main()
