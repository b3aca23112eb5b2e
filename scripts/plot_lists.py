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
import argparse
import json
import re

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def fastest(path):
    times, rates = {}, {}
    with open(path) as f:
        data = json.load(f)
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["name"].split("/real_time")[0]
        m = re.match(r"List/(tiles|memset)/threads:(\d+)$", name)
        key = (m.group(1), int(m.group(2))) if m else None
        m = re.match(r"Bands/threads/bands:(\d+)$", name)
        if m:
            key = ("bands", int(m.group(1)))
        if name in ("List/direct_whole", "List/record"):
            key = (name.split("/")[1], 1)
        if key is None:
            continue
        if b["real_time"] < times.get(key, float("inf")):
            times[key] = b["real_time"]
            rates[key] = b.get("bytes/s", 0.0)
    return times, rates, data.get("context", {})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("results")
    ap.add_argument("png")
    ap.add_argument("--load", default="", help="what else ran on the machine, for the title")
    args = ap.parse_args()
    times, rates, context = fastest(args.results)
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

    fig, ax = plt.subplots(figsize=(6.4, 4.2), dpi=100)
    ax.plot(counts, counts, ":", color="grey", label="ideal (vs list on 1 thread)")
    ax.plot(counts, vs_one, "o-", label="list in tiles, N threads vs 1 thread")
    ax.plot(counts, vs_whole, "s-", label="list in tiles vs whole frame drawn directly")
    ax.plot(counts, bands_vs_whole, "^--", label="contexts in N bands vs whole frame")
    ax.set_xlabel("threads")
    ax.set_ylabel("speed-up")
    title = "Call list in cache-sized tiles, 3840x2160 32-bit frame"
    cpus = context.get("num_cpus")
    if cpus:
        title += f", {cpus} cores"
    if args.load:
        title += f"\n{args.load}"
    ax.set_title(title, fontsize=9)
    ax.set_xticks(counts)
    ax.grid(True, alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(args.png)
    print(f"plot: {args.png}")


if __name__ == "__main__":
    main()
