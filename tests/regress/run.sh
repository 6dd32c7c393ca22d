#!/usr/bin/env bash
# run.sh PROGRAM OTHER [PART PARTS]
#
# The regression corpus: inputs the fuzzer once reached, minimised by the
# paths they take (inputs/).  Each runs as `PROGRAM in.c out.o` and as
# `OTHER in.c out.o` (vorn and vornlite: the same preprocessor, with and
# without the timer), alone in a fresh directory, with standard input from
# /dev/null, INCLUDE unset and a time limit of 10 seconds.  The two runs must
# agree exactly: the exit status, the output file byte for byte and the
# console text, with the texts of __DATE__ and __TIME__ masked, since the two
# runs may straddle a second.  Neither may be stopped by the limit or by a
# signal, nor leave text on standard error (where a sanitizer reports).
#
# With PART and PARTS, only every PARTS-th input from the PART-th on (from 0)
# is run, so the corpus can be spread over several tests.  Prints one line per
# input that fails and a summary; exits 1 when any failed.
set -u
export LC_ALL=C

if [ $# -ne 2 ] && [ $# -ne 4 ]; then
    echo "usage: run.sh PROGRAM OTHER [PART PARTS]" >&2
    exit 2
fi
a=$(realpath -e -- "$1") || exit 2
b=$(realpath -e -- "$2") || exit 2
part=${3:-0}
parts=${4:-1}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/regress.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# once PROGRAM TAG INPUT: one run in a fresh directory; leaves TAG.status,
# TAG.console (masked), TAG.out (masked) and TAG.err in $work.
once() {
    local dir=$work/run
    rm -rf "$dir"
    mkdir "$dir"
    cp "$3" "$dir/in.c"
    (cd "$dir" && exec env -u INCLUDE timeout -k 2 10 "$1" in.c out.o) \
        </dev/null >"$work/$2.raw" 2>"$work/$2.err"
    echo $? >"$work/$2.status"
    mask <"$work/$2.raw" >"$work/$2.console"
    if [ -f "$dir/out.o" ]; then mask <"$dir/out.o" >"$work/$2.out"; else echo "(none)" >"$work/$2.out"; fi
}
# The texts of __TIME__ and __DATE__, also where they were joined to a
# literal or stringized.
mask() {
    sed -e 's/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]/TIME/g' \
        -e 's/[A-Z][a-z][a-z] [A-Z][a-z][a-z] [0-9][0-9] [0-9]\{4\}/DATE/g'
}

passed=0
failed=0
n=0
for f in "$here"/inputs/*; do
    n=$((n + 1))
    [ $(((n - 1) % parts)) -eq "$part" ] || continue
    name=$(basename "$f")
    once "$a" a "$f"
    once "$b" b "$f"
    why=
    sa=$(cat "$work/a.status")
    sb=$(cat "$work/b.status")
    if [ "$sa" -gt 1 ] || [ "$sb" -gt 1 ]; then
        why="exit status $sa and $sb (a limit, a signal or a crash)"
    elif [ -s "$work/a.err" ] || [ -s "$work/b.err" ]; then
        why="standard error: $(cat "$work/a.err" "$work/b.err" | head -c 200)"
    elif [ "$sa" != "$sb" ]; then
        why="exit status $sa and $sb differ"
    elif ! cmp -s "$work/a.out" "$work/b.out"; then
        why="output files differ"
    elif ! cmp -s "$work/a.console" "$work/b.console"; then
        why="console texts differ: $(diff "$work/a.console" "$work/b.console" | head -4 | tr '\n' '|' | cut -c1-200)"
    fi
    if [ -n "$why" ]; then
        echo "FAIL $name: $why"
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
