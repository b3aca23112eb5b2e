# SPDX-License-Identifier: MIT
"""Build glue: ships include/zarn.h inside the package (the raw layer's
declarations are read from it) and takes the version from its macros."""

import os
import re
import shutil

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.command.sdist import sdist

HERE = os.path.dirname(os.path.abspath(__file__))
TREE_HEADER = os.path.join(HERE, "..", "include", "zarn.h")
PACKAGE_HEADER = os.path.join(HERE, "zarn", "zarn.h")


def header():
    """The source tree's header; in an unpacked sdist, the copy it carries."""
    return TREE_HEADER if os.path.isfile(TREE_HEADER) else PACKAGE_HEADER


def version():
    with open(header(), encoding="utf-8") as f:
        text = f.read()
    parts = [re.search(r"^#define\s+ZARN_VERSION_%s\s+(\d+)\s*$" % p, text, re.M) for p in ("MAJOR", "MINOR", "PATCH")]
    if not all(parts):
        raise SystemExit("%s lacks ZARN_VERSION_MAJOR, _MINOR or _PATCH" % header())
    return ".".join(m.group(1) for m in parts)


def copy_header():
    if os.path.abspath(header()) != os.path.abspath(PACKAGE_HEADER):
        shutil.copyfile(header(), PACKAGE_HEADER)


class BuildPy(build_py):
    def run(self):
        copy_header()
        super().run()


class Sdist(sdist):
    def run(self):
        copy_header()
        super().run()


setup(version=version(), cmdclass={"build_py": BuildPy, "sdist": Sdist})
