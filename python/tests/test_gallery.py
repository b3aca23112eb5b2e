# SPDX-License-Identifier: MIT
"""The gallery drawn through Surface gives the C gallery's bytes."""

import hashlib
import os

import pytest

import gallery  # python/examples/gallery.py


def golden(tree):
    with open(os.path.join(tree, "tests", "gallery", "golden.txt"), encoding="utf-8") as f:
        return dict(line.split() for line in f if line.strip() and not line.startswith("#"))


@pytest.mark.parametrize("layout", gallery.LAYOUTS, ids=[gallery.NAMES[l] for l in gallery.LAYOUTS])
def test_gallery_equals_the_golden_hashes(tree, layout):
    img = gallery.render(layout)
    assert img.array.flags.c_contiguous
    assert hashlib.sha256(img.array.tobytes()).hexdigest() == golden(tree)[gallery.NAMES[layout]]


def test_gallery_script_writes_pngs(tmp_path):
    assert gallery.main(["gallery.py", str(tmp_path)]) == 0
    assert sorted(p.name for p in tmp_path.iterdir()) == ["zarn-gallery-%s.png" % n for n in sorted(gallery.NAMES.values())]
