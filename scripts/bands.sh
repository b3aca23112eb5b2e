#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the banded frame (the scene of examples/bands) on 1, 2, 4, 8
# threads and every core, prints the speed-up table and plots it to
# docs/bands-speedup.png. Arguments go to the benchmark binary (for example
# --benchmark_repetitions=3). Set BANDS_LOAD to describe what else ran on the
# machine; it goes into the plot's title.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-packages.sh cmake g++ libbenchmark-dev python3-matplotlib

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B build/bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc 2>/dev/null || echo 2)" --target zarn_bench

args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true)
results=build/bench/bands.json
build/bench/bin/zarn_bench --benchmark_filter='^Bands/' "${args[@]}" --benchmark_out="$results" \
    --benchmark_out_format=json
# The plot needs the Debian python3-matplotlib: the system interpreter.
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
"$python" scripts/plot_bands.py "$results" docs/bands-speedup.png --load "${BANDS_LOAD:-}"
