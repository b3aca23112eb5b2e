#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Formats the C and C++ sources of src/ and include/ with clang-format, by
# .clang-format (and include/.clang-format for the public header, whose
# export list keeps one line per export).
#
#   scripts/format.sh           reformat the files in place
#   scripts/format.sh --check   change nothing; list what would change and fail if anything would
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case ${1:-} in
    --check) check=1 ;;
    "") ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null 2>&1 || { echo "$format not found (Debian: clang-format)" >&2; exit 2; }

mapfile -t files < <(find src include -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' -o -name '*.c' \) | sort)
if [ "$check" = 1 ]; then
    "$format" --dry-run --Werror "${files[@]}"
else
    "$format" -i "${files[@]}"
fi
