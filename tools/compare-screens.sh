#!/bin/sh
# Compares two folders of tools/screens.sh pictures pixel for pixel:
#   tools/compare-screens.sh <before> <after>
# prints each picture with the number of pixels that differ; fails when any
# picture differs or is missing.
set -u
before=$1
after=$2
status=0
for a in "$before"/*.png; do
    name=$(basename "$a")
    b="$after/$name"
    if [ ! -f "$b" ]; then
        echo "$name: missing in $after"
        status=1
        continue
    fi
    diff=$(compare -metric AE "$a" "$b" null: 2>&1) || true
    echo "$name: $diff pixels differ"
    [ "$diff" = "0" ] || status=1
done
exit $status
