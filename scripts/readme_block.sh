#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the fenced code block that follows the line "<!-- checked: NAME -->"
# in a Markdown file (default README.md), so that tests run the commands and
# programs exactly as the documentation writes them.
#
#   scripts/readme_block.sh NAME [FILE]
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: scripts/readme_block.sh NAME [FILE]" >&2; exit 2; }
name=$1
file=${2:-$(dirname "$0")/../README.md}
awk -v marker="<!-- checked: $name -->" '
    $0 == marker { armed = 1; next }
    armed && !inside && /^```/ { inside = 1; next }
    inside && /^```/ { found = 1; exit }
    inside { print }
    END { if (!found) { print "no block marked \"" marker "\"" > "/dev/stderr"; exit 1 } }
' "$file"
