#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs them and prints the table of
# speed targets. Without arguments every benchmark runs five times in
# interleaved order; arguments go to the benchmark binary instead (for
# example --benchmark_filter=Box/565). The JSON results are in
# build/bench/results.json.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/ensure-packages.sh cmake g++ libbenchmark-dev python3
bash scripts/ensure-packages.sh libpixman-1-dev libsdl2-dev libsdl2-gfx-dev liballegro4-dev pkg-config ||
    echo "Running without the missing peer libraries." >&2

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B build/bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc 2>/dev/null || echo 2)"

args=("$@")
if [ ${#args[@]} -eq 0 ]; then
    args=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.1
        --benchmark_display_aggregates_only=true)
fi
results=build/bench/results.json
build/bench/bin/zarn_bench "${args[@]}" --benchmark_out="$results" --benchmark_out_format=json
python3 scripts/bench_table.py "$results"
