# SPDX-License-Identifier: MIT
"""Draws with Zarn into pixels that another library owns: a pycairo image
surface (Debian: python3-cairo). Cairo's FORMAT_RGB24 is a 32-bit word
0x00RRGGBB per pixel, Zarn's BufferType.RGB32; its rows are cairo's stride
apart. Cairo then draws text over it and writes the PNG.

    python3 draw_into_cairo.py [OUT.png]
"""

import sys

import cairo
import numpy as np

import zarn
from zarn import DrawMode as M


def draw(width=301, height=200):
    image = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    stride = image.get_stride()
    # A view of cairo's own memory: no copy, cairo's stride as the pitch.
    pixels = np.ndarray((height, width), np.uint32, buffer=image.get_data(), strides=(stride, 4))
    surface = zarn.Surface.from_array(pixels)
    image.flush()  # cairo's pending drawing lands before Zarn's
    with zarn.Context():
        surface.shade_box(0, 0, width, height, 0x203060, 0x206030, 0x602030, 0x101010)
        surface.circle(width // 2, height // 2, 80, 0xF09020, M.COPY_ALT)  # bit 0 clear: filled
        surface.tri_g(20, 180, 0xFF0000, 150, 20, 0x00FF00, 280, 180, 0x0000FF, 0)
        zarn.ZARN_SetInkAlpha(96)
        surface.box(40, 60, 260, 140, 0xFFFFFF, M.INKALPHA)
    image.mark_dirty()  # cairo learns that its pixels changed under it
    ctx = cairo.Context(image)
    ctx.set_source_rgb(1, 1, 1)
    ctx.select_font_face("sans-serif")
    ctx.set_font_size(18)
    ctx.move_to(12, 24)
    ctx.show_text("drawn by Zarn, lettered by cairo")
    image.flush()
    return image, pixels


def main(argv):
    out = argv[1] if len(argv) > 1 else "zarn-cairo.png"
    image, pixels = draw()
    image.write_to_png(out)
    print("%s (%dx%d, cairo stride %d)" % (out, image.get_width(), image.get_height(), image.get_stride()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
