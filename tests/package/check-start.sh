#!/bin/sh
# The program unpacked from the package starts on Qt's offscreen platform
# and shows its start window. The probe, preloaded into it, waits for a
# visible, exposed window captioned "Form1" and then ends the program.
set -eu
deb=$1
work=$2
probe=$3
rm -rf "$work"
mkdir -p "$work"
dpkg-deb -x "$deb" "$work/unpacked"
program=$work/unpacked/usr/bin/cono-assonometria
status=0
shown=$(QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" "$program" 2>"$work/stderr") || status=$?
if [ "$status" -ne 0 ] || [ "$shown" != "start window shown: Form1" ]; then
    echo "the unpacked program ended with status $status, printing '$shown'" >&2
    cat "$work/stderr" >&2
    exit 1
fi
echo "$program: $shown"
