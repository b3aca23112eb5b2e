#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Source-based line coverage (clang) of the fuzz target replaying the seed
# corpus and any further corpus folders given: the per-file summary in
# build/fuzz-cov/report.txt and the annotated sources in
# build/fuzz-cov/show/ (one .txt per source file).
#
#   scripts/fuzz-coverage.sh                    the committed seeds
#   scripts/fuzz-coverage.sh build/fuzz/corpus  with what a fuzz run found
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/ensure-packages.sh cmake clang libclang-rt-14-dev llvm-14

dir=build/fuzz-cov
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DZARN_FUZZ=ON -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_EXAMPLES=OFF \
    "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate" >/dev/null
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" --target zarn_fuzz
rm -f "$dir"/*.profraw
LLVM_PROFILE_FILE="$dir/replay-%p.profraw" "$dir/bin/zarn_fuzz" -runs=0 fuzz/corpus "$@" 2>"$dir/replay.log"
llvm-profdata-14 merge -sparse "$dir"/*.profraw -o "$dir/replay.profdata"
llvm-cov-14 report "$dir/bin/zarn_fuzz" -instr-profile="$dir/replay.profdata" "$PWD/src" >"$dir/report.txt"
rm -rf "$dir/show"
llvm-cov-14 show "$dir/bin/zarn_fuzz" -instr-profile="$dir/replay.profdata" -format=text \
    -output-dir="$dir/show" "$PWD/src"
tail -n 1 "$dir/report.txt"
echo "== coverage: summary in $dir/report.txt, annotated sources in $dir/show"
