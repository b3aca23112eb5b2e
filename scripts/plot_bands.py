#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Speed-up of the banded frame against threads, from the Google Benchmark
JSON of the Bands/ benchmarks: prints the table and draws the plot.

    plot_bands.py results.json docs/bands-speedup.png [--load "..."]

Each time is the fastest repetition. The speed-up of N threads is the time
of the same N bands drawn one after another on one thread divided by their
time on N threads; "vs whole" divides the whole frame's time on one thread.
"""
import re

import benchplot


def key_of(name):
    m = re.match(r"Bands/(one_thread|threads)/bands:(\d+)", name)
    return (m.group(1), int(m.group(2))) if m else None


def main():
    args = benchplot.parse_args()
    times, rates, context = benchplot.fastest(args.results, key_of)
    counts = sorted(n for kind, n in times if kind == "threads" and ("one_thread", n) in times)
    whole = times[("one_thread", 1)]
    print("| threads = bands | bands on one thread (ms) | bands on threads (ms) | speed-up | vs whole frame | GB/s written |")
    print("|---|---|---|---|---|---|")
    speedups, vs_whole = [], []
    for n in counts:
        one, many = times[("one_thread", n)], times[("threads", n)]
        speedups.append(one / many)
        vs_whole.append(whole / many)
        print(f"| {n} | {one:.1f} | {many:.1f} | {one / many:.2f}x | {whole / many:.2f}x | "
              f"{rates[('threads', n)] / 1e9:.2f} |")

    benchplot.plot_speedup(args, context, counts, [
        "ideal",
        (speedups, "o-", "N threads vs the same N bands on one thread"),
        (vs_whole, "s--", "N threads vs the whole frame on one thread"),
    ], "threads (one band and one context each)", "Banded 3840x2160 32-bit frame", 10)


if __name__ == "__main__":
    main()
