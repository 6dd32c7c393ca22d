#!/usr/bin/env bash
# run.sh PROGRAM
#
# Runs the hostile-input corpus of gen.sh against PROGRAM (vorn or vornlite)
# and then a few injected faults, and checks that the program survives each:
#
#   - it ends with exit status 0 or 1: not killed by a signal, and not stopped
#     by the 10-second time limit (a hang);
#   - its standard error holds no sanitizer report ("ERROR: AddressSanitizer",
#     "ERROR: LeakSanitizer", "runtime error:"); leak detection is on unless
#     ASAN_OPTIONS says otherwise;
#   - the output file, when there is one, ends with the byte 0x1A, so the
#     output was closed properly on every way out; except after the few ends
#     that leave at once without closing anything: exhausted memory ("sorry,
#     out of memory"), an over-long identifier met by the token printer of
#     the trace lines ("pr_tok:  bad id: ", "bad string: "), and the tracing
#     library's own failures (an entry/exit mismatch, a full trace table, a
#     bad trace name).
#
# A run ended by a signal on purpose is checked by its own rules: the
# expected signal, the output file closed, the console text kept.
#
# Every run has standard input from /dev/null (or the case's own), INCLUDE
# unset (or the case's own) and an address-space limit of about 1 GB, so
# that a runaway allocation ends as "sorry, out of memory" and not as a
# machine in trouble.  A program that cannot start under that limit at all
# (a sanitizer build reserves far more address space) is run without it.
#
# Every corpus input is run three ways: with no options; with -c -n and the
# dump and m_stat switches, which take the comment-keeping and nesting paths
# and print the report; and, for the small ones, with -x and every trace
# point switched on (++*), which sends every routine's printable forms over
# the hostile bytes.
#
# Fault injection: output to /dev/full and under a file size limit (status 1,
# every lost block reported only once, nothing written after the first);
# an unreadable input (run under an unprivileged user id when the suite runs
# as root) and a directory as input; exhausted memory under a small
# address-space limit, and memory that stays flat over hundreds of thousands
# of file names; deeply nested calls under a small stack limit; closed
# standard descriptors; FIFOs as input and output, and read-only ones, and a
# read-only directory as output (its mode unchanged); an include that
# resolves to the output file's name; too few file descriptors for the
# includes; and signals: SIGINT, SIGTERM and SIGHUP in the middle of a run,
# SIGINT ignored at start-up, SIGINT on a line without an end, SIGINT while
# the output or the console is blocked, and a console whose reader goes away
# (SIGPIPE).  No check waits for a time: a run that gets a signal is first
# held in a write to a FIFO (hold.sh), so it is known to be there, blocked,
# when the signal comes, however fast it runs.
# Then the ends of the output file: too few descriptors at start-up, a full
# disk whose space comes back, a header of the run and the console's own
# file as the output, two runs writing one output, another owner's output,
# a read-only directory (as an unprivileged user where the test is root),
# includes that cannot be used, a timer thread that cannot start, a name
# taken during the run, and no temporary output left behind by any run.
#
# Prints one line per failure and a final "N passed, N failed, N skipped";
# exits 1 when anything failed.  With HOSTILE_VERBOSE set it also shows how
# each fault-injection run ended.
set -u

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: run.sh PROGRAM" >&2
    exit 2
fi
prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/hostile.XXXXXX") || exit 2
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
# shellcheck source=hold.sh
. "$here/hold.sh"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
time_limit=10
mem_limit=1000000  # KB for ulimit -v; empty when the program cannot start under it
small_input=4096   # inputs up to this size are also run with every trace point on
# The console texts of the ends that leave the output file unclosed.
early_exits=(-e 'sorry, out of memory' -e 'pr_tok:  bad id: ' -e 'pr_tok:  bad string: '
    -e 'tq_ret: Entry/Exit mismatch' -e 'tq_new: trace table overflow' -e 'tq_check: ')
passed=0
failed=0
skipped=0
case_bad=0

# begin: a new case starts; fail NAME WHY: reports one fault of it;
# finish: counts the case as passed or failed.
begin() { case_bad=0; }
fail() {
    echo "FAIL $1: $2"
    case_bad=1
}
finish() {
    if [ $case_bad -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}

# run DIR STDIN ENVFILE ARG...: runs the program in DIR under the time and
# memory limits; leaves the status in $status and the console in
# $work/stdout and $work/stderr.
run() {
    local dir=$1 input=$2 envfile=$3 envs=()
    shift 3
    if [ -n "$envfile" ] && [ -f "$envfile" ]; then
        mapfile -t envs <"$envfile"
    fi
    # (The shell's own line about a run killed by a signal is not wanted: the
    # failure line says it.)
    {
        (
            cd "$dir" || exit 2
            [ -z "$mem_limit" ] || ulimit -v "$mem_limit"
            exec env -u INCLUDE "${envs[@]}" timeout -k 2 "$time_limit" "$prog" "$@"
        ) <"$input" >"$work/stdout" 2>"$work/stderr"
    } 2>/dev/null
    status=$?
}

# check NAME OUTFILE: the checks every run must pass; OUTFILE is the output
# file it may have left (empty for none).  Returns 1 after a fault.
check() {
    local name=$1 outfile=$2 last bad=$case_bad
    case_bad=0
    case $status in
        0 | 1) ;;
        124 | 137) fail "$name" "no end within $time_limit s (status $status)" ;;
        *) fail "$name" "exit status $status$( [ "$status" -gt 128 ] && echo " (signal $((status - 128)))")" ;;
    esac
    if grep -q -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' "$work/stderr"; then
        fail "$name" "sanitizer report: $(grep -m1 -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' "$work/stderr" | cut -c1-200)"
    fi
    if [ -n "$outfile" ] && [ -f "$outfile" ] && ! grep -q -F "${early_exits[@]}" "$work/stdout"; then
        last=$(tail -c 1 "$outfile" | od -An -tx1 | tr -d ' \n')
        if [ "$last" != 1a ]; then
            fail "$name" "output file does not end with 0x1A (last byte: ${last:-none, file empty})"
        fi
    fi
    if [ $case_bad -eq 1 ]; then return 1; fi
    case_bad=$bad
    return 0
}

# show NAME: with HOSTILE_VERBOSE set, how the last fault-injection run ended.
show() {
    [ -n "${HOSTILE_VERBOSE:-}" ] || return 0
    echo "-- $1: status $status; console ends: $(tail -c 160 "$work/stdout" | tr '\n' '|')"
}

# status_is NAME WANT: the last run ended with status WANT.
status_is() {
    [ "$status" -eq "$2" ] && return 0
    fail "$1" "exit status $status, expected $2"
    return 1
}

# expect NAME TEXT: the console of the last run holds TEXT.
expect() {
    grep -q -F -e "$2" "$work/stdout" && return 0
    fail "$1" "console lacks \"$2\": $(head -c 300 "$work/stdout" | tr '\n' '|')"
    return 1
}

# only_eof NAME FILE: FILE holds exactly the one byte 0x1A.
only_eof() {
    [ "$(od -An -tx1 "$2" 2>/dev/null | tr -d ' \n')" = 1a ] && return 0
    fail "$1" "output file is not the single byte 0x1A"
    return 1
}
# no_output NAME FILE: a run whose input could not be read created no output.
no_output() {
    [ ! -e "$2" ] && return 0
    fail "$1" "an output file was created"
    return 1
}

# ---- the program must start under the memory limit ---------------------------

run "$work" /dev/null ""
if [ "$status" -ne 1 ] || ! grep -q '^usage: ' "$work/stdout"; then
    mem_limit=
    run "$work" /dev/null ""
    if [ "$status" -ne 1 ] || ! grep -q '^usage: ' "$work/stdout"; then
        echo "run.sh: $prog does not start (status $status):"
        head -5 "$work/stdout" "$work/stderr"
        echo "0 passed, 1 failed"
        exit 1
    fi
    echo "note: $prog does not start under ulimit -v; running without an address-space limit"
fi

# ---- the corpus --------------------------------------------------------------

bash "$here/gen.sh" "$work/corpus" || { echo "run.sh: gen.sh failed"; echo "0 passed, 1 failed"; exit 1; }
indir=$work/corpus/in
out=$work/out.o
for f in "$indir"/*.c; do
    name=$(basename "$f")
    begin
    rm -f "$out"
    run "$indir" /dev/null "" "$name" "$out"
    check "$name" "$out"
    rm -f "$out"
    run "$indir" /dev/null "" "$name" "$out" -c -n ++dump ++m_stat
    check "$name -c -n ++dump ++m_stat" "$out"
    if [ "$(wc -c <"$f")" -le $small_input ]; then
        rm -f "$out"
        run "$indir" /dev/null "" "$name" "$out" -x '++*'
        check "$name -x ++*" "$out"
    fi
    finish
done

cmddir=$work/corpus/cmd
for a in "$cmddir"/*.args; do
    name=$(basename "$a" .args)
    mapfile -t args <"$a"
    input=/dev/null
    [ -f "$cmddir/$name.stdin" ] && input=$cmddir/$name.stdin
    begin
    rm -f "$cmddir/out.o"
    run "$cmddir" "$input" "$cmddir/$name.env" "${args[@]}"
    check "command line $name" "$cmddir/out.o"
    finish
done

# ---- fault injection ---------------------------------------------------------

fault=$work/fault
mkdir -p "$fault"
perl -e 'print "line $_ of a file that fills more than one output block\n" for 1..20000' >"$fault/lines.c"

# A full disk: every block write fails.
begin
if [ -w /dev/full ]; then
    run "$fault" /dev/null "" lines.c /dev/full
    show "output to /dev/full"
    check "output to /dev/full" "" && status_is "output to /dev/full" 1 &&
        expect "output to /dev/full" "Disk full."
    finish
else
    echo "skip: output to /dev/full (no writable /dev/full)"
    skipped=$((skipped + 1))
fi

# An input that cannot be read.  Root reads a file whatever its mode, so a
# suite run as root makes this run under an unprivileged user id, in a
# directory of that user's.
begin
name="unreadable input"
udir=$fault
as_user=()
why=
if [ "$(id -u)" -eq 0 ]; then
    udir=$work/user
    mkdir -p "$udir" && chown 65534:65534 "$udir" && chmod 711 "$work"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if ! command -v setpriv >/dev/null; then
        why="running as root, with no setpriv to run it under an unprivileged user id"
    elif ! "${as_user[@]}" test -x "$prog" ||
        ! (cd "$udir" && exec "${as_user[@]}" "$prog") </dev/null 2>&1 | grep -q '^usage: '; then
        why="running as root, and user id 65534 cannot run $prog"
    fi
fi
if [ -n "$why" ]; then
    echo "skip: $name ($why)"
    skipped=$((skipped + 1))
else
    cp "$fault/lines.c" "$udir/unreadable.c"
    chmod 000 "$udir/unreadable.c"
    rm -f "$udir/out.o"
    (
        cd "$udir" || exit 2
        [ -z "$mem_limit" ] || ulimit -v "$mem_limit"
        exec "${as_user[@]}" env -u INCLUDE timeout -k 2 "$time_limit" "$prog" unreadable.c out.o
    ) </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    show "$name"
    check "$name" "$udir/out.o" && status_is "$name" 1 &&
        expect "$name" "Can not open unreadable.c" && no_output "$name" "$udir/out.o"
    finish
fi

# A directory given as the input file.
begin
mkdir -p "$fault/adir"
rm -f "$fault/out.o"
run "$fault" /dev/null "" adir out.o
show "directory as input"
check "directory as input" "$fault/out.o" && status_is "directory as input" 1 &&
    expect "directory as input" "Can not open adir" && no_output "directory as input" "$fault/out.o"
finish

# Exhausted memory: the smallest address-space limit under which the program
# starts, plus room for its first allocations, and an input of macro
# definitions that needs more than that.
begin
if [ -z "$mem_limit" ]; then
    echo "skip: exhausted memory (the program does not run under ulimit -v)"
    skipped=$((skipped + 1))
else
    start=
    for l in 8000 12000 16000 20000 30000 45000 70000 100000 150000; do
        (ulimit -v $l && exec "$prog") </dev/null >"$work/stdout" 2>"$work/stderr"
        if grep -q '^usage: ' "$work/stdout"; then start=$l; break; fi
    done
    if [ -z "$start" ]; then
        fail "exhausted memory" "the program does not start under ulimit -v 150000"
    else
        limit=$((start + 10000))
        perl -e '$t = "x" x 990; printf "#define name_%d %s\n", $_, $t for 1..$ARGV[0]' \
            $((limit * 13 / 10)) >"$fault/defines.c"
        rm -f "$fault/out.o"
        (cd "$fault" && ulimit -v $limit && exec timeout -k 2 60 "$prog" defines.c out.o) \
            </dev/null >"$work/stdout" 2>"$work/stderr"
        status=$?
        name="exhausted memory (ulimit -v $limit)"
        show "$name"
        check "$name" "$fault/out.o" && status_is "$name" 1 && expect "$name" "sorry, out of memory"
        rm -f "$fault/defines.c"
    fi
    finish
fi

# A small stack (ulimit -s): calls nested 40 deep stop short of it with the
# message of an expansion nested too deeply, whose expansion is empty, and
# the run goes on; under the larger of the two a plain call still expands.
# The frames of a sanitizer build are several times larger, so it gets
# larger stacks.  The limit is set in a shell that the time limit watches.
begin
perl -e 'print "#define F(x) x\n", "F(" x 40, "1", ")" x 40, " end\n", "F(2)\n"' >"$fault/nested.c"
if grep -q -a -m1 __asan_init "$prog"; then stacks=(48 64); else stacks=(16 32); fi
for s in "${stacks[@]}"; do
    name="calls nested 40 deep under ulimit -s $s"
    rm -f "$fault/out.o"
    {
        (cd "$fault" && exec timeout -k 2 "$time_limit" sh -c 'ulimit -s "$1" && exec "$2" nested.c out.o' sh "$s" "$prog") \
            </dev/null >"$work/stdout" 2>"$work/stderr"
    } 2>/dev/null
    status=$?
    show "$name"
    check "$name" "$fault/out.o" && status_is "$name" 0 &&
        expect "$name" "Macro expansion for <NO_NAME> is nested too deeply..." &&
        { grep -q -a -F ' end' "$fault/out.o" || fail "$name" "the text after the calls is lost"; }
done
if [ $case_bad -eq 0 ] && ! grep -q -a -x -F $'2\r' "$fault/out.o"; then
    fail "calls under ulimit -s ${stacks[1]}" "F(2) did not expand"
fi
rm -f "$fault/nested.c"
finish

# Memory stays flat however many names the files are given: each #line below
# names the file anew and each #include copies its header's name, and under
# the smallest limit the program starts under with a few megabytes more, a
# run that kept either kind of copy would run out of memory long before its
# end.
begin
name="file names in flat memory"
if [ -z "$mem_limit" ] || [ -z "${start:-}" ]; then
    echo "skip: $name (the program does not run under ulimit -v)"
    skipped=$((skipped + 1))
else
    hdr=$(perl -e 'print "h" x 47, ".h"')
    : >"$fault/$hdr"
    perl -e 'printf "#line %d \"name_given_by_a_line_directive_number_%07d.c\"\n#include \"%s\"\n",
                    $_, $_, $ARGV[0] for 1..200000' "$hdr" >"$fault/names.c"
    limit=$((start + 4000))
    rm -f "$fault/out.o"
    (cd "$fault" && ulimit -v $limit && exec timeout -k 2 60 "$prog" names.c out.o) \
        </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    name="$name (ulimit -v $limit)"
    show "$name"
    check "$name" "$fault/out.o" && status_is "$name" 0
    rm -f "$fault/names.c" "$fault/$hdr"
    finish
fi

# ---- signals and hostile surroundings ------------------------------------------

# rep_line N TEXT: N lines of TEXT.
rep_line() { perl -e 'print "$ARGV[1]\n" x $ARGV[0]' "$1" "$2"; }

# ended_by NAME WANT: the last run ended with status WANT, a number or a
# signal name; its standard error holds no sanitizer report.
ended_by() {
    local want=$2
    case $want in [A-Z]*) want=$((128 + $(kill -l "$want"))) ;; esac
    if grep -q -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' -e 'ThreadSanitizer' "$work/stderr"; then
        fail "$1" "sanitizer report: $(grep -m1 -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' -e 'ThreadSanitizer' "$work/stderr" | cut -c1-200)"
        return 1
    fi
    [ "$status" -eq "$want" ] && return 0
    fail "$1" "exit status $status, expected $want ($2)"
    return 1
}

# closed NAME FILE: FILE exists and ends with the byte 0x1A.
closed() {
    [ "$(tail -c 1 "$2" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 1a ] && return 0
    fail "$1" "output file $(basename "$2") missing or not closed with 0x1A"
    return 1
}

# same_as NAME GOT WANT: two files are byte for byte the same.
same_as() {
    cmp -s "$2" "$3" && return 0
    fail "$1" "$(basename "$2") differs from the output of an undisturbed run"
    return 1
}

# mode_is NAME FILE MODE: the permission bits of FILE are MODE.
mode_is() {
    local m
    m=$(stat -c %a "$2")
    [ "$m" = "$3" ] && return 0
    fail "$1" "mode of $(basename "$2") changed from $3 to $m"
    return 1
}

# held_run NAME WHERE ARG...: starts the program in $fault in the background
# with SIGINT at its default action (a background job of a script starts with
# it ignored) and $start_env, standard input from /dev/null, and the FIFO
# $fault/held opened and not read (hold.sh): WHERE "output" when ARG names it
# as the output file, the console going to $work/stdout; "console" when the
# console goes there.  Returns once the run is held in a write to the FIFO,
# with $pid the program's; 1, after a failure line, when it never was.
held_run() {
    local name=$1 where=$2 console=$work/stdout
    shift 2
    hold_fifo "$fault/held"
    [ "$where" = console ] && console=$fault/held
    (
        cd "$fault" || exit 2
        exec {hold_fd}<&-
        exec env --default-signal=INT "${start_env[@]}" "$prog" "$@"
    ) </dev/null >"$console" 2>"$work/stderr" &
    pid=$!
    hold_wait "$pid" "${prog##*/}" && return 0
    hold_release
    { hold_end "$pid"; } 2>/dev/null
    status=$hold_status
    fail "$name" "the run was not held in a write to the FIFO $where (status $status)"
    return 1
}

# held_end NAME: waits for the end of the held run $pid, and of its drainer
# when there is one; $status is the run's exit status.  1, after a failure
# line, when it did not end.
held_end() {
    local ended=0
    # (The shell's own line about a job ended by a signal is not wanted.)
    { hold_end "$pid" || ended=1; } 2>/dev/null
    status=$hold_status
    if [ -n "$drain_pid" ]; then wait "$drain_pid"; drain_pid=; fi
    hold_release
    show "$1"
    [ $ended -eq 0 ] && return 0
    fail "$1" "the run did not end within $hold_limit s of the signal"
    return 1
}

# held_signal NAME SIGNAL WHERE ARG...: a held run is sent SIGNAL and let go
# on, its output drained into $fault/got.o; then as held_end.
held_signal() {
    local name=$1 sig=$2
    shift 2
    rm -f "$fault/got.o"
    held_run "$name" "$@" || return 1
    hold_signal "$pid" "$sig" "$fault/got.o" ||
        fail "$name" "the FIFO was not drained within $hold_limit s"
    held_end "$name"
}
start_env=()

# Reference outputs, undisturbed.
perl -e 'print "#define f(x,y) [x|y] f(y,x)\n#define g(x) f(x,x) f(x,1)\n";
         print "g(a) g(b) f(c,d) text text text\n" for 1..20000' >"$fault/long.c"
(cd "$fault" && exec "$prog" lines.c ref.o) </dev/null >/dev/null 2>&1
(cd "$fault" && exec "$prog" long.c ref_long.o) </dev/null >/dev/null 2>&1

# SIGINT, SIGTERM and SIGHUP in the middle of a run: the abort clean-up
# (output closed, console flushed), then the end with status 1, or for
# SIGTERM and SIGHUP by the signal itself.
for t in INT:1 TERM:TERM HUP:HUP; do
    IFS=: read -r sig want <<<"$t"
    begin
    name="SIG$sig mid-run"
    held_signal "$name" "$sig" output long.c held && ended_by "$name" "$want" &&
        closed "$name" "$fault/got.o" && expect "$name" "VORN V5.3" &&
        expect "$name" "Compilation aborted by operator."
    finish
done

# SIGINT ignored at start-up (nohup, a background job) stays ignored.
begin
name="SIGINT ignored at start-up"
start_env=(--ignore-signal=INT)
held_signal "$name" INT output long.c held && ended_by "$name" 0 &&
    same_as "$name" "$fault/got.o" "$fault/ref_long.o"
start_env=()
finish

# SIGINT on a long line that has no newline: taken all the same.
begin
name="SIGINT on a line without an end"
perl -e 'print "x " x 1000000' >"$fault/noend.c"
held_signal "$name" INT output noend.c held && ended_by "$name" 1 &&
    closed "$name" "$fault/got.o" && expect "$name" "Compilation aborted by operator."
rm -f "$fault/noend.c"
finish

# SIGINT while the output is blocked for good in a write to a FIFO whose
# reader takes nothing: the run ends by the signal's default action, since
# the output cannot be closed, once a second has gone by; a second SIGINT
# ends it at once, which the run started with SIGALRM blocked, and so with
# no deadline, shows.
for sigs in INT INT,INT; do
    begin
    name="SIGINT ($sigs) during a blocked write"
    start_env=()
    [ "$sigs" = INT,INT ] && start_env=(--block-signal=ALRM)
    if held_run "$name" output long.c held; then
        for s in ${sigs//,/ }; do
            kill -"$s" "$pid" 2>/dev/null
            hold_delivered "$pid" "$s"
        done
        held_end "$name" && ended_by "$name" INT
    fi
    start_env=()
    finish
done

# SIGINT while the console is blocked: the output file is closed all the same.
begin
name="SIGINT while the console is blocked"
perl -e 'print "#define X 1\n"; print "#define X 2\nx\n" for 1..200000' >"$fault/warns.c"
rm -f "$fault/out.o"
if held_run "$name" console warns.c out.o; then
    kill -INT "$pid" 2>/dev/null
    held_end "$name" && ended_by "$name" 1 && closed "$name" "$fault/out.o"
fi
finish

# A console whose reader goes away: the run goes on, its output is whole and
# its status is that of any run.
begin
name="console reader gone (SIGPIPE)"
(cd "$fault" && exec "$prog" warns.c ref_warns.o) </dev/null >/dev/null 2>&1
rm -f "$fault/out.o"
(cd "$fault" && exec "$prog" warns.c out.o) </dev/null 2>"$work/stderr" | head -c 10 >/dev/null
status=${PIPESTATUS[0]}
ended_by "$name" 0 && same_as "$name" "$fault/out.o" "$fault/ref_warns.o"
finish

# Closed standard descriptors: no file of the run takes the console's place
# (the warnings fill the console buffer many times over).
for fd in 0 1 2; do
    begin
    name="descriptor $fd closed"
    rm -f "$fault/out.o"
    (
        cd "$fault" || exit 2
        case $fd in
            0) exec "$prog" warns.c out.o <&- ;;
            1) exec "$prog" warns.c out.o >&- ;;
            2) exec "$prog" warns.c out.o 2>&- ;;
        esac
    ) </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    ended_by "$name" 0 && same_as "$name" "$fault/out.o" "$fault/ref_warns.o"
    finish
done

# FIFOs: as input (refused, no wait), as output with a reader (written
# whole), and read-only ones and a read-only directory as output (refused,
# their mode unchanged).
begin
name="FIFO as input"
rm -f "$fault/pipe"
mkfifo "$fault/pipe"
run "$fault" /dev/null "" pipe out.o
check "$name" "" && status_is "$name" 1 && expect "$name" "Can not open pipe"
finish

begin
name="FIFO as output"
rm -f "$fault/got.o"
if held_run "$name" output lines.c held; then
    hold_drain "$fault/got.o"
    held_end "$name" && ended_by "$name" 0 && same_as "$name" "$fault/got.o" "$fault/ref.o"
fi
finish

for kind in directory fifo; do
    begin
    name="read-only $kind as output"
    rm -rf "$fault/ro"
    if [ $kind = directory ]; then mkdir -m 555 "$fault/ro"; else mkfifo -m 444 "$fault/ro"; fi
    run "$fault" /dev/null "" lines.c ro
    check "$name" "" && status_is "$name" 1 && expect "$name" "Can not open ro" &&
        mode_is "$name" "$fault/ro" "$([ $kind = directory ] && echo 555 || echo 444)"
    rm -rf "$fault/ro"
    finish
done

# An include of the output file's name, as it stands and through a link,
# once more than a block has been written: the output is written under a
# temporary name, so the include reads the file as it was before the run
# (or finds none), and the run's output then takes the name.  A file size
# limit stops a runaway.
for via in name link; do
    for old in none old; do
        begin
        name="include of the output file ($via, $old file before)"
        rm -f "$fault/self.o" "$fault/self_link.h"
        ln -s self.o "$fault/self_link.h"
        if [ $via = name ]; then inc=self.o; else inc=self_link.h; fi
        [ $old = none ] || echo 'the old output' >"$fault/self.o"
        { rep_line 100 'a line before the include'; printf '#include "%s"\nlast\n' "$inc"; } >"$fault/self.c"
        (cd "$fault" && ulimit -f 10000 && exec timeout -k 2 "$time_limit" "$prog" self.c self.o) \
            </dev/null >"$work/stdout" 2>"$work/stderr"
        status=$?
        if [ $old = none ]; then
            want=$(printf 'a line before the include\r\n%.0s' $(seq 100); printf '\r\nlast\r\n\032')
            ended_by "$name" 0 && expect "$name" "line 101: #include $inc ignored--file not found."
        else
            want=$(printf 'a line before the include\r\n%.0s' $(seq 100); printf '\r\nthe old output\r\nlast\r\n\032')
            ended_by "$name" 0
        fi
        [ "$(cat "$fault/self.o")" = "$want" ] || fail "$name" "self.o is not the whole output"
        finish
    done
done

# prefix_of NAME GOT WANT: GOT is a proper prefix of WANT, so it lacks at
# least the closing 0x1A byte.
prefix_of() {
    local n
    n=$(stat -c %s "$2")
    [ "$n" -lt "$(stat -c %s "$3")" ] && cmp -s -n "$n" "$2" "$3" && return 0
    fail "$1" "$(basename "$2") ($n bytes) is not a proper prefix of the whole output"
    return 1
}

# A file size limit: the first lost block is reported once, nothing is
# written after it, and the status is 1.  The input's lines make exactly 32
# lines, 2080 bytes on disk, of each block of 2048, so under 8 KB three
# blocks fit and the fourth is cut: the file is the first 8192 bytes of the
# whole output.
begin
name="file size limit (ulimit -f)"
perl -e 'print "a" x 63, "\n" for 1..3200' >"$fault/even.c"
(cd "$fault" && exec "$prog" even.c ref_even.o) </dev/null >/dev/null 2>&1
rm -f "$fault/out.o"
{
    (cd "$fault" && ulimit -f 8 && exec timeout -k 2 "$time_limit" "$prog" even.c out.o) \
        </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
} 2>/dev/null
if ended_by "$name" 1; then
    n=$(grep -c 'Disk full\.$' "$work/stdout")
    [ "$n" -eq 1 ] || fail "$name" "$n \"Disk full.\" messages, expected 1"
    [ "$(stat -c %s "$fault/out.o")" -le 8192 ] || fail "$name" "output is longer than 8192 bytes"
    prefix_of "$name" "$fault/out.o" "$fault/ref_even.o"
fi
finish

# Too few file descriptors for a deep chain of includes: the include that
# finds none free ends the run with a message that says so, not as a file
# that was not found.
begin
name="includes with few descriptors (ulimit -n)"
for i in $(seq 1 15); do printf '#include "deep%d.h"\nlevel %d\n' "$i" "$i" >"$fault/deep$((i - 1)).h"; done
printf 'level 16\n' >"$fault/deep15.h"
cp "$fault/deep0.h" "$fault/deep.c"
rm -f "$fault/out.o"
(cd "$fault" && ulimit -n 12 && exec timeout -k 2 "$time_limit" "$prog" deep.c out.o) \
    </dev/null >"$work/stdout" 2>"$work/stderr"
status=$?
show "$name"
if ended_by "$name" 1 && closed "$name" "$fault/out.o" && expect "$name" ": too many open files."; then
    if grep -q 'file not found' "$work/stdout"; then fail "$name" "an include was reported as not found"; fi
fi
finish

# Too few descriptors for the input and the output at once: the shortage is
# reported as such, and the file named as the output is left as it was.
begin
name="input and output with few descriptors (ulimit -n)"
printf 'int a;\n' >"$fault/m.c"
echo keep >"$fault/keep.o"
(
    cd "$fault" || exit 2
    # Only the standard descriptors stay open: the run has room for one more.
    for f in /proc/self/fd/*; do
        f=${f##*/}
        [ "$f" -gt 2 ] && eval "exec $f>&-"
    done 2>/dev/null
    ulimit -n 4 && exec "$prog" m.c keep.o
) </dev/null >"$work/stdout" 2>"$work/stderr"
status=$?
show "$name"
if ended_by "$name" 1 && expect "$name" "Can not open m.c: too many open files."; then
    [ "$(cat "$fault/keep.o")" = keep ] || fail "$name" "keep.o was changed"
fi
finish

# A full disk whose space comes back during the run (a small file system,
# where one may be mounted): nothing is written after the first lost block,
# so the file is a prefix of the whole output and has no hole.  The console
# is a FIFO that the test stops reading once "Disk full." came, so the run
# waits in a console write while the space is freed, and then goes on.
begin
name="disk full, then space again"
mnt=$fault/mnt
mkdir -p "$mnt"
if ! mount -t tmpfs -o size=512k tmpfs "$mnt" 2>/dev/null; then
    echo "skip: $name (no tmpfs can be mounted here)"
    skipped=$((skipped + 1))
else
    perl -e 'for (1..40000) { print "#define X 1\n#define X 2\n", "y" x 200, "\n" }' >"$fault/refill.c"
    (cd "$fault" && exec "$prog" refill.c ref_refill.o) </dev/null >/dev/null 2>&1
    dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
    rm -f "$fault/console"
    mkfifo "$fault/console"
    (cd "$fault" && exec timeout -k 2 30 "$prog" refill.c mnt/out.o) </dev/null >"$fault/console" 2>"$work/stderr" &
    pid=$!
    exec 3<"$fault/console"
    seen=0
    while IFS= read -r line <&3; do
        case $line in *'Disk full.'*) seen=1; break ;; esac
    done
    rm -f "$mnt/filler"
    cat <&3 >"$work/stdout"
    exec 3<&-
    wait "$pid"
    status=$?
    show "$name"
    if [ $seen -eq 0 ]; then
        fail "$name" "no \"Disk full.\" on the console"
    elif ended_by "$name" 1; then
        n=$(grep -c 'Disk full\.$' "$work/stdout")
        [ "$n" -eq 0 ] || fail "$name" "$((n + 1)) \"Disk full.\" messages, expected 1"
        prefix_of "$name" "$mnt/out.o" "$fault/ref_refill.o"
    fi
    umount "$mnt"
    rm -f "$fault/console" "$fault/refill.c" "$fault/ref_refill.o"
fi
finish

# A header of the run as its output, by its name and through a link: the
# header is read as it was and the output then takes its name.
for via in name link; do
    begin
    name="a header as the output ($via)"
    rm -f "$fault/h.h" "$fault/h_link.h"
    printf 'int a;\n#include "h.h"\n' >"$fault/hdr.c"
    echo 'int h;' >"$fault/h.h"
    ln -s h.h "$fault/h_link.h"
    if [ $via = name ]; then o=h.h; else o=h_link.h; fi
    run "$fault" /dev/null "" hdr.c "$o"
    if ended_by "$name" 0; then
        [ "$(cat "$fault/h.h")" = "$(printf 'int a;\r\n\r\nint h;\r\n\032')" ] ||
            fail "$name" "h.h is not the run's output"
        [ -L "$fault/h_link.h" ] || fail "$name" "the link was replaced"
    fi
    finish
done

# Two runs that write one output at once leave the whole output of the one
# that ends last.  The first waits in a write to its console, a FIFO that
# the test reads only once the second has ended.
begin
name="two runs writing one output"
perl -e 'for (1..20000) { print "#define X 1\n#define X 2\n", "a" x 200, "\n" }' >"$fault/first.c"
rep_line 30000 'the second run writes this line' >"$fault/second.c"
(cd "$fault" && exec "$prog" first.c ref_first.o) </dev/null >/dev/null 2>&1
rm -f "$fault/console" "$fault/both.o"
mkfifo "$fault/console"
exec 3<>"$fault/console"
(cd "$fault" && exec timeout -k 2 30 "$prog" first.c both.o) </dev/null >"$fault/console" 2>"$work/stderr" &
pid=$!
exec 4<"$fault/console" 3>&-
read -r -N 1 _ <&4  # the first run is under way: it has filled its console buffer once
run "$fault" /dev/null "" second.c both.o
second=$status
cat <&4 >/dev/null
exec 4<&-
wait "$pid"
status=$?
if ended_by "$name" 0; then
    [ "$second" -eq 0 ] || fail "$name" "the second run ended with status $second"
    same_as "$name" "$fault/both.o" "$fault/ref_first.o"
fi
rm -f "$fault/console" "$fault/first.c" "$fault/second.c" "$fault/ref_first.o" "$fault/both.o"
finish

# An output whose name cannot be given to it at the end (the file was
# replaced by a directory during the run) is said to be lost, the run fails
# and its temporary is removed.  The run waits in a console write while the
# name is taken.
begin
name="output name taken during the run"
perl -e 'for (1..20000) { print "#define X 1\n#define X 2\n", "a" x 200, "\n" }' >"$fault/first.c"
rm -rf "$fault/console" "$fault/taken.o"
echo old >"$fault/taken.o"
mkfifo "$fault/console"
exec 3<>"$fault/console"
(cd "$fault" && exec timeout -k 2 30 "$prog" first.c taken.o) </dev/null >"$fault/console" 2>"$work/stderr" &
pid=$!
exec 4<"$fault/console" 3>&-
read -r -N 1 _ <&4
rm -f "$fault/taken.o"
mkdir -p "$fault/taken.o/inside"
cat <&4 >"$work/stdout"
exec 4<&-
wait "$pid"
status=$?
ended_by "$name" 1 && expect "$name" "Can not write taken.o"
rm -rf "$fault/console" "$fault/first.c" "$fault/taken.o"
finish

# An output that is the console's own file is refused, and nothing is
# written to it but the console text; /dev/null as both stays allowed.
for how in redirect /proc; do
    begin
    name="output is the console's file ($how)"
    rm -f "$fault/con.o"
    if [ $how = redirect ]; then o=con.o; else o=/proc/self/fd/1; fi
    (cd "$fault" && exec "$prog" m.c "$o") </dev/null >"$fault/con.o" 2>"$work/stderr"
    status=$?
    cp "$fault/con.o" "$work/stdout"
    ended_by "$name" 1 && expect "$name" "Output file is also the console." &&
        { ! grep -q 'int a;' "$fault/con.o" || fail "$name" "the output was written into the console"; }
    finish
done
begin
name="/dev/null as output and console"
(cd "$fault" && exec "$prog" m.c /dev/null) </dev/null >/dev/null 2>"$work/stderr"
status=$?
ended_by "$name" 0
finish

# The owner and group of an output written over by root are kept.
begin
name="output of another owner"
if [ "$(id -u)" -ne 0 ]; then
    echo "skip: $name (needs root)"
    skipped=$((skipped + 1))
else
    echo old >"$fault/owned.o"
    chown 65534:65534 "$fault/owned.o"
    chmod 640 "$fault/owned.o"
    run "$fault" /dev/null "" m.c owned.o
    if ended_by "$name" 0 && closed "$name" "$fault/owned.o"; then
        [ "$(stat -c '%u:%g %a' "$fault/owned.o")" = "65534:65534 640" ] ||
            fail "$name" "owner or mode not kept: $(stat -c '%u:%g %a' "$fault/owned.o")"
    fi
    rm -f "$fault/owned.o"
fi
finish

# A writable output in a directory that is not (as an unprivileged user):
# written in place, as is a read-only file of the user's there, whose mode
# is then as before; an include of such an output reads what is being
# written, and is refused as it always was.
begin
name="output in a read-only directory"
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
shared=$work/shared
mkdir -p "$shared/ro"
chmod 755 "$work" "$shared"
if [ ${#as_user[@]} -gt 0 ] && ! command -v setpriv >/dev/null; then
    echo "skip: $name (no setpriv to run as another user)"
    skipped=$((skipped + 1))
elif ! "${as_user[@]}" test -x "$prog"; then
    echo "skip: $name (the program is not reachable by user 65534)"
    skipped=$((skipped + 1))
else
    printf 'int a;\n#include "ro/w.o"\n' >"$shared/inc.c"
    printf 'int a;\n' >"$shared/m.c"
    echo old >"$shared/ro/w.o"
    echo old >"$shared/ro/r.o"
    chmod 666 "$shared/ro/w.o"
    chmod 444 "$shared/ro/r.o"
    [ ${#as_user[@]} -eq 0 ] || chown 65534 "$shared/ro/r.o"
    chmod 555 "$shared/ro"
    for o in w.o r.o; do
        (cd "$shared" && exec "${as_user[@]}" "$prog" m.c "ro/$o") </dev/null >"$work/stdout" 2>"$work/stderr"
        status=$?
        if ended_by "$name" 0; then
            [ "$(cat "$shared/ro/$o")" = "$(printf 'int a;\r\n\032')" ] || fail "$name" "ro/$o is not the output"
        fi
    done
    mode_is "$name" "$shared/ro/r.o" 444
    (cd "$shared" && exec "${as_user[@]}" "$prog" inc.c ro/w.o) </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    ended_by "$name" 1 && expect "$name" "Can not copy input file to output file." && closed "$name" "$shared/ro/w.o"
    chmod 755 "$shared/ro"
fi
finish

# Includes that are there but cannot be used say why: a file that may not
# be read (as an unprivileged user) and a FIFO (which must not be waited on).
begin
name="includes that cannot be used"
if [ ${#as_user[@]} -gt 0 ] && { ! command -v setpriv >/dev/null || ! "${as_user[@]}" test -x "$prog"; }; then
    echo "skip: $name (the program cannot be run as user 65534)"
    skipped=$((skipped + 1))
else
    rm -f "$shared/secret.h" "$shared/pipe.h"
    echo 'int secret;' >"$shared/secret.h"
    chmod 000 "$shared/secret.h"
    mkfifo -m 666 "$shared/pipe.h"
    printf '#include "secret.h"\n#include "pipe.h"\n' >"$shared/unusable.c"
    chmod 777 "$shared"
    (cd "$shared" && exec timeout -k 2 "$time_limit" "${as_user[@]}" "$prog" unusable.c out.o) \
        </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    ended_by "$name" 0 && expect "$name" "line   1: #include secret.h ignored--not readable." &&
        expect "$name" "line   2: #include pipe.h ignored--not a regular file."
    rm -f "$shared/secret.h" "$shared/pipe.h"
fi
finish

# A timed run whose timer thread cannot start (no process may be added):
# its report says that the times are incomplete.  The untimed build's
# report has no times, and no such line.
begin
name="no thread for the timer (ulimit -u)"
if [ ${#as_user[@]} -gt 0 ] && { ! command -v setpriv >/dev/null || ! "${as_user[@]}" test -x "$prog"; }; then
    echo "skip: $name (the program cannot be run as user 65534)"
    skipped=$((skipped + 1))
else
    perl -e 'print "#define f(x) [x]\n"; print "f(a) f(b) text\n" for 1..100000' >"$shared/timed.c"
    # (The leak checker needs a thread of its own, which it cannot have here.)
    (cd "$shared" && export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 &&
        exec timeout -k 2 "$time_limit" bash -c 'ulimit -u 1 && exec "$@"' _ \
        "${as_user[@]}" "$prog" timed.c timed.o ++dump) </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    note="The timer did not run: times1 and times2 are incomplete."
    if ended_by "$name" 0; then
        if grep -q '   times1 ' "$work/stdout"; then
            expect "$name" "$note"
        elif grep -q -F "$note" "$work/stdout"; then
            fail "$name" "the untimed build speaks of its timer"
        fi
    fi
    rm -f "$shared/timed.c" "$shared/timed.o"
fi
finish

rm -f "$fault/long.c" "$fault/warns.c" "$fault/even.c" "$fault/got.o"

# No run above left a temporary output file behind, whatever its end.
begin
name="no temporary left behind"
left=$(find "$work" -name '.*.vorn-*' | head -5)
[ -z "$left" ] || fail "$name" "left: $left"
finish

echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
