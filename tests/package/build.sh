#!/bin/sh
# Packs this build tree with the package's CPack settings into a folder of
# its own (staging included) and checks the package's file name.
set -eu
build=$1
out=$2
deb=$3
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out"
[ -f "$deb" ] || { echo "no $deb after packing; the folder holds:" >&2; ls "$out" >&2; exit 1; }
count=$(find "$out" -maxdepth 1 -name '*.deb' | wc -l)
[ "$count" -eq 1 ] || { echo "$count packages in $out, expected one" >&2; exit 1; }
