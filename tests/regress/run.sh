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
# Each input then runs once more in each program with ++dump, and the two
# must agree as before, the report of statistics too: every count in the
# ticks column, which both print.  The timed build's report also has two
# time columns, which vary from run to run and which the untimed one lacks;
# they are taken out of it (with the rows that only their times put there)
# before the reports are compared.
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

# once PROGRAM TAG INPUT [ARG...]: one run in a fresh directory, with the
# trace switches ARG; leaves TAG.status, TAG.console (masked, and the
# report's time columns taken out), TAG.out (masked) and TAG.err in $work.
once() {
    local dir=$work/run prog=$1 tag=$2 input=$3
    shift 3
    rm -rf "$dir"
    mkdir "$dir"
    cp "$input" "$dir/in.c"
    (cd "$dir" && exec env -u INCLUDE timeout -k 2 10 "$prog" in.c out.o "$@") \
        </dev/null >"$work/$tag.raw" 2>"$work/$tag.err"
    echo $? >"$work/$tag.status"
    mask <"$work/$tag.raw" | untime >"$work/$tag.console"
    if [ -f "$dir/out.o" ]; then mask <"$dir/out.o" >"$work/$tag.out"; else echo "(none)" >"$work/$tag.out"; fi
}
# The texts of __TIME__ and __DATE__, also where they were joined to a
# literal or stringized.
mask() {
    sed -e 's/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]/TIME/g' \
        -e 's/[A-Z][a-z][a-z] [A-Z][a-z][a-z] [0-9][0-9] [0-9]\{4\}/DATE/g'
}
# The timed build's report of statistics in the untimed build's form: the
# headings times1 and times2, the two time columns of every row and of the
# TOTALS line go, and so does a row that shows no count and is not switched
# on (one that only its times made the timed build print).  The untimed
# report passes unchanged.
untime() {
    sed -e 's/^\( *tracepoints *ticks \{5\}\) *times1 *times2 *\(tracing\)$/\1\2/' \
        -e 's/^\( *[^ ]\{1,\} \{1,\}[0-9]\{1,\} = \{1,\}[0-9]\{1,\}% \) *[0-9]\{1,\} = \{1,\}[0-9]\{1,\}%  *[0-9]\{1,\} = \{1,\}[0-9]\{1,\}% \( *\(ON\|OFF\)\)$/\1\2/' \
        -e 's/^\( *TOTALS: \{1,\}[0-9]\{1,\} \{1,\}[0-9]\{1,\}%\) .*/\1/' \
        -e '/^ *[^ ]\{1,\} \{1,\}0 = \{1,\}0% \{1,\}OFF$/d'
}

# compare A B: why the runs tagged A and B (see once) disagree, or nothing
# when they agree.
compare() {
    local sa sb
    sa=$(cat "$work/$1.status")
    sb=$(cat "$work/$2.status")
    if [ "$sa" -gt 1 ] || [ "$sb" -gt 1 ]; then
        echo "exit status $sa and $sb (a limit, a signal or a crash)"
    elif [ -s "$work/$1.err" ] || [ -s "$work/$2.err" ]; then
        echo "standard error: $(cat "$work/$1.err" "$work/$2.err" | head -c 200)"
    elif [ "$sa" != "$sb" ]; then
        echo "exit status $sa and $sb differ"
    elif ! cmp -s "$work/$1.out" "$work/$2.out"; then
        echo "output files differ"
    elif ! cmp -s "$work/$1.console" "$work/$2.console"; then
        echo "console texts differ: $(diff "$work/$1.console" "$work/$2.console" | head -4 | tr '\n' '|' | cut -c1-200)"
    fi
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
    why=$(compare a b)
    if [ -z "$why" ]; then
        once "$a" a "$f" ++dump
        once "$b" b "$f" ++dump
        why=$(compare a b)
        [ -z "$why" ] || why="with ++dump: $why"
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
