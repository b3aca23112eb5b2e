# SPDX-License-Identifier: MIT
"""The idiomatic layer: Surface (a NumPy array the library draws into) and
Context (a library state of its own, entered with `with`)."""

import ctypes
import operator
import re
import threading
import weakref
import zlib

import numpy as np

from . import _raw

BufferType = _raw.ENUMS["BufferType"]
DrawMode = _raw.ENUMS["DrawMode"]
BlitEffect = _raw.ENUMS["BlitEffect"]
TextureOptions = _raw.ENUMS["TextureOptions"]

_C = _raw.EXPORTS
_INT32 = (-(1 << 31), (1 << 31) - 1)

# Array form of each layout Surface serves: dtype, channels axis, bytes per
# pixel, and for the layouts of one word a pixel the (shift, bits) of red,
# green and blue in the word.
_LAYOUTS = {
    BufferType.RGB565: (np.dtype(np.uint16), False, 2, ((11, 5), (5, 6), (0, 5))),
    BufferType.RGB555: (np.dtype(np.uint16), False, 2, ((10, 5), (5, 5), (0, 5))),
    BufferType.RGB24: (np.dtype(np.uint8), True, 3, None),
    BufferType.RGB32: (np.dtype(np.uint32), False, 4, ((16, 8), (8, 8), (0, 8))),
}

LAYOUTS = tuple(_LAYOUTS)

_SOURCE_WRITING_EFFECTS = _raw.SOURCE_WRITING_EFFECTS
_RECOLOUR_ROWS = TextureOptions.RECOLOUR_ROWS
_TEXTURE_MODE_MASK = ~(TextureOptions.KEY | 2)  # the options less the key bit and the ignored bit 1


def _layout_of(layout):
    try:
        layout = BufferType(layout)
    except ValueError:
        layout = None
    if layout not in _LAYOUTS:
        raise ValueError("layout must be one of %s" % ", ".join("BufferType." + l.name for l in _LAYOUTS))
    return layout


def _check_int32(what, value):
    if not _INT32[0] <= value <= _INT32[1]:
        raise ValueError("%s %d is outside 32 bits" % (what, value))


class Surface:
    """A NumPy array the library draws into, in one of the four layouts:

    - (h, w) uint16 for BufferType.RGB565 and RGB555,
    - (h, w, 3) uint8 for RGB24 (bytes red, green, blue),
    - (h, w) uint32 for RGB32 (words 0x00RRGGBB).

    Surface(w, h, layout) makes a new zeroed array; Surface.from_array(a)
    wraps a caller's array without copying: its row stride is the pitch (a
    negative one is a bottom-up buffer), and the Surface keeps it alive while
    the library has it bound. Drawing methods take the C functions' arguments
    and bind the Surface as the calling thread's destination (with its
    viewport) first; methods that read a source take `source=` (a Surface)
    and otherwise use the source bound last on this thread's state.
    """

    __slots__ = ("array", "width", "height", "layout", "pitch", "_address", "_writable", "_viewport", "_key",
                 "__weakref__")

    def __init__(self, width, height, layout=BufferType.RGB32):
        layout = _layout_of(layout)
        dtype, channels, _, _ = _LAYOUTS[layout]
        for what, v in (("width", width), ("height", height)):
            if operator.index(v) < 0:
                raise ValueError("Surface %s must be 0 or more, not %r" % (what, v))
            _check_int32("Surface " + what, v)
        shape = (height, width, 3) if channels else (height, width)
        self._setup(np.zeros(shape, dtype), layout)

    @classmethod
    def from_array(cls, array, layout=None):
        """Wraps `array` (not copied). A uint16 array needs layout= RGB565 or
        RGB555; the others tell their layout by dtype and shape."""
        if not isinstance(array, np.ndarray):
            raise TypeError("Surface.from_array needs a NumPy array, not %s" % type(array).__name__)
        if layout is None:
            # By kind and size, so that a foreign byte order gets its own message.
            matches = [l for l, (dt, ch, _, _) in _LAYOUTS.items()
                       if (array.dtype.kind, array.dtype.itemsize) == (dt.kind, dt.itemsize)
                       and array.ndim == (3 if ch else 2)]
            if len(matches) != 1:
                if (array.dtype.kind, array.dtype.itemsize) == ("u", 2):
                    raise TypeError("a uint16 array is 5-6-5 or 5-5-5: pass layout=BufferType.RGB565 or RGB555")
                raise TypeError("no layout takes a %d-dimensional %s array: RGB565 and RGB555 take (h, w) uint16, "
                                "RGB24 (h, w, 3) uint8, RGB32 (h, w) uint32" % (array.ndim, array.dtype))
            layout = matches[0]
        self = cls.__new__(cls)
        self._setup(array, _layout_of(layout))
        return self

    def _setup(self, array, layout):
        dtype, channels, bpp, _ = _LAYOUTS[layout]
        name = "BufferType." + layout.name
        if array.dtype != dtype or not array.dtype.isnative:
            raise TypeError("%s needs dtype %s in native byte order, not %s" % (name, dtype, array.dtype.str))
        want = "(h, w, 3)" if channels else "(h, w)"
        if array.ndim != (3 if channels else 2) or (channels and array.shape[2] != 3):
            raise ValueError("%s needs an array of shape %s, not %s" % (name, want, array.shape))
        height, width = array.shape[:2]
        _check_int32("Surface width", width)
        _check_int32("Surface height", height)
        _check_int32("row of bytes", width * bpp)
        if width > 1 and array.strides[1] != bpp or channels and array.strides[2] != 1:
            raise ValueError("the pixels of a row must be contiguous: %s has strides %s, a pixel is %d bytes"
                             % (want, array.strides, bpp))
        pitch = array.strides[0] if height > 1 else width * bpp
        _check_int32("pitch", pitch)
        if height > 1 and abs(pitch) < width * bpp:
            raise ValueError("rows overlap: the pitch is %d bytes, a row %d" % (pitch, width * bpp))
        self.array = array
        self.width, self.height, self.layout, self.pitch = width, height, layout, pitch
        self._address = array.__array_interface__["data"][0]
        self._writable = array.flags.writeable
        self._set_viewport((0, 0, width, height))

    # The viewport: (x1, y1, x2, y2), left and top inclusive, inside the array.
    @property
    def viewport(self):
        return self._viewport

    @viewport.setter
    def viewport(self, rect):
        self._set_viewport(rect)

    def _set_viewport(self, rect):
        x1, y1, x2, y2 = (int(v) for v in rect)
        x1, x2 = min(x1, x2), max(x1, x2)
        y1, y2 = min(y1, y2), max(y1, y2)
        if x1 < 0 or y1 < 0 or x2 > self.width or y2 > self.height:
            raise ValueError("viewport %s lies outside the %dx%d surface" % ((x1, y1, x2, y2), self.width, self.height))
        self._viewport = (x1, y1, x2, y2)
        self._key = object()  # a new binding: every state rebinds this Surface when it draws next

    def clipped(self, x1, y1, x2, y2):
        """A Surface over the same array with viewport (x1, y1, x2, y2): for
        instance one band of a frame per thread."""
        other = Surface.__new__(Surface)
        for slot in ("array", "width", "height", "layout", "pitch", "_address", "_writable"):
            setattr(other, slot, getattr(self, slot))
        other._set_viewport((x1, y1, x2, y2))
        return other

    def _zarn_address(self, function, argument, writable):
        if writable and not self._writable:
            raise ValueError("%s: the Surface's array is read-only, and the library writes into it" % function)
        return self._address, self

    def _bind(self, st):
        if not self._writable:
            raise ValueError("a Surface over a read-only array cannot be the destination")
        if not st.inited:
            _C["ZARN_Init_Lib"]()
        _raw.BARE["ZARN_SetBuffer"](self._address, self.pitch, self.layout)
        _raw.BARE["ZARN_SetBufferViewPort"](*self._viewport)
        st.dst_obj, st.dst_key = self, self._key

    def _source(self, st, source, function, same_layout, writes):
        if source is None:
            if st.src_obj is None:
                raise ValueError("%s reads the source buffer, and none is bound: pass source=" % function)
            source = st.src  # None when bound through the raw layer: its layout is the caller's word
        elif not isinstance(source, Surface):
            raise TypeError("%s: source must be a Surface, not %s" % (function, type(source).__name__))
        elif st.src is not source:
            _raw.BARE["ZARN_SetSrcBuffer"](source._address, source.pitch, source.layout)
            st.src_obj = st.src = source
            st.src_readonly = not source._writable
        if same_layout and source is not None and source.layout != self.layout:
            raise ValueError("%s reads texels in the destination's layout: the source is %s, the destination %s"
                             % (function, source.layout.name, self.layout.name))
        if writes and st.src_readonly:
            raise ValueError("%s with this effect writes the source, whose array is read-only" % function)

    def _row_table(self, param, options, function):
        """`param` of the textured fillers: an int, or for TEXMODE_RECOLOUR_ROWS
        a uint32 array with a colour word for every row of the viewport."""
        if isinstance(param, int):
            return param, None
        if not isinstance(param, np.ndarray):
            raise TypeError("%s: param must be an int or a uint32 array of row colours, not %s"
                            % (function, type(param).__name__))
        if (options & _TEXTURE_MODE_MASK) != _RECOLOUR_ROWS:
            raise TypeError("%s: an array as param needs TextureOptions.RECOLOUR_ROWS" % function)
        if param.dtype != np.uint32 or param.ndim != 1 or not param.flags.c_contiguous:
            raise TypeError("%s: the row colours must be a contiguous 1-dimensional uint32 array, not %s %s"
                            % (function, param.dtype, param.shape))
        if param.shape[0] < self._viewport[3]:
            raise ValueError("%s: the row colours have %d entries, the viewport reaches row %d"
                             % (function, param.shape[0], self._viewport[3] - 1))
        return param.__array_interface__["data"][0], param

    # ------------------------------------------------------------------ pixels out
    def to_rgb(self):
        """The pixels as a new (h, w, 3) uint8 array of red, green, blue; a
        channel of fewer than 8 bits has its top bits repeated below, so the
        maximum reads 255 (as the gallery's PNG writer does)."""
        _, channels, _, fields = _LAYOUTS[self.layout]
        if channels:
            return np.array(self.array, dtype=np.uint8, order="C")
        a = self.array.astype(np.uint32)
        out = np.empty((self.height, self.width, 3), np.uint8)
        for i, (shift, bits) in enumerate(fields):
            v = ((a >> shift) & ((1 << bits) - 1)) << (8 - bits)
            have = bits
            while have < 8:
                v |= v >> bits
                have += bits
            out[:, :, i] = v
        return out

    def to_png(self):
        """The pixels as PNG file bytes (8-bit RGB), written with zlib."""
        return png_bytes(self.to_rgb())

    def _repr_png_(self):
        return self.to_png()

    def to_pil(self):
        """The pixels as a new Pillow RGB image (needs Pillow)."""
        try:
            from PIL import Image
        except ImportError:
            raise ImportError("Surface.to_pil needs Pillow (Debian: python3-pil)") from None
        return Image.fromarray(self.to_rgb(), "RGB")

    def __repr__(self):
        return "<zarn.Surface %dx%d %s pitch %d viewport %s>" % (
            self.width, self.height, self.layout.name, self.pitch, self._viewport)


def png_bytes(rgb):
    """PNG bytes of an (h, w, 3) uint8 array: one IDAT, filter 0 on every row."""
    rgb = np.ascontiguousarray(rgb, dtype=np.uint8)
    h, w = rgb.shape[:2]
    rows = np.zeros((h, 1 + 3 * w), np.uint8)
    rows[:, 1:] = rgb.reshape(h, 3 * w)

    def chunk(kind, data):
        body = kind + data
        return len(data).to_bytes(4, "big") + body + zlib.crc32(body).to_bytes(4, "big")

    header = w.to_bytes(4, "big") + h.to_bytes(4, "big") + bytes([8, 2, 0, 0, 0])
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows.tobytes(), 6))
            + chunk(b"IEND", b""))


# --------------------------------------------------------------------- methods
# Every export of the drawing families becomes a Surface method of the same
# parameters (ZARN_FilledEllipseNC -> filled_ellipse_nc), so a new export of
# these sections is a method without anyone writing it.
_FAMILY_SECTIONS = ("ZARN_EXPORTS_PIXEL", "ZARN_EXPORTS_SHAPES", "ZARN_EXPORTS_STRIPS", "ZARN_EXPORTS_POLY",
                    "ZARN_EXPORTS_BLIT")
_STATE_METHODS = {"ZARN_Point": "point", "RGBForBuffer": "pixel_of"}
# Ignored arguments ("spare...") are left out of the methods and passed as 0.
_DEFAULTS = {"halve": 0}


def method_name(c_name):
    if c_name in _STATE_METHODS:
        return _STATE_METHODS[c_name]
    base = c_name[5:] if c_name.startswith("ZARN_") else c_name
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", base).lower()


def _reads_source(c_name):
    return re.search(r"Texture|Blit|^ZARN_(Tri|Quad)T", c_name) is not None


def _make_method(e):
    name = method_name(e.name)
    args = [p.name for p in e.params]
    spares = [a for a in args if a.startswith("spare")]
    sig = ["self"] + ["%s=%d" % (a, _DEFAULTS[a]) if a in _DEFAULTS else a for a in args if a not in spares]
    body = ["    st = _current()",
            "    if st.dst_key is not self._key:",
            "        self._bind(st)"]
    if _reads_source(e.name):
        sig.append("source=None")
        writes = "effect in _WRITING" if "effect" in args else "False"
        same = "Blit" not in e.name
        body.append("    self._source(st, source, %r, %r, %s)" % (name, same, writes))
    if "param" in args:
        body.append("    param, _keep = self._row_table(param, options, %r)" % name)
    # The raw layer's checks inline: one Python call less per method call.
    body += _raw.checked_body(e, fixed=spares)
    code = "def %s(%s):\n%s" % (name, ", ".join(sig), "\n".join(body))
    scope = dict(_raw.call_scope(e), _current=_raw.current_state, _WRITING=_SOURCE_WRITING_EFFECTS)
    exec(code, scope)
    fn = scope[name]
    fn.__qualname__ = "Surface." + name
    fn.__doc__ = "Binds the Surface, then calls %s.\n\n%s" % (e.name, _C[e.name].__doc__)
    return name, fn


SURFACE_METHODS = {}  # C name -> method name
for _e in _raw.HEADER.exports:
    if (_e.section in _FAMILY_SECTIONS and not _e.name.startswith("Poly_")) or _e.name in _STATE_METHODS:
        _name, _fn = _make_method(_e)
        setattr(Surface, _name, _fn)
        SURFACE_METHODS[_e.name] = _name
del _e


# --------------------------------------------------------------------- contexts
class Context:
    """A library state of its own (buffers, viewport, ink alpha, ...).

        with zarn.Context():
            surface.box(...)   # this thread draws on the context

    Entering makes the calling thread use the context; leaving gives the
    thread back the state it had. A context may move between threads, but
    only one thread is inside it at a time. close() frees its memory; a freed
    context cannot be entered again.
    """

    def __init__(self):
        size = _raw.CONTEXT_SIZE + _raw.CONTEXT_ALIGNMENT
        self._memory = (ctypes.c_uint8 * size)()
        base = ctypes.addressof(self._memory)
        self._address = base + (-base) % _raw.CONTEXT_ALIGNMENT
        self._lock = threading.Lock()
        self._owner = None
        self._saved = []
        _C["ZARN_InitContext"](self._address)
        self._state = _raw.state_for(self._address)
        self._finalizer = weakref.finalize(self, _raw.drop_state, self._address)

    @property
    def address(self):
        self._check("Context.address")
        return self._address

    @property
    def freed(self):
        return self._memory is None

    def _check(self, function):
        if self._memory is None:
            raise ValueError("%s: the context was freed (Context.close)" % function)

    def _zarn_address(self, function, argument, writable):
        self._check(function)
        return self._address, self

    def __enter__(self):
        self._check("Context.__enter__")
        me = threading.get_ident()
        with self._lock:
            if self._owner not in (None, me):
                raise RuntimeError("the context is in use by another thread; calls on one context must not overlap")
            self._owner = me
        self._saved.append((_raw.BARE["ZARN_CurrentContext"](), getattr(_raw._tls, "keep", None)))
        _C["ZARN_UseContext"](self)
        return self

    def __exit__(self, *exc):
        previous, keep = self._saved.pop()
        _C["ZARN_UseContext"](previous)
        _raw._tls.keep = keep
        if not self._saved:
            with self._lock:
                self._owner = None
        return False

    def close(self):
        """Frees the context's memory. A thread inside it keeps it."""
        if self._memory is None:
            return
        if self._owner is not None or self._state.users:
            raise ValueError("Context.close: a thread still uses the context")
        self._finalizer()
        self._memory = None

    def __repr__(self):
        return "<zarn.Context %s>" % ("freed" if self._memory is None else "at 0x%x" % self._address)
