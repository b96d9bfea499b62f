#!/bin/sh
# The Debian packages each of make's goals installs: `make run` only what
# building and running need (tools/debian-packages.txt), `make package` the
# package's tools beside them, `make test` the tests' too, `make bench` the
# benchmarks' peers too; no package in two lists. Read from `make -n`, which
# runs no command but the recursive makes: the fuzzers' compiler is named as
# one that does not exist, so that `make test`'s fuzzer line only says so.
set -eu
src=$1
fail() { echo "$*" >&2; exit 1; }

lists() {
    make --no-print-directory -n -C "$src" "$1" FUZZ_CXX=/nonexistent/clang++ |
        sed -n 's|^tools/setup\.sh *||p' | sort -u
}
run=tools/debian-packages.txt
package="$run tools/debian-packages-package.txt"
tests="$package tools/debian-packages-test.txt"
bench="$tests bench/debian-packages.txt"
for goal in run:run package:package test:tests bench:bench; do
    name=${goal%%:*}
    eval want=\$${goal#*:}
    got=$(lists "$name")
    [ "$got" = "$want" ] || fail "make $name installs the lists '$got', expected '$want'"
done

twice=$(cd "$src" && cat $bench | grep -v '^[[:space:]]*#' | tr -s ' \t' '\n\n' | sed '/^$/d' | sort | uniq -d)
[ -z "$twice" ] || fail "in more than one list: $twice"
echo "make run installs $(cd "$src" && grep -cv '^[[:space:]]*#' $run) packages; each goal its lists"
