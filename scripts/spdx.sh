#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks or adds the licence tag, "SPDX-License-Identifier: MIT", in the first
# lines of every source file, in the comment syntax of its language (after a
# shebang, an encoding line or an HTML doctype).
#
#   scripts/spdx.sh --check [FILE...]   lists the files without the tag; fails if any
#   scripts/spdx.sh --add [FILE...]     adds the tag where it is missing
#
# Without files it takes every file git knows in the repository (tracked, and
# untracked ones that are not ignored).
set -euo pipefail

tag='SPDX-License-Identifier: MIT'
mode=${1:-}
case $mode in
    --check | --add) shift ;;
    *) echo "usage: scripts/spdx.sh --check|--add [FILE...]" >&2; exit 2 ;;
esac
# Files named are taken as they stand; without any, the repository's.
files=()
for f in "$@"; do files+=("$(realpath -s "$f")"); done
cd "$(dirname "$0")/.."

# Files that a README quotes whole and a test holds to the README's copy
# (js/test/package.test.js): a tag here would have to be in the quote too.
exempt=(js/examples/node.mjs js/examples/browser.html)

# The comment line for a file, or nothing if the file is not source (or exempt).
comment_for() {
    local f=$1 base=${1##*/} e
    for e in "${exempt[@]}"; do [ "$f" = "$e" ] || [ "$f" = "$PWD/$e" ] && return 0; done
    case $base in
        *.cpp | *.cc | *.hpp | *.inc | *.js | *.mjs | *.cjs | *.ts) echo "// $tag" ;;
        *.c | *.h | *.css) echo "/* $tag */" ;;
        *.html | *.htm) echo "<!-- $tag -->" ;;
        *.cmake | *.cmake.in | *.pc.in | CMakeLists.txt | *.sh | *.bash | *.py | *.pyi) echo "# $tag" ;;
        *.*) ;;
        *)
            # A script without an extension, known by its shebang.
            if head -n 1 "$f" 2>/dev/null | grep -qE '^#!.*\b(ba|da)?sh\b'; then
                echo "# $tag"
            elif head -n 1 "$f" 2>/dev/null | grep -qE '^#!.*python'; then
                echo "# $tag"
            fi
            ;;
    esac
}

# Lines at the top that must stay first: a shebang, a Python encoding line, a doctype.
lines_to_keep() {
    local f=$1 n=0 line
    while IFS= read -r line && [ $n -lt 2 ]; do
        if [ $n -eq 0 ] && [[ $line == '#!'* ]]; then
            n=1
        elif [[ $line =~ ^#.*coding[:=] ]] || [[ ${line,,} == '<!doctype'* ]]; then
            n=$((n + 1))
        else
            break
        fi
    done <"$f"
    echo $n
}

if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard | sort -u)
fi

missing=0 added=0
for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    comment=$(comment_for "$f")
    [ -n "$comment" ] || continue
    head -n 5 "$f" | grep -qF "$tag" && continue
    if [ "$mode" = --check ]; then
        echo "no licence tag: $f"
        missing=$((missing + 1))
    else
        keep=$(lines_to_keep "$f")
        tmp=$(mktemp)
        { head -n "$keep" "$f"; echo "$comment"; tail -n +"$((keep + 1))" "$f"; } >"$tmp"
        chmod --reference="$f" "$tmp"
        mv "$tmp" "$f"
        added=$((added + 1))
    fi
done
if [ "$mode" = --check ]; then
    if [ $missing -gt 0 ]; then
        echo "$missing source files lack '$tag'; add it with: bash scripts/spdx.sh --add" >&2
        exit 1
    fi
    echo "every source file carries '$tag'"
else
    echo "added '$tag' to $added files"
fi
