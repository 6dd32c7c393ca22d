# hold.sh: held runs, sourced by the hostile corpus (run.sh) and by CI.
#
# A test that sends a signal into a run must know that the run is still
# there, and where it is, when the signal comes: so the run is held, never
# timed.  Its output (or its console) goes to a FIFO whose read end the test
# opens first and does not read, so the run blocks in a write once the pipe is
# full, however fast it is.  The test waits until the program is asleep in
# that write, sends the signal, and then lets the run go on by draining the
# FIFO, or leaves it blocked for good.
#
# The program notes a signal and takes it at its next poll, with a deadline
# of a second for a run that does not reach one.  A run that is let go must
# not meet that deadline while its reader is still starting: hold_signal
# therefore stops it, sends the signal, starts the drainer and waits until the
# drainer has emptied the pipe and waits for more, and only then lets the
# program continue into a pipe with room for everything up to its next poll
# and its end.
#
# Every wait is for an event, polled, with a limit ($hold_limit seconds,
# HOLD_LIMIT in the environment) that only a hang reaches.  The routines
# also serve a script that runs under set -e.
#
#   hold_fifo PATH          makes the FIFO PATH and opens its read end here as
#                           $hold_fd, without waiting for a writer
#   hold_wait PID COMM      waits until process PID, named COMM, is asleep in
#                           a write to a pipe; 1 when it ended or never got
#                           there
#   hold_drain FILE         copies the held FIFO to FILE in the background
#                           ($drain_pid) and closes $hold_fd here
#   hold_drained            waits until the drainer has taken all there is
#                           (or has ended)
#   hold_signal PID SIG FILE  stops PID, sends SIG, drains the FIFO to FILE,
#                           waits until it is drained, lets PID continue; 1
#                           when the drainer never came to wait
#   hold_release            closes $hold_fd (a FIFO that is never read)
#   hold_delivered PID SIG  waits until SIG, sent to PID, has been delivered
#   hold_end PID            waits for PID to end: $hold_status is its exit
#                           status; 1 (after killing it) when it did not end
#                           within the limit
#
# Where a process sleeps comes from /proc: its state (S), and the kernel
# routine it waits in (wchan), which names the pipe.  A kernel that names no
# routine there (wchan always reads 0) is asked about the system call the
# process waits in instead: its first argument, a descriptor, must be the
# held FIFO.

hold_limit=${HOLD_LIMIT:-120}
hold_fd=
hold_path=
drain_pid=
hold_status=
# Whether the kernel names the routine a process waits in: this shell waits
# in one while it reads the command substitution's output.
case $(cat "/proc/$$/wchan" 2>/dev/null) in '' | 0) hold_wchan=0 ;; *) hold_wchan=1 ;; esac

# hold_asleep PID COMM PATTERN: PID is named COMM and asleep where PATTERN
# (a case pattern) matches the routine it waits in, or, where the kernel
# names none, in a system call on the held FIFO.
hold_asleep() {
    local comm stat state wchan fd
    read -r comm 2>/dev/null <"/proc/$1/comm" || return 1
    [ "$comm" = "${2:0:15}" ] || return 1
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    state=${stat##*) }
    state=${state%% *}
    [ "$state" = S ] || return 1
    if [ "$hold_wchan" = 1 ]; then
        wchan=
        read -r wchan 2>/dev/null <"/proc/$1/wchan" || true  # (no newline at its end)
        # shellcheck disable=SC2254  # the pattern is meant to match
        case $wchan in $3) return 0 ;; esac
        return 1
    fi
    read -r _ fd _ 2>/dev/null <"/proc/$1/syscall" || return 1
    case $fd in 0x[0-9a-f]*) ;; *) return 1 ;; esac
    [ "$(readlink "/proc/$1/fd/$((fd))" 2>/dev/null)" = "$hold_path" ]
}

# hold_poll LIMIT COMMAND...: runs COMMAND every 10 ms until it succeeds (0),
# or LIMIT seconds have passed (1).
hold_poll() {
    local i n=$(($1 * 100))
    shift
    for ((i = 0; i < n; i++)); do
        "$@" && return 0
        sleep 0.01
    done
    return 1
}

hold_fifo() {
    local rw
    rm -f "$1"
    mkfifo "$1" || return 1
    hold_path=$(realpath "$1")
    # A FIFO opened for reading alone waits for a writer: a writer opened
    # first (read and write, which never waits) lets the read end open at once.
    exec {rw}<>"$1"
    exec {hold_fd}<"$1"
    exec {rw}>&-
}

hold_wait() {
    local pid=$1 comm=$2
    # shellcheck disable=SC2317  # called through hold_poll
    held() {
        kill -0 "$pid" 2>/dev/null || return 0
        hold_asleep "$pid" "$comm" '*pipe_w*'
    }
    hold_poll "$hold_limit" held || return 1
    hold_asleep "$pid" "$comm" '*pipe_w*'
}

hold_drain() {
    (exec cat) <&"$hold_fd" >"$1" &
    drain_pid=$!
    hold_release
}

hold_drained() {
    # shellcheck disable=SC2317  # called through hold_poll
    drained() {
        ! kill -0 "$drain_pid" 2>/dev/null || hold_asleep "$drain_pid" cat '*pipe_r*'
    }
    hold_poll "$hold_limit" drained
}

hold_signal() {
    local drained=0
    kill -STOP "$1" 2>/dev/null || true
    kill -"$2" "$1" 2>/dev/null || true
    hold_drain "$3"
    hold_drained || drained=1
    kill -CONT "$1" 2>/dev/null || true
    return $drained
}

hold_release() {
    if [ -n "$hold_fd" ]; then exec {hold_fd}<&-; fi
    hold_fd=
}

hold_delivered() {
    local pid=$1 bit
    bit=$((1 << ($(kill -l "$2") - 1)))
    # shellcheck disable=SC2317  # called through hold_poll
    delivered() {
        local key value pending=0
        [ -r "/proc/$pid/status" ] || return 0
        while read -r key value; do
            case $key in SigPnd: | ShdPnd:) pending=$((pending | 0x$value)) ;; esac
        done <"/proc/$pid/status"
        [ $((pending & bit)) -eq 0 ]
    }
    hold_poll "$hold_limit" delivered
}

hold_end() {
    local pid=$1
    # shellcheck disable=SC2317  # called through hold_poll
    ended() {
        local stat
        kill -0 "$pid" 2>/dev/null || return 0
        read -r stat 2>/dev/null <"/proc/$pid/stat" || return 0
        stat=${stat##*) }
        [ "${stat%% *}" = Z ]  # ended, not yet reaped
    }
    if hold_poll "$hold_limit" ended; then
        wait "$pid"
        hold_status=$?
        return 0
    fi
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
    hold_status=$?
    return 1
}
