#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Speed-up of the banded frame against threads, from the Google Benchmark
JSON of the Bands/ benchmarks: prints the table and draws the plot.

    plot_bands.py results.json docs/bands-speedup.png [--load "..."]

Each time is the fastest repetition. The speed-up of N threads is the time
of the same N bands drawn one after another on one thread divided by their
time on N threads; "vs whole" divides the whole frame's time on one thread.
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
        m = re.match(r"Bands/(one_thread|threads)/bands:(\d+)", b["name"])
        if not m:
            continue
        key = (m.group(1), int(m.group(2)))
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

    fig, ax = plt.subplots(figsize=(6.4, 4.2), dpi=100)
    ax.plot(counts, counts, ":", color="grey", label="ideal")
    ax.plot(counts, speedups, "o-", label="N threads vs the same N bands on one thread")
    ax.plot(counts, vs_whole, "s--", label="N threads vs the whole frame on one thread")
    ax.set_xlabel("threads (one band and one context each)")
    ax.set_ylabel("speed-up")
    title = "Banded 3840x2160 32-bit frame"
    cpus = context.get("num_cpus")
    if cpus:
        title += f", {cpus} cores"
    if args.load:
        title += f"\n{args.load}"
    ax.set_title(title, fontsize=10)
    ax.set_xticks(counts)
    ax.grid(True, alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(args.png)
    print(f"plot: {args.png}")


if __name__ == "__main__":
    main()
