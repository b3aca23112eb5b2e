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

rm -rf "$work"
mkdir -p "$work/build" "$work/home"
ln -s "$build_dir" "$work/build/release"
bash "$source_dir/scripts/readme_block.sh" quick.c "$source_dir/README.md" >"$work/quick.c"
cd "$work"
env -u LD_LIBRARY_PATH -u PKG_CONFIG_PATH -u PKG_CONFIG_LIBDIR HOME="$work/home" \
    bash "$source_dir/scripts/run_readme_block.sh" quick-start.sh
