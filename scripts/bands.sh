#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the banded frame (the scene of examples/bands) on 1, 2, 4, 8
# threads and every core, prints the speed-up table and plots it to
# docs/bands-speedup.png. Arguments go to the benchmark binary (for example
# --benchmark_repetitions=3). Set BANDS_LOAD to describe what else ran on the
# machine; it goes into the plot's title.
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=scripts/common.sh
source scripts/common.sh
build_bench "$(nproc 2>/dev/null || echo 2)"

args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true)
results=build/bench/bands.json
build/bench/bin/zarn_bench --benchmark_filter='^Bands/' "${args[@]}" --benchmark_out="$results" \
    --benchmark_out_format=json
"$(plot_python)" scripts/plot_bands.py "$results" docs/bands-speedup.png --load "${BANDS_LOAD:-}"
