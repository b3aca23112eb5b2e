# SPDX-License-Identifier: MIT
"""Eight Python threads on contexts of their own, each drawing one band of a
frame, give the bytes of the frame drawn whole (the speed is measured in
python/bench, not here)."""

import random

import numpy as np
import pytest

import bands  # python/examples/bands.py
import zarn


@pytest.mark.parametrize("layout", zarn.SURFACE_LAYOUTS, ids=[l.name for l in zarn.SURFACE_LAYOUTS])
def test_eight_threads_draw_the_whole_frames_bytes(layout):
    w, h = 320, 240
    tex = bands.texture(layout)
    calls = bands.scene(w, h, 400, seed=int(layout))
    one, many = zarn.Surface(w, h, layout), zarn.Surface(w, h, layout)
    bands.whole(one, tex, calls)
    bands.banded(many, tex, calls, bands.bands_of(h, 8, random.Random(int(layout))))
    assert one.array.any()
    assert np.array_equal(one.array, many.array)


@pytest.mark.skipif(not hasattr(zarn, "ZARN_BeginList"), reason="the library has no call lists")
def test_a_recorded_list_drawn_in_bands_on_eight_threads():
    w, h = 320, 240
    tex = bands.texture(zarn.BufferType.RGB32)
    calls = bands.scene(w, h, 400, seed=7)
    one, listed = zarn.Surface(w, h), zarn.Surface(w, h)
    bands.whole(one, tex, calls)
    memory = bands.record(listed, tex, calls)
    assert not listed.array.any()  # recorded, not drawn
    bands.banded_list(memory, h, bands.bands_of(h, 8, random.Random(7)))
    assert np.array_equal(one.array, listed.array)
