# SPDX-License-Identifier: MIT
"""The idiomatic layer: Surface over NumPy arrays, Context, and the errors
raised for bad input before any C call."""

import contextlib
import gc
import io
import os
import re
import threading
import weakref
import zlib

import numpy as np
import pytest
from numpy.lib.stride_tricks import as_strided

import zarn
from zarn import BufferType as B, DrawMode as M

SHAPES = {B.RGB565: ((6, 5), np.uint16), B.RGB555: ((6, 5), np.uint16), B.RGB24: ((6, 5, 3), np.uint8),
          B.RGB32: ((6, 5), np.uint32)}


def test_every_surface_layout_has_its_expected_shape():
    assert set(SHAPES) == set(zarn.SURFACE_LAYOUTS)


def readme_python_example(tree):
    with open(os.path.join(tree, "README.md"), encoding="utf-8") as f:
        text = f.read()
    section = text[text.index("## Python"):]
    return re.search(r"```python\n(.*?)```", section, re.S).group(1)


def test_readme_example_prints_its_pixel(tree):
    code = readme_python_example(tree)
    assert len(code.strip().splitlines()) <= 12
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        exec(compile(code, "README.md", "exec"), {})
    assert out.getvalue() == "pixel (150, 100) = 7FA07F\n"


@pytest.mark.parametrize("layout", list(SHAPES))
def test_new_surfaces_have_the_layouts_natural_shape(layout):
    shape, dtype = SHAPES[layout]
    s = zarn.Surface(5, 6, layout)
    assert s.array.shape == shape and s.array.dtype == dtype and s.pitch == s.array.strides[0]
    assert zarn.Surface.from_array(np.zeros(shape, dtype), layout).layout == layout
    if dtype != np.uint16:
        assert zarn.Surface.from_array(np.zeros(shape, dtype)).layout == layout


def scene(s):
    s.box(0, 0, s.width, s.height, 0x203040, M.COPY)
    s.tri(2, 1, 30, 9, 5, 20, s.pixel_of(0xFF8000), M.COPY)
    s.ellipse(20, 12, 9, 5, 0x00C0FF, M.ADD)
    s.shade_box(3, 3, 28, 20, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF)
    s.dot(31, 23, 0xFFFFFF, M.COPY)


@pytest.mark.parametrize("layout", list(SHAPES))
def test_a_bottom_up_array_of_the_caller(layout):
    shape, dtype = SHAPES[layout]
    shape = (24, 32) + shape[2:]
    top_down = zarn.Surface.from_array(np.zeros(shape, dtype), layout)
    memory = np.zeros(shape, dtype)
    bottom_up = zarn.Surface.from_array(memory[::-1], layout)
    assert bottom_up.pitch == -top_down.pitch
    with zarn.Context():
        scene(top_down)
        scene(bottom_up)
        assert bottom_up.point(31, 23) == top_down.point(31, 23) != 0
    # Row 0 of the surface is the last row of the memory.
    assert np.array_equal(memory[::-1], top_down.array)
    assert memory[0, 31].tolist() == top_down.array[23, 31].tolist()


def widen(byte, bits):
    v = byte
    have = bits
    while have < 8:
        v |= v >> bits
        have += bits
    return v


@pytest.mark.parametrize("layout", list(SHAPES))
def test_to_rgb_is_what_the_library_reads_back(layout):
    bits = {B.RGB565: (5, 6, 5), B.RGB555: (5, 5, 5)}.get(layout, (8, 8, 8))
    s = zarn.Surface(32, 24, layout)
    with zarn.Context():
        scene(s)
        expected = np.array([[[widen((s.point(x, y) >> sh) & 0xFF, b) for sh, b in zip((16, 8, 0), bits)]
                              for x in range(32)] for y in range(24)], np.uint8)
    assert np.array_equal(s.to_rgb(), expected)


def read_png(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, chunks = 8, {}
    while pos < len(data):
        n = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        assert zlib.crc32(kind + body) == int.from_bytes(data[pos + 8 + n:pos + 12 + n], "big")
        chunks[kind] = chunks.get(kind, b"") + body
        pos += 12 + n
    w, h = int.from_bytes(chunks[b"IHDR"][:4], "big"), int.from_bytes(chunks[b"IHDR"][4:8], "big")
    rows = np.frombuffer(zlib.decompress(chunks[b"IDAT"]), np.uint8).reshape(h, 1 + 3 * w)
    assert not rows[:, 0].any()
    return rows[:, 1:].reshape(h, w, 3)


def test_png_and_pillow():
    s = zarn.Surface(32, 24, B.RGB565)
    with zarn.Context():
        scene(s)
    assert np.array_equal(read_png(s._repr_png_()), s.to_rgb())
    pil = pytest.importorskip("PIL.Image")
    assert np.array_equal(np.asarray(pil.open(io.BytesIO(s.to_png())).convert("RGB")), s.to_rgb())
    assert np.array_equal(np.asarray(s.to_pil()), s.to_rgb())


def read_only(shape=(4, 4), dtype=np.uint32):
    a = np.zeros(shape, dtype)
    a.setflags(write=False)
    return a


def fresh_context_call(fn):
    def call():
        with zarn.Context():
            fn()
    return call


DEST = np.zeros((8, 8), np.uint32)
TEX16 = zarn.Surface(8, 8, B.RGB565)
BAD_INPUT = [
    # dtype, shape and layout
    (lambda: zarn.Surface.from_array(np.zeros((4, 4), np.float32)), TypeError, "no layout takes a 2-dimensional float32"),
    (lambda: zarn.Surface.from_array(np.zeros((4, 4), np.uint16)), TypeError, "5-6-5 or 5-5-5: pass layout="),
    (lambda: zarn.Surface.from_array(np.zeros((4, 4), np.uint32), B.RGB565), TypeError, "needs dtype uint16"),
    (lambda: zarn.Surface.from_array(np.zeros((4, 4), ">u4")), TypeError, "native byte order, not >u4"),
    (lambda: zarn.Surface.from_array(np.zeros((4, 4, 4), np.uint8), B.RGB24), ValueError, r"shape \(h, w, 3\)"),
    (lambda: zarn.Surface.from_array(bytearray(64)), TypeError, "needs a NumPy array, not bytearray"),
    (lambda: zarn.Surface(4, 4, 7), ValueError, "layout must be one of"),
    (lambda: zarn.Surface(4, 4, B.RGB32).tri_t(0, 0, 0, 0, 4, 0, 7, 0, 0, 4, 0, 7, 0, 0, 0, 0, source=TEX16),
     ValueError, "the source is RGB565, the destination RGB32"),
    # non-contiguous rows
    (lambda: zarn.Surface.from_array(np.zeros((4, 8), np.uint32)[:, ::2]), ValueError, "pixels of a row must be contiguous"),
    (lambda: zarn.Surface.from_array(np.zeros((4, 4, 6), np.uint8)[:, :, ::2], B.RGB24), ValueError, "contiguous"),
    (lambda: zarn.Surface.from_array(as_strided(np.zeros(8, np.uint32), (2, 4), (4, 4))), ValueError, "rows overlap"),
    # read-only destinations
    (lambda: zarn.Surface.from_array(read_only()).box(0, 0, 4, 4, 1, M.COPY), ValueError, "read-only array cannot be the destination"),
    (lambda: zarn.ZARN_SetBuffer(read_only(), 16, B.RGB32), ValueError, "ZARN_SetBuffer: argument 'buffer' is read-only"),
    (fresh_context_call(lambda: zarn.Surface(8, 8).blit_fx(0, 0, 4, 4, 0, 0, zarn.BlitEffect.MOVE, 0,
                                                          source=zarn.Surface.from_array(read_only((8, 8))))),
     ValueError, "writes the source, whose array is read-only"),
    (fresh_context_call(lambda: (zarn.ZARN_SetSrcBuffer(bytes(256), 32, B.RGB32),
                                 zarn.ZARN_BlitFX(0, 0, 4, 4, 0, 0, 0, 0, zarn.BlitEffect.ADD, 0, 0, 0))),
     ValueError, "ZARN_BlitFX: effect 64 writes the source, and the source buffer is read-only"),
    (fresh_context_call(lambda: (zarn.ZARN_SetSrcBuffer(bytes(256), 32, B.RGB32),
                                 zarn.Surface(8, 8).blit_fx(0, 0, 4, 4, 0, 0, zarn.BlitEffect.SUB, 0))),
     ValueError, "blit_fx with this effect writes the source, whose array is read-only"),
    # sizes and pitches outside 32 bits
    (lambda: zarn.Surface(1 << 31, 1), ValueError, "Surface width 2147483648 is outside 32 bits"),
    (lambda: zarn.Surface.from_array(as_strided(np.zeros(1, np.uint32), (1, 1 << 31), (0, 4))), ValueError, "outside 32 bits"),
    (lambda: zarn.Surface.from_array(as_strided(np.zeros(2, np.uint32), (2, 1), (1 << 31, 4))), ValueError, "pitch 2147483648 is outside 32 bits"),
    (lambda: zarn.ZARN_SetBuffer(DEST, 1 << 31, B.RGB32), ValueError, "'pitch' = 2147483648 is outside int32_t"),
    # raw integers and buffers
    (lambda: zarn.ZARN_Box(1.5, 0, 4, 4, 0, M.COPY), TypeError, "ZARN_Box: argument 'x1' must be an int, not float"),
    (lambda: zarn.ZARN_Box(0, 0, 4, 4, -1, M.COPY), ValueError, r"'colour' = -1 is outside uint32_t \(0..4294967295\)"),
    (lambda: zarn.ZARN_Dot(0, "1", 0, M.COPY), TypeError, "argument 'y' must be an int, not str"),
    (lambda: zarn.ZARN_SetBuffer([0] * 16, 16, B.RGB32), TypeError, "must be a buffer .* not list"),
    (lambda: zarn.ZARN_InitContext(bytearray(16)), ValueError, "a context needs %d bytes" % zarn._raw.CONTEXT_SIZE),
    (lambda: zarn.ZARN_InitContext(None), ValueError, "NULL"),
    # the viewport, the source and the row table
    (lambda: setattr(zarn.Surface(8, 8), "viewport", (0, 0, 9, 8)), ValueError, "lies outside the 8x8 surface"),
    (fresh_context_call(lambda: zarn.Surface(8, 8).blit(0, 0, 4, 4, 0, 0)), ValueError, "blit reads the source buffer, and none is bound"),
    (lambda: zarn.Surface(8, 8).quad_t(0, 0, 0, 0, 4, 0, 7, 0, 4, 4, 7, 7, 0, 4, 0, 7, zarn.TEXMODE_RECOLOUR_ROWS, 0,
                                       0xFFFFFF, np.zeros(7, np.uint32), source=zarn.Surface(8, 8)),
     ValueError, "the row colours have 7 entries, the viewport reaches row 7"),
]


@pytest.mark.parametrize("call, error, message", BAD_INPUT, ids=[m for _, _, m in BAD_INPUT])
def test_bad_input_is_refused_before_any_c_call(call, error, message):
    DEST[...] = 0x123456
    zarn.ZARN_SetBuffer(DEST, 32, B.RGB32)
    zarn.ZARN_SetBufferViewPort(0, 0, 8, 8)
    with pytest.raises(error, match=message):
        call()
    assert (DEST == 0x123456).all()
    zarn.ZARN_SetBuffer(None, 0, 0)


def test_freed_context():
    c = zarn.Context()
    c.close()
    with pytest.raises(ValueError, match="the context was freed"):
        with c:
            pass
    with pytest.raises(ValueError, match="ZARN_UseContext: the context was freed"):
        zarn.ZARN_UseContext(c)
    assert zarn.ZARN_CurrentContext() is None


def test_context_restores_the_previous_state_and_is_one_threads_at_a_time():
    outer, inner = zarn.Context(), zarn.Context()
    with outer:
        zarn.ZARN_SetInkAlpha(10)
        with pytest.raises(KeyError):
            with inner:
                assert zarn.ZARN_CurrentContext() == inner.address and zarn.ZARN_GetInkAlpha() == 255
                raise KeyError
        assert zarn.ZARN_CurrentContext() == outer.address and zarn.ZARN_GetInkAlpha() == 10
        with pytest.raises(ValueError, match="a thread still uses the context"):
            outer.close()
        errors = []

        def other():
            try:
                with outer:
                    pass
            except RuntimeError as e:
                errors.append(str(e))

        t = threading.Thread(target=other)
        t.start()
        t.join()
        assert errors and "in use by another thread" in errors[0]
    assert zarn.ZARN_CurrentContext() is None
    outer.close()


def test_a_bound_surface_keeps_its_array_alive():
    with zarn.Context():
        s = zarn.Surface(16, 16)
        s.box(0, 0, 16, 16, 0xFF, M.COPY)
        alive = weakref.ref(s)
        del s
        gc.collect()
        assert alive() is not None  # the library still points at its array
        zarn.ZARN_Box(0, 0, 4, 4, 0xFFFFFF, M.COPY)  # draws into it, safely
        assert alive().array[0, 0] == 0xFFFFFF
        zarn.Surface(4, 4).dot(0, 0, 0, M.COPY)  # binds another
        gc.collect()
        assert alive() is None


def test_drawing_into_memory_cairo_owns():
    pytest.importorskip("cairo")
    import draw_into_cairo  # python/examples/draw_into_cairo.py

    image, pixels = draw_into_cairo.draw()
    assert pixels.ctypes.data == zarn.Surface.from_array(pixels)._address  # cairo's memory, not a copy
    mine = zarn.Surface(image.get_width(), image.get_height())
    with zarn.Context():
        mine.shade_box(0, 0, mine.width, mine.height, 0x203060, 0x206030, 0x602030, 0x101010)
    # Below the lettering, where only the shaded box was drawn.
    assert np.array_equal(pixels[190:] & 0xFFFFFF, mine.array[190:])


def test_a_dropped_context_frees_its_memory():
    c = zarn.Context()
    address, memory = c.address, weakref.ref(c._memory)
    with c:
        zarn.Surface(4, 4).box(0, 0, 4, 4, 1, M.COPY)
    del c
    gc.collect()
    assert memory() is None and address not in zarn._raw._states
