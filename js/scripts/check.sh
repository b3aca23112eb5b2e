#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The npm package's whole check, as the test command's `js` run calls it:
# builds the package (both wasm flavours), installs its dev dependencies from
# the lock file, records the gallery natively, runs `node --test` and the
# TypeScript check, packs the tarball, installs it into a scratch project
# with no network, runs the Node example there against the native build and
# the browser example and the gallery in headless Chromium.
#
#   bash js/scripts/check.sh [OUTDIR]     (default build/js)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pkg=$(dirname "$here")
root=$(dirname "$pkg")
out=$(mkdir -p "${1:-$root/build/js}" && cd "${1:-$root/build/js}" && pwd)

command -v npm >/dev/null || { echo "js: npm is missing (Debian: apt-get install npm)" >&2; exit 1; }
echo "== js: build the package (node scripts/build.mjs)"
(cd "$pkg" && node scripts/build.mjs)
echo "== js: npm ci"
(cd "$pkg" && npm ci --no-audit --no-fund --loglevel=error)
echo "== js: record the gallery natively"
bash "$pkg/test/native/record.sh" "$out/traces"
echo "== js: node --test"
(cd "$pkg" && ZARN_GALLERY_TRACES="$out/traces" npm test --silent)
echo "== js: tsc --noEmit"
(cd "$pkg" && npm run --silent typecheck)

echo "== js: npm pack"
rm -rf "$out/pack" "$out/scratch"
mkdir -p "$out/pack" "$out/scratch"
tarball=$(cd "$pkg" && npm pack --silent --pack-destination "$out/pack" | tail -n 1)
echo "   $out/pack/$tarball"
echo "== js: install the tarball into a scratch project, offline"
scratch=$out/scratch
printf '{ "name": "zarn-scratch", "private": true, "type": "module" }\n' >"$scratch/package.json"
(cd "$scratch" && npm install --offline --no-audit --no-fund --loglevel=error "$out/pack/$tarball")
cp "$pkg/examples/node.mjs" "$pkg/examples/browser.html" "$scratch/"
mv "$scratch/browser.html" "$scratch/index.html"
echo "== js: the Node example in the scratch project, against the native build"
(cd "$scratch" && node node.mjs)
node "$here/compare-native.mjs" "$scratch/scene.png" "$out"
echo "== js: the browser example and the gallery in headless Chromium"
cp "$pkg/test/browser/gallery.html" "$pkg/test/replay.js" "$scratch/"
cp -r "$out/traces" "$scratch/traces"
python3 "$root/tests/browser/check_package.py" --scratch "$scratch" --golden "$root/tests/gallery/golden.txt" \
    --png "$scratch/scene.png" --out "$out"
echo "js: 0 failed"
