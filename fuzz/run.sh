#!/bin/sh
# Runs one reader's fuzzer for a while on a copy of its seed corpus kept in
# the build directory (what earlier runs found stays there; nothing is
# written into the repository), then prints what it did.
#   fuzz/run.sh <fuzz build dir> <seconds> [numberreader|lessonreader]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$(cd "$1" && pwd)
seconds=$2
target=${3:-numberreader}
case $target in
numberreader) seeds="$here/corpus" dict="$here/numbers.dict" corpus="$dir/corpus" what="the number reader" ;;
lessonreader) seeds="$here/lesson-corpus" dict="$here/lesson.dict" corpus="$dir/lesson-corpus" what="the lesson reader" ;;
*) echo "fuzz: no fuzzer $target" >&2; exit 2 ;;
esac
fuzzer="$dir/fuzz/fuzz_$target"

mkdir -p "$corpus" "$dir/artifacts"
cp "$seeds"/* "$corpus/"
log="$dir/fuzz-$target.log"
echo "fuzz: $what for $seconds s (log in $log)"
status=0
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -dict="$dict" \
    -artifact_prefix="$dir/artifacts/$target-" "$corpus" >"$log" 2>&1 || status=$?

stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -n 1; }
runs=$(stat number_of_executed_units)
rate=$(stat average_exec_per_sec)
inputs=$(ls "$corpus" | wc -l)
if [ "$status" -ne 0 ]; then
    echo "fuzz: FAULT after ${runs:-?} executions:" >&2
    grep -E 'reader fault|ERROR|SUMMARY' "$log" | head -n 5 >&2 || true
    echo "fuzz: the input that shows it is in $dir/artifacts/; replay with $fuzzer <that file>" >&2
    exit 1
fi
echo "fuzz: $runs executions ($rate a second), $inputs inputs in the corpus, nothing found"
