# SPDX-License-Identifier: MIT
"""The gallery, drawn through the Python package: every family of Zarn's
drawing functions in captioned tiles, one image per pixel layout, the same
scene and the same bytes as the C gallery program (examples/gallery/ of the
source tree; tests/gallery/golden.txt holds the bytes' SHA-256).

    python3 gallery.py [DIR]     writes DIR/zarn-gallery-<layout>.png

render(layout) returns the Surface, for tests and notebooks.
"""

import os
import sys

import numpy as np

import zarn
from zarn import BlitEffect as FX, BufferType, DrawMode as M, TextureOptions as TX

LAYOUTS = (BufferType.RGB565, BufferType.RGB555, BufferType.RGB24, BufferType.RGB32)
NAMES = {BufferType.RGB565: "rgb565", BufferType.RGB555: "rgb555", BufferType.RGB24: "rgb24",
         BufferType.RGB32: "rgb32"}

RED, ORANGE, YELLOW, GREEN = 0xE04030, 0xF09020, 0xE8D840, 0x40C050
CYAN, BLUE, VIOLET, GREY = 0x30C0C8, 0x4060E0, 0x9050D0, 0xA0A0A0
WHITE, BLACK = 0xFFFFFF, 0x000000
TEXTURE = 64  # the square texture every tile gets fresh as its source

# --- the 5x7 caption font: one row per entry, bit 4 the leftmost column
GLYPH_W, GLYPH_H, ADVANCE = 5, 7, 6
GLYPHS = {
    ' ': (0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00),
    'A': (0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11),
    'B': (0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E),
    'C': (0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E),
    'D': (0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E),
    'E': (0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F),
    'F': (0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10),
    'G': (0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F),
    'H': (0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11),
    'I': (0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E),
    'J': (0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C),
    'K': (0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11),
    'L': (0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F),
    'M': (0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11),
    'N': (0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11),
    'O': (0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E),
    'P': (0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10),
    'Q': (0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D),
    'R': (0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11),
    'S': (0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E),
    'T': (0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04),
    'U': (0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E),
    'V': (0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04),
    'W': (0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A),
    'X': (0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11),
    'Y': (0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04),
    'Z': (0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F),
    '0': (0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E),
    '1': (0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E),
    '2': (0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F),
    '3': (0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E),
    '4': (0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02),
    '5': (0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E),
    '6': (0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E),
    '7': (0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08),
    '8': (0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E),
    '9': (0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C),
    '-': (0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00),
    '+': (0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00),
    '=': (0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00),
    '.': (0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C),
    ',': (0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08),
    ':': (0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00),
    '/': (0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10),
    '(': (0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02),
    ')': (0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08),
    '<': (0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02),
    '>': (0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08),
}
MISSING = (0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F)


def text_width(text):
    return len(text) * ADVANCE - 1 if text else 0


def draw_text(s, x, y, text, colour):
    """Each run of lit columns of a glyph row is one box one pixel high."""
    for ch in text:
        rows = GLYPHS.get(ch.upper(), MISSING)
        for row, bits in enumerate(rows):
            col = 0
            while col < GLYPH_W:
                if not (bits >> (GLYPH_W - 1 - col)) & 1:
                    col += 1
                    continue
                end = col
                while end < GLYPH_W and (bits >> (GLYPH_W - 1 - end)) & 1:
                    end += 1
                s.box(x + col, y + row, x + end, y + row + 1, colour, M.COPY)
                col = end
        x += ADVANCE


class Tile:
    def __init__(self, x, y, w, h, source, textures):
        self.x, self.y, self.w, self.h = x, y, w, h
        self.src = source  # the working texture in the destination's layout
        self.tex = textures  # the working textures of every layout


# --- pixel and span writers
def overlapping_boxes(s, t, mode):
    s.box(t.x + 10, t.y + 8, t.x + 74, t.y + 56, RED, mode)
    s.box(t.x + 44, t.y + 28, t.x + 108, t.y + 76, GREEN, mode)
    s.box(t.x + 92, t.y + t.h + 20, t.x + 26, t.y + 48, BLUE, mode)
    s.box(t.x + 96, t.y + 4, t.x + t.w + 30, t.y + 36, 0xC0C0C0, mode)


def boxes(mode):
    return lambda s, t: overlapping_boxes(s, t, mode)


def boxes_ink_alpha(s, t):
    zarn.ZARN_SetInkAlpha(96)
    overlapping_boxes(s, t, M.INKALPHA)


def ink_alpha_ramp(s, t):
    steps = 8
    w = t.w // steps
    for i in range(steps):
        zarn.ZARN_SetInkAlpha(255 if i == steps - 1 else i * 36)
        x = t.x + i * w
        s.box(x, t.y + 6, x + w, t.y + 46, WHITE, M.INKALPHA)
        s.box(x, t.y + 50, x + w, t.y + 90, BLACK, M.INKALPHA)


def dots_pixels_strips(s, t):
    dots = (WHITE, YELLOW, CYAN, ORANGE)
    for row in range(9):
        for col in range(-1, 23):
            s.dot(t.x + col * 6 + (row & 1) * 3, t.y + 4 + row * 5, dots[(row + col + 4) % 4], M.COPY)
    white = s.pixel_of(WHITE)
    for i in range(14):
        s.draw_strip(t.y + 50 + i * 3, t.x + 6, t.x + 6 + (i + 1) * 8, white, M.XOR)
        s.draw_strip(t.y + 51 + i * 3, t.x + 6, t.x + 6 + (i + 1) * 8, white, M.XOR)
    add = s.pixel_of(0x606060)
    for i in range(120):
        s.draw_pixel(t.x + 4 + i, t.y + 92 - (i * i) // 160, add, M.ADD)


PIXEL_TILES = [
    ("BOX COPY", boxes(M.COPY)),
    ("BOX COPY ALT", boxes(M.COPY_ALT)),
    ("BOX INK ALPHA 96", boxes_ink_alpha),
    ("BOX HALF", boxes(M.HALF)),
    ("BOX ADD", boxes(M.ADD)),
    ("BOX SUB", boxes(M.SUB)),
    ("BOX AND", boxes(M.AND)),
    ("BOX OR", boxes(M.OR)),
    ("BOX XOR", boxes(M.XOR)),
    ("BOX MODE 48: NOTHING", boxes(48)),
    ("INK ALPHA 0 TO 255", ink_alpha_ramp),
    ("DOT, DRAWPIXEL, STRIP", dots_pixels_strips),
]

# --- lines, ellipses, circles, shaded boxes
CYCLE = (RED, ORANGE, YELLOW, GREEN, CYAN, BLUE, VIOLET, WHITE)


def around_border(t, line):
    """Points every 8 pixels around the border, 4 pixels in: lines from the
    centre to them cover all eight octants."""
    i = 0
    for x in range(4, t.w - 4, 8):
        line(t.x + x, t.y + 4, i)
        i += 1
    for y in range(4, t.h - 4, 8):
        line(t.x + t.w - 5, t.y + y, i)
        i += 1
    for x in range(t.w - 5, 4, -8):
        line(t.x + x, t.y + t.h - 5, i)
        i += 1
    for y in range(t.h - 5, 4, -8):
        line(t.x + 4, t.y + y, i)
        i += 1


def lines_octants(s, t):
    cx, cy = t.x + t.w // 2, t.y + t.h // 2
    around_border(t, lambda x, y, i: s.write_line(cx, cy, x, y, s.pixel_of(CYCLE[i % 8]), M.COPY))


def lines_modes(s, t):
    white = s.pixel_of(WHITE)

    def two(x, y, i):
        s.write_draw_mode_line(t.x + 40, t.y + 48, x, y, white, M.XOR)
        s.write_draw_mode_line(t.x + 88, t.y + 48, x, y, white, M.XOR)

    around_border(t, two)
    add = s.pixel_of(0x404000)
    for i in range(5):
        s.write_draw_mode_line(t.x + 8, t.y + 8 + i * 3, t.x + 120, t.y + 30 + i * 3, add, M.ADD)
    for i in range(3):
        s.write_line(t.x + 120, t.y + 86 + i, t.x + 8, t.y + 86 + i, white, M.XOR)


def filled(s, t):
    s.filled_ellipse(t.x + 10, t.y + 30, 30, 22, s.pixel_of(ORANGE), M.COPY)
    s.filled_ellipse_nc(t.x + 60, t.y + 64, 14, 26, s.pixel_of(VIOLET), M.COPY)
    s.circle(t.x + 118, t.y + 36, 30, GREEN, M.COPY_ALT)
    s.ellipse(t.x + 84, t.y + 70, 40, 16, 0x604020, M.ADD)


def filled_modes(s, t):
    s.circle(t.x + 48, t.y + 38, 30, WHITE, M.HALF)
    s.circle(t.x + 80, t.y + 38, 30, 0x00A0A0, M.SUB)
    s.circle(t.x + 64, t.y + 66, 30, YELLOW, M.XOR)


def outlines(s, t):
    for r in range(6, 67, 6):
        s.circle(t.x + 36, t.y + 48, r, CYCLE[(r // 6) % 8], 1)
    s.ellipse(t.x + 96, t.y + 24, 28, 12, WHITE, 1)
    s.open_ellipse(t.x + 96, t.y + 70, 20, 24, YELLOW, M.COPY)
    s.open_circle(t.x + 96, t.y + 70, 8, RED, M.COPY)


def outlines_blend(s, t):
    for r in range(4, 41, 4):
        s.circle(t.x + 40, t.y + 44, r, WHITE, M.XOR | 1)
    zarn.ZARN_SetInkAlpha(128)
    for r in range(10, 51, 10):
        s.ellipse(t.x + 96, t.y + 80, r, r // 2 + 6, BLACK, M.INKALPHA | 1)
    add = s.pixel_of(0x806040)
    for r in range(6, 31, 6):
        s.open_ellipse_fx(t.x + 92, t.y + 28, r, r // 2 + 2, add, M.ADD, 1)


def shade_boxes(s, t):
    s.shade_box(t.x + 120, t.y + 90, t.x + 8, t.y + 20, RED, YELLOW, BLUE, WHITE)
    s.shade_box(t.x + 80, t.y - 20, t.x + t.w + 20, t.y + 40, BLACK, WHITE, BLACK, CYAN)


SHAPES_TILES = [
    ("WRITELINE, OCTANTS", lines_octants),
    ("MODE LINES XOR, ADD", lines_modes),
    ("FILLED ELLIPSES", filled),
    ("FILLED HALF, SUB, XOR", filled_modes),
    ("OUTLINES, CLIPPED", outlines),
    ("OUTLINE XOR, INK, ADD", outlines_blend),
    ("SHADEBOX, CLIPPED", shade_boxes),
]

# --- texture and Gouraud strips
ONE = 65536  # 1.0 in 16.16
TEX = TEXTURE * ONE


def texture_scale_mirror(s, t):
    for row in range(TEXTURE):
        s.hori_texture_strip(t.x + 2, 0, row * ONE, t.x + 2 + TEXTURE, TEX, row * ONE, t.y + 16 + row, source=t.src)
    h = 88
    for row in range(h):
        v = row * TEX // h
        s.hori_texture_strip(t.x + 70, TEX - 1, v, t.x + 126, -1, v, t.y + 4 + row, source=t.src)


def texture_shear_turn(s, t):
    for row in range(TEXTURE):
        x = t.x + 34 - row // 2
        s.hori_texture_strip(x, 0, row * ONE, x + TEXTURE, TEX, row * ONE, t.y + 16 + row, source=t.src)
    for row in range(TEXTURE):
        s.hori_texture_strip(t.x + 62, row * ONE, TEX - 1, t.x + 62 + TEXTURE, row * ONE, -1, t.y - 8 + row,
                             source=t.src)


def texture_wave(s, t):
    for col in range(t.w + 8):
        phase = col % 32
        lift = phase if phase < 16 else 32 - phase
        u = (col * TEXTURE // (t.w + 8)) * ONE
        s.vert_texture_strip(t.y + 8 + lift, u, 0, t.y + 72 + lift // 2, u, TEX, t.x + col, source=t.src)


def gouraud_strips(s, t):
    for i in range(40):
        left, right = (RED, BLUE) if i < 20 else (YELLOW, VIOLET)
        s.hori_gouraud_strip(t.x + 4, left, t.x + 124, right, t.y + 4 + i)
    s.hori_gouraud_strip(t.x - 30, WHITE, t.x + t.w + 30, BLACK, t.y + 46)
    for col in range(60):
        s.vert_gouraud_strip(t.y + 92, GREEN if col < 30 else CYAN, t.y + 50, BLACK, t.x + 4 + col * 2)
    s.vert_gouraud_strip(t.y + 10, WHITE, t.y + t.h + 40, BLACK, t.x + 126)


STRIPS_TILES = [
    ("TEXTURE STRIP, MIRROR", texture_scale_mirror),
    ("TEXTURE STRIP, TURN", texture_shear_turn),
    ("VERT TEXTURE STRIP", texture_wave),
    ("GOURAUD STRIPS H, V", gouraud_strips),
]

# --- flat and Gouraud polygons
RING = ((40, 0), (35, 20), (20, 35), (0, 40), (-20, 35), (-35, 20),
        (-40, 0), (-35, -20), (-20, -35), (0, -40), (20, -35), (35, -20))


def fan(s, cx, cy, a, b, mode):
    """Twelve triangles around (cx, cy), every other one wound the other way."""
    for i in range(12):
        p, q = RING[i], RING[(i + 1) % 12]
        pixel = s.pixel_of(b if i & 1 else a)
        if i & 1:
            s.tri(cx, cy, cx + p[0], cy + p[1], cx + q[0], cy + q[1], pixel, mode)
        else:
            s.tri(cx + q[0], cy + q[1], cx + p[0], cy + p[1], cx, cy, pixel, mode)


def flat_copy(s, t):
    fan(s, t.x + 36, t.y + 44, YELLOW, BLUE, M.COPY)
    s.quad(t.x + 80, t.y + 10, t.x + 124, t.y + 30, t.x + 110, t.y + t.h + 20, t.x + 70, t.y + 60,
           s.pixel_of(RED), M.COPY)


def flat_blend(s, t):
    fan(s, t.x + 44, t.y + 48, WHITE, CYAN, M.XOR)
    s.quad(t.x + 60, t.y + 6, t.x + 120, t.y + 16, t.x + 110, t.y + 60, t.x + 66, t.y + 50, s.pixel_of(0x806000),
           M.ADD)
    zarn.ZARN_SetInkAlpha(160)
    s.tri(t.x + 70, t.y + 90, t.x + 126, t.y + 40, t.x + 120, t.y + 92, s.pixel_of(VIOLET), M.INKALPHA)


def gouraud(s, t):
    s.tri_g(t.x + 4, t.y + 4, RED, t.x + 70, t.y + 10, GREEN, t.x + 10, t.y + 90, BLUE, M.COPY)
    s.tri_g(t.x + 70, t.y + 10, GREEN, t.x + 60, t.y + 80, WHITE, t.x + 10, t.y + 90, BLUE, M.COPY)
    s.quad_g(t.x + 76, t.y + 20, YELLOW, t.x + t.w + 30, t.y + 30, VIOLET, t.x + 120, t.y + 92, BLACK,
             t.x + 66, t.y + 70, CYAN, M.COPY)


POLY_TILES = [
    ("TRI, QUAD COPY", flat_copy),
    ("TRI XOR, ADD, INK", flat_blend),
    ("GOURAUD TRI, QUAD", gouraud),
]

# --- textured polygons
LAST = TEXTURE - 1  # vertex u and v stay within the texture
KEY = BLACK  # the texture's black band


def textured_pair(s, t, mode, colour, param):
    """A tilted textured quad per half of the tile, the right one keyed."""
    for side in range(2):
        x = t.x + 2 + side * 63
        options = mode | (TX.KEY if side else 0)
        s.quad_t(x + 6, t.y + 4, 0, 0, x + 60, t.y + 12, LAST, 0, x + 56, t.y + 92, LAST, LAST, x + 2, t.y + 84, 0,
                 LAST, options, KEY, colour, param, source=t.src)


def textured(mode, colour=0, param=0):
    return lambda s, t: textured_pair(s, t, mode, colour, param)


def textured_recolour_rows(s, t):
    rows = (RED, ORANGE, YELLOW, GREEN, CYAN, BLUE, VIOLET, GREY)
    table = np.array([rows[(y // 3) % 8] for y in range(t.y + t.h)], np.uint32)
    textured_pair(s, t, TX.RECOLOUR_ROWS, WHITE, table)


def textured_shaded(s, t):
    s.tri_ti(t.x + 4, t.y + 4, 0, 0, 255, t.x + 70, t.y + 8, LAST, 0, 40, t.x + 8, t.y + 92, 0, LAST, 160, 0, 0,
             source=t.src)
    s.quad_ti(t.x + 64, t.y + 10, 0, 0, 0, t.x + 124, t.y + 4, LAST, 0, 255, t.x + 120, t.y + 88, LAST, LAST, 128,
              t.x + 70, t.y + 92, 0, LAST, 255, TX.KEY, KEY, source=t.src)


def textured_gouraud(s, t):
    s.tri_tg(t.x + 4, t.y + 4, 0, 0, RED, t.x + 70, t.y + 8, LAST, 0, GREEN, t.x + 8, t.y + 92, 0, LAST, BLUE,
             TX.GOURAUD_HALF, 0, source=t.src)
    s.quad_tg(t.x + 64, t.y + 10, 0, 0, 0x400000, t.x + 124, t.y + 4, LAST, 0, 0x004000, t.x + 120, t.y + 88, LAST,
              LAST, 0x000060, t.x + 70, t.y + 92, 0, LAST, 0x404040, TX.GOURAUD_ADD | TX.KEY, KEY, source=t.src)


TEXTURED_TILES = [
    ("TEX COPY, KEYED", textured(TX.COPY)),
    ("TEX ALPHA 128", textured(TX.ALPHA, 0, 128)),
    ("TEX HALF", textured(TX.HALF)),
    ("TEX ADD", textured(TX.ADD)),
    ("TEX SUB", textured(TX.SUB)),
    ("TEX SCALE 160", textured(TX.SCALE, 0, 160)),
    ("TEX SOLID", textured(TX.SOLID, CYAN)),
    ("TEX TINT BLUE 96", textured(TX.TINT, BLUE, 96)),
    ("TEX ADD COLOUR", textured(TX.ADDCOLOUR, 0x604000)),
    ("TEX SUB COLOUR", textured(TX.SUBCOLOUR, 0x008060)),
    ("TEX RECOLOUR", textured(TX.RECOLOUR, WHITE, RED)),
    ("TEX RECOLOUR ROWS", textured_recolour_rows),
    ("TEX SHADED TRI, QUAD", textured_shaded),
    ("TEX GOURAUD HALF/ADD", textured_gouraud),
]


# --- blits
def blit_plain(s, t):
    s.blit(0, 0, TEXTURE, TEXTURE, t.x + 4, t.y + 16, 0, source=t.src)
    s.blit(32, 32, 64, 64, t.x + 72, t.y + 60, 0)
    s.blit(0, 0, TEXTURE, TEXTURE, t.x + 90, t.y - 30, 0)


def blit_from_each(s, t):
    for i, (layout, name) in enumerate(zip(LAYOUTS, ("565", "555", "24", "32"))):
        x, y = t.x + (i % 2) * 64, t.y + (i // 2) * 48
        s.blit(0, 8, TEXTURE, 56, x, y, 0, source=t.tex[layout])
        draw_text(s, x + 2, y + 40, name, WHITE)


def blit_halve(s, t):
    s.blit(0, 0, TEXTURE, TEXTURE, t.x, t.y + 16, 0, source=t.src)
    s.blit(0, 0, TEXTURE, TEXTURE, t.x + 64, t.y + 16, 1)


def blitfx_move(s, t):
    s.blit_fx(16, 16, 48, 48, t.x + 16, t.y + 32, FX.MOVE, CYAN, source=t.src)
    s.blit(0, 0, TEXTURE, TEXTURE, t.x + 60, t.y + 16, 0)


def blitfx_add_sub(s, t):
    s.blit_fx(0, 0, 40, TEXTURE, t.x + 2, t.y + 4, FX.ADD, 0x606000, source=t.src)
    s.blit_fx(24, 0, TEXTURE, TEXTURE, t.x + 44, t.y + 4, FX.SUB, 0x008080)
    s.blit(0, 0, TEXTURE, 24, t.x + 64, t.y + 70, 0)


BLIT_TILES = [
    ("BLIT, CLIPPED", blit_plain),
    ("BLIT FROM EACH LAYOUT", blit_from_each),
    ("BLIT, BLIT HALVE 1", blit_halve),
    ("BLITFX MOVE", blitfx_move),
    ("BLITFX ADD, SUB: 32", blitfx_add_sub),
]

TILES = PIXEL_TILES + SHAPES_TILES + STRIPS_TILES + POLY_TILES + TEXTURED_TILES + BLIT_TILES

# --- the scene
COLUMNS, TILE_W, TILE_H, CAPTION_H, GAP, TITLE_H = 6, 128, 96, 11, 4, 16
CELL_W, CELL_H = TILE_W + GAP, TILE_H + CAPTION_H + GAP
CAPTION_BACK, CAPTION_INK, FRAME = 0x202428, 0xF0F0F0, 0x101010
BANDS = (RED, ORANGE, YELLOW, GREEN, CYAN, BLUE, VIOLET, GREY)


def draw_background(s, t):
    """Colour bands under a checker of 16-pixel cells, the odd cells at a
    quarter of the brightness."""
    cell = 16
    for cy in range((t.h + cell - 1) // cell):
        for cx in range((t.w + cell - 1) // cell):
            c = BANDS[cx % 8]
            if (cx + cy) & 1:
                c = (c >> 2) & 0x3F3F3F
            s.box(t.x + cx * cell, t.y + cy * cell, t.x + (cx + 1) * cell, t.y + (cy + 1) * cell, c, M.COPY)


def make_texture(layout):
    n = TEXTURE
    tex = zarn.Surface(n, n, layout)
    tex.shade_box(0, 0, n, n, RED, YELLOW, GREEN, BLUE)
    for cy in range(n // 8):
        for cx in range(cy & 1, n // 8, 2):
            tex.box(cx * 8, cy * 8, cx * 8 + 8, cy * 8 + 8, WHITE, M.HALF)
    ink = 0x303030
    tex.box(0, 0, n, 2, ink, M.COPY)
    tex.box(0, n - 2, n, n, ink, M.COPY)
    tex.box(0, 2, 2, n - 2, ink, M.COPY)
    tex.box(n - 2, 2, n, n - 2, ink, M.COPY)
    tex.box(2, 24, n - 2, 40, BLACK, M.COPY)
    draw_text(tex, (n - text_width("ZARN")) // 2, 29, "ZARN", WHITE)
    tex.box(4, 4, 12, 12, WHITE, M.COPY)  # marks the top-left texel corner
    return tex


def render(layout):
    """The whole gallery in `layout`, as a new Surface."""
    rows = (len(TILES) + COLUMNS - 1) // COLUMNS
    width, height = GAP + COLUMNS * CELL_W, TITLE_H + rows * CELL_H + GAP
    zarn.ZARN_Init_Lib()
    drawn = {l: make_texture(l) for l in LAYOUTS}
    working = {l: zarn.Surface(TEXTURE, TEXTURE, l) for l in LAYOUTS}
    # The effect blits' plain loops give the same bytes on every machine.
    zarn.ZARN_SetMMXState(0)
    zarn.ZARN_SetInkAlpha(255)
    img = zarn.Surface(width, height, layout)
    img.box(0, 0, width, height, FRAME, M.COPY)
    draw_text(img, GAP + 2, (TITLE_H - GLYPH_H) // 2, "ZARN GALLERY - " + NAMES[layout], CAPTION_INK)
    for i, (caption, draw) in enumerate(TILES):
        x, y = GAP + (i % COLUMNS) * CELL_W, TITLE_H + (i // COLUMNS) * CELL_H
        img.viewport = (x, y, x + TILE_W, y + TILE_H + CAPTION_H)
        img.box(x, y + TILE_H, x + TILE_W, y + TILE_H + CAPTION_H, CAPTION_BACK, M.COPY)
        draw_text(img, x + 2, y + TILE_H + 2, caption, CAPTION_INK)
        img.viewport = (x, y, x + TILE_W, y + TILE_H)
        for l in LAYOUTS:  # every tile starts from fresh textures
            working[l].array[...] = drawn[l].array
        t = Tile(x, y, TILE_W, TILE_H, working[layout], working)
        draw_background(img, t)
        draw(img, t)
        zarn.ZARN_SetInkAlpha(255)
    img.viewport = (0, 0, width, height)
    return img


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        print("usage: gallery.py [DIR]", file=sys.stderr)
        return 2
    out = argv[1] if len(argv) == 2 else "."
    for layout in LAYOUTS:
        img = render(layout)
        path = os.path.join(out, "zarn-gallery-%s.png" % NAMES[layout])
        with open(path, "wb") as f:
            f.write(img.to_png())
        print("%s (%dx%d)" % (path, img.width, img.height))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
