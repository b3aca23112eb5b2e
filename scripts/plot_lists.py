#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Call lists in tiles against threads, from the Google Benchmark JSON of the
List/ and Bands/ benchmarks (one run): prints the README's table and draws
the plot.

    plot_lists.py results.json docs/lists-speedup.png [--load "..."]

Each time is the fastest repetition. "vs 1 thread" divides the list's time
in tiles on one thread; "vs whole" the whole frame drawn directly on one
thread; the bands column is the frame in as many bands on as many threads,
a context each; memset writes the frame's bytes on as many threads.
"""
import re

import benchplot


def key_of(name):
    name = name.split("/real_time")[0]
    m = re.match(r"List/(tiles|memset)/threads:(\d+)$", name)
    key = (m.group(1), int(m.group(2))) if m else None
    m = re.match(r"Bands/threads/bands:(\d+)$", name)
    if m:
        key = ("bands", int(m.group(1)))
    if name in ("List/direct_whole", "List/record"):
        key = (name.split("/")[1], 1)
    return key


def main():
    args = benchplot.parse_args()
    times, rates, context = benchplot.fastest(args.results, key_of)
    whole = times[("direct_whole", 1)]
    one = times[("tiles", 1)]
    counts = sorted(n for kind, n in times if kind == "tiles")
    print(f"whole frame drawn directly on one thread: {whole:.1f} ms; recording its calls: "
          f"{times[('record', 1)]:.2f} ms ({100 * times[('record', 1)] / whole:.1f}%)")
    print("| threads | list in tiles | vs list on 1 thread | vs whole frame | contexts in bands | "
          "GB/s written | memset GB/s | written / memset |")
    print("|---|---|---|---|---|---|---|---|")
    vs_one, vs_whole, bands_vs_whole = [], [], []
    for n in counts:
        t = times[("tiles", n)]
        b = times.get(("bands", n))
        vs_one.append(one / t)
        vs_whole.append(whole / t)
        bands_vs_whole.append(whole / b if b else float("nan"))
        written, mem = rates[("tiles", n)], rates.get(("memset", n), 0.0)
        print(f"| {n} | {t:.1f} ms | {one / t:.2f}x | {whole / t:.2f}x | "
              f"{f'{b:.1f} ms' if b else '-'} | {written / 1e9:.1f} | {mem / 1e9:.1f} | "
              f"{written / mem if mem else float('nan'):.2f} |")

    benchplot.plot_speedup(args, context, counts, [
        "ideal (vs list on 1 thread)",
        (vs_one, "o-", "list in tiles, N threads vs 1 thread"),
        (vs_whole, "s-", "list in tiles vs whole frame drawn directly"),
        (bands_vs_whole, "^--", "contexts in N bands vs whole frame"),
    ], "threads", "Call list in cache-sized tiles, 3840x2160 32-bit frame", 9)


if __name__ == "__main__":
    main()
