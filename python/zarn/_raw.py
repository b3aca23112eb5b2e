# SPDX-License-Identifier: MIT
"""The raw layer: every export of zarn.h under its C name.

The declarations are generated from the header's export list. Integer
arguments are checked against their C type's range, and buffer arguments
take an object with the buffer protocol, an address or None, so that a bad
argument raises TypeError or ValueError before the C function runs. The C
functions themselves check nothing more than their contract says.
"""

import ctypes
import enum
import numbers
import threading

import numpy as np

from . import _header, _library

HEADER = _header.load()
LIB, LIBRARY_PATH = _library.load()

_CTYPES = {"void": None, "intptr_t": ctypes.c_ssize_t, "const char *": ctypes.c_char_p}
_CTYPES.update((name, getattr(ctypes, "c_" + name[:-2])) for name in _header.INT_RANGES)


def _ctype(name):
    return _CTYPES.get(name) or (ctypes.c_void_p if _header.is_pointer(name) else None)


_POINTER_RANGE = (0, (1 << (8 * ctypes.sizeof(ctypes.c_void_p))) - 1)
_INTPTR_RANGE = (-(1 << (8 * ctypes.sizeof(ctypes.c_void_p) - 1)), (1 << (8 * ctypes.sizeof(ctypes.c_void_p) - 1)) - 1)

# The parts of the header's contract that name a function: the caller keeps
# these inside their buffers, nothing checks them (not this layer either).
_TEXELS = ("Contract: every texel reached lies in the source buffer, which has the destination's layout "
           "(a textured filler called directly reads the coordinates the entry points left in the vertex "
           "store); with TEXMODE_RECOLOUR_ROWS, param addresses a colour word for every destination row drawn.")
CONTRACT = {
    "ZARN_SetBuffer": "Contract: buffer, pitch and type match the memory (one block: the rows and the padding between them).",
    "ZARN_SetSrcBuffer": "Contract: buffer, pitch and type match the memory. The move, add and subtract effects of "
                         "ZARN_BlitFX write the source.",
    "ZARN_SetBufferViewPort": "Contract: the viewport lies inside the destination buffer.",
    "ZARN_DrawPixel": "Contract: unclipped; the caller keeps (x, y) inside the destination buffer.",
    "ZARN_DrawStrip": "Contract: unclipped; the caller keeps row y, columns x1 to x2 - 1, inside the destination buffer.",
    "ZARN_WriteLine": "Contract: unclipped; the caller keeps both endpoints inside the destination buffer.",
    "ZARN_WriteDrawModeLine": "Contract: unclipped; the caller keeps both endpoints inside the destination buffer.",
    "ZARN_FilledEllipseNC": "Contract: unclipped; the caller keeps the whole figure inside the destination buffer, radii not negative.",
    "ZARN_OpenEllipseFX": "Contract: with `unclipped` set, the caller keeps the whole figure inside the destination "
                          "buffer, radii not negative.",
    "ZARN_Blit": "Contract: the source rectangle lies inside the source buffer and is narrower than 65536 pixels.",
    "ZARN_BlitFX": "Contract: the source rectangle lies inside the source buffer and is narrower than 65536 pixels.",
}
for _name in ("ZARN_HoriTextureStrip", "ZARN_VertTextureStrip", "ZARN_DrawTexturedPoly", "ZARN_TriT", "ZARN_QuadT",
              "ZARN_DrawTexturedShadedPoly", "ZARN_TriTI", "ZARN_QuadTI", "ZARN_DrawTexturedGouraudPoly",
              "ZARN_TriTG", "ZARN_QuadTG"):
    CONTRACT[_name] = _TEXELS


class _State:
    """What the package knows of one library state (the process-wide one or a
    context): which objects it points at, so they stay alive while bound, and
    which Surface is bound, so Surface methods bind only when it changes."""

    __slots__ = ("address", "dst_key", "dst_obj", "src_obj", "src", "src_readonly", "kept", "inited", "users")

    def __init__(self, address):
        self.address = address
        self.users = 0  # threads whose calls go to this state
        self.inited = address != 0  # ZARN_InitContext leaves a context ready to draw
        self.forget()

    def forget(self):
        self.dst_key = self.dst_obj = None
        self.src_obj = self.src = None
        self.src_readonly = False
        # The last buffer given to each non-const pointer parameter: the
        # library may keep such a pointer as a setting until the next call.
        self.kept = {}


GLOBAL = _State(0)
GLOBAL.inited = False
_states = {0: GLOBAL}
_states_lock = threading.Lock()
_tls = threading.local()


def current_state():
    try:
        return _tls.state
    except AttributeError:
        return GLOBAL


def state_for(address):
    with _states_lock:
        st = _states.get(address or 0)
        if st is None:
            st = _states[address] = _State(address)
        return st


def drop_state(address):
    with _states_lock:
        _states.pop(address, None)


def pointer(value, e, name, writable, intptr=False):
    """(address or None, object to keep alive) for a pointer argument."""
    if value is None:
        return (0 if intptr else None), None
    if isinstance(value, numbers.Integral) and not isinstance(value, bool):
        lo, hi = _INTPTR_RANGE if intptr else _POINTER_RANGE
        if not lo <= value <= hi:
            raise ValueError("%s: argument %r = %d is outside %s" % (e.name, name, value, "intptr_t" if intptr else "an address"))
        return int(value) or (0 if intptr else None), None
    address_of = getattr(value, "_zarn_address", None)
    if address_of is not None:
        return address_of(e.name, name, writable)
    try:
        view = memoryview(value)
    except TypeError:
        raise TypeError("%s: argument %r must be a buffer (a NumPy array, a bytearray), an address or None, not %s"
                        % (e.name, name, type(value).__name__)) from None
    if writable and view.readonly:
        raise ValueError("%s: argument %r is read-only, and the library writes into it" % (e.name, name))
    array = value if isinstance(value, np.ndarray) else np.asarray(view)
    return array.__array_interface__["data"][0] or (0 if intptr else None), array


def _keep(e, name, keeper):
    current_state().kept[(e.name, name)] = keeper


def _reject(e, args):
    """Raises the clear error for arguments the fast check refused."""
    for p, value in zip(e.params, args):
        if p.ctype in _header.INT_RANGES:
            if isinstance(value, bool) or not isinstance(value, numbers.Integral):
                try:
                    value = value.__index__()
                except (AttributeError, TypeError):
                    raise TypeError("%s: argument %r must be an int, not %s" % (e.name, p.name, type(value).__name__)) from None
            lo, hi = _header.INT_RANGES[p.ctype]
            if not lo <= value <= hi:
                raise ValueError("%s: argument %r = %d is outside %s (%d..%d)" % (e.name, p.name, value, p.ctype, lo, hi))
    raise TypeError("%s: bad arguments %r" % (e.name, args))


def _docstring(e):
    parts = [e.signature(), "", e.doc]
    if e.name in CONTRACT:
        parts += ["", CONTRACT[e.name]]
    if e.section_doc:
        parts += ["", e.section_doc]
    return "\n".join(parts).strip()


def checked_body(e, fixed=()):
    """The lines of a function body that check the arguments of export `e`
    (local names as its parameters) and return the call of `_f`, the ctypes
    function; parameters named in `fixed` are passed as 0. The fast path is
    one chained comparison per integer; only a refused argument pays for
    finding out which it was and why."""
    args = ["0" if p.name in fixed else p.name for p in e.params]
    lines, conditions = [], []
    for i, p in enumerate(e.params):
        if p.name in fixed:
            continue
        if _header.is_pointer(p.ctype):
            lines.append("    %s, _keep%d = _pointer(%s, _e, %r, False)" % (p.name, i, p.name, p.name))
        elif p.ctype in _header.ADDRESS_TYPES:
            lines.append("    %s, _keep%d = _pointer(%s, _e, %r, False, True)" % (p.name, i, p.name, p.name))
        else:
            lo, hi = _header.INT_RANGES[p.ctype]
            conditions.append("%d <= %s <= %d" % (lo, p.name, hi))
    call = "_f(%s)" % ", ".join(args)
    kept = [(i, p.name) for i, p in enumerate(e.params) if _header.is_pointer(p.ctype) and not p.ctype.startswith("const ")]
    if kept:  # no drawing call takes a pointer, so this costs them nothing
        call = "(%s, %s)[0]" % (call, ", ".join("_keep_alive(_e, %r, _keep%d)" % (name, i) for i, name in kept))
    lines += ["    try:",
              "        if %s:" % (" and ".join(conditions) or "True"),
              "            return %s" % call,
              "    except (TypeError, _ArgumentError):",
              "        pass",
              "    _reject(_e, (%s))" % "".join(a + ", " for a in args)]
    return lines


def call_scope(e):
    """The names that checked_body's lines use."""
    return {"_f": BARE[e.name], "_e": e, "_pointer": pointer, "_reject": _reject,
            "_ArgumentError": ctypes.ArgumentError, "_keep_alive": _keep}


def _make(e):
    """A checked Python function for export `e` calling its ctypes function."""
    lines = ["def %s(%s):" % (e.name, ", ".join(p.name for p in e.params))] + checked_body(e)
    scope = call_scope(e)
    exec("\n".join(lines), scope)
    fn = scope[e.name]
    fn.__doc__ = _docstring(e)
    fn.__qualname__ = e.name
    fn.__module__ = "zarn"
    fn.export = e
    return fn


EXPORTS = {}  # C name -> the checked function
BARE = {}  # C name -> the ctypes function, unchecked
_missing = []
for _e in HEADER.exports:
    try:
        _f = _library.symbol(LIB, _e.name, _e.stack_bytes)
    except AttributeError:
        _missing.append(_e.name)
        continue
    _f.restype = _ctype(_e.result)
    _f.argtypes = [_ctype(p.ctype) for p in _e.params]
    BARE[_e.name] = _f
    EXPORTS[_e.name] = _make(_e)
if _missing:
    raise ImportError("%s lacks exports that %s lists (an older library than the header?): %s"
                      % (LIBRARY_PATH, HEADER.path, ", ".join(_missing)))
del _e, _f


def _wrap(name):
    """Replaces the generated function `name` with the decorated one, keeping
    its docstring, and makes the generated one available to it."""
    base = EXPORTS[name]

    def decorate(fn):
        fn.__doc__ = base.__doc__
        fn.__name__ = fn.__qualname__ = name
        fn.__module__ = "zarn"
        fn.export = base.export
        EXPORTS[name] = fn
        return fn

    return base, decorate


_Init_Lib, _decorate = _wrap("ZARN_Init_Lib")


@_decorate
def _init_lib():
    _Init_Lib()
    current_state().inited = True


def _buffer_setter(name, slot):
    base, decorate = _wrap(name)
    e = base.export

    @decorate
    def setter(buffer, pitch, type):
        address, keep = pointer(buffer, e, "buffer", writable=(slot == "dst"))
        base(address, pitch, type)
        st = current_state()
        # The library keeps the address: keep the object alive while it is bound.
        if slot == "dst":
            st.dst_obj, st.dst_key = keep, None
        else:
            st.src_obj, st.src = keep, None
            st.src_readonly = readonly(keep)


def readonly(keep):
    if isinstance(keep, np.ndarray):
        return not keep.flags.writeable
    return keep is not None and not getattr(keep, "_writable", True)


_buffer_setter("ZARN_SetBuffer", "dst")
_buffer_setter("ZARN_SetSrcBuffer", "src")

# ZARN_BlitFX effects that write the source (bit 0 is read apart from the rest).
SOURCE_WRITING_EFFECTS = frozenset(
    v | bit for name, v in HEADER.enums["BlitEffect"] if v != 0 for bit in (0, 1))
_BlitFX, _decorate = _wrap("ZARN_BlitFX")


_EFFECT = [p.name for p in _BlitFX.export.params].index("effect")


@_decorate
def _blit_fx(*args):
    if len(args) > _EFFECT and args[_EFFECT] in SOURCE_WRITING_EFFECTS and current_state().src_readonly:
        raise ValueError("ZARN_BlitFX: effect %d writes the source, and the source buffer is read-only" % int(args[_EFFECT]))
    return _BlitFX(*args)

_SetBufferViewPort, _decorate = _wrap("ZARN_SetBufferViewPort")


@_decorate
def _set_viewport(x1, y1, x2, y2):
    _SetBufferViewPort(x1, y1, x2, y2)
    current_state().dst_key = None  # a Surface sets its own viewport when it draws next


def context_memory(value, e, writable=True):
    """Address and keeper of a context argument: a Context, a buffer of at least
    ZARN_ContextSize() bytes with malloc's alignment, an address or None."""
    address, keep = pointer(value, e, "context", writable)
    if isinstance(keep, np.ndarray):
        if keep.nbytes < CONTEXT_SIZE:
            raise ValueError("%s: a context needs %d bytes, the buffer has %d" % (e.name, CONTEXT_SIZE, keep.nbytes))
        if address % CONTEXT_ALIGNMENT:
            raise ValueError("%s: a context needs %d-byte alignment, the buffer is at 0x%x"
                             % (e.name, CONTEXT_ALIGNMENT, address))
    return address, keep


CONTEXT_SIZE = EXPORTS["ZARN_ContextSize"]()
CONTEXT_ALIGNMENT = 2 * ctypes.sizeof(ctypes.c_void_p)  # what malloc gives

_InitContext, _decorate = _wrap("ZARN_InitContext")


@_decorate
def _init_context(context):
    address, keep = context_memory(context, _InitContext.export)
    if address is None:
        raise ValueError("ZARN_InitContext: the context is NULL")
    _InitContext(address)
    st = state_for(address)
    st.forget()
    st.inited = True


_UseContext, _decorate = _wrap("ZARN_UseContext")


@_decorate
def _use_context(context):
    address, keep = context_memory(context, _UseContext.export, writable=True)
    _UseContext(address)
    old, new = current_state(), state_for(address)
    with _states_lock:
        old.users -= old is not GLOBAL
        new.users += new is not GLOBAL
    _tls.state = new
    _tls.keep = keep  # the memory stays alive while this thread uses it


def _enum_member_name(c_name):
    # DRAWMODE_ADD -> ADD, TEXMODE_GOURAUD_HALF -> GOURAUD_HALF
    return c_name.split("_", 1)[1] if "_" in c_name else c_name


ENUMS = {}
CONSTANTS = {}
for _name, _members in HEADER.enums.items():
    ENUMS[_name] = enum.IntEnum(_name, [(_enum_member_name(n), v) for n, v in _members], module="zarn")
    for _c_name, _value in _members:
        CONSTANTS[_c_name] = ENUMS[_name](_value)
CONSTANTS.update(HEADER.constants)
