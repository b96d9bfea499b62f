#!/bin/sh
# Runs the number reader's fuzzer for a while on a copy of the seed corpus
# kept in the build directory (what earlier runs found stays there; nothing
# is written into the repository), then prints what it did.
#   fuzz/run.sh <fuzz build dir> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$(cd "$1" && pwd)
seconds=$2
fuzzer="$dir/fuzz/fuzz_numberreader"

mkdir -p "$dir/corpus" "$dir/artifacts"
cp "$here"/corpus/* "$dir/corpus/"
log="$dir/fuzz.log"
echo "fuzz: the number reader for $seconds s (log in $log)"
status=0
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -dict="$here/numbers.dict" \
    -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$log" 2>&1 || status=$?

stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -n 1; }
runs=$(stat number_of_executed_units)
rate=$(stat average_exec_per_sec)
inputs=$(ls "$dir/corpus" | wc -l)
if [ "$status" -ne 0 ]; then
    echo "fuzz: FAULT after ${runs:-?} executions:" >&2
    grep -E 'number reader fault|ERROR|SUMMARY' "$log" | head -n 5 >&2 || true
    echo "fuzz: the input that shows it is in $dir/artifacts/; replay with $fuzzer <that file>" >&2
    exit 1
fi
echo "fuzz: $runs executions ($rate a second), $inputs inputs in the corpus, nothing found"
