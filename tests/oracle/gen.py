#!/usr/bin/env python3
"""The generated inputs of the fast-path check, made from the program's own
constants.

The fast paths differ from the one-by-one way only near their edges: a run
that reaches the end of a block or of the file buffer, a line of the length
of a scan window, a name as long as the packed bytes of a key, a disable list
just longer than the point where its packed search begins, a text at the
1000-byte limit of a work area.  So the inputs are built around those edges,
and the edges are read from the sources by name: when a constant changes, the
inputs move with it.  A constant that is not found stops the generator with
a message naming it.

Every input is a set of files whose main file is in.c, run as "in.c out.i".
Each is tagged with the constants it was built from; `gen.py --list` prints
how many inputs each constant gave, and `gen.py --write DIR` writes them all
(one directory per input) to look at or run by hand.  `gen.py --value NAME`
prints one constant (the black-box cases written for one value of a
constant name it in their sizes file).

The families, by constant:
  SYS_IN_BUFSIZE   a construct (comment, literal, identifier, splice, CR,
                   directive, skipped line, call) placed so that the end of
                   the reader's buffer falls at each of its bytes in turn:
                   the k-th buffer ends k bytes into the k-th copy
  SYS_OUT_BUFSIZE  runs that are written in one piece so placed in the
                   output buffer; and outputs of one, two and three blocks
                   and a byte less or more, whose writes the check counts:
                   every write but the last is one whole block, and a full
                   disk is reported on the line that fills the first one
  sys_bytes16, SYS_STOP_WINDOW
                   runs of every length up to a window and two blocks past
                   it: comment bodies, line and directive rests, identifiers,
                   literals, ordinary characters, blanks, skipped lines, and
                   a stop byte at each offset of a skipped line
  stop lists       every byte the scans stop at (SYS_STOPS_*, PLAIN_STOPS),
                   as a splice, two splices, a CR, a backslash pair and so on,
                   put in every position of comments, literals, identifiers,
                   numbers and directive lines, in text, in a skipped group,
                   in a macro argument and in a macro body; and END_FILE in
                   every position of them, each in an included file
  SYS_STOP_WINDOW, sys_bytes16, MAX_IF_LEVEL, SYS_IN_BUFSIZE
                   runs of skipped lines of each shape around each threshold
                   (a block, a window, the nesting limit, a buffer of lines)
  MAX_IF_LEVEL     conditionals nested to the limit, processed and skipped
  T_BUFSIZE, M_AREA, WS_KEEP_SIZE
                   identifiers, literals, numbers, definitions, arguments,
                   expansions and the white space given back after a
                   function-like name, of lengths around the limit
  MST_KEY_BYTES, MST_CHAINS
                   names on both sides of the packed length, defined, looked
                   up (in the token buffer and in rescans), undefined and
                   defined again beside names of their own chain
  MST_KEYS         a chain holding a key less, as many and one more than its
                   index has room for
  MST_MEMO_BITS    more names than the memo has slots
  SYS_IN_BUFSIZE, ISO_QUIET_BYTES, CHUNK (run with -i)
                   the ISO mode's runs of plain tokens: tokens, literals,
                   comments, names of macros and line starts placed across
                   the reader's buffer ends; runs that bring the arena to
                   the size at which it is given back; tokens after an
                   expansion whose list took a chunk of its own; arguments
                   in which no name expands, of lengths and at depths of
                   contexts around the first sizes of their arrays
  X_PACKED_FROM, X_KEY_BYTES, X_NAMES_SIZE
                   chains of macros whose expansion comes back to each place
                   of the disable list, at every depth around the point where
                   the packed search begins and at the list's limit, with
                   names on both sides of the packed length
"""

import os
import re
import sys

from names import source_texts

# ---- the constants ----


ESCAPES = {"n": 10, "r": 13, "t": 9, "v": 11, "f": 12, "0": 0, "\\": 92, "'": 39, '"': 34}


def _char_value(lit):
    body = lit[1:-1]
    if body.startswith("\\x"):
        return int(body[2:], 16)
    if body.startswith("\\"):
        return ESCAPES[body[1]]
    return ord(body)


class Constants:
    """The named constants of the sources: scalars (constexpr NAME = expr),
    lists (constexpr T NAME[] = {...}) and the size of the block vector."""

    SCALAR = re.compile(r"\bconstexpr\s+[\w:]+(?:\s+[\w:]+)*\s+(\w+)\s*=\s*([^;{}]+);")
    LIST = re.compile(r"\bconstexpr\s+[\w:]+\s+(\w+)\s*\[\s*\]\s*=\s*\{([^}]*)\}\s*;")
    VECTOR = re.compile(r"\busing\s+(\w+)\s*=[^;]*vector_size\((\d+)\)")

    def __init__(self, src_dir):
        self.exprs, self.lists, self.where = {}, {}, {}
        self.values = {}
        for _, rel, text in source_texts(src_dir):
            for m in self.SCALAR.finditer(text):
                self._note(self.exprs, m.group(1), m.group(2).strip(), rel)
            for m in self.LIST.finditer(text):
                self._note(self.lists, m.group(1), m.group(2), rel)
            for m in self.VECTOR.finditer(text):
                self._note(self.exprs, m.group(1), m.group(2), rel)

    def _note(self, table, name, expr, rel):
        # A name given two different values is refused when it is asked for.
        if name in table and table[name] != expr:
            expr = None
        table[name] = expr
        self.where.setdefault(name, []).append(rel)

    def _expr(self, table, name, what):
        if name not in table:
            raise SystemExit("gen.py: the %s %s was not found in the sources" % (what, name))
        if table[name] is None:
            raise SystemExit("gen.py: the %s %s has two values, in %s"
                             % (what, name, " and ".join(self.where[name])))
        return table[name]

    def __getitem__(self, name):
        if name not in self.values:
            self.values[name] = self._eval(self._expr(self.exprs, name, "constant"), name, ())
        return self.values[name]

    def list(self, name):
        body = self._expr(self.lists, name, "list")
        return [self._eval(e.strip(), name, ()) for e in body.split(",") if e.strip()]

    def _eval(self, expr, name, seen):
        if name in seen:
            raise SystemExit("gen.py: %s is defined through itself" % name)
        e = re.sub(r"static_cast<[^>]*>", "", expr)
        e = re.sub(r"'(\\x[0-9a-fA-F]+|\\.|[^'\\])'", lambda m: str(_char_value(m.group(0))), e)
        e = re.sub(r"\b(0[xX][0-9a-fA-F]+|\d+)[uUlL]*\b", lambda m: str(int(m.group(1), 0)), e)

        def name_value(m):
            n = m.group(0)
            if n not in self.values:
                self.values[n] = self._eval(self._expr(self.exprs, n, "constant"), n,
                                            seen + (name,))
            return str(self.values[n])

        e = re.sub(r"\b[A-Za-z_]\w*\b", name_value, e)
        if not re.fullmatch(r"[0-9\s()+\-*/%<>|&~^]*", e):
            raise SystemExit("gen.py: cannot read the value of %s: %s" % (name, expr))
        return int(eval(e.replace("/", "//"), {"__builtins__": {}}))


# ---- helpers ----

IDCHARS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789"


def b(text):
    return text.encode("latin-1")


FILLER_LINE = 64  # bytes of a line of filler, its newline included


def filler(n, line="p"):
    """Exactly n bytes of whole lines of plain text (n >= 0)."""
    full, rest = divmod(n, FILLER_LINE)
    out = (line[0] * (FILLER_LINE - 1) + "\n") * full
    if rest:
        out += line[0] * (rest - 1) + "\n"
    return out


def chain_of(name, chains):
    v = 0
    for c in name.encode("latin-1"):
        v = (v * 3 + c) % chains
    return v


def names_of(prefix, length, count, start=0, pred=None):
    """count distinct identifiers of exactly length bytes that begin with as
    much of prefix as leaves a byte to tell them apart, taken in order from
    the start-th, that pass pred; ValueError when there are not so many."""
    pre = prefix[:max(0, min(len(prefix), length - 1))]
    width = length - len(pre)
    out, i = [], start
    while len(out) < count:
        j, digits = i, ""
        for _ in range(width):
            digits = IDCHARS[j % 62] + digits
            j //= 62
        i += 1
        if j:
            raise ValueError("no room for %d names of length %d after %r" % (count, length, pre))
        n = pre + digits
        if n[0].isdigit():
            continue
        if pred is None or pred(n):
            out.append(n)
    return out


def maybe(make):
    """make(), or nothing when there is no such name."""
    try:
        return make()
    except ValueError:
        return []


class Inputs:
    def __init__(self):
        self.items = []

    def add(self, tags, name, files):
        if isinstance(files, (str, bytes)):
            files = {"in.c": files}
        files = {k: (b(v) if isinstance(v, str) else v) for k, v in files.items()}
        self.items.append((tuple(tags), name, files))


# ---- the families ----


def buffer_ends(c, out):
    """A construct placed so that the k-th end of the reader's buffer falls k
    bytes into the k-th copy of it, from two bytes before to two after."""
    size = c["SYS_IN_BUFSIZE"]
    head_text = "#define F_CALL(a, b) [a|b]\n"
    constructs = {
        "block_comment": "/* a block comment body that runs on */ after\n",
        "line_comment": "x; // a line comment that runs on to its end\nnext\n",
        "string": 's = "a string literal body of some length";\n',
        "string_pairs": 's = "\\"a\\" \\\\ b\\\\\\n c\\\\";\n',
        "chars": "c = '\\n'; d = 'x'; e = '\\\\';\n",
        "identifier": "an_identifier_long_enough_to_span_two_blocks = other_name;\n",
        "spliced_identifier": "spl\\\nice = ab\\\ncd + e\\\n\\\nf;\n",
        "cr": "cr = 1;\r\nmore\r\n\r\n",
        "define": "#define BUF_MACRO(a, b) a + b /* c */\nBUF_MACRO(1, 2)\n",
        "conditional": "#if 0\nskipped line\n#else\nkept\n#endif\n",
        "blanks": "\t  \f  \v  blanks\n",
        "call": "F_CALL ( x ,\n y ) F_CALL(1,2)\n",
        "pairs": "a\\b \\\\ c \\q\n",
    }
    skipped = {
        "skipped_line": "skipped plain line of some length\n",
        "skipped_nested": "  #  if nested\n  inner\n  #  endif\n",
        "skipped_else": "#if 1\n#else /* rest */ // of line\n#endif\n",
        "skipped_splice": "split \\\n line \\\n again\n",
        "skipped_cr": "cr line\r\n",
        "skipped_pair": "x \\q pair \\\\ two\n",
        "skipped_comment": "// comment \\\n\\\n on\n",
    }
    for group, table in (("text", constructs), ("skipped", skipped)):
        for key, text in table.items():
            head = head_text if group == "text" else head_text + "#if 0\n"
            body = [head]
            pos = len(head)
            for k, j in enumerate(range(-2, len(text) + 3)):
                start = (k + 1) * size - j
                gap = start - pos
                assert gap >= 0
                body.append(filler(gap))
                body.append(text)
                pos = start + len(text)
            if group == "skipped":
                body.append("#endif\n")
            body.append("int end = __LINE__;\n")
            out.add(["SYS_IN_BUFSIZE"], "buffer_ends/%s" % key, "".join(body))


def output_ends(c, out):
    """A run written in one piece, placed so that the k-th end of the output
    buffer falls k bytes into the k-th copy of it.  Plain lines come out as
    they stand, so the output keeps step with the input; the comment keeps
    step where comments are kept (-c)."""
    size = c["SYS_OUT_BUFSIZE"]
    runs = {
        "ordinary": ";" * 40 + "\n",
        "blanks": "x" + " " * 30 + "y\n",
        "string": '"' + "s" * 30 + '"\n',
        "identifier": "ident_" * 6 + "\n",
        "comment": "/* a comment body that is copied */\n",
    }
    for key, text in runs.items():
        body, pos = [], 0
        for k, j in enumerate(range(-2, len(text) + 3)):
            start = (k + 1) * size - j
            body.append(filler(start - pos))
            body.append(text)
            pos = start + len(text)
        out.add(["SYS_OUT_BUFSIZE"], "output_ends/%s" % key, "".join(body))


def output_blocks(c, out):
    """Outputs of whole blocks of the output buffer and a byte less or more:
    plain lines, which come out as they stand, and the END_FILE byte."""
    size = c["SYS_OUT_BUFSIZE"]
    for total in (size - 1, size, size + 1, 2 * size, 2 * size + 1, 3 * size - 1):
        out.add(["SYS_OUT_BUFSIZE"], "output_blocks/%d" % total, filler(total - 1))


def block_size(src_dir):
    """The size of every write of the output but the last."""
    return Constants(src_dir)["SYS_OUT_BUFSIZE"]


def filler_line_of(offset):
    """The line of filler text that holds the byte at offset (from 0)."""
    return offset // FILLER_LINE + 1


def block_runs(c, out):
    """Runs of every length from 0 to a window and two blocks past it."""
    block, window = c["sys_bytes16"], c["SYS_STOP_WINDOW"]
    lengths = range(0, window + 2 * block + 2)
    runs = {
        "comment": lambda n: "/*" + "c" * n + "*/ x\n",
        "comment_star": lambda n: "/*" + "c" * n + "*" + "c" * 5 + "*/\n",
        "comment_slash": lambda n: "/*" + "c" * n + "/" + "c" * 5 + "*/\n",
        "line_comment": lambda n: "x //" + "c" * n + "\ny\n",
        "pragma": lambda n: "#pragma " + "p" * n + " /* c */ " + "q" * n + "\n",
        "directive_blanks": lambda n: "#define BLANKS_%d" % n + " " * n + "x\n",
        "identifier": lambda n: "i" * (n + 1) + " = 1;\n",
        "identifier_rescan": lambda n: "#define ID_%d " % n + "j" * (n + 1) + " + J\nID_%d\n" % n,
        "string": lambda n: '"' + "s" * n + '"\n',
        "string_join": lambda n: '"' + "s" * n + '" "' + "t" * n + '"\n',
        "string_pair": lambda n: '"' + "s" * n + "\\q" + "s" * 9 + '"\n',
        "string_backslashes": lambda n: '"' + "s" * n + "\\\\" + "s" * 9 + "\\\\\\t\\\\\\\\\\\n s" + '\\\\"\n',
        "string_pair_at_end": lambda n: '"' + "s" * n + '\\""\n',
        "chars": lambda n: "'" + "s" * n + "'\n",
        "chars_pair": lambda n: "'" + "s" * n + "\\'\\\\" + "s" * 3 + "'\n",
        "ordinary": lambda n: "x" + ";" * n + "\n",
        "ordinary_rescan": lambda n: "#define ORD_%d " % n + ";" * n + "+\nORD_%d\n" % n,
        "leading_blanks": lambda n: " " * n + "x\n",
        "inner_blanks": lambda n: "x" + " " * n + "y\n",
    }
    for key, make in runs.items():
        out.add(["sys_bytes16", "SYS_STOP_WINDOW"], "block_runs/%s" % key,
                "".join(make(n) for n in lengths) + "int end = __LINE__;\n")
    # Skipped lines of each length, and a stop byte at each offset of one.
    stops = {
        "lengths": lambda n: "s" * n + "\n",
        "blank_lengths": lambda n: " " * n + "s\n",
        "hash_after_blanks": lambda n: " " * n + "#if 1\n" + " " * n + "#endif\n",
        "hash_inside": lambda n: "s" * n + "# s\n",
        "pair_at": lambda n: "s" * n + "\\q" + "s" * 9 + "\n",
        "two_backslashes_at": lambda n: "s" * n + "\\\\" + "s" * 9 + "\n",
        "splice_at": lambda n: "s" * n + "\\\n" + "s" * 9 + "\n",
        "cr_at": lambda n: "s" * n + "\r" + "s" * 9 + "\n",
        "nul_at": lambda n: "s" * n + "\0" + "s" * 9 + "\n",
    }
    for key, make in stops.items():
        body = "".join("#if 0\n" + make(n) + "s\n#endif\nint l%d = __LINE__;\n" % n for n in lengths)
        out.add(["sys_bytes16", "SYS_STOP_WINDOW"], "block_runs/skipped_%s" % key, body)


def stop_bytes(c, out):
    """Every byte the scans stop at, in every position of comments, literals,
    identifiers, numbers and directive lines, in four settings."""
    end_file = c["END_FILE"] & 0xFF
    lists = ("SYS_STOPS_LINE", "SYS_STOPS_PP", "SYS_STOPS_COMMENT", "SYS_STOPS_DQ", "SYS_STOPS_SQ",
             "PLAIN_STOPS")
    holding = {}  # stop byte: the lists that hold it
    for name in lists:
        for v in c.list(name):
            holding.setdefault(v & 0xFF, []).append(name)
    kinds = {}  # kind: (text put in, the constants it comes from)
    for s, tags in sorted(holding.items()):
        if s == ord("\\"):
            for k, t in (("splice", "\\\n"), ("two_splices", "\\\n\\\n"), ("splice_cr", "\\\r\n"),
                         ("pair", "\\q"), ("two_backslashes", "\\\\"), ("splice_blank", "\\\n  ")):
                kinds[k] = (t, tags)
        elif s == ord("\r"):
            kinds["cr"] = ("\r", tags)
            kinds["cr_lf"] = ("\r\n", tags)
        elif s == ord("\n"):
            kinds["newline"] = ("\n", tags)
        elif s != end_file:  # a file ends there: see end_files
            kinds["byte_%02x" % s] = (chr(s), tags)
    # EXPAND_OFF marks a name in a rescan text; in the source it is a byte.
    off = c["EXPAND_OFF"] & 0xFF
    kinds["byte_%02x" % off] = (chr(off), ["EXPAND_OFF"])
    templates = text_templates()
    for tkey, (text, directive) in templates.items():
        for kkey, (ins, tags) in kinds.items():
            variants = [text[:i] + ins + text[i:] for i in range(len(text) + 1)]
            parts = ["#define ARG_F(x) [x]\n"]
            for v in variants:
                # Text, a skipped group, a macro argument, a macro body; each
                # followed by a line that closes a comment left open.
                parts.append(v + "\nint l = __LINE__;\n*/\n")
                parts.append("#if 0\nskip one\n" + v + "\nskip two\n#endif\nint l = __LINE__;\n*/\n")
                if not directive:
                    parts.append("ARG_F(" + v + ")\nint l = __LINE__;\n*/\n")
                    parts.append("#define BODY_M " + v + "\nBODY_M\nint l = __LINE__;\n*/\n#undef BODY_M\n")
            out.add(tags, "stop_bytes/%s/%s" % (tkey, kkey), "".join(parts))


def text_templates():
    """The texts the stop bytes are put into; True marks a directive line."""
    return {
        "block_comment": ("a /* block comment */ b", False),
        "line_comment": ("a // line comment", False),
        "nested_comment": ("/* a /* nested */ b */ c", False),
        "string": ('s = "string lit";', False),
        "char": ("c = 'c' + '\\n';", False),
        "identifier": ("ident_abc_0123456789_xyz = 1;", False),
        "number": ("n = 0x1fL + 1.5e+3;", False),
        "define": ("#define DEF_T(a, b) a ## b # a", True),
        "if": ("#if defined(DEF_T) && 1 /* c */\nin\n#endif", True),
        "endif_rest": ("#if 0\n#endif // end", True),
        "undef": ("#undef DEF_T", True),
        "line": ("#line 40", True),
        "pragma": ("#pragma rest of line", True),
    }


def end_files(c, out):
    """END_FILE in every position of each text, each in an included file."""
    end_file = chr(c["END_FILE"] & 0xFF)
    for tkey, (text, _) in text_templates().items():
        files = {}
        main = []
        for i in range(len(text) + 1):
            name = "e%d.h" % i
            files[name] = text[:i] + end_file + text[i:] + "\n"
            main.append('#include "%s"\nint l%d = __LINE__;\n' % (name, i))
        files["in.c"] = "".join(main)
        out.add(["END_FILE"], "end_files/%s" % tkey, files)


def skipped_runs(c, out):
    """Runs of skipped lines of each shape, around each threshold."""
    block, window = c["sys_bytes16"], c["SYS_STOP_WINDOW"]
    size, levels = c["SYS_IN_BUFSIZE"], c["MAX_IF_LEVEL"]
    shapes = {
        "empty": "\n",
        "short": "x\n",
        "indented": "  x\n",
        "blank": "\t \n",
        "window": "s" * (window - 1) + "\n",
        "comment_splice": "// c \\\n  c2\n",
        "comment_two_splices": "// c \\\n c \\\n c\n",
        "pair": "a \\q b\n",
        "hash_inside": "a # b\n",
        "cr": "x\r\n",
        "nested": "  #  if 1\n  #  endif\n",
        "mixed": "x\n\n  y\n// c \\\n d\n",
    }
    ends = ["#endif\n", "  #  endif /* c */\n", "#else\nkept\n#endif\n", "#elif 1\nkept\n#endif\n"]
    thresholds = {
        "sys_bytes16": [1, 2, 3, block - 1, block, block + 1],
        "SYS_STOP_WINDOW": [window - 1, window, window + 1, 2 * window + 1],
        "MAX_IF_LEVEL": [levels - 1, levels, levels + 1],
    }
    for key, shape in shapes.items():
        per_buffer = max(1, size // len(shape))
        thresholds["SYS_IN_BUFSIZE"] = [per_buffer - 1, per_buffer, per_buffer + 1]
        for const, counts in thresholds.items():
            body = []
            for n in counts:
                for end in ends:
                    body.append("#if 0\n" + shape * n + end + "int l = __LINE__;\n")
            out.add([const], "skipped_runs/%s/%s" % (key, const), "".join(body))


def nesting(c, out):
    """Conditionals nested to the limit, processed and skipped."""
    levels = c["MAX_IF_LEVEL"]
    for n in (levels - 1, levels, levels + 1):
        kept = "".join("#if %d\nline%d\n" % (i % 2, i) for i in range(n)) + "#endif\n" * n
        skipped = "#if 0\n" + "".join("  #if 1\nx\n" for _ in range(n)) + "  #endif\n" * n + "#endif\n"
        out.add(["MAX_IF_LEVEL"], "nesting/%d" % n, kept + skipped + "int end = __LINE__;\n")


def limits(c, out):
    """Texts of lengths around the 1000-byte limits."""
    tbuf, area, keep = c["T_BUFSIZE"], c["M_AREA"], c["WS_KEEP_SIZE"]

    def around(lim):
        return range(lim - 3, lim + 3)

    t = {
        "identifier": lambda n: "i" * n + " = 1;\n",
        "identifier_rescan": lambda n: "#define LONG_ID %s\nLONG_ID\n#undef LONG_ID\n" % ("k" * n),
        "define_name": lambda n: "#define %s 1\n" % ("d" * n),
        "string": lambda n: '"' + "s" * (n - 2) + '"\n',
        "string_join": lambda n: '"' + "s" * (n // 2) + '" "' + "t" * (n - n // 2) + '"\n',
        "string_pairs": lambda n: '"' + "s" * (n - 6) + '\\n\\\\"\n',
        "string_pairs_odd": lambda n: '"' + "s" * (n - 5) + '\\n\\\\"\n',
        "chars": lambda n: "'" + "c" * (n - 2) + "'\n",
        "number": lambda n: "1" * n + "\n",
        "define_body": lambda n: "#define LONG_BODY " + "b" * n + "\nLONG_BODY\n#undef LONG_BODY\n",
        "if_name": lambda n: "#if %s\n#endif\n" % ("f" * n),
    }
    for key, make in t.items():
        out.add(["T_BUFSIZE"], "limits/%s" % key, "".join(make(n) for n in around(tbuf)))
    m = {
        "expansion": lambda n: "#define EXP_X %s\nEXP_X EXP_X\n#undef EXP_X\n" % ("e" * (n // 2) + " " + "f" * (n - n // 2 - 1)),
        "argument": lambda n: "#define ARG_A(x) <x>\nARG_A(%s)\n" % ("a" * n),
        "plain_argument": lambda n: "#define ARG_P(x) <x>\nARG_P(%s)\n" % ("1" * n),
        "second_argument": lambda n: "#define ARG_B(x, y) <x|y>\nARG_B(%s,%s)\n" % ("a" * (n // 2), "b" * (n - n // 2 - 1)),
        "stringized": lambda n: "#define STR_S(x) #x\nSTR_S(%s)\n" % ("a" * n),
        "doubled": lambda n: "#define DBL(x) x x\nDBL(%s)\n" % ("a" * (n // 2)),
        "pasted": lambda n: "#define CAT(x, y) x ## y\nCAT(%s, %s)\n" % ("a" * (n // 2), "b" * (n - n // 2)),
        "nested": lambda n: "#define IN_N(x) [x]\n#define OUT_N(x) IN_N(x) IN_N(x)\nOUT_N(%s)\n" % ("a" * (n // 2)),
    }
    for key, make in m.items():
        out.add(["M_AREA"], "limits/%s" % key, "".join(make(n) for n in around(area)))
    w = {
        "blanks": lambda n: " " * n + "x\n",
        "comment": lambda n: "/*" + "c" * (n - 4) + "*/ x\n",
        "newlines": lambda n: "\n" * n + "x\n",
        "mixed": lambda n: ("  /* c */\n" * (n // 10 + 1))[:n] + "\nx\n",
    }
    for key, make in w.items():
        body = "#define FN(a) [a]\n" + "".join("FN" + make(n) + "FN (1)\n" for n in around(keep))
        body += "#define RS FN" + " " * 3 + "\n" + "".join("RS" + make(n) for n in around(keep))
        out.add(["WS_KEEP_SIZE"], "limits/give_back_%s" % key, body + "int end = __LINE__;\n")


def memo_names(c, out):
    """Names on both sides of the packed length, beside names of their own
    chain, defined, looked up, undefined and defined again."""
    key_bytes, chains = c["MST_KEY_BYTES"], c["MST_CHAINS"]
    lengths = sorted({1, 2, key_bytes // 2, key_bytes - 1, key_bytes, key_bytes + 1,
                      2 * key_bytes - 1, 2 * key_bytes, 2 * key_bytes + 1})
    ident_bytes = [ord(ch) for ch in IDCHARS]
    for length in lengths:
        body = []
        for s, first in enumerate(("Ma", "Nb", "zq", "_x")):
            n = first[0] if length == 1 else names_of(first, length, 1)[0]
            chain = chain_of(n, chains)
            # Names of the same chain: one with the same first bytes (the
            # filter cannot tell it), one of another length, one that is n
            # less its last byte when that hashes there.
            same = maybe(lambda: names_of(first, length, 1, start=1,
                                          pred=lambda x: x != n and chain_of(x, chains) == chain))
            other = (maybe(lambda: names_of(first, length + 1, 1,
                                            pred=lambda x: chain_of(x, chains) == chain))
                     or names_of("", length + 1, 1, pred=lambda x: chain_of(x, chains) == chain))
            group = [n] + same + other
            if length > key_bytes:
                # One that agrees with n in its packed bytes and not after.
                twin = names_of(n[:key_bytes] + "_" * length, length, 1, start=1,
                                pred=lambda x: x != n)
                group += twin
            if length > 1:
                pre = n[:-1]
                v = chain_of(pre, chains)
                for cb in ident_bytes:
                    if (3 * v + cb) % chains == v:
                        group.append(pre)
                        group.append(pre + chr(cb))
                        break
            group = list(dict.fromkeys(group))
            uses = " ".join(group)
            refs = " ".join("R%d_%d" % (s, i) for i in range(len(group)))
            for i, g in enumerate(group):
                body.append("#define R%d_%d %s\n" % (s, i, g))
            body.append(uses + "\n")
            body.append("#define %s 1\n" % group[1 % len(group)])
            body.append(uses + "\n" + refs + "\n")
            for i, g in enumerate(group):
                body.append("#define %s %d\n%s\n%s\n" % (g, i + 10, uses, refs))
            for g in group[::2]:
                body.append("#undef %s\n%s\n%s\n" % (g, uses, refs))
            for g in group[::2]:
                body.append("#define %s (%s)\n%s %s\n%s\n" % (g, g, uses, uses, refs))
            for g in group:
                body.append("#undef %s\n%s\n%s\n" % (g, refs, uses))
        out.add(["MST_KEY_BYTES", "MST_CHAINS"], "memo/length_%d" % length, "".join(body))


def chain_index(c, out):
    """A chain with a key less, as many and one more than its index holds."""
    keys, chains = c["MST_KEYS"], c["MST_CHAINS"]
    for n in (keys - 1, keys, keys + 1):
        names = names_of("kk", 6, n, pred=lambda x: chain_of(x, chains) == 7)
        misses = names_of("kk", 6, 5, start=10 ** 6, pred=lambda x: chain_of(x, chains) == 7)
        uses = "\n".join(" ".join(names[i:i + 16]) for i in range(0, len(names), 16))
        body = "".join("#define R_%s %s\n" % (x, x) for x in names[:8])
        body += "".join("#define %s %d\n" % (x, i) for i, x in enumerate(names))
        body += uses + "\n" + " ".join(misses) + "\n" + " ".join("R_" + x for x in names[:8]) + "\n"
        body += "".join("#undef %s\n" % x for x in names[::3])
        body += uses + "\n" + " ".join("R_" + x for x in names[:8]) + "\n"
        body += "".join("#define %s again\n" % x for x in names[::3])
        body += uses + "\n" + " ".join(misses) + "\n"
        out.add(["MST_KEYS", "MST_CHAINS"], "chain_index/%d" % n, body)


def memo_slots(c, out):
    """More names than the memo has slots, looked up again and again."""
    slots = 1 << c["MST_MEMO_BITS"]
    for n in (slots - 1, slots + 1, 2 * slots + 1):
        names = names_of("ms", 5, n) + names_of("long_memo_name_", 18, 8)
        uses = "\n".join(" ".join(names[i:i + 16]) for i in range(0, len(names), 16)) + "\n"
        body = "".join("#define %s %s_\n" % (x, x) for x in names[::2])
        body += uses + uses
        body += "#define ALL_M " + " ".join(names[:64]) + "\nALL_M ALL_M\n"
        body += "".join("#undef %s\n" % x for x in names[::4])
        body += uses + "ALL_M\n"
        out.add(["MST_MEMO_BITS"], "memo_slots/%d" % n, body)


def arg_memo(c, out):
    """Short arguments whose scans are remembered: names and texts on both
    sides of the remembered length, scanned again after the table changed
    under them (a name defined, undefined, made function-like), and more
    distinct short arguments than the memo has slots."""
    size, slots = c["X_ARG_MEMO_BYTES"], 1 << c["X_ARG_MEMO_BITS"]
    head = "#define ID(x) x\n#define TWO(x, y) [x|y]\n#define STR(x) #x\n"
    for length in sorted({1, 7, 8, 9, size - 1, size, size + 1}):
        name = names_of("am", length, 1)[0]
        text = (name[:max(1, length - 4)] + " + 1")[:length] if length > 4 else name
        uses = "ID(%s) TWO(%s, %s) ID(%s) STR(%s)\n" % (name, name, text, text, name)
        body = [head, uses, uses]
        body.append("#define %s now_a_macro\n" % name)
        body += [uses, uses]
        body.append("#undef %s\n" % name)
        body.append(uses)
        body.append("#define %s(a) call_##a\n" % name)
        body += [uses, "ID(%s(1)) TWO(%s(2), %s)\n" % (name, name, name)]
        body.append("#undef %s\n#define %s ID(%s)\n" % (name, name, name))
        body += [uses, uses]
        out.add(["X_ARG_MEMO_BYTES"], "arg_memo/length_%d" % length, "".join(body))
    names = names_of("as", 6, slots + 1)
    body = [head]
    body += ["ID(%s) TWO(%s, x)\n" % (x, x) for x in names]
    body += ["#define %s %s_\n" % (x, x) for x in names[::97]]
    body += ["ID(%s) TWO(x, %s)\n" % (x, x) for x in names]
    out.add(["X_ARG_MEMO_BITS"], "arg_memo/slots", "".join(body))


def disable_lists(c, out):
    """Chains of macros whose expansion comes back to each place of the
    disable list."""
    packed_from, key_bytes, size = c["X_PACKED_FROM"], c["X_KEY_BYTES"], c["X_NAMES_SIZE"]

    def chain_names(tag, depth, shape):
        if shape == "mixed":
            # Groups of three that are prefixes of one another.
            base = names_of(tag, key_bytes - 1, (depth + 2) // 3)
            return [base[i // 3] + "xy"[:i % 3] for i in range(depth)]
        return names_of(tag, shape, depth)

    def scenarios(depth, places, tag):
        parts = []
        for shape in (key_bytes - 1, key_bytes, key_bytes + 1, "mixed"):
            for p in places:
                t = "%s%d" % (tag, len(parts))
                m = chain_names(t, depth, shape)
                lines = ["#define %s %s\n" % (m[i], m[i + 1]) for i in range(depth - 1)]
                # The last comes back to place p, beside names that begin
                # like it.
                lines.append("#define %s %s %sz z%s %s\n" % (m[-1], m[p], m[p], m[p], m[0]))
                lines.append("%s\n" % m[0])
                # The same as function-like macros.
                f = ["F" + x for x in m]
                lines += ["#define %s(a) %s(a)\n" % (f[i], f[i + 1]) for i in range(depth - 1)]
                lines.append("#define %s(a) %s(a) a\n" % (f[-1], f[p]))
                lines.append("%s(%s)\n" % (f[0], m[depth // 2]))
                parts.append("".join(lines))
        return "".join(parts)

    for depth in range(1, 2 * packed_from + 5):
        out.add(["X_PACKED_FROM", "X_KEY_BYTES"], "disable_lists/depth_%d" % depth,
                scenarios(depth, range(depth), "D"))
    for depth in (size - 1, size, size + 1):
        places = sorted({0, 1, depth // 2, depth - 2, depth - 1})
        out.add(["X_NAMES_SIZE", "X_KEY_BYTES"], "disable_lists/depth_%d" % depth,
                scenarios(depth, places, "L"))


def iso_runs(c, out):
    """The ISO mode's runs of plain tokens (these inputs run with -i): each
    construct placed so that the end of the reader's buffer falls at each of
    its bytes in turn; plain tokens that bring the arena to the size at which
    the outer level gives it back, each size of token's room in turn; and
    tokens after an expansion whose list took a chunk of the arena of its
    own, at the sizes around a quarter of a chunk; arguments in which no
    name expands, expanded at once; and short tokens and indentation
    written across the end of the output buffer."""
    size = c["SYS_IN_BUFSIZE"]
    head_text = "#define F_CALL(a, b) [a|b]\n#define OBJ obj\n"
    constructs = {
        "tokens": "a = b+c; d->e[f] <<= g >>= 2 ... h ## i # j %: k <: l :>\n",
        "numbers": "n = 1.5e+3 + .5 + 0x1fp-2 + 1..2 + x.y + 7.e-;\n",
        "dots": "a .. b . c ... d .\n",
        "slashes": "a / b /= c // d\ne /* f */ / g\n",
        "comment_lines": "a /* one\n two\n three */ b /**/c\n",
        "stars": "a /** x * y **/ b /* ** */ c /*\n * d\n */ e\n",
        "literals": 's = "a\\"b\\\\" L"w" u8"u" \'c\' \'\\\\\' U\'\\\'\' "\\\\\\\\";\n',
        "unterminated": "q = 'never closed\n",
        "macro_names": "x OBJ y F_CALL(1, 2) F_CALL z _Pragma(\"p\") w\n",
        "hash_at_line_start": "  # define LOCAL 1\nLOCAL # x ## y\n",
        "blanks": "a" + " " * 40 + "b\t\f\v c \0 d\n",
        "identifier": "an_identifier_long_enough_to_span_two_blocks $dollar x\xe9y\n",
        "splices": "spl\\\nice s = \"a\\\nb\" t\\\n;\n",
        "pairs": "a\\b \"c\\qd\" \\\\ e\n",
        "cr": "cr = 1;\r\nmore\r\n",
        "gap": "before /* a\n\n\n\n\n\n\n\n */ x\n\n\n\n\n\n\n\n\n\nafter\n",
    }
    def across_ends(head, text, tail):
        # head, then text again and again, the buffer's end falling on each
        # of its bytes in turn (and just before and after it), then tail.
        body = [head]
        pos = len(head)
        for k, j in enumerate(range(-2, len(text) + 3)):
            start = (k + 1) * size - j
            body.append(filler(start - pos))
            body.append(text)
            pos = start + len(text)
        body.append(tail)
        return "".join(body)

    for key, text in constructs.items():
        out.add(["SYS_IN_BUFSIZE"], "iso_runs/buffer_ends/%s" % key,
                across_ends(head_text, text, "int end = __LINE__;\n"))
    # The same in a skipped group: a line the buffer ends in is taken to the
    # buffer's end where it may be, and read on one by one.
    skipped = {
        "text": "  x = y + z; w\n",
        "directive": "  #  define Q 1 + 2\n",
        "nested": "#if A\n#else\n#endif\n",
        "literals": "x = 'a' \"b\\\"c\" d\n",
        "comments": "x /* c */ y // z '\n",
        "comment_lines": "x /* one\n two */ y\n",
        "stars": "x /** a * b **/ y /*\n * c\n */ z\n",
        "star_splice": "x /* a *\\\n/ y */ z /* b **\\\n/ w\n",
        "long_comments": "x /* " + "*" * 13 + "/ y /* '\" # // /* " + "-" * 60 + " **/ z\n"
                         "/*\n** a\n" + "*" * 70 + "\n*/ w /* \\ */ v /* \r */\n",
        "leading_comment": "  /* c */ # if 1\n#endif\n",
        "splices": "x \\\n y \"a\\\nb\"\n",
        "pairs": "x \\y \"c\\qd\"\n",
        "cr": "x = 1;\r\n",
        "blanks": "                    \t x\n",
        "controls": "\f\v # if 1\n#endif\n\x0e# if 1\nx \x0b\x1f /* \x0e\n\x19 */ '\x1b' \"\x0c\" // \x02\x1e\n",
    }
    for key, text in skipped.items():
        out.add(["SYS_IN_BUFSIZE"], "iso_runs/skipped_buffer_ends/%s" % key,
                across_ends(head_text + "#if 0\n", text, "#else\nkept\n#endif\nint end = __LINE__;\n"))
    # Skipped lines that go on over more than one buffer's end: text, and
    # leading blanks and comments before a directive; and files that end
    # inside a skipped line's leading blanks or its text, just after a
    # buffer's end.
    opening = head_text + "#if 0\n"
    long_lines = ("  " + "w " * size + "x\n" + " " * (2 * size) + "/* c */ " * (size // 4) +
                  "# if 1\n#else\n#endif\n")
    out.add(["SYS_IN_BUFSIZE"], "iso_runs/skipped_buffer_ends/long_lines",
            opening + long_lines + "#else\nkept\n#endif\nint end = __LINE__;\n")
    for key, tail in (("blanks", "    "), ("text", "  x y")):
        for j in range(1, 4):
            body = opening + filler(2 * size - len(opening) - j) + tail
            out.add(["SYS_IN_BUFSIZE"], "iso_runs/skipped_buffer_ends/file_end_%s_%d" % (key, j), body)
    # Lines that end a skipped group or go on to its next part, their '#' and
    # name read at once where they lie in the buffer and one by one where
    # blanks, comments, splices or carriage returns stand among them.
    group_ends = {
        "plain": "#if 0\nx\n  #  elif 0\ny\n #else\n#endif\n",
        "odd": "#ifdef NO\n# /* c */ else\n#endif\n#if 0\n#\\\nendif\n#if 0\n\t#\t\0endif\n",
        "cr": "#if 0\r\n#else\r\n#endif\r\n",
        "names": "#if 0\n#endifxxxxxxxxxxxxxxxxxxxx\n#elif 1\n#endif// c\n#if 0\n#\n#endif\n",
        "block_names": "#if 0\n#abcdefghijklmn\n#abcdefghijklmno\n#abcdefghijklmnop\n#endif$\n#endif\xe9\n"
                       "#else/**/\n#endif\n",
        # Names a byte or two away from those that open, end or go on with
        # a conditional, at the group's own depth and nested.
        "near_names": "#if 0\n#iff\n#ifdefs\n#ifde\n#fi\n#i\n#endi\n#endiff\n#els\n#elses\n#elifdefx\n"
                      "#elifnde\n#Endif\n#ifendif\n#if 1\n#elifnde\n#endifendif\n#else\n#endif\n"
                      "#ifdef X\n#elifndef Y\n#else\n#endif\n#ifndef Z\n#elifdef W\n#endif\n"
                      "#elifndef Q\nq\n#elifdef X\n#else\n#endif\n",
    }
    for key, text in group_ends.items():
        out.add(["SYS_IN_BUFSIZE"], "iso_runs/skipped_group_ends/%s" % key,
                across_ends(head_text, text, "int end = __LINE__;\n"))
    # Directive lines, whose names, numbers and punctuators are read in place
    # where they and the byte after them lie in the buffer: blanks, NULs,
    # comments, splices and carriage returns among them, names that go on
    # with '$' or a byte from 0x80 or that may be a literal's prefix, numbers
    # of more than digits, and punctuators of one, two and three bytes.
    directive_lines = {
        "tokens": "#if defined ( A ) && B_2<<3>=1||12>=x /* c */ || L'a' == u'b' - U'c'\n#endif\n"
                  "#define S a<<=b>>=c->d ## e%:%:f <: g\n"
                  "#ifdef a23456789012345\n#elif b234567890123456||c2345678901234567\n#endif\n",
        "odd": "#ifdef\tN$x\n#elif defined N\xe9\t// c\n#else \0 x\n#endif\r\n"
               "# \\\nif 1 /*\n*/ + 0x2 - 10u != ~4L\n#endif\n#line 9\\\n9 \"f.c\"\n"
               "#if 123456789012345 < 1234567890123456 + 12345678901234567\n#endif\n",
    }
    for key, text in directive_lines.items():
        out.add(["SYS_IN_BUFSIZE"], "iso_runs/directive_lines/%s" % key,
                across_ends(head_text, text, "int end = __LINE__;\n"))
    # Names about as long as the lexer's work text holds without growing.
    body = ["#if 0\n#endif\n"]
    for n in range(200, 240):
        name = "n" * n
        body.append("#define %s %d\n#ifdef %s\n#if %s > 1\n#endif\n#endif\n" % (name, n, name, name))
    body.append("int end = __LINE__;\n")
    out.add([], "iso_runs/directive_names", "".join(body))
    # Expansions written and arguments copied in bulk: tokens that would
    # paste, disabled names, _Pragma, a call over several lines, arguments
    # that hold expansions, and expansions that begin a new output line.
    body = ["#define P + +\n#define Q - -\n#define S S x S\n#define F(a) a F(a) a\n"
            "#define G(a, b) [a|b] G P Q\n#define PR _Pragma(\"p\") after\n"
            "#define ID(x) x\n#define STR(x) #x\n#define LONG a b c d e f g h i j k l m n o p\n"]
    for k in range(40):
        body.append("P Q P+Q S F(F(%d)) G(S, F(P)) PR ID(LONG) STR(P Q)\n"
                    "ID(\nLONG\n) G(ID(Q),\n  ID(P)) x%d ID(PR) ID(_Pragma(\"q\") y)\n" % (k, k))
    body.append("int end = __LINE__;\n")
    out.add(["ISO_QUIET_BYTES"], "iso_runs/expansions", "".join(body))
    # Arguments expanded at once where no name in them expands: empty, short
    # and long ones (long enough that the array of expanded arguments must
    # grow), a name that expands at an argument's start, middle or end,
    # names of disabled macros, and calls at every depth of a chain of
    # contexts deep enough that the context stack grows.
    body = ["#define ID(x) x\n#define TWO(x, y) y x y\n#define OBJ obj\n"
            "#define SELF(x) x SELF(x)\n#define WRAP(x) ID(x WRAP) TWO(WRAP, [x])\n"]
    for n in range(0, 140, 7):
        words = " ".join("t%d" % i for i in range(n))
        body.append("ID(%s) TWO(%s, ID(%s)) ID(OBJ %s) ID(%s OBJ) TWO(%s OBJ %s,)\n"
                    % (words, words, words, words, words, words, words))
        body.append("SELF(%s) WRAP(%s) ID(ID(%s)) TWO(ID(), TWO(, ))\n" % (words, words, words))
    depth = 140
    body += ["#define C%d ID(%d) TWO(c%d, (x)) C%d\n" % (k, k, k, k + 1) for k in range(depth)]
    body.append("#define C%d ID(end)\nC0\nint end = __LINE__;\n" % depth)
    out.add([], "iso_runs/plain_args", "".join(body))
    quiet = c["ISO_QUIET_BYTES"]
    for length in (1, 7, 8, 9, 15, 17, 23, 24, 40):
        room = (length + 1 + 7) // 8 * 8
        count = 3 * quiet // room + 100
        line = " ".join(("t" * length,) * 8) + "\n"
        out.add(["ISO_QUIET_BYTES"], "iso_runs/arena/%d" % length,
                line * (count // 8 + 1) + "int end = __LINE__;\n")
    # Tokens of each length from 1 to past the writer's short put, and
    # indentation, from the source and from expansions as long as their
    # names, placed so that the end of the output buffer falls at each of
    # their bytes in turn (the output keeps step with the input after the
    # first marker and the head's empty lines).
    out_size = c["SYS_OUT_BUFSIZE"]
    head = ("#define A a\n#define BB bb\n#define DDDD dddd\n#define HHHHHHHH hhhhhhhh\n"
            "#define IIIIIIIII iiiiiiiii\n#define PM +-\n")
    text = ("         a bb ccc dddd eeeee ffffff ggggggg hhhhhhhh iiiiiiiii jjjjjjjjjj\n"
            "  A BB DDDD HHHHHHHH IIIIIIIII -A +A PM PM\n")
    body, pos = [head], len('# 1 "in.c"\n') + head.count("\n")
    for k, j in enumerate(range(-2, len(text) + 3)):
        start = (k + 1) * out_size - j
        body.append(filler(start - pos))
        body.append(text)
        pos = start + len(text)
    out.add(["SYS_OUT_BUFSIZE"], "iso_runs/output_ends", "".join(body))
    quarter = c["CHUNK"] // 4
    body = []
    for n in range(quarter // 24 - 12, quarter // 24 + 12, 3):
        body.append("#define BIG_%d %s\nBIG_%d x y z\n%s\n" % (n, " ".join(["b"] * n), n, filler(200)))
    out.add(["CHUNK"], "iso_runs/own_chunk", "".join(body))


FAMILIES = [buffer_ends, output_ends, output_blocks, block_runs, stop_bytes, end_files,
            skipped_runs, nesting, limits, memo_names, chain_index, memo_slots, arg_memo,
            disable_lists, iso_runs]


def generate(src_dir):
    """All generated inputs: a list of (tags, name, {file: bytes})."""
    c = Constants(src_dir)
    out = Inputs()
    for family in FAMILIES:
        family(c, out)
    return out.items


def counts(items):
    per = {}
    for tags, _, _ in items:
        for t in tags:
            per[t] = per.get(t, 0) + 1
    return per


def main(argv):
    import argparse
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="The generated inputs of the fast-path check.")
    ap.add_argument("--src", default=os.path.join(here, "..", "..", "src"))
    ap.add_argument("--list", action="store_true", help="print the inputs per constant")
    ap.add_argument("--write", metavar="DIR", help="write every input into DIR/NAME/")
    ap.add_argument("--value", metavar="NAME", help="print the value of the constant NAME")
    args = ap.parse_args(argv)
    if args.value:
        print(Constants(args.src)[args.value])
        return 0
    items = generate(args.src)
    if args.write:
        for _, name, files in items:
            for f, data in files.items():
                path = os.path.join(args.write, name, f)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as fh:
                    fh.write(data)
    if args.list or not args.write:
        c = Constants(args.src)
        for t, n in sorted(counts(items).items()):
            try:
                value = c[t]
            except SystemExit:
                value = "{%s}" % ", ".join(str(v) for v in c.list(t))
            print("%-18s %-28s %4d inputs" % (t, value, n))
        print("%-47s %4d inputs, %d bytes" % ("all", len(items),
                                              sum(len(d) for _, _, f in items for d in f.values())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
