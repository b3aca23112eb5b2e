#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the README's quick start from a prefix of the user's own, as written:
# its program saved as quick.c, then its install, pkg-config, compile and run
# lines, in a scratch folder whose build/release is the build under test and
# whose $HOME is new. The program must print what the README says it prints,
# with no loader path in the environment (the rpath must serve).
#
#   check_quick_start.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source_dir=$1 build_dir=$2 work=$3
block() { bash "$source_dir/scripts/readme_block.sh" "$1" "$source_dir/README.md"; }

rm -rf "$work"
mkdir -p "$work/build" "$work/home"
ln -s "$build_dir" "$work/build/release"
block quick.c >"$work/quick.c"
block quick-start.sh >"$work/quick-start.sh"
expected=$(sed -n 's/.*# prints: //p' "$work/quick-start.sh")
[ -n "$expected" ] || { echo "the README's quick start says nothing of what it prints" >&2; exit 1; }

cd "$work"
output=$(env -u LD_LIBRARY_PATH -u PKG_CONFIG_PATH -u PKG_CONFIG_LIBDIR HOME="$work/home" \
    bash -euo pipefail quick-start.sh 2>&1) || { echo "$output" >&2; echo "the quick start failed" >&2; exit 1; }
last=$(printf '%s\n' "$output" | tail -n 1)
if [ "$last" != "$expected" ]; then
    printf '%s\n' "$output" >&2
    echo "the quick start printed '$last', the README says '$expected'" >&2
    exit 1
fi
echo "quick start from $work/home/zarn printed: $last"
