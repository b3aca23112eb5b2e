# SPDX-License-Identifier: MIT
"""Zarn for Python: the software rasteriser libzarn, drawing into NumPy arrays.

Two layers, as in C:

- raw: every export of zarn.h under its C name (zarn.ZARN_Box(...)), taking
  Python ints, buffers (NumPy arrays, bytearrays) or addresses, and the
  named constants as IntEnums (zarn.DrawMode.ADD, zarn.BufferType.RGB565)
  and under their C names (zarn.DRAWMODE_ADD);
- idiomatic: zarn.Surface, a NumPy array in a pixel layout with a method
  per drawing function, and zarn.Context, a state of its own for a thread.
"""

from . import _raw
from ._library import LibraryNotFound
from ._surface import LAYOUTS as SURFACE_LAYOUTS, Context, Surface, png_bytes

globals().update(_raw.EXPORTS)
globals().update(_raw.ENUMS)
globals().update(_raw.CONSTANTS)

lib = _raw.LIB  # the ctypes library, its functions declared but unchecked
library_path = _raw.LIBRARY_PATH
header_path = _raw.HEADER.path
__version__ = _raw.HEADER.version
EXPORT_NAMES = tuple(e.name for e in _raw.HEADER.exports)

__all__ = (["Context", "Surface", "SURFACE_LAYOUTS", "LibraryNotFound", "png_bytes", "lib", "library_path", "header_path",
            "EXPORT_NAMES"] + list(EXPORT_NAMES) + list(_raw.ENUMS) + list(_raw.CONSTANTS))
