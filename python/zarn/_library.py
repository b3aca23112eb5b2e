# SPDX-License-Identifier: MIT
"""Finds and loads libzarn.

Order: the ZARN_LIBRARY environment variable (a file), the package's own
folder, where a CMake install put the library (pkg-config's libdir for zarn,
then CMake's default prefix /usr/local), then the system search path.
"""

import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import sysconfig

# 32-bit Windows exports the stdcall functions under decorated names.
WIN32_STDCALL = sys.platform == "win32" and ctypes.sizeof(ctypes.c_void_p) == 4

if sys.platform == "win32":
    FILE_NAMES = ("Zarn Library.dll",)
elif sys.platform == "darwin":
    FILE_NAMES = ("libzarn.dylib", "libzarn.0.dylib")
else:
    FILE_NAMES = ("libzarn.so", "libzarn.so.0")


class LibraryNotFound(ImportError):
    """libzarn could not be loaded; `tried` lists each place and why."""

    def __init__(self, tried):
        self.tried = tried
        lines = ["libzarn was not found. Places looked at, in order:"]
        lines += ["  %s: %s" % (place, why) for place, why in tried]
        lines.append("Set ZARN_LIBRARY to the library file, or install Zarn (cmake --install).")
        super().__init__("\n".join(lines))


def _pkg_config_libdir():
    tool = shutil.which("pkg-config")
    if not tool:
        return None, "pkg-config is not installed"
    try:
        out = subprocess.run([tool, "--variable=libdir", "zarn"], capture_output=True, text=True, timeout=10)
    except (OSError, subprocess.SubprocessError) as e:
        return None, "pkg-config failed: %s" % e
    if out.returncode != 0 or not out.stdout.strip():
        return None, "pkg-config knows no package zarn"
    return out.stdout.strip(), None


def _cmake_default_dirs():
    prefix = "C:/Program Files/Zarn" if sys.platform == "win32" else "/usr/local"
    sub = ["bin"] if sys.platform == "win32" else ["lib", "lib64"]
    multiarch = sysconfig.get_config_var("MULTIARCH")
    if multiarch and sys.platform != "win32":
        sub.append("lib/" + multiarch)
    return [os.path.join(prefix, s) for s in sub]


def _open(path):
    return ctypes.WinDLL(path) if WIN32_STDCALL else ctypes.CDLL(path)


def _try_dirs(label, dirs, tried):
    for d in dirs:
        for name in FILE_NAMES:
            path = os.path.normpath(os.path.join(d, name))
            if not os.path.exists(path):
                tried.append(("%s %s" % (label, path), "no such file"))
                continue
            try:
                return _open(path), path
            except OSError as e:
                tried.append(("%s %s" % (label, path), str(e)))
    return None, None


def load(environ=None, package_dir=None):
    """Returns (CDLL, path). Raises LibraryNotFound naming every place looked at."""
    environ = os.environ if environ is None else environ
    package_dir = package_dir or os.path.dirname(os.path.abspath(__file__))
    tried = []

    explicit = environ.get("ZARN_LIBRARY")
    if explicit:
        try:
            return _open(explicit), explicit
        except OSError as e:
            # Named on purpose: another copy found further on would hide the mistake.
            tried.append(("ZARN_LIBRARY=%s" % explicit, str(e)))
            raise LibraryNotFound(tried) from None
    tried.append(("ZARN_LIBRARY", "not set"))

    lib, path = _try_dirs("beside the package:", [package_dir], tried)
    if lib:
        return lib, path

    libdir, why = _pkg_config_libdir()
    if libdir:
        lib, path = _try_dirs("CMake install (pkg-config libdir):", [libdir], tried)
        if lib:
            return lib, path
    else:
        tried.append(("CMake install (pkg-config zarn)", why))
    lib, path = _try_dirs("CMake install (default prefix):", _cmake_default_dirs(), tried)
    if lib:
        return lib, path

    found = ctypes.util.find_library("zarn") or ctypes.util.find_library("Zarn Library")
    for name in ([found] if found else []) + list(FILE_NAMES):
        try:
            return _open(name), name
        except OSError as e:
            tried.append(("system search path: %s" % name, str(e)))
    raise LibraryNotFound(tried)


def symbol(lib, name, stack_bytes):
    if WIN32_STDCALL:
        return getattr(lib, "_%s@%d" % (name, stack_bytes))
    return getattr(lib, name)
