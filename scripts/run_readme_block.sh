#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a shell block of the README as written (scripts/readme_block.sh NAME)
# in the current folder, and checks that the last lines it prints are the ones
# its "# prints: ..." comments give, in order.
#
#   scripts/run_readme_block.sh NAME
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: scripts/run_readme_block.sh NAME" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
script=$(mktemp)
trap 'rm -f "$script"' EXIT
bash "$here/readme_block.sh" "$1" "$here/../README.md" >"$script"
expected=$(sed -n 's/.*# prints: //p' "$script")
echo "== the README's $1, as written, in $PWD:"
sed 's/^/   /' "$script"
# Windows programs under Wine end their lines with CR LF.
output=$(bash -euo pipefail "$script" 2>&1 | tr -d '\r') || {
    printf '%s\n' "$output" >&2
    echo "the README's $1 failed" >&2
    exit 1
}
printf '%s\n' "$output" | tail -n 20
if [ -n "$expected" ]; then
    got=$(printf '%s\n' "$output" | tail -n "$(printf '%s\n' "$expected" | wc -l)")
    if [ "$got" != "$expected" ]; then
        echo "the README's $1 printed:" >&2; printf '%s\n' "$got" >&2
        echo "where the README says:" >&2; printf '%s\n' "$expected" >&2
        exit 1
    fi
    echo "== printed what the README says"
fi
