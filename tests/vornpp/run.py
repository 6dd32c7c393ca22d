#!/usr/bin/env python3
"""Runs vornpp as a real process over tables of invocations.

    run.py VORNPP PROGRAM GROUP

VORNPP is the front end, PROGRAM the vorn or vornlite it runs (given with
--vorn=); GROUP is one of the groups below.  Each case runs in a fresh
directory holding its files and checks the exact standard output, standard
error, exit status and files left behind (a listed file with its bytes, and
no other file but the inputs: no temporary survives a run).
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

VORNPP, PROGRAM, GROUP = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
failures = []


def case(name, args, files=None, stdin=b"", stdout=b"", stderr=b"", status=0,
         made=None, env=None, run_args=None):
    """One invocation: files are written first (name -> bytes; a name ending
    in / is a directory); made are the files it must leave (name -> bytes)."""
    files = files or {}
    made = made or {}
    with tempfile.TemporaryDirectory() as d:
        for n, data in files.items():
            path = os.path.join(d, n)
            if n.endswith("/"):
                os.makedirs(path, exist_ok=True)
                continue
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        e = dict(os.environ)
        e.pop("INCLUDE", None)
        e.pop("SOURCE_DATE_EPOCH", None)
        e.pop("VORNPP_HOST_CC", None)
        e.update(env or {})
        argv = [VORNPP, "--vorn=" + PROGRAM] + args
        r = subprocess.run(argv, cwd=d, input=stdin, capture_output=True, env=e, timeout=60)
        problems = []
        if r.returncode != status:
            problems.append("status %d, expected %d" % (r.returncode, status))
        if r.stdout != stdout:
            problems.append("stdout %r\n     expected %r" % (r.stdout, stdout))
        if r.stderr != stderr:
            problems.append("stderr %r\n     expected %r" % (r.stderr, stderr))
        left = set()
        for root, dirs, names in os.walk(d):
            for n in names:
                left.add(os.path.relpath(os.path.join(root, n), d))
        inputs = {n for n in files if not n.endswith("/")}
        for n, data in made.items():
            if n not in left:
                problems.append("no file %r" % n)
                continue
            with open(os.path.join(d, n), "rb") as f:
                got = f.read()
            if got != data:
                problems.append("%s holds %r\n     expected %r" % (n, got, data))
        extra = left - inputs - set(made)
        if extra:
            problems.append("files left behind: %s" % sorted(extra))
        if problems:
            failures.append((name, problems))


# ---- names, standard input and output, plain and raw output ----

def group_io():
    src = b"#define N 3\nint a = N;\n"
    plain = b"int a = 3;\n"
    case("to stdout", ["in.c"], {"in.c": src}, stdout=plain)
    case("-o -", ["in.c", "-o", "-"], {"in.c": src}, stdout=plain)
    case("-o file", ["-o", "out.i", "in.c"], {"in.c": src}, made={"out.i": plain})
    case("-ofile glued", ["-oout.i", "in.c"], {"in.c": src}, made={"out.i": plain})
    case("stdin", ["-"], stdin=src, stdout=plain)
    case("stdin, no input named", [], stdin=src, stdout=plain)
    case("raw bytes", ["--raw", "in.c"], {"in.c": src}, stdout=b"int a = 3;\r\n\x1a")
    case("raw to file", ["--raw", "in.c", "-o", "o.i"], {"in.c": src}, made={"o.i": b"int a = 3;\r\n\x1a"})
    # Only vorn's line ends and its final byte go: a 0x1A of the text stays.
    case("inner 0x1A kept", ["in.c", "-D", "Z=\x1a"], {"in.c": b"a Z b\n"}, stdout=b"a \x1a b\n")
    # Odd names for the input and the output; each diagnostic names the
    # input as it was given.
    bad = b"int x;\n#if\n#endif\n"
    for n in ["a&b.c", "p|q.c", "sp ace.c", "nl\nname.c", "back\\slash.c", "-x.c", "++t.c", "-c"]:
        args = ["--", n] if n.startswith(("-", "+")) else [n]
        msg = (n.encode() + b":2: error: Integer constant or parenthesized expression expected.\n" +
               n.encode() + b":2: error: Bad constant expression--zero assumed.\n")
        case("name " + repr(n), args, {n: bad}, stdout=b"int x;\n", stderr=msg, status=1)
        case("name ok " + repr(n), ["-o", n + ".i"] + args, {n: b"int y;\n"}, made={n + ".i": b"int y;\n"})
    case("file name in output", ["--", "-x.c"], {"-x.c": b"__FILE__\n"}, stdout=b'"./-x.c"\n')
    case("output in a directory", ["in.c", "-o", "d i r/o&.i"], {"in.c": src, "d i r/": b""},
         made={"d i r/o&.i": plain})
    case("stdin diagnostic", ["-"], stdin=b"#if\n#endif\n", status=1,
         stderr=b"<stdin>:1: error: Integer constant or parenthesized expression expected.\n"
                b"<stdin>:1: error: Bad constant expression--zero assumed.\n")


# ---- options handed to vorn ----

def group_options():
    def d(name, args, src, out, err=b"", status=0):
        case(name, args + ["in.c"], {"in.c": src}, stdout=out, stderr=err, status=status)

    names = b"X Y __STDC__ __LINE__\n"
    d("-D without value is 1", ["-D", "X"], names, b"1 Y 1 1\n")
    d("-D glued, empty value", ["-DX=", "-DY=a=b"], names, b" a=b 1 1\n")
    d("-U cancels an earlier -D", ["-D", "X=2", "-U", "X"], names, b"X Y 1 1\n")
    d("-D after -U wins", ["-U", "X", "-D", "X=3"], names, b"3 Y 1 1\n")
    d("-U keeps the source's #define", ["-U", "X"], b"#define X 5\nX\n", b"5\n")
    d("-U of a predefined name", ["-U", "__STDC__"], names, b"X Y __STDC__ 1\n")
    d("-U of a predefined name, source defines it", ["-U", "__STDC__"], b"#define __STDC__ 9\n__STDC__\n", b"9\n")
    # As a compiler lists its predefined names: no redefinition reported.
    d("-D of a predefined name", ["-D", "__STDC__=1", "-D", "__LINE__=7"], names, b"X Y 1 7\n")
    d("-D redefined on the command line", ["-D", "X=1", "-D", "X=2"], names, b"2 Y 1 1\n")
    # -std= selects the ISO mode and the standard's __STDC_VERSION__.
    iso = b"__STDC_VERSION__\n#define V(...) [__VA_ARGS__]\nV(1, 2)\n"
    for std, version in [("c99", b"199901L"), ("gnu11", b"201112L"), ("c17", b"201710L"),
                         ("c2x", b"202000L")]:
        d("-std=" + std, ["-std=" + std], iso, b'# 1 "in.c"\n' + version + b"\n\n[1, 2]\n")
    # With -std= a -D may define a function-like macro; the last -D or -U
    # of its name decides, as for any other.
    calls = b"F(1) G(2, 3) H(4)\n"
    d("-std= and function-like -D", ["-D", "F(x)=[x]", "-std=gnu11", "-D", "G(a,b)", "-D", "H(x)=x",
                                     "-U", "H"], calls, b'# 1 "in.c"\n[1] 1 H(4)\n')
    d("-std= of no known standard", ["-std=c89"], iso, b"",
      b"vornpp: unknown standard -std=c89 (c99, c11, c17, c2x, gnu99, gnu11, gnu17)\n", 1)
    comments = b"a /* b /* c */ d */ e // f\ng\n"
    d("comments removed", [], comments, b"a  d */ e g\n")
    d("-C", ["-C"], comments, b"a /* b /* c */ d */ e \ng\n")
    d("--nested-comments", ["--nested-comments"], comments, b"a  e g\n")
    d("--no-line-comments", ["--no-line-comments"], b"a // f\ng\n", b"a // f\ng\n")
    case("-I and -isystem", ["-I", "inc/", "-Isys", "-isystem", "sys2", "in.c"],
         {"in.c": b'#include "a.h"\n#include "b.h"\n#include "c.h"\n', "inc/a.h": b"A\n",
          "sys/b.h": b"B\n", "sys2/c.h": b"C\n"}, stdout=b"\nA\n\nB\n\nC\n")
    case("INCLUDE is not used", ["in.c"], {"in.c": b'#include "a.h"\n', "inc/a.h": b"A\n"},
         env={"INCLUDE": "inc"}, status=1, stdout=b"\n",
         stderr=b"in.c:1: error: #include a.h ignored--file not found.\n")
    case("trace switches", ["in.c", "++sysend"], {"in.c": b"a\n"}, stdout=b"a\n",
         stderr=b"Enabling trace of sysend\nsysend:\n")
    for args, msg in [(["-Q"], b"vornpp: unknown option -Q (see vornpp --help)\n"),
                      (["-o"], b"vornpp: -o needs a value\n"),
                      (["-D", "F(x)=x"], b"vornpp: -D F(x)=x: the name must be an identifier (function-like "
                                         b"macros need one of the -std= modes)\n"),
                      (["-std=c11", "-D", "1x=2"], b"vornpp: -D 1x=2: the name must be an identifier\n"),
                      (["-U", "1x"], b"vornpp: -U 1x: the name must be an identifier\n"),
                      (["a.c", "b.c"], b"vornpp: more than one input file: b.c\n"),
                      (["-MF", "x.d", "a.c"], b"vornpp: -MF, -MT, -MQ and -MP need -M, -MM, -MD or -MMD\n"),
                      (["nope.c"], b"vornpp: nope.c: No such file or directory\n"),
                      (["."], b"vornpp: .: Is a directory\n")]:
        case("usage " + " ".join(args), args, status=1, stderr=msg)
    case("output over the input", ["in.c", "-o", "./in.c"], {"in.c": b"a\n"}, status=1,
         stderr=b"vornpp: ./in.c is the input file; it would be lost\n")
    case("output over a header", ["in.c", "-o", "h.h"], {"in.c": b'#include "h.h"\n', "h.h": b"h\n"},
         status=1, stderr=b"vornpp: h.h is a file the run read (h.h); it would be lost\n")
    r = subprocess.run([VORNPP, "--vorn=" + PROGRAM, "--version"], capture_output=True)
    want = ("vornpp 1.0, running %s\nCorvex support routines version 1.5\nVORN V5.3:  August 4, 1989\n"
            % PROGRAM).encode()
    if r.returncode != 0 or r.stdout != want:
        failures.append(("--version", ["got %r, status %d" % (r.stdout, r.returncode)]))
    r = subprocess.run([VORNPP, "--help"], capture_output=True)
    if r.returncode != 0 or not r.stderr.startswith(b"usage: vornpp [options] [input|-] [-o output|-]\n"):
        failures.append(("--help", ["got %r" % r.stderr[:80]]))


# ---- diagnostics and the exit status ----

def group_status():
    fn = b"#define f(x) x\n"
    warn = b"in.c:2: warning: Function-like macro, fappears without arguments.\n"
    case("warning only", ["in.c", "-o", "o.i"], {"in.c": fn + b"f;\n"}, stderr=warn, made={"o.i": b"f;\n"})
    case("-Werror", ["-Werror", "in.c", "-o", "o.i"], {"in.c": fn + b"f;\n"}, status=1,
         stderr=warn + b"vornpp: warnings are treated as errors (-Werror)\n")
    # vorn goes on with status 0 after a missing include; the build must not.
    case("missing include", ["in.c", "-o", "o.i"], {"in.c": b'#include "no.h"\nint a;\n'}, status=1,
         stderr=b"in.c:1: error: #include no.h ignored--file not found.\n")
    case("error in an included file", ["-I", "h i:r", "in.c", "-o", "o.i"],
         {"in.c": b'#include "x.h"\n', "h i:r/x.h": b"a\n#if\n#endif\n"}, status=1,
         stderr=b"h i:r/x.h:2: error: Integer constant or parenthesized expression expected.\n"
                b"h i:r/x.h:2: error: Bad constant expression--zero assumed.\n")
    # A file name that holds ": " and "line" and a newline is told apart.
    case("odd header name", ["-I", "line 1: x\nline", "in.c"],
         {"in.c": b'#include "x.h"\n', "line 1: x\nline/x.h": fn + b"f;\n"}, stdout=b"\nf;\n",
         stderr=b"line 1: x\nline/x.h:2: warning: Function-like macro, fappears without arguments.\n")
    case("fatal", ["in.c", "-o", "o.i"], {"in.c": b"a\n#error stop here\n"}, status=1,
         stderr=b"\nOh dear.  I can't go on like this...\n\nin.c:2: fatal error: #error:  stop here\n")
    # In the ISO mode #error is an error: every one is reported, and the build fails.
    case("#error with -std=", ["-std=c11", "in.c", "-o", "o.i"], {"in.c": b"a\n#error stop here\n#error and here\n"},
         status=1, stderr=b"in.c:2: error: #error:  stop here\nin.c:3: error: #error:  and here\n")
    long_arg = b"#define S(x) #x\nS(" + b"b" * 995 + b")\n"
    case("two-line message", ["in.c"], {"in.c": long_arg}, stdout=b"\n", status=1,
         stderr=b"in.c:2: error: Macro expansion for S is too long...\n"
                b"in.c:2: note: Expansion set to empty string\n")
    case("vorn fails at start", ["in.c", "-I", "d"] + ["-I", "d"] * 20, {"in.c": b"a\n"}, status=1,
         stderr=b"too many path names.\n")


# ---- dependency lists ----

def group_deps():
    files = {"main.c": b'#include "a.h"\n#include "s.h"\n#include "a.h"\n',
             "inc/a.h": b"int a;\n", "sys/s.h": b'#include "t.h"\n', "sys/t.h": b"int t;\n"}
    text = b"\nint a;\n\n\nint t;\n\nint a;\n"
    I = ["-I", "inc", "-isystem", "sys"]

    def dep(name, args, stdout=b"", made=None, status=0, stderr=b"", extra=None, stdin=b""):
        f = dict(files)
        f.update(extra or {})
        case(name, I + args, f, stdout=stdout, made=made, status=status, stderr=stderr, stdin=stdin)

    dep("-M", ["-M", "main.c"], stdout=b"main.o: main.c inc/a.h sys/s.h sys/t.h\n")
    dep("-MM", ["-MM", "main.c"], stdout=b"main.o: main.c inc/a.h\n")
    dep("-M -o", ["-M", "main.c", "-o", "deps.d"], made={"deps.d": b"main.o: main.c inc/a.h sys/s.h sys/t.h\n"})
    dep("-M -MF -MP", ["-M", "-MP", "-MF", "x.d", "main.c"],
        made={"x.d": b"main.o: main.c inc/a.h sys/s.h sys/t.h\n\ninc/a.h:\n\nsys/s.h:\n\nsys/t.h:\n"})
    dep("-MD -o", ["-MD", "main.c", "-o", "out/main.i"], extra={"out/": b""},
        made={"out/main.i": text, "out/main.d": b"out/main.i: main.c inc/a.h sys/s.h sys/t.h\n"})
    dep("-MMD -MP -MF", ["-MMD", "-MP", "-MF", "m.dep", "main.c", "-o", "m.i"],
        made={"m.i": text, "m.dep": b"m.i: main.c inc/a.h\n\ninc/a.h:\n"})
    dep("-MD to stdout, list beside", ["-MD", "main.c"], stdout=text,
        made={"main.d": b"main.o: main.c inc/a.h sys/s.h sys/t.h\n"})
    dep("-MD -MF -", ["-MD", "-MF", "-", "main.c", "-o", "m.i"],
        stdout=b"m.i: main.c inc/a.h sys/s.h sys/t.h\n", made={"m.i": text})
    dep("-MT and -MQ", ["-M", "-MT", "$(OBJ) x", "-MQ", "a b$#:c", "-MTlast", "main.c"],
        stdout=b"$(OBJ) x a\\ b$$\\#\\:c last: main.c inc/a.h sys/s.h sys/t.h\n")
    dep("stdin", ["-M", "-MT", "t", "-MP", "-"], stdin=b'#include "a.h"\n', stdout=b"t: inc/a.h\n\ninc/a.h:\n")
    dep("stdin without a target", ["-M", "-"], status=1,
        stderr=b"vornpp: a dependency list of standard input needs -MT or -MQ for its target\n")
    # Blanks (and the backslashes before them), '#', ':' and '$' quoted.
    odd = "d i:r#$"
    case("quoted names", ["-M", "-I", odd, "m\\ a$.c"], {"m\\ a$.c": b'#include "h.h"\n', odd + "/h.h": b"h\n"},
         stdout=b"m\\\\\\ a$$.o: m\\\\\\ a$$.c d\\ i\\:r\\#$$/h.h\n")
    # A header whose name holds a blank, a ':' and a newline: no list can name
    # it, so the run fails and writes nothing.
    case("newline in a header name", ["-MD", "-I", "a b:\nc", "in.c", "-o", "o.i"],
         {"in.c": b'#include "h.h"\n', "a b:\nc/h.h": b"h\n"}, status=1,
         stderr=b"vornpp: a b:?c/h.h: a file name with a newline cannot be written in a dependency list\n")
    # Long lists are broken before the 76th column.
    many = {"m.c": b"".join(b'#include "header_number_%02d.h"\n' % i for i in range(5))}
    for i in range(5):
        many["header_number_%02d.h" % i] = b""
    case("long list", ["-M", "m.c"], many,
         stdout=b"m.o: m.c header_number_00.h header_number_01.h header_number_02.h \\\n"
                b" header_number_03.h header_number_04.h\n")
    # A failed run writes neither the output nor the list.
    dep("failure writes nothing", ["-MD", "main.c", "-o", "m.i"], status=1,
        extra={"main.c": files["main.c"] + b"#if\n#endif\n"},
        stderr=b"main.c:4: error: Integer constant or parenthesized expression expected.\n"
               b"main.c:4: error: Bad constant expression--zero assumed.\n")


# ---- SOURCE_DATE_EPOCH, through vornpp to vorn ----

def group_date():
    src = {"in.c": b"__DATE__\n__TIME__\n"}
    for value, out in [("0", b'"Thu Jan 01 1970"\n"00:00:00"\n'),
                       ("951782400", b'"Tue Feb 29 2000"\n"00:00:00"\n'),
                       ("253402300799", b'"Fri Dec 31 9999"\n"23:59:59"\n')]:
        case("epoch " + value, ["in.c"], src, stdout=out, env={"SOURCE_DATE_EPOCH": value, "TZ": "Asia/Tokyo"})
    for value in ["", "-1", "+5", "1e3", " 5", "253402300800", "99999999999999999999999"]:
        case("bad epoch %r" % value, ["in.c", "-o", "o.i"], src, status=1, env={"SOURCE_DATE_EPOCH": value},
             stderr=b"SOURCE_DATE_EPOCH is not a number of seconds from 0 to 253402300799: " +
                    value.encode() + b"\n")


# ---- the list of opened files, straight from vorn ----

def group_list():
    with tempfile.TemporaryDirectory() as d:
        def w(n, data):
            os.makedirs(os.path.dirname(os.path.join(d, n)), exist_ok=True)
            with open(os.path.join(d, n), "wb") as f:
                f.write(data)
        w("m.c", b'#include "a.h"\n#include "missing.h"\n#include "sub\\b.h"\n#include "a.h"\n')
        w("i n/a.h", b"a\n")
        w("i n/sub/b.h", b"b\n")

        def run(env_extra, pass_fds=()):
            e = dict(os.environ)
            e.pop("INCLUDE", None)
            e.update(env_extra)
            return subprocess.run([PROGRAM, "m.c", "o.i", "-s", "i n", "++pp_incl"], cwd=d, env=e,
                                  capture_output=True, pass_fds=pass_fds, stdin=subprocess.DEVNULL)
        plain = run({})
        plain_out = open(os.path.join(d, "o.i"), "rb").read()
        rd, wr = os.pipe()
        listed = run({"VORN_OPENED_FD": str(wr)}, pass_fds=(wr,))
        os.close(wr)
        names = os.read(rd, 65536)
        os.close(rd)
        want = b"m.c\0i n/a.h\0i n/sub/b.h\0i n/a.h\0"
        if names != want:
            failures.append(("list of opened files", ["got %r, expected %r" % (names, want)]))
        if (listed.stdout, listed.returncode) != (plain.stdout, plain.returncode) or \
                open(os.path.join(d, "o.i"), "rb").read() != plain_out:
            failures.append(("list changes nothing else", ["console or output differ"]))
        # A list that cannot be written fails the run.
        rd, wr = os.pipe()
        os.close(rd)
        broken = run({"VORN_OPENED_FD": str(wr)}, pass_fds=(wr,))
        os.close(wr)
        if broken.returncode != 1 or b"Can not write the list of opened files.\n" not in broken.stdout or \
                broken.stdout.count(b"Can not write") != 1:
            failures.append(("broken list", ["status %d, console %r" % (broken.returncode, broken.stdout[-200:])]))
        bad = run({"VORN_OPENED_FD": "99"})
        if bad.returncode != 1 or bad.stdout != b"VORN_OPENED_FD is not an open descriptor: 99\n":
            failures.append(("list descriptor not open", ["status %d, console %r" % (bad.returncode, bad.stdout)]))


# ---- the host compiler's profile, with a stand-in compiler ----

# The stand-in logs each call (LC_ALL and the arguments), prints the text of
# the file "version" for --version, fails when the file "fail" exists, and
# for the question prints names (32-bit ones under -m32) and a search list
# of three directories.  With HOLD set it first opens that FIFO and logs
# "held", then waits for the FIFO's end.
FAKE_CC = r"""#!/bin/sh
d=$(dirname "$0")
echo "$LC_ALL $*" >> "$d/log"
if [ "$1" = --version ]; then cat "$d/version"; exit 0; fi
if [ -e "$d/fail" ]; then echo "fakecc: no such flag" >&2; exit 1; fi
if [ -n "$HOLD" ]; then exec 3<"$HOLD"; echo held >> "$d/log"; cat <&3 >/dev/null; fi
word=64
for a in "$@"; do [ "$a" = -m32 ] && word=32; done
cat <<END
#define __STDC__ 1
#define __STDC_VERSION__ 201710L
#define __STDC_HOSTED__ 1
#define __FAKE__ $(cat "$d/answer")
#define __WORD__ $word
#define __PAIR(a,b) a ## b
#define __SPACED(a, b) a+b
#define __EMPTY__
END
cat >&2 <<END
ignoring nonexistent directory "/nowhere"
#include "..." search starts here:
 $d/quote
#include <...> search starts here:
 $d/cc/
 $d/libc
End of search list.
END
"""


def group_host():
    with tempfile.TemporaryDirectory() as d:
        cc = os.path.join(d, "cc", "bin")
        files = {
            "cc/bin/fakecc": FAKE_CC.encode(), "cc/bin/version": b"fakecc 1.0\n", "cc/bin/answer": b"1\n",
            "cc/bin/quote/q.h": b"quoted\n",
            # The compiler's own a.h hands on to the C library's.
            "cc/bin/cc/a.h": b"cc_a\n#include_next <a.h>\n", "cc/bin/libc/a.h": b"libc_a\n",
            "in.c": b'#include <a.h>\n#include "q.h"\n__FAKE__ __WORD__ __PAIR(x,y) [__EMPTY__] '
                    b"__STDC_VERSION__ __STDC__ __SPACED(1,2)\n",
            "own.c": b"__FAKE__ __PAIR(x,y) __STDC_VERSION__ __STDC_HOSTED__\n",
        }
        for n, data in files.items():
            path = os.path.join(d, n)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        fake = os.path.join(cc, "fakecc")
        os.chmod(fake, 0o755)
        log = os.path.join(cc, "log")
        cache = os.path.join(d, "cache")

        def env(**extra):
            e = dict(os.environ)
            for k in ("INCLUDE", "SOURCE_DATE_EPOCH", "VORNPP_HOST_CC", "HOLD", "CPATH", "C_INCLUDE_PATH"):
                e.pop(k, None)
            e.update({"XDG_CACHE_HOME": cache, "PATH": cc + ":" + e.get("PATH", ""), "LANG": "de_DE.UTF-8"})
            e.update(extra)
            return e

        def vpp(args, **extra):
            return subprocess.run([VORNPP, "--vorn=" + PROGRAM] + args, cwd=d, capture_output=True, env=env(**extra),
                                  stdin=subprocess.DEVNULL, timeout=60)

        def calls():
            """The calls logged since the last look."""
            if not os.path.exists(log):
                return []
            with open(log) as f:
                got = f.read().splitlines()
            os.remove(log)
            return got

        def cache_files():
            where = os.path.join(cache, "vornpp")
            return sorted(os.listdir(where)) if os.path.isdir(where) else []

        def expect(name, r, stdout, want_calls, stderr=b"", status=0):
            got = calls()
            problems = []
            if (r.returncode, r.stdout, r.stderr) != (status, stdout, stderr):
                problems.append("status %d, stdout %r, stderr %r\n     expected %d, %r, %r" %
                                (r.returncode, r.stdout, r.stderr, status, stdout, stderr))
            if got != want_calls:
                problems.append("compiler called %r, expected %r" % (got, want_calls))
            if problems:
                failures.append((name, problems))

        ask = "C -std=c99 -E -dM -v -x c /dev/null"
        inc = (b'# 1 "in.c"\n# 1 "' + cc.encode() + b'/cc/a.h" 1\ncc_a\n# 1 "' + cc.encode() +
               b'/libc/a.h" 1\nlibc_a\n# 3 "' + cc.encode() + b'/cc/a.h" 2\n# 2 "in.c" 2\n# 1 "' + cc.encode() +
               b'/quote/q.h" 1\nquoted\n# 3 "in.c" 2\n')
        c99 = ["-std=c99", "--host-cc=fakecc"]

        # Asked once (in the C locale), then from the cache; vorn's own names
        # stand (c99's __STDC_VERSION__) with no redefinition message; the
        # compiler's directories in its order, #include_next going on past
        # the first.
        line = inc + b"1 64 xy [] 199901L 1 1 +2\n"
        expect("first run asks the compiler", vpp(c99 + ["in.c"]), line, ["C --version", ask])
        expect("second run takes the cache", vpp(c99 + ["in.c"]), line, [])
        expect("VORNPP_HOST_CC names the default", vpp(["-std=c99", "in.c"], VORNPP_HOST_CC=fake), line, [])
        expect("--host-cc CC", vpp(["-std=c99", "--host-cc", "fakecc", "in.c"]), line, [])
        expect("-D and -U over the profile's names",
               vpp(c99 + ["-D", "__FAKE__=5", "-U", "__WORD__", "-D", "__PAIR=p", "in.c"]),
               inc + b"5 __WORD__ p(x,y) [] 199901L 1 1 +2\n", [])
        m32 = inc + b"1 32 xy [] 199901L 1 1 +2\n"
        expect("-m32 is another key", vpp(c99 + ["-m32", "in.c"]), m32,
               ["C --version", ask.replace("-E", "-m32 -E")])
        expect("-m32 from its cache", vpp(c99 + ["-m32", "in.c"]), m32, [])
        if len(cache_files()) != 2:
            failures.append(("one cache file per key", ["got %r" % cache_files()]))
        # The compiler's program changed: the same version keeps the answer,
        # another one asks again.
        os.utime(fake, (1, 1))
        expect("a changed compiler of the same version", vpp(c99 + ["in.c"]), line, ["C --version"])
        expect("... then from the cache again", vpp(c99 + ["in.c"]), line, [])
        for n, data in (("version", b"fakecc 2.0\n"), ("answer", b"2\n")):
            with open(os.path.join(cc, n), "wb") as f:
                f.write(data)
        os.utime(fake, (2, 2))
        line = inc + b"2 64 xy [] 199901L 1 1 +2\n"
        expect("a new version asks again", vpp(c99 + ["in.c"]), line, ["C --version", ask])
        # A cache file that is not whole or not one is asked anew and
        # written whole.
        path = [os.path.join(cache, "vornpp", n) for n in cache_files()
                if b"-m32" not in open(os.path.join(cache, "vornpp", n), "rb").read()][0]
        for damage in ("cut", "garbage", "bad escape"):
            with open(path, "rb") as f:
                text = f.read()
            with open(path, "wb") as f:
                f.write(text[:len(text) // 2] if damage == "cut" else b"\x00\xff junk\n" if damage == "garbage"
                        else text.replace(b"\nend\n", b"\nquote \\q\nend\n"))
            expect("a damaged cache (%s)" % damage, vpp(c99 + ["in.c"]), line, ["C --version", ask])
        with open(path, "rb") as f:
            text = f.read()
        if not (text.startswith(b"vornpp host profile 1\n") and text.endswith(b"\nend\n")):
            failures.append(("the cache is written whole again", ["%r" % text[:40]]))
        none = os.path.join(d, "none")
        expect("--no-host-cache asks every time", vpp(c99 + ["--no-host-cache", "in.c"], XDG_CACHE_HOME=none),
               line, ["C --version", ask])
        if os.path.exists(none):
            failures.append(("--no-host-cache writes nothing", ["made %s" % none]))
        home = os.path.join(d, "home")
        expect("the cache under $HOME/.cache", vpp(c99 + ["in.c"], XDG_CACHE_HOME="", HOME=home), line,
               ["C --version", ask])
        if not os.path.isdir(os.path.join(home, ".cache", "vornpp")):
            failures.append(("$HOME/.cache/vornpp", ["no cache there"]))
        # vorn's own language: the function-like names cannot be given, and
        # __STDC_VERSION__ and __STDC_HOSTED__ are the compiler's.
        expect("vorn's own language", vpp(["--host-cc=fakecc", "own.c"]), b"2 __PAIR(x,y) 201710L 1\n",
               ["C --version", "C -E -dM -v -x c /dev/null"])
        # Headers found in the profile's directories are system headers.
        expect("-MM leaves the profile's headers out", vpp(c99 + ["-MM", "in.c"]), b"in.o: in.c\n", [])
        expect("--no-host-cc", vpp(["-std=c99", "--no-host-cc", "in.c"], VORNPP_HOST_CC=fake),
               b'# 1 "in.c"\n\n\n__FAKE__ __WORD__ __PAIR(x,y) [__EMPTY__] 199901L 1 __SPACED(1,2)\n', [], status=1,
               stderr=b"in.c:1: error: #include a.h ignored--file not found.\n"
                      b"in.c:2: error: #include q.h ignored--file not found.\n")
        open(os.path.join(cc, "fail"), "w").close()
        expect("a compiler that fails", vpp(["-std=c99", "--host-cc=" + fake, "-O2", "in.c"]), b"",
               ["C --version", "C -std=c99 -O2 -E -dM -v -x c /dev/null"], status=1,
               stderr=("vornpp: the host compiler %s ended with status 1 when asked for its predefined names and "
                       "include directories (%s -std=c99 -O2 -E -dM -v -x c /dev/null)\n  fakecc: no such flag\n"
                       % (fake, fake)).encode())
        os.remove(os.path.join(cc, "fail"))
        for args, msg in [(["--host-cc=nocc"], b"vornpp: the host compiler nocc is not found on PATH\n"),
                          (["--host-cc="], b"vornpp: --host-cc= needs a compiler\n"),
                          (["-m32"], b"vornpp: -m32 is a flag of the host compiler: it needs --host-cc or "
                                     b"VORNPP_HOST_CC\n")]:
            expect("usage " + " ".join(args), vpp(args + ["in.c"]), b"", [], stderr=msg, status=1)

        # Two runs at once on an empty cache, both held inside the compiler
        # until each has got there; then both write the cache.
        shutil.rmtree(cache)
        hold = os.path.join(d, "hold")
        os.mkfifo(hold)
        keep = os.open(hold, os.O_RDWR)  # a writer, so that the compiler's open does not wait
        runs = [subprocess.Popen([VORNPP, "--vorn=" + PROGRAM] + c99 + ["in.c", "-o", "o%d.i" % k], cwd=d,
                                 env=env(HOLD=hold), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE) for k in (1, 2)]
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and (not os.path.exists(log) or open(log).read().count("held") < 2):
            time.sleep(0.01)
        os.close(keep)
        got = [p.communicate(timeout=60) + (p.returncode,) for p in runs]
        logged = calls()
        problems = []
        if logged.count("held") != 2:
            problems.append("the runs were not in the compiler at once: %r" % logged)
        for k, (_, err, status) in enumerate(got, 1):
            text = open(os.path.join(d, "o%d.i" % k), "rb").read() if status == 0 else b""
            if (status, err, text) != (0, b"", line):
                problems.append("run %d: status %d, %r, %r" % (k, status, err, text))
        left = cache_files()
        if len(left) != 1 or not open(os.path.join(cache, "vornpp", left[0]), "rb").read().endswith(b"\nend\n"):
            problems.append("cache left as %r" % left)
        if problems:
            failures.append(("two runs at once", problems))


# ---- the host's own headers, through the host's compiler ----

# Each header with a few uses of its macros, in a function.
HEADERS = [
    ("assert.h", 'assert(n > 0); static_assert(1, "x");'),
    ("complex.h", "double complex z = CMPLX(1.0, 2.0) * I; (void)creal(z);"),
    ("ctype.h", "(void)isalpha(n); (void)toupper(n);"),
    ("errno.h", "errno = ENOENT + EINVAL;"),
    ("fenv.h", "(void)feclearexcept(FE_ALL_EXCEPT); (void)FE_TONEAREST;"),
    ("float.h", "double d = DBL_MAX + FLT_EPSILON + LDBL_MIN; (void)d; (void)FLT_EVAL_METHOD;"),
    ("inttypes.h", "intmax_t m = INTMAX_MAX; (void)PRId64; (void)SCNu32; (void)imaxabs(m);"),
    ("iso646.h", "(void)(n and n or not n);"),
    ("limits.h", "long l = CHAR_BIT + INT_MAX + LONG_MIN + LLONG_MAX + UCHAR_MAX + MB_LEN_MAX; (void)l;"),
    ("locale.h", '(void)setlocale(LC_ALL, "C"); (void)LC_NUMERIC;'),
    ("math.h", "double x = HUGE_VAL + M_PI + NAN; (void)isnan(x); (void)fpclassify(x); (void)signbit(x);"),
    ("setjmp.h", "jmp_buf b; if (setjmp(b)) return;"),
    ("signal.h", "(void)signal(SIGINT, SIG_DFL); (void)SIG_ERR; (void)SIGRTMIN;"),
    ("stdalign.h", "alignas(16) char c[16]; (void)alignof(double); (void)c;"),
    ("stdarg.h", "va_list ap; (void)ap;"),
    ("stdatomic.h", "atomic_int a = ATOMIC_VAR_INIT(0); atomic_store(&a, 1); (void)atomic_fetch_add(&a, 2);"),
    ("stdbool.h", "bool b = true || false; (void)b; (void)__bool_true_false_are_defined;"),
    ("stddef.h", "struct s { int a, b; }; size_t o = offsetof(struct s, b); (void)o; (void)NULL;"),
    ("stdint.h", "int64_t a = INT64_C(5) + INT64_MAX; uint32_t b = UINT32_C(7); (void)a; (void)b; (void)SIZE_MAX;"),
    ("stdio.h", 'printf("%d\\n", EOF + BUFSIZ + FILENAME_MAX); (void)fputc(n, stderr); (void)getc(stdin);'),
    ("stdlib.h", "(void)malloc(MB_CUR_MAX); (void)EXIT_FAILURE; (void)RAND_MAX;"),
    ("stdnoreturn.h", "extern noreturn void stop(void); if (n) stop();"),
    ("string.h", 'char b[8]; (void)strcpy(b, "x"); (void)memset(b, 0, sizeof b); (void)strlen(b);'),
    ("tgmath.h", "float f = 1; double complex z = 1; (void)sqrt(f); (void)exp(z); (void)pow(f, 2.0);"),
    ("threads.h", "mtx_t m; (void)mtx_init(&m, mtx_plain); once_flag o = ONCE_FLAG_INIT; (void)o;"),
    ("time.h", "(void)time(NULL); (void)CLOCKS_PER_SEC; (void)TIME_UTC;"),
    ("uchar.h", "char16_t c = u'x'; char32_t d = U'y'; (void)c; (void)d;"),
    ("wchar.h", 'wint_t w = WEOF; (void)w; (void)wcslen(L"x"); (void)WCHAR_MAX;'),
    ("wctype.h", "(void)iswalpha(L'x'); (void)towupper(L'x');"),
    ("unistd.h", '(void)write(STDOUT_FILENO, "", 0); (void)_POSIX_VERSION; (void)R_OK;'),
    ("fcntl.h", '(void)open("x", O_RDONLY | O_CLOEXEC); (void)F_GETFD; (void)AT_FDCWD;'),
    ("pthread.h", "pthread_mutex_t m = PTHREAD_MUTEX_INITIALIZER; (void)pthread_mutex_lock(&m);"),
    ("sys/types.h", "pid_t p = 0; off_t o = 0; ssize_t s = 0; (void)p; (void)o; (void)s;"),
    ("sys/stat.h", 'struct stat st; (void)stat("x", &st); (void)S_ISDIR(st.st_mode); (void)S_IRWXU;'),
    ("sys/mman.h", "(void)(mmap((void*)0, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) == MAP_FAILED);"),
    ("sys/socket.h", "(void)socket(AF_INET, SOCK_STREAM, 0); (void)SOL_SOCKET; (void)CMSG_LEN(4);"),
    ("netinet/in.h", "struct sockaddr_in a; a.sin_addr.s_addr = htonl(INADDR_ANY); a.sin_port = htons(80);"),
    ("dirent.h", 'DIR* d = opendir("."); struct dirent* e = readdir(d); (void)(e->d_type == DT_DIR);'),
]

TOKEN = re.compile(rb"""[A-Za-z_$][A-Za-z0-9_$]*|\.?[0-9](?:[eEpP][+-]|[A-Za-z0-9_.])*|'(?:\\.|[^'\\\n])*'|"""
                   rb""""(?:\\.|[^"\\\n])*"|>>=|<<=|\.\.\.|->|\+\+|--|<<|>>|<=|>=|==|!=|&&|\|\||[*/%+\-&^|]=|##|\S""")


def c_tokens(text):
    """The tokens of preprocessed C, line markers left out."""
    return TOKEN.findall(b"\n".join(l for l in text.split(b"\n") if not l.startswith(b"#")))


def group_headers():
    # Through each host compiler that is there: vornpp's output must come
    # with no diagnostic and compile.  gcc's -E output must have the same
    # tokens; clang's headers ask __has_attribute and the like, which vorn
    # answers "not known", so they may leave out an attribute there.
    compilers = [c for c in ("gcc", "clang") if shutil.which(c)]
    if not compilers:
        print("skipped: no gcc or clang on PATH to take the host's headers from")
        sys.exit(77)
    ran = 0
    skipped = []
    with tempfile.TemporaryDirectory() as d:
        e = dict(os.environ, XDG_CACHE_HOME=os.path.join(d, "cache"))
        e.pop("VORNPP_HOST_CC", None)
        for cc in compilers:
            for header, use in HEADERS:
                with open(os.path.join(d, "t.c"), "w") as f:
                    f.write("#include <%s>\nvoid use(int n) {\n    %s\n}\n" % (header, use))
                std = ["-std=gnu11"]
                ref = subprocess.run([cc] + std + ["-E", "t.c"], capture_output=True, cwd=d)
                if ref.returncode != 0:
                    skipped.append("%s <%s>: %s -E fails on it here" % (cc, header, cc))
                    continue
                ran += 1
                r = subprocess.run([VORNPP, "--vorn=" + PROGRAM, "--host-cc=" + cc] + std + ["t.c", "-o", "t.i"],
                                   capture_output=True, cwd=d, env=e, stdin=subprocess.DEVNULL)
                problems = []
                if r.returncode != 0 or r.stdout or r.stderr:
                    problems.append("status %d, %r" % (r.returncode, r.stderr[:400]))
                else:
                    with open(os.path.join(d, "t.i"), "rb") as f:
                        out = f.read()
                    c = subprocess.run([cc] + std + ["-fsyntax-only", "-x", "c", "t.i"], capture_output=True, cwd=d)
                    if c.returncode != 0:
                        problems.append("%s does not compile it: %r" % (cc, c.stderr[:400]))
                    if cc == "gcc" and c_tokens(out) != c_tokens(ref.stdout):
                        problems.append("its tokens are not those of %s -E" % cc)
                if problems:
                    failures.append(("%s <%s>" % (cc, header), problems))
    for s in skipped:
        print("skipped: " + s)
    if ran == 0:
        sys.exit(77)

# ---- signals ----

def wait_readable(f, what):
    r, _, _ = select.select([f], [], [], 30)
    if not r:
        raise RuntimeError("no " + what)


def group_signals():
    # A run held by its own console: many diagnostics, and a standard error
    # that the test does not read past its first bytes.
    src = b"#define f(x) x\n" + b"f;\n" * 200000
    for sig, want in [(signal.SIGTERM, -signal.SIGTERM), (signal.SIGHUP, -signal.SIGHUP),
                      (signal.SIGINT, 1)]:
        for to_group in (False, True):
            name = "%s to %s" % (signal.Signals(sig).name, "the process group" if to_group else "vornpp")
            with tempfile.TemporaryDirectory() as d:
                with open(os.path.join(d, "big.c"), "wb") as f:
                    f.write(src)
                p = subprocess.Popen([VORNPP, "--vorn=" + PROGRAM, "big.c", "-MD", "-o", "big.i"], cwd=d,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, start_new_session=True)
                wait_readable(p.stderr, "diagnostics")
                first = os.read(p.stderr.fileno(), 100)
                tmp = [n for n in os.listdir(d) if n.startswith(".vornpp-")]
                if to_group:
                    os.killpg(p.pid, sig)
                else:
                    p.send_signal(sig)
                rest = p.stderr.read()
                status = p.wait()
                left = sorted(set(os.listdir(d)) - {"big.c"})
                problems = []
                if status != want:
                    problems.append("status %d, expected %d" % (status, want))
                if not first.startswith(b"big.c:2: warning:") or not tmp:
                    problems.append("the run was not under way: %r %r" % (first, tmp))
                if left:
                    problems.append("left behind: %r" % left)
                if sig == signal.SIGINT and not rest.endswith(b"\nCompilation aborted by operator.\n"):
                    problems.append("console ends %r" % rest[-80:])
                if problems:
                    failures.append((name, problems))
    # A reader of standard output that goes away: vornpp ends as by SIGPIPE.
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "big.c"), "wb") as f:
            f.write(b"line of text\n" * 500000)
        p = subprocess.Popen([VORNPP, "--vorn=" + PROGRAM, "big.c"], cwd=d, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        head = p.stdout.read(13)
        p.stdout.close()
        err = p.stderr.read()
        status = p.wait()
        if head != b"line of text\n" or status != -signal.SIGPIPE or err:
            failures.append(("reader gone", ["status %d, %r %r" % (status, head, err)]))


groups = {"io": group_io, "options": group_options, "status": group_status, "deps": group_deps,
          "date": group_date, "list": group_list, "signals": group_signals, "host": group_host,
          "headers": group_headers}
groups[GROUP]()
for name, problems in failures:
    print("FAIL %s (%s)" % (name, os.path.basename(PROGRAM)))
    for p in problems:
        print("  --- " + p)
sys.exit(1 if failures else 0)
