# SPDX-License-Identifier: MIT
"""What plot_lists.py and plot_bands.py share: their command line, the
fastest repetition of each benchmark in a Google Benchmark JSON, and the
speed-up plot against threads."""
import argparse
import json

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def parse_args():
    ap = argparse.ArgumentParser()
    ap.add_argument("results")
    ap.add_argument("png")
    ap.add_argument("--load", default="", help="what else ran on the machine, for the title")
    return ap.parse_args()


def fastest(path, key_of):
    """Times and byte rates of the fastest repetition by key_of(name) (None
    skips the benchmark), and the run's context."""
    times, rates = {}, {}
    with open(path) as f:
        data = json.load(f)
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        key = key_of(b["name"])
        if key is None:
            continue
        if b["real_time"] < times.get(key, float("inf")):
            times[key] = b["real_time"]
            rates[key] = b.get("bytes/s", 0.0)
    return times, rates, data.get("context", {})


def plot_speedup(args, context, counts, lines, xlabel, title, title_size):
    """Draws the perfect-scaling line, labelled lines[0], and then each of
    lines[1:], (values, format, label), against counts; the title gets the
    core count and the load. Saves to args.png."""
    fig, ax = plt.subplots(figsize=(6.4, 4.2), dpi=100)
    ideal_label = lines[0]
    ax.plot(counts, counts, ":", color="grey", label=ideal_label)
    for values, fmt, label in lines[1:]:
        ax.plot(counts, values, fmt, label=label)
    ax.set_xlabel(xlabel)
    ax.set_ylabel("speed-up")
    cpus = context.get("num_cpus")
    if cpus:
        title += f", {cpus} cores"
    if args.load:
        title += f"\n{args.load}"
    ax.set_title(title, fontsize=title_size)
    ax.set_xticks(counts)
    ax.grid(True, alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(args.png)
    print(f"plot: {args.png}")
