#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The playground's live scene timed in headless Chromium, module against module.

Serves the playground's site (scripts/playground.sh --build makes it, with
its plain and its SIMD module side by side) on 127.0.0.1 and loads, in one
page, each module named, then times the live scene's frame
(playground_live_frame, 400 x 240 as the page draws it) in each layout:
rounds of frames on each module in turn, the median of the rounds' mean
frame times. Prints a table of milliseconds per frame and the ratio of each
module to the first.

    live_frame_time.py [--site DIR (build/playground/site)]
        [--module NAME (zarn-playground-plain, then zarn-playground-simd) ...]
        [--rounds N (11)] [--frames N (200 per round)]
"""
import argparse
import json
import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "scripts"))
sys.path.insert(0, str(ROOT / "tests" / "browser"))
import serve_site  # noqa: E402
from check_site import Deadline, start_browser  # noqa: E402

LAYOUTS = [(1, "rgb565"), (2, "rgb555"), (3, "rgb24"), (4, "rgb32")]

# Loads each module (an ES module factory whose glue fetches nothing: the
# .wasm is handed to it, as the package's loader does), then times the
# frames; arguments: the module names, rounds, frames per round.
TIMING = """
const [names, rounds, frames, layouts, done] = arguments;
(async () => {
  const modules = [];
  for (const name of names) {
    const factory = (await import('/' + name + '.mjs')).default;
    const bytes = await (await fetch('/' + name + '.wasm')).arrayBuffer();
    modules.push(await factory({
      instantiateWasm(imports, ok) {
        WebAssembly.instantiate(bytes, imports).then((r) => ok(r.instance, r.module));
        return {};
      },
    }));
  }
  const result = {};
  for (const type of layouts) {
    const times = modules.map(() => []);
    // Every module draws the same frames: scene times 0, 16, 32, ... ms.
    for (const Z of modules) for (let i = 0; i < frames; ++i) Z._playground_live_frame(type, 400, 240, 16 * i);
    for (let r = 0; r < rounds; ++r) {
      modules.forEach((Z, m) => {
        const t0 = performance.now();
        for (let i = 0; i < frames; ++i) Z._playground_live_frame(type, 400, 240, 16 * (r * frames + i));
        times[m].push((performance.now() - t0) / frames);
      });
    }
    result[type] = times.map((ts) => ts.sort((a, b) => a - b)[ts.length >> 1]);
  }
  done(JSON.stringify(result));
})().catch((e) => done('error ' + e));
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", default=str(ROOT / "build" / "playground" / "site"))
    ap.add_argument("--module", action="append")
    ap.add_argument("--rounds", type=int, default=11)
    ap.add_argument("--frames", type=int, default=200)
    opts = ap.parse_args()
    names = opts.module or ["zarn-playground-plain", "zarn-playground-simd"]
    deadline = Deadline(float(os.environ.get("ZARN_BROWSER_TIMEOUT", "600")))

    server, url = serve_site.start(opts.site)
    try:
        wd, stop = start_browser(deadline)
        try:
            # A page of the served origin with nothing running on it.
            wd.s("POST", "/url", {"url": url + "zarn.h"})
            wd.s("POST", "/timeouts", {"script": int(max(1, deadline.left()) * 1000)})
            value = wd.s("POST", "/execute/async", {"script": TIMING, "args": [
                names, opts.rounds, opts.frames, [t for t, _ in LAYOUTS]]})
            if value.startswith("error"):
                raise SystemExit(value)
            times = json.loads(value)
            short = [n.removeprefix("zarn-playground-") for n in names]
            print("layout  " + "  ".join(f"{n + ' ms':>12}" for n in short) +
                  "".join(f"  {n + ' / ' + short[0]:>14}" for n in short[1:]))
            for t, name in LAYOUTS:
                row = times[str(t)]
                print(f"{name:7} " + "  ".join(f"{v:12.3f}" for v in row) +
                      "".join(f"  {v / row[0]:14.2f}" for v in row[1:]))
        finally:
            stop()
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
