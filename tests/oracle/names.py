"""The trace names of the program, read from its sources.

Every trace point names itself in the call of a trace-point kind (TICKB,
TRACEP, ...), in TQ_NAME for a routine that names itself once, or in the
look-up a bulk path makes for the entry of a name it counts (TQ_ENTRY,
tq_find, bulk_entry).  The names are the string literals in the argument
that holds the name; a conditional such as TQ_NAME(Copy ? "a" : "b") gives
both.  A name that is built at run time would not be found here: the check
that uses this list therefore also fails when a report shows a name that is
not on it.
"""

import os
import re

# Where the name stands among the arguments of each form (from 0).
NAME_ARG = {
    "TQ_NAME": 0,
    "TQ_ENTRY": 1,
    "tq_lookup": 1,
    "tq_find": 0,
    "bulk_entry": 1,
}
for kind in ("STATB", "TICKB", "TRACEB", "TICKN", "TRACEN", "TRACEPB", "TRACEPN",
             "TRACEP", "STAT", "TICK", "TRACE"):
    NAME_ARG[kind] = 0
    NAME_ARG["U_" + kind] = 0

CALL = re.compile(r"\b(" + "|".join(sorted(NAME_ARG, key=len, reverse=True)) + r")\s*\(")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
GOOD_NAME = re.compile(r"[A-Za-z0-9_]{1,30}\Z")


def strip_comments(text):
    """The text with its comments blanked out, literals kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _arguments(text, start):
    """The top-level arguments of the call whose '(' is at start."""
    args, depth, cur, i = [], 0, [], start + 1
    while i < len(text):
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            cur.append(text[i:j + 1])
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                args.append("".join(cur))
                return args
            depth -= 1
        elif c == "," and depth == 0:
            args.append("".join(cur))
            cur = []
            i += 1
            continue
        cur.append(c)
        i += 1
    return args


def source_texts(src_dir):
    """(path, path relative to src_dir, text without comments) of every C++
    source under src_dir, in a fixed order."""
    for root, _, files in sorted(os.walk(src_dir)):
        for f in sorted(files):
            if f.endswith((".cpp", ".h")):
                path = os.path.join(root, f)
                with open(path, encoding="utf-8") as fh:
                    yield path, os.path.relpath(path, src_dir), strip_comments(fh.read())


def trace_names(src_dir):
    """The sorted trace names found in the C++ sources under src_dir.

    Raises ValueError when a name literal is not a valid trace name, or when
    none is found at all."""
    names = set()
    for path, _, text in source_texts(src_dir):
        for m in CALL.finditer(text):
            args = _arguments(text, m.end() - 1)
            pos = NAME_ARG[m.group(1)]
            if len(args) <= pos:
                continue
            for lit in LITERAL.findall(args[pos]):
                if not GOOD_NAME.match(lit):
                    raise ValueError("%s: %r is no trace name" % (path, lit))
                names.add(lit)
    if not names:
        raise ValueError("no trace names found under " + src_dir)
    return sorted(names)


if __name__ == "__main__":
    import sys
    print("\n".join(trace_names(sys.argv[1] if len(sys.argv) > 1 else "src")))
