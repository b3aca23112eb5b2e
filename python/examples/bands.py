# SPDX-License-Identifier: MIT
"""One frame drawn in horizontal bands on Python threads, each thread on a
zarn.Context of its own with its band as the viewport. ctypes lets go of the
interpreter lock during each C call, so the threads draw at once; the bands
together are the bytes of the frame drawn whole. Where the library has call
lists, the same calls are also recorded once and the list drawn in bands.

    python3 bands.py [THREADS]   prints the time of the whole frame and of the bands
"""

import random
import sys
import threading
import time

import numpy as np

import zarn
from zarn import DrawMode as M, TextureOptions as TX

MODES = (M.COPY, M.INKALPHA, M.HALF, M.ADD, M.SUB, M.XOR)


def texture(layout, size=64):
    tex = zarn.Surface(size, size, layout)
    tex.shade_box(0, 0, size, size, 0xE04030, 0xE8D840, 0x40C050, 0x4060E0)
    for i in range(0, size, 8):
        tex.box(i, 0, i + 4, size, 0xFFFFFF, M.HALF)
    return tex


def scene(width, height, count, seed=1):
    """A list of (method, args) calls: clipped functions only, as the
    unclipped writers ignore the viewport and do not band. State calls
    (the ink alpha) are in the list, so every context gets them."""
    rng = random.Random(seed)

    def xy():
        return rng.randrange(-40, width + 40), rng.randrange(-40, height + 40)

    calls = []
    for _ in range(count):
        kind = rng.randrange(7)
        colour, mode = rng.randrange(1 << 24), rng.choice(MODES)
        if mode == M.INKALPHA:
            calls.append(("ink", (rng.randrange(256),)))
        if kind == 0:
            calls.append(("box", xy() + xy() + (colour, mode)))
        elif kind == 1:
            calls.append(("circle", xy() + (rng.randrange(4, 120), colour, mode & ~1)))
        elif kind == 2:
            calls.append(("tri", xy() + xy() + xy() + (colour, mode)))
        elif kind == 3:
            calls.append(("tri_g", xy() + (colour,) + xy() + (rng.randrange(1 << 24),) + xy() + (0x808080, 0)))
        elif kind == 4:
            (x0, y0), (x1, y1), (x2, y2) = xy(), xy(), xy()
            calls.append(("tri_t", (x0, y0, 0, 0, x1, y1, 63, 0, x2, y2, 63, 63, rng.choice((TX.COPY, TX.ADD, TX.HALF)),
                                    0, 0, 0)))
        elif kind == 5:
            calls.append(("shade_box", xy() + xy() + tuple(rng.randrange(1 << 24) for _ in range(4))))
        else:
            calls.append(("blit", (0, 0, 64, 64) + xy()))
    return calls


def play(surface, tex, calls):
    for name, args in calls:
        if name == "ink":
            zarn.ZARN_SetInkAlpha(*args)
        elif name in ("tri_t", "blit"):
            getattr(surface, name)(*args, source=tex)
        else:
            getattr(surface, name)(*args)


def whole(frame, tex, calls):
    with zarn.Context():
        play(frame, tex, calls)


def bands_of(height, count, rng=None):
    """Cuts rows 0..height into `count` bands, of uneven heights when rng is given."""
    if rng is None:
        cuts = [height * i // count for i in range(count + 1)]
    else:
        cuts = [0] + sorted(rng.sample(range(1, height), count - 1)) + [height]
    return list(zip(cuts, cuts[1:]))


def timed_on_threads(worker, bands, ready):
    """Runs worker(y1, y2) on one thread per band; the clock starts when every
    thread has met `ready` (a barrier of len(bands) + 1). Returns the seconds."""
    threads = [threading.Thread(target=worker, args=b) for b in bands]
    for t in threads:
        t.start()
    ready.wait()
    t0 = time.perf_counter()
    for t in threads:
        t.join()
    return time.perf_counter() - t0


def banded(frame, tex, calls, bands):
    """Draws `calls` into `frame` on one thread per band; returns the seconds."""
    ready = threading.Barrier(len(bands) + 1)

    def worker(y1, y2):
        band = frame.clipped(0, y1, frame.width, y2)
        with zarn.Context():
            ready.wait()
            play(band, tex, calls)

    return timed_on_threads(worker, bands, ready)


def record(frame, tex, calls):
    """The calls recorded once as a call list (the library's ZARN_BeginList;
    present when the library has call lists): returns the list memory."""
    size = zarn.ZARN_ListSize(2 * len(calls) + 16)  # the calls, the ink alphas and the bindings
    memory = np.zeros(size, np.uint8)
    with zarn.Context():
        zarn.ZARN_BeginList(memory, size)
        play(frame, tex, calls)
        if zarn.ZARN_EndList() < 0:
            raise RuntimeError("the call list ran out of memory")
    return memory


def banded_list(memory, height, bands):
    """Draws a recorded list in bands on one thread per band: one C call per
    phase and band, so the threads hardly ever wait for the interpreter lock.
    Returns the seconds."""
    phases = zarn.ZARN_ListPhases(memory)
    ready = threading.Barrier(len(bands) + 1)
    phase_done = threading.Barrier(len(bands))

    def worker(y1, y2):
        with zarn.Context():
            ready.wait()
            for phase in range(phases):  # the tiles of one phase at once, the phases in turn
                zarn.ZARN_DrawListRows(memory, phase, y1, y2)
                phase_done.wait()

    return timed_on_threads(worker, bands, ready)


def main(argv):
    threads = int(argv[1]) if len(argv) > 1 else 8
    w, h = 3840, 2160
    tex = texture(zarn.BufferType.RGB32)
    calls = scene(w, h, 300)
    one, many = zarn.Surface(w, h), zarn.Surface(w, h)
    for frame in (one, many):
        frame.array.fill(0)  # the pages are touched before the clock starts
    t0 = time.perf_counter()
    whole(one, tex, calls)
    t_whole = time.perf_counter() - t0
    t_bands = banded(many, tex, calls, bands_of(h, threads))
    same = np.array_equal(one.array, many.array)
    print("whole frame on one thread: %.1f ms; %d bands on %d threads: %.1f ms (%.2fx); same bytes: %s"
          % (t_whole * 1e3, threads, threads, t_bands * 1e3, t_whole / t_bands, same))
    if hasattr(zarn, "ZARN_BeginList"):
        listed = zarn.Surface(w, h)
        listed.array.fill(0)
        t_list = banded_list(record(listed, tex, calls), h, bands_of(h, threads))
        same_list = np.array_equal(one.array, listed.array)
        print("the calls recorded as a list, %d bands on %d threads: %.1f ms (%.2fx); same bytes: %s"
              % (threads, threads, t_list * 1e3, t_whole / t_list, same_list))
        same = same and same_list
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
