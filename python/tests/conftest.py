# SPDX-License-Identifier: MIT
import os
import sys

import pytest

PYTHON_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TREE = os.path.dirname(PYTHON_DIR)
sys.path.insert(0, os.path.join(PYTHON_DIR, "examples"))  # gallery.py, bands.py


@pytest.fixture
def tree():
    """The source tree the tests belong to (its header, README and golden hashes)."""
    return TREE
