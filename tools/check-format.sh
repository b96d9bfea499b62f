#!/bin/sh
# Checks that the C++ sources follow .clang-format: lists each file that
# clang-format would change, with the first lines it would change, and
# exits 1 if there is one.
#   check-format.sh [FILE...]   the files given, or every C++ source git knows
#                               (outside a clone, those under src, tests,
#                               bench and fuzz)
# CLANG_FORMAT names the program (default: clang-format-14, the version the
# style is written for).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=${CLANG_FORMAT:-clang-format-14}
command -v "$format" >/dev/null 2>&1 || { echo "check-format: $format not found" >&2; exit 2; }

if [ $# -eq 0 ]; then
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        set -- $(git ls-files -- '*.cpp' '*.h')
    else
        # Outside a clone (a source archive): the folders the sources live in.
        set -- $(find src tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
    fi
fi

unformatted=0
for file in "$@"; do
    if ! "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted=$((unformatted + 1))
        echo "check-format: $file is not formatted; the first changes:"
        "$format" --style=file "$file" | diff -U0 "$file" - | sed -n '3,12p' | sed 's/^/    /'
    fi
done

if [ "$unformatted" -gt 0 ]; then
    echo "check-format: $unformatted of $# files are not formatted (apply: $format -i FILE...)"
    exit 1
fi
echo "check-format: all $# files are formatted"
