#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence line at the top of every source file under version
# control that lacks one: the first line, or the second after a "#!" line,
# an XML declaration or an HTML doctype.
# Running it again changes nothing. With --check it changes nothing and
# lists the files still without the line (status 1 when there are some).
# A file that already names another licence in an SPDX line keeps it.
# Usage: spdx-headers.sh [--check] [<source folder>]
set -euo pipefail

check=false
if [ "${1-}" = --check ]; then
    check=true
    shift
fi
cd "${1:-$(dirname "$0")/..}"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git checkout: the tracked files are unknown"; exit 77; }

tag="SPDX-License-Identifier: GPL-3.0-or-later"

# The comment that carries the line in a file, or nothing when the file is
# no source file or its format has no comment to hold it.
comment_for() {
    case "$1" in
        *.cpp | *.h) echo "// $tag" ;;
        *.cmake | */CMakeLists.txt | CMakeLists.txt | *.sh | *.py | Makefile | */Makefile) echo "# $tag" ;;
        *.sh.in | *.desktop.in | *.cmake.in | *.py.in) echo "# $tag" ;;
        *.xml.in | *.html) echo "<!-- $tag -->" ;;
        *.js) echo "// $tag" ;;
        *.css) echo "/* $tag */" ;;
        *)
            # Other scripts are known by their "#!" line.
            case "$2" in '#!'*) echo "# $tag" ;; esac ;;
    esac
}

missing=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] && [ ! -L "$file" ] || continue
    first="" second=""
    { IFS= read -r first || true; IFS= read -r second || true; } <"$file" 2>/dev/null
    comment=$(comment_for "$file" "$first")
    [ -n "$comment" ] || continue
    # Present when the first line, or the second after a "#!", holds an SPDX line.
    where=1 top=$first
    case "$first" in '#!'* | '<?xml'* | '<!DOCTYPE'* | '<!doctype'*) where=2 top=$second ;; esac
    case "$top" in *"SPDX-License-Identifier:"*) continue ;; esac
    if $check; then
        missing+=("$file")
        continue
    fi
    if [ "$where" = 2 ]; then
        sed -i "1a\\$comment" "$file"
    elif [ -s "$file" ]; then
        sed -i "1i\\$comment" "$file"
    else
        echo "$comment" >"$file"
    fi
    echo "added: $file"
done < <(git ls-files -z)

if $check && [ ${#missing[@]} -gt 0 ]; then
    printf 'no licence line: %s\n' "${missing[@]}"
    echo "${#missing[@]} files lack \"$tag\" at their top (tools/spdx-headers.sh adds it)"
    exit 1
fi
exit 0
