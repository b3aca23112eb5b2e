#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Python package's run of the test command: builds the native library,
# installs it into a scratch prefix, installs python/ into a fresh virtual
# environment (Debian's python3 with its NumPy, pytest and setuptools; no
# package index) and runs pytest. pytest's "no tests ran" (exit 5) fails.
#
#   scripts/python-test.sh [BUILD_DIR]      (default build/python)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/python}
python=${ZARN_PYTHON:-/usr/bin/python3}
jobs=${ZARN_JOBS:-4}
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)

echo "== python: build and install the library"
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZARN_WERROR=ON -DZARN_BUILD_TESTS=OFF \
    -DZARN_BUILD_EXAMPLES=OFF
cmake --build "$dir" -j "$jobs"  # everything the install installs (the library, its checked twin)
rm -rf "$dir/prefix" "$dir/venv" "$dir/pip-build"
cmake --install "$dir" --prefix "$dir/prefix"

echo "== python: install the package into a fresh virtual environment"
"$python" -m venv --system-site-packages "$dir/venv"
# A copy of the sources, so the build leaves nothing in the tree.
mkdir -p "$dir/pip-build"
cp -r python include "$dir/pip-build/"
rm -rf "$dir/pip-build/python/build" "$dir/pip-build/python/"*.egg-info
"$dir/venv/bin/pip" install --no-build-isolation --no-index --quiet "$dir/pip-build/python"

echo "== python: pytest"
prefix=$(cd "$dir/prefix" && pwd)
libdir=$(dirname "$(find "$prefix" -name 'libzarn.so*' -print -quit)")
# The library is found as a CMake install is: through pkg-config's libdir.
export PKG_CONFIG_PATH="$libdir/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
export ZARN_TEST_PREFIX=$prefix
unset ZARN_LIBRARY
rc=0
(cd "$dir" && venv/bin/python -m pytest -q -p no:cacheprovider "$OLDPWD/python/tests") || rc=$?
if [ "$rc" -eq 5 ]; then
    echo "== python: pytest collected no tests" >&2
    exit 1
fi
exit "$rc"
