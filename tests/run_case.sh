#!/usr/bin/env bash
# Runs one black-box case against one build of the program.
#
#   run_case.sh PROGRAM CASEDIR
#
# A case is a directory that holds everything one run needs and everything
# the run must leave behind:
#
#   args              the arguments after the program name, one per line; an
#                     empty line is an empty argument, an empty file none
#   stdout            the exact console text expected; stdout.<build> (the
#                     basename of PROGRAM, e.g. stdout.vornlite) wins over it
#   expected/         for each file that must exist after the run, its exact
#                     bytes, at the same relative path
#   status            the expected exit status (default 0)
#   stdin             fed as standard input (default /dev/null)
#   env               NAME=VALUE lines added to the environment; INCLUDE is
#                     unset before them
#   filter            a sed script applied to the console text before it is
#                     compared (pointers, dates, times)
#   absent            names that must not exist after the run
#   readonly          names made read-only before the run; each must be
#                     writable again afterwards
#   modes             MODE NAME lines: NAME is given the octal MODE before the
#                     run and must still have it afterwards
#   fixture           the name of a directory under tests/fixtures/ whose
#                     files are copied into the run directory first, for
#                     input shared by several cases; a file of the case
#                     itself wins over one of the same name there
#   sizes             NAME VALUE lines: the values of the program's constants
#                     (read from the sources by tests/oracle/gen.py) that the
#                     expected files were written for, such as the output's
#                     block size; when the sources give another value the
#                     case is skipped with status 77, and the generated
#                     inputs of the fast-path check, which follow the
#                     constants, stand for it
#
# The case runs in a fresh copy of its directory (over its fixture, if it
# names one), which is the working directory, with a time limit of 20 seconds.  Anything written to standard
# error fails the case: the program writes all its console text to standard
# output, so text on standard error comes from a crash or a sanitizer.
# Every check is made and every failure reported; the exit status is 0 when
# all passed, else 1.
set -u
export LC_ALL=C

if [ $# -ne 2 ]; then
    echo "usage: run_case.sh PROGRAM CASEDIR" >&2
    exit 2
fi
prog=$(realpath -e -s -- "$1") || { echo "no program: $1"; exit 1; }
case_dir=$(realpath -e -s -- "$2") || { echo "no case: $2"; exit 1; }
build=${prog##*/}
name=${case_dir%/*}
name=${name##*/}/${case_dir##*/}

base=$(mktemp -d) || exit 1
trap 'chmod -R u+w "$base" 2>/dev/null; rm -rf "$base"' EXIT
run=$base/run
mkdir -- "$run" || exit 1
if [ -f "$case_dir/fixture" ]; then
    read -r fixture < "$case_dir/fixture"
    fixture_dir=${case_dir%/*/*/*}/fixtures/$fixture
    if [ -z "$fixture" ] || [ ! -d "$fixture_dir" ]; then
        echo "FAIL $name ($build)"
        echo "--- no fixture directory: tests/fixtures/$fixture"
        exit 1
    fi
    cp -a -- "$fixture_dir/." "$run" || exit 1
fi
cp -a -- "$case_dir/." "$run" || exit 1

if [ -f "$case_dir/sizes" ]; then
    tests_dir=${case_dir%/*/*/*}
    while read -r const value || [ -n "$const" ]; do
        [ -n "$const" ] || continue
        if ! got=$(python3 "$tests_dir/oracle/gen.py" --src "$tests_dir/../src" --value "$const"); then
            echo "FAIL $name ($build)"
            echo "--- the constant $const of the sizes file is not read from the sources"
            exit 1
        fi
        if [ "$got" != "$value" ]; then
            echo "SKIP $name ($build): written for $const $value, the sources give $got"
            exit 77
        fi
    done < "$case_dir/sizes"
fi

failed=0
# Reports one failed check; the details follow on the next lines.
fail() {
    if [ $failed -eq 0 ]; then echo "FAIL $name ($build)"; fi
    failed=1
    echo "--- $*"
}

# Shows two files byte by byte, for files that are not plain text.
show_bytes() {
    local want=$1 got=$2
    cmp -- "$want" "$got" 2>&1 | sed 's/^.* differ: /    first difference: /; s/^cmp: EOF on .*after /    one file ends after /'
    echo "    expected (od -c):"
    od -c -- "$want" | head -n 40 | sed 's/^/      /'
    echo "    actual (od -c):"
    od -c -- "$got" | head -n 40 | sed 's/^/      /'
}

# ---- the command ----
args=()
if [ -f "$case_dir/args" ]; then
    mapfile -t args < "$case_dir/args"
fi
envs=()
if [ -f "$case_dir/env" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
        [ -n "$line" ] && envs+=("$line")
    done < "$case_dir/env"
fi
input=/dev/null
[ -f "$case_dir/stdin" ] && input=$case_dir/stdin
if [ -f "$case_dir/readonly" ]; then
    while IFS= read -r f || [ -n "$f" ]; do
        [ -n "$f" ] && chmod a-w -- "$run/$f"
    done < "$case_dir/readonly"
fi
if [ -f "$case_dir/modes" ]; then
    while read -r mode f || [ -n "$f" ]; do
        [ -n "$f" ] && chmod "$mode" -- "$run/$f"
    done < "$case_dir/modes"
fi

(cd "$run" && exec env -u INCLUDE "${envs[@]}" timeout 20 "$prog" "${args[@]}") \
    < "$input" > "$base/console" 2> "$base/errors"
status=$?

# ---- the checks ----
want_status=0
if [ -f "$case_dir/status" ]; then
    read -r want_status < "$case_dir/status"
fi
if [ "$status" = 124 ]; then
    fail "timed out after 20 s"
elif [ "$status" != "$want_status" ]; then
    fail "exit status $status, expected $want_status"
fi

if [ -s "$base/errors" ]; then
    fail "standard error is not empty:"
    head -n 60 "$base/errors" | sed 's/^/    /'
fi

want_console=$case_dir/stdout
[ -f "$case_dir/stdout.$build" ] && want_console=$case_dir/stdout.$build
got_console=$base/console
if [ -f "$case_dir/filter" ]; then
    sed -f "$case_dir/filter" "$base/console" > "$base/console.filtered"
    got_console=$base/console.filtered
fi
if [ ! -f "$want_console" ]; then
    fail "the case has no stdout file"
elif ! cmp -s -- "$want_console" "$got_console"; then
    fail "console text differs (- expected, + actual):"
    diff -a -u --label expected --label actual -- "$want_console" "$got_console" \
        | head -n 200 | sed 's/^/    /'
    if LC_ALL=C grep -q '[^[:print:][:space:]]' -- "$want_console" "$got_console"; then
        show_bytes "$want_console" "$got_console"
    fi
fi

if [ -d "$case_dir/expected" ]; then
    while IFS= read -r -d '' f; do
        rel=${f#"$case_dir/expected/"}
        if [ ! -f "$run/$rel" ]; then
            fail "file $rel was not written"
        elif ! cmp -s -- "$f" "$run/$rel"; then
            fail "file $rel differs:"
            show_bytes "$f" "$run/$rel"
        fi
    done < <(find "$case_dir/expected" -type f -print0 | sort -z)
fi

if [ -f "$case_dir/absent" ]; then
    while IFS= read -r f || [ -n "$f" ]; do
        if [ -n "$f" ] && { [ -e "$run/$f" ] || [ -L "$run/$f" ]; }; then
            fail "file $f exists but must not"
        fi
    done < "$case_dir/absent"
fi

if [ -f "$case_dir/readonly" ]; then
    while IFS= read -r f || [ -n "$f" ]; do
        if [ -n "$f" ] && [ -e "$run/$f" ] && [ -z "$(find "$run/$f" -perm -u+w)" ]; then
            fail "file $f is still read-only"
        fi
    done < "$case_dir/readonly"
fi

if [ -f "$case_dir/modes" ]; then
    while read -r mode f || [ -n "$f" ]; do
        [ -n "$f" ] || continue
        got=$(stat -c %a -- "$run/$f" 2>/dev/null)
        if [ "$got" != "$mode" ]; then
            fail "file $f has mode ${got:-none}, expected $mode"
        fi
    done < "$case_dir/modes"
fi

exit $failed
