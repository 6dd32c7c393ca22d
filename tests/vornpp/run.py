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
import select
import signal
import subprocess
import sys
import tempfile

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
          "date": group_date, "list": group_list, "signals": group_signals}
groups[GROUP]()
for name, problems in failures:
    print("FAIL %s (%s)" % (name, os.path.basename(PROGRAM)))
    for p in problems:
        print("  --- " + p)
sys.exit(1 if failures else 0)
