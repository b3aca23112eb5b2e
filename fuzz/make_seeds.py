#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the hand-made seeds fuzz/corpus/edge-*: sessions that reach the far
edges of the argument ranges (huge radii with far-off centres, polygons near
the coordinate limits, textures at the ends of their source, the row colour
table, one-pixel and whole-buffer viewports, both pitch signs). Each seed is
encoded the way fuzz/entries.h decodes it; after a change here, run this and
pin the hashes again (zarn_replay > fuzz/sessions.txt)."""
import os
import struct

OPS = {name: i for i, name in enumerate("""ZARN_Init_Lib CPU_CheckMMX ZARN_SetMMXState ZARN_GetMMXState
ZARN_SetInkAlpha ZARN_GetInkAlpha ZARN_SetBuffer (context) ZARN_SetSrcBuffer SrcIsDest ZARN_SetBufferViewPort
ZARN_SetDebug ZARN_GetDebug ZARN_BankPTR RGBto656 RGBto555 RGBForBuffer RGBR RGBG RGBB ZARN_Point ZARN_DrawPixel
ZARN_Dot ZARN_DrawStrip ZARN_Box ZARN_WriteLine ZARN_WriteDrawModeLine ZARN_FilledEllipse ZARN_FilledEllipseNC
ZARN_OpenEllipseFX ZARN_OpenEllipse ZARN_OpenCircle ZARN_Ellipse ZARN_Circle ZARN_ShadeBox ZARN_HoriTextureStrip
ZARN_VertTextureStrip ZARN_HoriGouraudStrip ZARN_VertGouraudStrip Poly_GetFirstLeftVertex Poly_GetFirstRightVertex
ZARN_DrawPoly ZARN_Tri ZARN_Quad ZARN_DrawGouraudPoly ZARN_TriG ZARN_QuadG ZARN_DrawTexturedPoly ZARN_TriT
ZARN_QuadT ZARN_DrawTexturedShadedPoly ZARN_TriTI ZARN_QuadTI ZARN_DrawTexturedGouraudPoly ZARN_TriTG ZARN_QuadTG
ZARN_Blit ZARN_BlitFX""".split())}
MODES = [1, 2, 16, 32, 64, 128, 256, 512, 1024, 0, 3, 4, 17, 48, 1025, 2048, 0x10010, 0xFFF0, -1, 33]
TEX_MODES = [0, 4, 8, 16, 32, 64, 1024, 2048, 4096, 8192, 16384, 32768, 256, 512, 12, 128]
BPP = {1: 2, 2: 2, 3: 3, 4: 4}


def u8(v): return bytes([v & 0xFF])
def u32(v): return struct.pack("<I", v & 0xFFFFFFFF)
def any_(v): return u8(0) + u32(v)          # any(): a raw 32-bit value
def coord(v): return u8(0) + u32(v)         # coord(): a raw 32-bit value
def extent(v): return u8(0) + any_(v)       # extent(): through any()
def below(v): return u32(v)                 # below(n) with v < n
def mode(m): return u8(MODES.index(m))


class Seed:
    def __init__(self, dest, src, view, alpha=128, mmx=1, src_is_dest=False):
        """dest, src: (type, width, height, pad, bottom_up, shift); view: x1, y1, x2, y2."""
        self.dest, self.src = dest, src
        self.data = self.surface(dest, 1) + b"".join(u32(0x10203 * (r + 1)) for r in range(dest[2]))
        self.data += self.surface(src, 2) + b"".join(below(v) for v in view) + any_(alpha) + any_(mmx) + u8(0)
        self.src_is_dest = src_is_dest
        if src_is_dest:
            self.op("SrcIsDest")

    @staticmethod
    def surface(s, min_width):
        t, w, h, pad, bottom_up, shift = s
        shape = next(v for v in range(256) if v % 9 == pad and bool(v & 0x10) == bottom_up and (v >> 5) % 8 == shift)
        return u8(t - 1) + u8(w - min_width) + u8(h - 1) + u8(shape) + u32(0x9E3779B9 ^ (w * 977 + h))

    def texels(self):
        src = self.dest if self.src_is_dest else self.src
        return src[1] * BPP[src[0]] // BPP[self.dest[0]], src[2]

    def op(self, name, *args):
        self.data += u8(OPS[name]) + b"".join(args)
        return self


def context(which, fresh):
    """The byte of the (context) call: state `which`, made afresh when `fresh`."""
    return u8(next(v for v in range(256) if v % 3 == which and (v >> 2) & 1 == fresh))


def view(x1, y1, x2, y2):
    return below(x1) + below(y1) + below(x2) + below(y2)


def write(name, seed):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "edge-" + name)
    with open(path, "wb") as f:
        f.write(seed.data)


def ellipses():
    # The right edge of rows far from the centre of a huge ellipse falls
    # inside the buffer: the row walk's carry decides those pixels.
    for t, bottom_up in ((4, False), (1, True)):
        s = Seed((t, 40, 20, 3, bottom_up, 1), (4, 8, 8, 0, False, 0), (0, 0, 40, 20))
        for dx in (0, -1, 1, -7, 5):
            for ry in (12, 9, 13, 20):
                s.op("ZARN_FilledEllipse", coord(20 - 66132 + dx), coord(10), extent(100000), extent(ry),
                     u32(0x102030 * ry + dx), mode(1))
        write(f"ellipse-carry-{t}", s)
    s = Seed((2, 40, 20, 1, False, 3), (4, 8, 8, 0, False, 0), (0, 0, 40, 20))
    for cx, cy, rx, ry in ((-100000, 10, 131071, 25), (131071 + 40, 5, 131071, 131071), (20, -131000, 40, 131009),
                           (20, 10, 131072, 12), (-2**31, 10, 2**31 - 1, 12), (20 + 66000, 10, 66010, 30)):
        s.op("ZARN_FilledEllipse", coord(cx), coord(cy), extent(rx), extent(ry), u32(0x345678 + cx), mode(1))
        s.op("ZARN_Ellipse", coord(cx), coord(cy), extent(rx), extent(ry), u32(0xABCDEF ^ cy), mode(16))
        s.op("ZARN_OpenEllipse", coord(cx), coord(cy), extent(rx), extent(ry), u32(0x123456 ^ rx), mode(1))
        s.op("ZARN_Circle", coord(cx), coord(cy), extent(rx), u32(0x777777 ^ ry), mode(2))
    write("ellipse-far", s)
    # One-pixel viewport.
    s = Seed((3, 17, 9, 0, True, 5), (4, 8, 8, 0, False, 0), (16, 8, 17, 9))
    for cx, cy, rx, ry in ((-66100 + 16, 8, 100000, 12), (16, 8, 0, 0), (40000, 8, 39984, 3)):
        s.op("ZARN_FilledEllipse", coord(cx), coord(cy), extent(rx), extent(ry), u32(0xFF00FF), mode(1))
        s.op("ZARN_OpenEllipse", coord(cx), coord(cy), extent(rx), extent(ry), u32(0x00FF00), mode(1))
    write("ellipse-one-pixel", s)


def polygons():
    big = 32767
    corners = ((-big, -big), (big, -big + 5), (big - 3, big), (-big + 7, big - 1))
    for t, bottom_up, view in ((1, False, (0, 0, 40, 20)), (4, True, (0, 0, 40, 20)), (3, False, (13, 7, 14, 8))):
        s = Seed((t, 40, 20, 2, bottom_up, 7), (t, 33, 17, 5, not bottom_up, 2), view)
        tw, th = s.texels()
        pts = [coord(x) + coord(y) for x, y in corners]
        s.op("ZARN_Quad", *pts, u32(0x13579B), mode(1))
        s.op("ZARN_Tri", coord(-big), coord(10), coord(big), coord(-big), coord(big), coord(big), u32(0x2468AC), mode(2))
        s.op("ZARN_Tri", coord(-32768), coord(-32768), coord(39), coord(32767), coord(-32768), coord(19), u32(7), mode(1))
        s.op("ZARN_QuadG", *(p + u32(0x10101 * (40 * k + 3)) for k, p in enumerate(pts)), mode(1))
        # Texture coordinates at the first and last texel of the source.
        uv = [(0, 0), (tw - 1, 0), (tw - 1, th - 1), (0, th - 1)]
        s.op("ZARN_QuadT", *(p + below(u) + below(v) for p, (u, v) in zip(pts, uv)),
             u8(TEX_MODES.index(0)), u8(0), u32(0), u32(0), any_(0))
        s.op("ZARN_QuadTG", *(p + below(u) + below(v) + u32(0x406080 * k) for k, (p, (u, v)) in enumerate(zip(pts, uv))),
             u8(TEX_MODES.index(512)), u8(0), u32(0))
        s.op("ZARN_QuadTI", *(p + below(u) + below(v) + any_(60 * k) for k, (p, (u, v)) in enumerate(zip(pts, uv))),
             any_(0), u32(0))
        # Clipped on each side in turn: vertices past one edge of the buffer.
        for x0, y0 in ((-30000, 5), (30000, 5), (20, -30000), (20, 30000)):
            s.op("ZARN_TriT", coord(x0), coord(y0), below(tw - 1), below(th - 1), coord(3), coord(2), below(0), below(0),
                 coord(36), coord(17), below(tw - 1), below(0), u8(TEX_MODES.index(0)), u8(1), u32(0x0000FF), u32(0),
                 any_(0))
        write(f"poly-limits-{t}", s)


def textures():
    # The row colour table: the texture is the destination, a box of the
    # recoloured colour drawn first, so that every texel there is recoloured.
    for t, bottom_up in ((1, False), (3, True), (4, False), (2, True)):
        s = Seed((t, 36, 18, 4, bottom_up, 3), (4, 8, 8, 0, False, 0), (0, 0, 36, 18), src_is_dest=True)
        tw, th = s.texels()
        s.op("ZARN_Box", coord(0), coord(0), coord(36), coord(18), u32(0x00FF00), mode(1))
        s.op("ZARN_Box", coord(5), coord(3), coord(12), coord(9), u32(0x0000FF), mode(1))
        s.op("ZARN_TriT", coord(-4), coord(-3), below(0), below(0), coord(40), coord(2), below(tw - 1), below(0),
             coord(10), coord(21), below(tw - 1), below(th - 1), u8(TEX_MODES.index(32768)), u8(0), u32(0),
             u32(0x00FF00))
        s.op("ZARN_QuadT", coord(2), coord(1), below(0), below(th - 1), coord(33), coord(0), below(tw - 1), below(th - 1),
             coord(35), coord(17), below(tw - 1), below(0), coord(0), coord(16), below(0), below(0),
             u8(TEX_MODES.index(32768)), u8(1), u32(0x0000FF), u32(0x0000FF))
        # Strips whose texture points sit on the last texel of the source.
        s.op("ZARN_HoriTextureStrip", coord(-5), below(0), below(th * 65536 - 1), coord(40), below(tw * 65536 - 1),
             below(0), coord(17))
        s.op("ZARN_VertTextureStrip", coord(-2), below(tw * 65536 - 1), below(th * 65536 - 1), coord(30), below(0),
             below(0), coord(35))
        write(f"texture-rows-{t}", s)


def blits():
    for t, bottom_up in ((4, True), (1, False)):
        s = Seed((t, 40, 20, 0, bottom_up, 1), (t, 41, 20, 6, not bottom_up, 4), (0, 0, 40, 20))
        s.op("ZARN_Blit", below(0), below(0), below(41), below(20), coord(-1), coord(0), u8(0), u8(0))
        s.op("ZARN_Blit", below(41), below(20), below(0), below(0), coord(39), coord(19), u8(0), u8(1))
        s.op("ZARN_SetBufferViewPort", below(39), below(19), below(40), below(20))
        s.op("ZARN_Blit", below(0), below(0), below(41), below(20), coord(0), coord(0), u8(0), u8(2))
        s.op("ZARN_ShadeBox", coord(-2**31), coord(-2**31), coord(2**31 - 1), coord(2**31 - 1),
             u32(0xFF0000), u32(0x00FF00), u32(0x0000FF), u32(0xFFFFFF))
        write(f"blit-edges-{t}", s)


def contexts():
    # Each state keeps its own viewport, vertex store and debug slots: a
    # polygon stored in one is filled again after a visit to the other, and a
    # new destination clamps the viewports of every state.
    s = Seed((1, 30, 16, 2, False, 1), (1, 12, 10, 0, True, 0), (0, 0, 30, 16))
    tw, th = s.texels()
    s.op("ZARN_TriT", coord(1), coord(1), below(0), below(0), coord(28), coord(3), below(tw - 1), below(0),
         coord(9), coord(15), below(tw - 1), below(th - 1), u8(TEX_MODES.index(0)), u8(0), u32(0), u32(0), any_(0))
    s.op("(context)", context(1, 1))
    s.op("ZARN_Tri", coord(5), coord(2), coord(25), coord(4), coord(12), coord(14), u32(0x00FF00), mode(1))
    s.op("ZARN_SetBufferViewPort", view(2, 2, 20, 12))
    s.op("ZARN_QuadG", coord(0), coord(0), u32(0xFF0000), coord(29), coord(0), u32(0x00FF00), coord(29), coord(15),
         u32(0x0000FF), coord(0), coord(15), u32(0xFFFFFF), mode(2))
    s.op("ZARN_SetDebug", any_(7), any_(12345))
    s.op("(context)", context(0, 0))
    s.op("ZARN_GetDebug", any_(7))
    s.op("ZARN_DrawTexturedPoly", u8(3), u8(TEX_MODES.index(16)), u8(0), u32(0), u32(0), any_(0))
    s.op("(context)", context(2, 0))
    s.op("ZARN_SetBufferViewPort", view(0, 0, 30, 16))
    s.op("ZARN_FilledEllipse", coord(15), coord(8), extent(40), extent(5), u32(0x808080), mode(32))
    s.op("ZARN_SetBuffer", u8(0), u8(10 - 1), u8(6 - 1), u8(0), u32(5), *(u32(r) for r in range(6)))
    s.op("(context)", context(1, 0))
    s.op("ZARN_DrawPoly", u8(3), u32(0x1234), mode(1))
    s.op("ZARN_GetDebug", any_(7))
    s.op("(context)", context(1, 1))
    s.op("ZARN_DrawGouraudPoly", u8(4), mode(1))
    s.op("ZARN_GetDebug", any_(7))
    write("contexts", s)


if __name__ == "__main__":
    contexts()
    ellipses()
    polygons()
    textures()
    blits()
