#!/usr/bin/env python3
"""The fast-path check: every input run as it is and with every fast path
held off must give the same output files, console text and counts.

    oracle.py PROGRAM [--part I --parts N] [--only KIND,...] [--keep DIR]

Each fast path of the program counts in one addition what the one-by-one way
counts pass by pass, and takes that way whenever a trace name it counts is
loud: switched on, or with a skip count of its own running.  A name switched
on with a skip count larger than any run (++1000000000name) is loud but never
prints, so a run with every trace name of the sources given so is the
one-by-one way of the same program.  The two runs of an input must agree
exactly:

  - the exit status, and nothing on standard error (a sanitizer's report);
  - every file in the run directory afterwards, byte for byte;
  - the console text, less the "Enabling trace of" lines that the switches
    themselves print, with pointers and the texts of __DATE__ and __TIME__
    masked (two runs may straddle a second);
  - the statistics report of ++dump (both runs have it), row by row: each
    name's count and share and the totals; not the on/off column, which the
    switches change, nor the time columns of the timed build, which vary from
    run to run.  A name that only the switches made (listed, never passed) is
    left out.  The memory total of ++m_stat is compared too.

The inputs: every black-box case, run with its own command line (its
arguments, environment, standard input and fixture) in a copy of its
directory; every input of the regression corpus; and the inputs gen.py makes
from the program's constants.  Each is run in four modes, since the fast
paths differ by mode: as it is, with -c, with -c -n and with -x.  A case's own
trace switches stay; the names they switch are left out of the holding off,
so that they print alike in both runs.

One more run is made of each generated input whose output gen.py placed
against the blocks of the output buffer (output_ends, output_blocks), with
the trace of raw_write on: every write of its output but the last must be
one whole block of the size the sources give (gen.py's block_size), the last
a block or less, and the writes must hold the whole output file (its line
ends counted as one byte each, as the program writes them).  Those of more
than one block are also written to /dev/full: "Disk full." must be reported
on the line whose bytes fill the first block, and the run must fail.

The names come from the trace points in the sources (names.py), so a new fast
path's name cannot be left out; and a report row of a name that is not among
them fails the check, so that a trace point the reading misses shows.

With --part I --parts N only every N-th run from the I-th on is made, so the
check can be spread over several tests.  Prints one line per input and mode
that fails with what differs, and a summary; exits 1 when any failed.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import gen  # noqa: E402
import names  # noqa: E402

MODES = [[], ["-c"], ["-c", "-n"], ["-x"]]
# The names that serve as run-time switches, not as routines: "dump" and
# "m_stat" print the report and the memory total in both runs; "nocat"
# changes the joining of literals and is left alone.
SWITCHES = {"dump", "m_stat", "nocat"}
HOLD = "1000000000"  # a skip count no input of the check comes near
TIMEOUT = 60


def tq_match(pattern, name):
    """The trace library's pattern match: '*' matches any rest, '?' one byte."""
    i = 0
    for p in pattern:
        if p == "*":
            return True
        if i >= len(name) or (p != "?" and p != name[i]):
            return False
        i += 1
    return i == len(name)


def switched(args, all_names):
    """The names a command line's own trace switches name or match."""
    out = set()
    for a in args:
        if not (a.startswith("++") or a.startswith("--")) or len(a) <= 2:
            continue
        p = a[2:].lstrip("0123456789")
        if p in ("", "trace"):
            continue
        if "*" in p or "?" in p:
            out.update(n for n in all_names if tq_match(p, n))
        else:
            out.add(p)
    return out


# ---- the inputs ----


class Item:
    def __init__(self, kind, name, files=None, src_dir=None, fixture=None, args=None,
                 env=None, stdin=None):
        self.kind, self.name = kind, name
        self.files, self.src_dir, self.fixture = files, src_dir, fixture
        self.args = args if args is not None else ["in.c", "out.i"]
        self.env, self.stdin = env or [], stdin

    def lay_out(self, d):
        if self.fixture:
            shutil.copytree(self.fixture, d, dirs_exist_ok=True, symlinks=True)
        if self.src_dir:
            shutil.copytree(self.src_dir, d, dirs_exist_ok=True, symlinks=True)
        for f, data in (self.files or {}).items():
            path = os.path.join(d, f)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as fh:
                fh.write(data)


def read_lines(path):
    """The lines of a file as the case runner reads them (mapfile -t)."""
    with open(path, "rb") as fh:
        data = fh.read().decode("latin-1")
    if data == "":
        return []
    lines = data.split("\n")
    if lines[-1] == "":
        lines.pop()
    return lines


def case_items():
    cases = os.path.join(ROOT, "tests", "cases")
    out = []
    for area in sorted(os.listdir(cases)):
        for case in sorted(os.listdir(os.path.join(cases, area))):
            d = os.path.join(cases, area, case)
            if not os.path.isfile(os.path.join(d, "args")):
                continue
            fixture = None
            if os.path.isfile(os.path.join(d, "fixture")):
                fixture = os.path.join(ROOT, "tests", "fixtures",
                                       read_lines(os.path.join(d, "fixture"))[0].strip())
            env = []
            if os.path.isfile(os.path.join(d, "env")):
                env = [x for x in read_lines(os.path.join(d, "env")) if x]
            stdin = os.path.join(d, "stdin") if os.path.isfile(os.path.join(d, "stdin")) else None
            out.append(Item("cases", "case %s/%s" % (area, case), src_dir=d, fixture=fixture,
                            args=read_lines(os.path.join(d, "args")), env=env, stdin=stdin))
    return out


def regress_items():
    inputs = os.path.join(ROOT, "tests", "regress", "inputs")
    out = []
    for f in sorted(os.listdir(inputs)):
        with open(os.path.join(inputs, f), "rb") as fh:
            out.append(Item("regress", "regress " + f, files={"in.c": fh.read()}))
    return out


def gen_items():
    # The ISO mode's inputs are run with -i.
    return [Item("generated", "generated " + name, files=files,
                 args=["in.c", "out.i", "-i"] if name.startswith("iso_") else None)
            for _, name, files in gen.generate(os.path.join(ROOT, "src"))]


# ---- one run and its comparison ----

DATE_TIME = [(re.compile(rb"[0-9][0-9]:[0-9][0-9]:[0-9][0-9]"), b"TIME"),
             (re.compile(rb"[A-Z][a-z][a-z] [A-Z][a-z][a-z] [0-9 ][0-9] [0-9]{4}"), b"DATE")]
POINTERS = [(re.compile(rb"0x[0-9a-f]+"), b"0xP"), (re.compile(rb"[0-9a-f]{12}"), b"HEX")]
ROW = re.compile(rb"^ *(\S+) +(-?\d+) = +(-?\d+)%((?: +-?\d+ = +-?\d+%)*) +(ON|OFF)$")
TOTALS = re.compile(rb"^ *TOTALS: +(-?\d+) +(-?\d+)%")


def mask_dates(data):
    for rx, rep in DATE_TIME:
        data = rx.sub(rep, data)
    return data


def console_lines(raw, held):
    """The console text as the check compares it, and the names of the
    report's rows."""
    out, rows = [], []
    in_report = False
    for line in raw.split(b"\n"):
        if line.startswith(b"Enabling trace of "):
            continue
        if line == b"Report of statistics:":
            in_report = True
        elif line.startswith(b"TIME_ADJUST is "):
            in_report = False
        elif in_report:
            m = ROW.match(line)
            if m:
                name = m.group(1).decode("latin-1")
                if m.group(2) == b"0" and name in held:
                    continue
                rows.append(name)
                line = b"%s %s %s%%" % (m.group(1), m.group(2), m.group(3))
            else:
                m = TOTALS.match(line)
                if m:
                    line = b"TOTALS: %s %s%%" % (m.group(1), m.group(2))
        line = mask_dates(line)
        for rx, rep in POINTERS:
            line = rx.sub(rep, line)
        out.append(line)
    return out, rows


def run_once(prog, item, d, args):
    env = {k: v for k, v in os.environ.items() if k != "INCLUDE"}
    for e in item.env:
        k, _, v = e.partition("=")
        env[k] = v
    stdin = open(item.stdin, "rb") if item.stdin else subprocess.DEVNULL
    try:
        p = subprocess.run([prog] + args, cwd=d, env=env, stdin=stdin,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
        status, out, err = p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired as t:
        status, out, err = "timeout", t.stdout or b"", t.stderr or b""
    finally:
        if item.stdin:
            stdin.close()
    files = {}
    for root, _, fs in os.walk(d):
        for f in fs:
            path = os.path.join(root, f)
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            os.chmod(path, 0o644)
            with open(path, "rb") as fh:
                files[os.path.relpath(path, d)] = fh.read()
    return status, out, err, files


def first_difference(a, b):
    """A few lines of where two lists of lines part."""
    i = 0
    while i < len(a) and i < len(b) and a[i] == b[i]:
        i += 1
    def show(x):
        x = x[:150].decode("latin-1")
        return "".join(ch if " " <= ch <= "~" else "\\x%02x" % ord(ch) for ch in x)

    out = ["      line %d:" % (i + 1)]
    out += ["      as it is: " + show(x) for x in a[i:i + 3]] or ["      as it is: (ends)"]
    out += ["      held off: " + show(x) for x in b[i:i + 3]] or ["      held off: (ends)"]
    return "\n".join(out)


def compare(prog, item, mode, holds, all_names, work):
    """None when both runs agree, else what differs."""
    own = switched(item.args, all_names)
    held = [n for n in holds if n not in own]
    base = item.args + mode + ["++dump", "++m_stat"]
    runs = []
    for tag, args in (("a", base), ("b", base + ["++" + HOLD + n for n in held])):
        d = os.path.join(work, tag)
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)
        item.lay_out(d)
        runs.append(run_once(prog, item, d, args))
    (sa, ca, ea, fa), (sb, cb, eb, fb) = runs
    why = []
    for s in (sa, sb):
        if s not in (0, 1):
            why.append("exit status %s and %s (a limit, a signal or a crash)" % (sa, sb))
            break
    for tag, e in (("as it is", ea), ("held off", eb)):
        if e:
            why.append("standard error (%s): %s" % (tag, e[:400].decode("latin-1")))
    if sa != sb and not why:
        why.append("exit status %s as it is, %s held off" % (sa, sb))
    for f in sorted(set(fa) | set(fb)):
        if f not in fa or f not in fb:
            why.append("file %s written %s only" % (f, "as it is" if f in fa else "held off"))
        elif mask_dates(fa[f]) != mask_dates(fb[f]):
            why.append("file %s differs:\n%s" % (f, first_difference(
                mask_dates(fa[f]).split(b"\n"), mask_dates(fb[f]).split(b"\n"))))
    la, rows = console_lines(ca, set(held))
    lb, _ = console_lines(cb, set(held))
    if la != lb:
        why.append("console text differs:\n" + first_difference(la, lb))
    unknown = sorted(set(rows) - set(all_names) - own)
    if unknown:
        why.append("the report names %s, which the trace points read from the sources "
                   "do not: the reading of the names misses a trace point" % ", ".join(unknown))
    return "\n    ".join(why) if why else None


WRITE = re.compile(rb"raw_write: \(handle: -?\d+x, buffer: [0-9a-f]+, n: (\d+)\)")


def blocks(prog, item, size, work):
    """None when the output goes out in whole blocks of size bytes, else
    what is wrong."""
    d = os.path.join(work, "blocks")
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    item.lay_out(d)
    status, out, err, files = run_once(prog, item, d, item.args + ["++raw_write"])
    if status != 0 or err:
        return "exit status %s with the trace of raw_write on: %s" % (status, err[:400])
    writes = [int(n) for n in WRITE.findall(out)]
    data = files.get("out.i", b"")
    total = len(data) - data.count(b"\r\n")
    if not writes or any(n != size for n in writes[:-1]) or not 0 < writes[-1] <= size:
        return "writes of %s bytes; every one but the last must be %d" % (writes, size)
    if sum(writes) != total:
        return "writes of %d bytes in all for an output of %d" % (sum(writes), total)
    if total > size and item.name.startswith("generated output_blocks/"):
        status, out, err, _ = run_once(prog, item, d, ["in.c", "/dev/full"])
        want = b"line %3d: Disk full." % gen.filler_line_of(size - 1)
        if status != 1 or err or want not in out.split(b"\n"):
            return "to /dev/full: exit status %s, and the console %s %r" % (
                status, "holds" if want in out.split(b"\n") else "lacks", want)
    return None


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("program")
    ap.add_argument("--part", type=int, default=0)
    ap.add_argument("--parts", type=int, default=1)
    ap.add_argument("--only", default="cases,regress,generated",
                    help="the kinds of input: cases, regress, generated")
    ap.add_argument("--match", default="", help="only the inputs whose name holds this text")
    ap.add_argument("--keep", metavar="DIR", help="copy each failing input into DIR")
    args = ap.parse_args(argv)
    prog = os.path.realpath(args.program)
    if not os.access(prog, os.X_OK):
        print("oracle.py: no program %s" % args.program)
        return 2

    all_names = names.trace_names(os.path.join(ROOT, "src"))
    missing = SWITCHES - set(all_names)
    if missing:
        print("oracle.py: the switch names %s are tested nowhere in the sources"
              % ", ".join(sorted(missing)))
        return 2
    holds = [n for n in all_names if n not in SWITCHES]

    kinds = set(args.only.split(","))
    items = []
    if "cases" in kinds:
        items += case_items()
    if "regress" in kinds:
        items += regress_items()
    if "generated" in kinds:
        items += gen_items()
    items = [i for i in items if args.match in i.name]
    runs = [(i, m) for i in items for m in MODES]
    runs += [(i, None) for i in items
             if i.name.startswith(("generated output_ends/", "generated output_blocks/"))]
    size = gen.block_size(os.path.join(ROOT, "src"))
    mine = runs[args.part::args.parts]

    passed = failed = 0
    work = tempfile.mkdtemp(prefix="oracle.")
    try:
        for item, mode in mine:
            if mode is None:
                why = blocks(prog, item, size, work)
            else:
                why = compare(prog, item, mode, holds, all_names, work)
            if why is None:
                passed += 1
                continue
            failed += 1
            label = "blocks" if mode is None else " ".join(mode) or "as given"
            print("FAIL %s [%s]: %s" % (item.name, label, why))
            if args.keep:
                d = os.path.join(args.keep, re.sub(r"[^\w.-]+", "_", item.name))
                os.makedirs(d, exist_ok=True)
                item.lay_out(d)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("oracle: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
