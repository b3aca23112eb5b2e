#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the speed targets as a table from a Google Benchmark JSON file.

Each row divides a Zarn benchmark's pixels per second by its reference's (a
memory limit on the same bytes, or the fastest peer library doing the same
work) and shows the median of those ratios. Interleaved repetitions run in a
different order each time, so no repetition of one benchmark belongs with one
of another: every repetition of Zarn's is divided by every repetition of the
reference's. The quartiles of the same ratios show how noisy the run was.
Only rows whose Zarn benchmark ran are shown.

    bench_table.py [results.json]
    bench_table.py --with-references ALL MATCHED   (ALL, MATCHED: --benchmark_list_tests output)

The second form prints a --benchmark_filter naming the MATCHED benchmarks and
the references their rows compare with, and lists the added ones on stderr.
"""
import json
import statistics
import sys

SIZES = ["640x480", "1920x1080"]
LAYOUTS = ["565", "555", "rgb24", "rgb32"]
CONVERSION_PEERS = ["pixman", "sdl2", "allegro4"]


def load(path):
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        return {}
    rates = {}
    load_avg = data.get("context", {}).get("load_avg", [])
    if load_avg:
        rates["load average"] = load_avg
    if data.get("benchmarks"):
        rates["ran"] = True
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration" or b.get("error_occurred") or "pixels/s" not in b:
            continue
        rates.setdefault(b.get("run_name", b["name"]), []).append(b["pixels/s"])
    return rates


def targets():
    """(heading, needed ratio, [(zarn benchmark, reference label, [reference benchmarks])])"""
    rows = []
    rows.append(("ZARN_Box copy, 32 and 16 bpp, vs memset", 0.95,
                 [(f"Box/{l}/mode1/{s}", "memset", [f"Limit/memset/{l}/{s}"])
                  for l in ("rgb32", "565", "555") for s in SIZES]))
    rows.append(("Same-layout ZARN_Blit 1920x1080 vs memcpy", 0.95,
                 [(f"Blit/{l}to{l}/1920x1080", "memcpy", [f"Limit/memcpy/{l}/1920x1080"]) for l in LAYOUTS]))
    for layouts, need in ((("rgb32",), 0.8), (("565", "555"), 0.6)):
        rows.append((f"ZARN_Box blending and bitwise modes, {'32' if need == 0.8 else '16'} bpp, vs read-modify-write",
                     need,
                     [(f"Box/{l}/mode{m}/{s}", "rmw", [f"Limit/rmw/{l}/{s}"])
                      for l in layouts for m in (16, 32, 64, 128, 256, 512, 1024) for s in SIZES]))
    rows.append(("ZARN_ShadeBox 32 bpp vs memset", 0.8,
                 [(f"ShadeBox/rgb32/{s}", "memset", [f"Limit/memset/rgb32/{s}"]) for s in SIZES]))
    rows.append(("Conversions vs fastest of pixman, SDL2, Allegro 4", 2.0,
                 [(f"Blit/{c}/{s}", "peer", [f"Peer/{p}/Blit/{c}/{s}" for p in CONVERSION_PEERS])
                  for c in ("565torgb32", "rgb24to565", "rgb24torgb32") for s in SIZES]))
    rows.append(("Lines, filled and outline circles, flat triangles vs fastest peer", 1.5,
                 [(f"{f}/{l}", "peer", [f"Peer/*/{f}/{l}"])
                  for f in ("Line/WriteLine", "Circle/filled", "Circle/outline", "Tri/flat") for l in LAYOUTS]))
    rows.append(("Gouraud and textured triangles, plain and keyed, vs Allegro 4 polygon3d", 2.0,
                 [(f"Tri/{f}/{l}", "allegro4", [f"Peer/allegro4/Tri/{f}/{l}"])
                  for f in ("gouraud", "tex_copy", "tex_key") for l in LAYOUTS]))
    rows += texture_targets()
    return rows


# The texture modes of ZARN_TriT by what they read: the destination with the
# texel (nearest peer type: translucent), or the texel alone (lit).
DEST_MODES = ["alpha", "half", "add", "sub"]
TEXEL_MODES = ["scale", "solid", "tint", "addcolour", "subcolour", "recolour", "recolour_rows"]
SHADED_KINDS = ["shaded", "gouraud_tex", "gouraud_tex_add"]


def keyed(name, key):
    if not key:
        return name
    return "tex_key" if name == "tex_copy" else name + "_key"


def texture_targets():
    rows = []
    modes = [f"tex_{m}" for m in DEST_MODES + TEXEL_MODES]
    for layouts, need, bits in ((("rgb24", "rgb32"), 1 / 1.5, "24 and 32"), (("565", "555"), 1 / 2, "16")):
        rows.append((f"Texture modes, keyed and not, {bits} bpp, vs TEXMODE_COPY (keyed: vs the keyed copy)", need,
                     [(f"Tri/{keyed(m, k)}/{l}", keyed("tex_copy", k), [f"Tri/{keyed('tex_copy', k)}/{l}"])
                      for l in layouts for m in modes for k in (False, True)]))
    rows.append(("Shaded and Gouraud-tinted triangles, keyed and not, vs TEXMODE_COPY", 1 / 2,
                 [(f"Tri/{keyed(m, k)}/{l}", keyed("tex_copy", k), [f"Tri/{keyed('tex_copy', k)}/{l}"])
                  for l in LAYOUTS for m in SHADED_KINDS for k in (False, True)]))
    cases = []
    for l in LAYOUTS:
        for k in (False, True):
            trans = f"Peer/allegro4/Tri/{keyed('tex_alpha', k)}/{l}"
            lit = f"Peer/allegro4/Tri/{keyed('shaded', k)}/{l}"
            cases += [(f"Tri/{keyed('tex_' + m, k)}/{l}", "allegro4", [trans]) for m in DEST_MODES]
            cases += [(f"Tri/{keyed(m, k)}/{l}", "allegro4", [lit])
                      for m in [f"tex_{t}" for t in TEXEL_MODES] + SHADED_KINDS]
    rows.append(("Texture modes, shaded and tinted vs Allegro 4's translucent (destination modes) or lit type, "
                 "masked when keyed", 3.0, cases))
    return rows


def expand(pattern, rates):
    if "*" not in pattern:
        return [pattern] if pattern in rates else []
    head, tail = pattern.split("*")
    return [n for n in rates if n.startswith(head) and n.endswith(tail) and "/" not in n[len(head):-len(tail)]]


def ratios(zarn, ref):
    return [z / r for z in zarn for r in ref]


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]


ERE_SPECIAL = set("\\.[](){}*+?|^$")


def with_references(all_path, matched_path):
    """A filter (POSIX extended, as Google Benchmark reads it) naming exactly the
    benchmarks of matched_path and the references their target rows compare
    with, taken from the benchmarks of all_path (--benchmark_list_tests output)."""
    def names(path):
        with open(path) as f:
            return [line.strip() for line in f if line.strip()]
    every, matched = names(all_path), names(matched_path)
    present = dict.fromkeys(every)
    chosen = dict.fromkeys(matched)
    added = []
    for _, _, cases in targets():
        for zarn, _, patterns in cases:
            if zarn not in chosen:
                continue
            for ref in (n for p in patterns for n in expand(p, present)):
                if ref not in chosen:
                    chosen[ref] = None
                    added.append(ref)
    escaped = ("".join("\\" + c if c in ERE_SPECIAL else c for c in n) for n in chosen)
    print("^(" + "|".join(escaped) + ")$")
    for ref in added:
        print(ref, file=sys.stderr)


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--with-references":
        with_references(sys.argv[2], sys.argv[3])
        return
    path = sys.argv[1] if len(sys.argv) > 1 else "build/bench/results.json"
    rates = load(path)
    load_avg = rates.pop("load average", None)
    ran = rates.pop("ran", False)
    if not rates:
        # The banded frames, for one, count bytes rather than pixels and have no target.
        print("\nNone of the benchmarks that ran has a speed target." if ran else
              f"No benchmark results in {path}: no table.")
        return
    print()
    print("Speed targets: median over repetitions of Zarn's pixels/s divided by the reference's")
    print("(every repetition against every repetition; spread: the quartiles of those ratios)")
    if load_avg:
        print("Load average when the run started: " + ", ".join(f"{x:.1f}" for x in load_avg))
    met_all = missed_all = 0
    shown_rows = 0
    for heading, need, cases in targets():
        # Only the rows whose Zarn benchmark ran (a filter leaves out the rest).
        cases = [c for c in cases if c[0] in rates]
        if not cases:
            continue
        shown_rows += len(cases)
        print(f"\n{heading}: at least {need:g}x")
        print(f"  {'benchmark':34} {'reference':18} {'ratio':>7} {'spread':>11}  target")
        met = missed = 0
        for zarn, label, patterns in cases:
            refs = [n for p in patterns for n in expand(p, rates)]
            if not refs:
                print(f"  {zarn:34} {'-':18} {'-':>7} {'':>11}  no {label} result")
                continue
            best = max(refs, key=lambda n: statistics.median(rates[n]))
            each = ratios(rates[zarn], rates[best])
            ratio = statistics.median(each)
            low, high = quartiles(each)
            spread = f"{low:.2f}-{high:.2f}"
            ok = ratio >= need
            met, missed = met + ok, missed + (not ok)
            shown = best.split("/")[1]
            print(f"  {zarn:34} {shown:18} {ratio:7.2f} {spread:>11}  {'met' if ok else 'MISSED'}")
        print(f"  -> {met} met, {missed} missed")
        met_all, missed_all = met_all + met, missed_all + missed
    if not shown_rows:
        print("\nNone of the benchmarks that ran has a speed target.")
        return
    print(f"\nAll targets shown: {met_all} met, {missed_all} missed")


if __name__ == "__main__":
    main()
