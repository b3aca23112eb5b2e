#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the call list of the bands scene in one run: the whole frame drawn
# directly, recording, the list in tiles on 1, 2, 4, 8 threads and every
# core, contexts in as many bands, memset on as many threads; prints the
# table and plots it to docs/lists-speedup.png. Arguments go to the benchmark
# binary. Set LISTS_LOAD to describe what else ran on the machine (the
# plot's title).
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=scripts/common.sh
source scripts/common.sh
build_bench "${ZARN_BUILD_JOBS:-4}"

args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--benchmark_repetitions=3 --benchmark_enable_random_interleaving=true)
results=build/bench/lists.json
build/bench/bin/zarn_bench --benchmark_filter='^(List/|Bands/threads/)' "${args[@]}" --benchmark_out="$results" \
    --benchmark_out_format=json >/dev/null
"$(plot_python)" scripts/plot_lists.py "$results" docs/lists-speedup.png --load "${LISTS_LOAD:-}"
