#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; extra arguments go to
# the benchmark binary (for example --benchmark_filter=Box/565).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q 'install ok installed'; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Install the benchmark library as root with: apt-get update && apt-get install -y libbenchmark-dev" >&2
        exit 1
    fi
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libbenchmark-dev >/dev/null
fi
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S . -B build/bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc 2>/dev/null || echo 2)"
exec build/bench/bin/zarn_bench "$@"
