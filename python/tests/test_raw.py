# SPDX-License-Identifier: MIT
"""The raw layer: every export of the tree's header reachable under its C
name, the constants, the version, and where the library is found."""

import os
import re
import shutil
import subprocess
import sys

import numpy as np
import pytest

import zarn
from zarn import _library


def tree_header(tree):
    with open(os.path.join(tree, "include", "zarn.h"), encoding="utf-8") as f:
        return f.read().replace("\\\n", " ")


def tree_exports(tree):
    # Read independently of the package's parser: X(result, name, (params), bytes).
    return re.findall(r"\bX\(\s*[^,]+,\s*(\w+)\s*,\s*\(", tree_header(tree))


def test_the_package_declares_the_trees_export_list(tree):
    names = tree_exports(tree)
    assert len(names) >= 60  # the 56 and the four context functions, and any section added since
    assert list(zarn.EXPORT_NAMES) == names
    with open(zarn.header_path, encoding="utf-8") as f:
        assert f.read().replace("\\\n", " ") == tree_header(tree), "the package ships another header than the tree's"


def test_version_is_the_headers(tree):
    text = tree_header(tree)
    parts = [re.search(r"#define ZARN_VERSION_%s (\d+)" % p, text).group(1) for p in ("MAJOR", "MINOR", "PATCH")]
    assert zarn.__version__ == ".".join(parts)




def test_every_export_is_reachable():
    dest = np.zeros((8, 8), np.uint32)
    context = np.zeros(zarn._raw.CONTEXT_SIZE + 64, np.uint8)
    offset = (-context.ctypes.data) % zarn._raw.CONTEXT_ALIGNMENT
    buffers = {("ZARN_SetBuffer", "buffer"): dest, ("ZARN_SetSrcBuffer", "buffer"): dest,
               ("ZARN_BankPTR", "p"): dest, ("ZARN_InitContext", "context"): context[offset:],
               ("ZARN_UseContext", "context"): None}
    results = {}
    for name in zarn.EXPORT_NAMES:
        fn = getattr(zarn, name)
        assert fn.__doc__.startswith(fn.export.signature())
        assert len(zarn._raw.BARE[name].argtypes) == len(fn.export.params)
        pointers = [p.name for p in fn.export.params if p.ctype.endswith("*")]
        if any((name, p) not in buffers for p in pointers):
            continue  # bound and declared; a pointer argument this test knows no legal value for
        # Ints 0: type 0 and pitch 0 for the buffers make every drawing call write nothing.
        results[name] = fn(*[buffers.get((name, p.name), 0) for p in fn.export.params])
        if fn.export.result == "void":
            assert results[name] is None
        elif fn.export.result != "void *":
            assert isinstance(results[name], int)
    assert set(results) >= set(zarn.EXPORT_NAMES[:60])  # the 56 and the four context functions were called
    assert results["ZARN_BankPTR"] == dest.ctypes.data
    assert results["ZARN_ContextSize"] == zarn._raw.CONTEXT_SIZE > 0
    assert results["ZARN_CurrentContext"] is None
    assert not dest.any()


@pytest.mark.parametrize("call, expected", [
    (lambda: zarn.RGBto656(0xFFFFFF), 0xFFFF),
    (lambda: zarn.RGBto555(0xFF0000), 0x7C00),
    (lambda: (zarn.RGBR(0x123456), zarn.RGBG(0x123456), zarn.RGBB(0x123456)), (0x12, 0x34, 0x56)),
    (lambda: zarn.ZARN_SetInkAlpha(300), 255),
    (lambda: (zarn.ZARN_SetDebug(7, -5), zarn.ZARN_GetDebug(7))[1], -5),
    (lambda: zarn.Poly_GetFirstLeftVertex(99, 0, 3), 99),
])
def test_values_pass_through(call, expected):
    with zarn.Context():
        assert call() == expected


def test_constants_are_int_enums_under_both_names(tree):
    assert zarn.DrawMode.ADD == zarn.DRAWMODE_ADD == 64 and isinstance(zarn.DrawMode.ADD, int)
    assert zarn.BufferType.RGB565 == 1 and zarn.TextureOptions.KEY == 1 and zarn.BlitEffect.SUB == 128
    assert zarn.TextureOptions.GOURAUD_ADD == zarn.TEXMODE_GOURAUD_ADD
    text = re.sub(r"/\*.*?\*/", "", tree_header(tree), flags=re.S)
    for body in re.findall(r"\benum\b[^{]*\{(.*?)\}", text, re.S):
        for name, value in re.findall(r"(\w+)\s*=\s*(0x[0-9A-Fa-f]+|\d+)", body):
            assert getattr(zarn, name) == int(value, 0), name


def test_raw_calls_take_buffers_and_keep_the_destination_alive():
    with zarn.Context():
        data = bytearray(4 * 4 * 2)
        zarn.ZARN_SetBuffer(data, 8, zarn.BufferType.RGB565)
        zarn.ZARN_SetBufferViewPort(0, 0, 4, 4)
        zarn.ZARN_Box(1, 1, 3, 3, 0xFFFFFF, zarn.DrawMode.COPY)
        assert np.frombuffer(data, np.uint16).reshape(4, 4)[1:3, 1:3].tolist() == [[0xFFFF] * 2] * 2
        with pytest.raises(BufferError):  # bound memory cannot move under the library
            data.extend(b"xx")
        zarn.ZARN_SetBuffer(None, 0, 0)
        data.extend(b"xx")


def test_library_lookup_order(tmp_path):
    # ZARN_LIBRARY first, and a wrong one is an error, not a fallback.
    lib, path = _library.load(environ={"ZARN_LIBRARY": zarn.library_path})
    assert path == zarn.library_path
    with pytest.raises(zarn.LibraryNotFound, match="ZARN_LIBRARY=/nonexistent/libzarn.so"):
        _library.load(environ={"ZARN_LIBRARY": "/nonexistent/libzarn.so"})
    # Then beside the package.
    if os.path.isfile(zarn.library_path):
        copy = tmp_path / _library.FILE_NAMES[-1]
        shutil.copyfile(zarn.library_path, copy)
        assert _library.load(environ={}, package_dir=str(tmp_path))[1] == str(copy)
    # Then the CMake install, found through pkg-config (the test command installs into a scratch prefix).
    prefix = os.environ.get("ZARN_TEST_PREFIX")
    if prefix:
        empty = tmp_path / "empty"
        empty.mkdir()
        found = _library.load(environ={}, package_dir=str(empty))[1]
        assert os.path.realpath(found).startswith(os.path.realpath(prefix) + os.sep)


def test_library_not_found_names_every_place(tmp_path, monkeypatch):
    def refuse(path):
        raise OSError("cannot open %s" % path)

    monkeypatch.setattr(_library, "_open", refuse)
    with pytest.raises(zarn.LibraryNotFound) as e:
        _library.load(environ={}, package_dir=str(tmp_path))
    text = str(e.value)
    for place in ("ZARN_LIBRARY: not set", "beside the package: " + str(tmp_path), "CMake install",
                  "/usr/local/lib", "system search path"):
        assert place in text


def test_import_fails_clearly_without_the_library(tmp_path):
    env = dict(os.environ, ZARN_LIBRARY=str(tmp_path / "missing.so"))
    out = subprocess.run([sys.executable, "-c", "import zarn"], env=env, capture_output=True, text=True,
                         cwd=str(tmp_path))
    assert out.returncode != 0 and "libzarn was not found" in out.stderr and "missing.so" in out.stderr


def test_the_contract_is_stated_on_the_functions_it_names():
    assert set(zarn._raw.CONTRACT) <= set(zarn.EXPORT_NAMES)
    for name in ("ZARN_DrawPixel", "ZARN_WriteLine", "ZARN_FilledEllipseNC", "ZARN_Blit", "ZARN_QuadT"):
        assert "Contract:" in getattr(zarn, name).__doc__
    assert "Contract: unclipped" in zarn.Surface.draw_pixel.__doc__
    assert "every texel reached lies in the source" in zarn.Surface.hori_texture_strip.__doc__


def test_a_buffer_given_to_a_pointer_parameter_stays_alive_on_its_state():
    import weakref

    class Memory(bytearray):
        pass

    with zarn.Context():
        m = Memory(64)
        alive = weakref.ref(m)
        zarn.ZARN_BankPTR(m)  # any non-const void * may be kept as a setting
        del m
        assert alive() is not None
        zarn.ZARN_BankPTR(None)
        assert alive() is None


def test_zarn_library_chooses_the_checked_library(tmp_path):
    checked = os.path.join(os.path.dirname(os.path.realpath(zarn.library_path)), "libzarn-checked.so")
    if not os.path.isfile(checked):
        pytest.skip("no checked library beside %s" % zarn.library_path)
    code = ("import zarn; s = zarn.Surface(8, 8); s.box(0, 0, 4, 4, 0xFFFFFF, 3); "
            "print(zarn.library_path, int(s.array.any()))")
    out = subprocess.run([sys.executable, "-c", code], env=dict(os.environ, ZARN_LIBRARY=checked),
                         capture_output=True, text=True, cwd=str(tmp_path))
    assert out.returncode == 0, out.stderr
    assert out.stdout.split() == [checked, "0"]
    assert "zarn-checked: ZARN_Box(x1=0, y1=0, x2=4, y2=4, colour=0xFFFFFF, mode=3): unknown-mode" in out.stderr
