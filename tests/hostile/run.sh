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
# every lost block reported); an unreadable input (run under an unprivileged
# user id when the suite runs as root) and a directory as input; exhausted
# memory under a small address-space limit, and memory that stays flat over
# hundreds of thousands of file names; closed standard descriptors; FIFOs as
# input and output, and read-only ones, and a read-only directory as output
# (its mode unchanged); an include that resolves to the output file; too few
# file descriptors for the includes; and signals: SIGINT, SIGTERM and SIGHUP
# in the middle of a run, SIGINT ignored at start-up, SIGINT on a line
# without an end, SIGINT while the output or the console is blocked, and a
# console whose reader goes away (SIGPIPE).  No check waits for a time: a run
# that gets a signal is first held in a write to a FIFO (hold.sh), so it is
# known to be there, blocked, when the signal comes, however fast it runs.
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
    elif ! (cd "$udir" && exec "${as_user[@]}" "$prog") </dev/null 2>&1 | grep -q '^usage: '; then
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

# An include that resolves to the output file, by its name and through a
# link, once more than a block has been written; a file size limit stops a
# runaway.
for via in name link; do
    begin
    name="include of the output file ($via)"
    rm -f "$fault/self.o" "$fault/self_link.h"
    ln -s self.o "$fault/self_link.h"
    if [ $via = name ]; then inc=self.o; else inc=self_link.h; fi
    { rep_line 100 'a line before the include'; printf '#include "%s"\nlast\n' "$inc"; } >"$fault/self.c"
    (cd "$fault" && ulimit -f 10000 && exec timeout -k 2 "$time_limit" "$prog" self.c self.o) \
        </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
    ended_by "$name" 1 && closed "$name" "$fault/self.o" &&
        expect "$name" "line 101, self.c: Can not copy input file to output file."
    finish
done

# A file size limit: every lost block is reported and the status is 1.  The
# input's lines make exactly 32 lines, 2080 bytes on disk, of each block of
# 2048, so under 8 KB three blocks fit, the fourth is cut, and the 97 blocks
# after it and the last block with the 0x1A byte are lost: 98 messages.
begin
name="file size limit (ulimit -f)"
perl -e 'print "a" x 63, "\n" for 1..3200' >"$fault/even.c"
rm -f "$fault/out.o"
{
    (cd "$fault" && ulimit -f 8 && exec timeout -k 2 "$time_limit" "$prog" even.c out.o) \
        </dev/null >"$work/stdout" 2>"$work/stderr"
    status=$?
} 2>/dev/null
if ended_by "$name" 1; then
    n=$(grep -c 'Disk full\.$' "$work/stdout")
    [ "$n" -eq 98 ] || fail "$name" "$n \"Disk full.\" messages, expected 98"
    [ "$(stat -c %s "$fault/out.o")" -eq 8192 ] || fail "$name" "output is not cut at 8192 bytes"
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

rm -f "$fault/long.c" "$fault/warns.c" "$fault/even.c" "$fault/got.o"

echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
