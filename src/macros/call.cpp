// The arguments of a macro call: aparse reads the list that starts at the
// '(' under ch, a1parse one argument up to its top-level ',' or ')', and
// aexpand macro-expands every argument on its own.
//
// The arguments are read through the reader, so they may come from an
// expansion that is being rescanned, from the source, or from the end of the
// one and the start of the other.  A call may run over several lines: every
// newline inside it is written to the output at once, so the output keeps
// one line for every source line and the expansion comes out where the call
// ends.  An argument keeps its literals and identifiers as written; a run of
// white space or a comment becomes one blank.
//
// An argument is expanded by a rescan of its own, or copied when that
// rescan would only copy it (x_copy_arg, with the same passes counted).
// Likewise an argument of plain bytes, names, blanks and parentheses that
// stands whole in the reader's current source is read in one piece
// (a1parse_at_once) instead of byte by byte.
//
// aparse and aexpand have the quiet form of expansion's levels (see
// macros/expand.cpp): their trace points, and a1parse_at_once's and
// x_copy_arg's questions, are passed without asking whether the names are
// quiet once the level knows them quiet.
//
// All raw arguments of one call share one 1000-byte area, one after the
// other with a NUL each, and an argument that reaches the end of the area
// ends the run.  The reference tables have 50 entries, the most formals a
// macro can have: arguments beyond the 50th are still read, so that the call
// is consumed and counted, but each is read into the free part of the area
// and dropped there; the call is then reported as having the wrong number.
#include "macros/macros.h"

#include <cstdio>
#include <cstring>

#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"
#include "trace/trace.h"

constexpr int ARG_AREA = T_BUFSIZE;  // raw or expanded arguments of one call, a work area
static_assert(ARG_AREA <= INT16_MAX, "an argument's length fits aexpand's table of lengths");

int32_t call_line;

static char no_text[1] = "";  // an argument that found no room

// Appends s to a message under construction, never past its size.
static void msg_add(char* msg, uint32_t size, uint32_t* len, const char* s) {
    while (*s && *len + 1 < size) msg[(*len)++] = *s++;
    msg[*len] = '\0';
}

// Appends the decimal text of n to a message.
static void msg_num(char* msg, uint32_t size, uint32_t* len, int32_t n) {
    char digits[CONV2S_SIZE];
    conv2s(n, digits);
    msg_add(msg, size, len, digits);
}

// ---- an argument read at once ----
//
// Most arguments are a few names, numbers and operators that stand whole in
// the reader's current source, the rescan text or the file buffer, and end
// there at a top-level ',' or ')'.  Such an argument is read in one piece,
// as a1parse would read it byte by byte -- a run of blanks and tabs one
// blank, nested parentheses counted -- and the passes a1parse makes are
// counted at once: its entry and its "out" points, t_id's for every name,
// and the reader's for every byte read.  That holds while those names are
// quiet and the entry/exit stack has room for a1parse's and t_id's frames.
// Any byte that a1parse or the reader handles apart -- a line end, a
// literal, a slash, a backslash, a carriage return, the end of the source or
// of the text, EORT -- or an argument that does not end in the source or
// comes near the room leaves the reading to a1parse, nothing having been
// read.

// What the reading at once does with a byte.
enum class arg_char : uint8_t { plain, blank, ident, comma, open, close, other };
constexpr arg_char arg_char_of(int c) {
    return c == ' ' || c == '\t'                                 ? arg_char::blank
           : c == ','                                            ? arg_char::comma
           : c == '('                                            ? arg_char::open
           : c == ')'                                            ? arg_char::close
           : is_idstart(c)                                       ? arg_char::ident
           : c == '\n' || c == '\\' || c == '"' || c == '\'' || c == '/' ||
                   c == static_cast<uint8_t>(END_FILE) || c == 0 || c == '\r' ||
                   c == static_cast<uint8_t>(EORT)
               ? arg_char::other
               : arg_char::plain;
}
static constexpr byte_kinds<arg_char> arg_chars = make_byte_kinds(arg_char_of);

namespace {
tq_entry* once_a1parse;  // "a1parse"
tq_entry* once_t_id;     // "t_id"

// The entry of name in slot, once a pass has made it; nullptr before.
tq_entry* once_entry(tq_entry*& slot, const char* name) {
    if (__builtin_expect(slot == nullptr, 0)) slot = tq_find(name);
    return slot;
}
}  // namespace

// Reads the argument that begins at ch into out (room bytes) as a1parse
// would, when it can be read at once, and returns its length; -1, with
// nothing read, otherwise.
template <bool Q>
static int32_t a1parse_at_once(char* out, int16_t room) {
    tq_entry* a = Q ? xq.a1parse : once_entry(once_a1parse, "a1parse");
    if ((!Q && (a == nullptr || !tq_quiet(a))) || tq_depth >= TQ_STACK_SIZE - 1 || pushback_n != 0)
        return -1;
    // The bytes after ch in the current source, and how many may be read.
    const uint8_t* p = in_rescan ? p_rescan : in_ptr;
    const int32_t avail = in_rescan ? INT32_MAX : in_count;
    // c is the byte under consideration: ch, or p[i - 1] once i bytes are read.
    uint8_t c = static_cast<uint8_t>(ch);
    int32_t i = 0;
    int32_t len = 0;
    int32_t depth = 0;
    uint32_t names = 0;
    int32_t last = 0;  // the length of the last name: t_length after it
    // Every byte read adds at most one to the argument, so while fewer than
    // room - 3 are read the argument keeps room for the next byte and its
    // NUL: one bound stands for both limits.
    const int32_t stop = room - 3 < avail ? room - 3 : avail;
    if (stop < 0) return -1;
    for (;;) {
        const arg_char kind = arg_chars.v[c];
        if (kind == arg_char::ident) {
            const int32_t from = i;
            do {
                out[len++] = static_cast<char>(c);
                if (i >= stop) return -1;
                c = p[i++];
            } while (is_idch(c));
            names++;
            last = i - from;
            continue;
        }
        if (kind == arg_char::other) return -1;
        if (depth == 0 && (kind == arg_char::comma || kind == arg_char::close)) break;
        if (kind == arg_char::blank) {
            if (len > 0 && out[len - 1] != ' ') out[len++] = ' ';
        } else {
            depth += kind == arg_char::open ? 1 : kind == arg_char::close ? -1 : 0;
            out[len++] = static_cast<char>(c);
        }
        if (i >= stop) return -1;
        c = p[i++];
    }
    // The byte that ends the argument is c, after the i bytes read.
    tq_entry* t = names == 0 ? nullptr : Q ? xq.t_id : once_entry(once_t_id, "t_id");
    if (!Q && names > 0 && (t == nullptr || !tq_quiet(t))) return -1;
    tq_entry* q = nullptr;
    if (i > 0 && (q = sys_run_entry()) == nullptr) return -1;
    out[len] = '\0';
    // The reader's take of the bytes takes the ticks as well.
    if (i > 0) {
        sys_run_take(q, i);
        tq_bulk_count(a, 2);
    } else {
        tq_bulk(a, 2);
    }
    if (names > 0) {
        tq_bulk_count(t, names);
        t_length = static_cast<int16_t>(last);
    }
    return len;
}

// Reads the argument list of a call; on a wrong count or a call that runs
// into the end of the input, nargs becomes -1 and every reference to an
// argument will expand to a blank.
template <bool Q>
void aparse_t(const char* name, int16_t* nargs, char* area, char** table) {
    if (*nargs == -1) return;
    TQ_NAME("aparse");
    if (X_ENTER(Q, xq.aparse))
        printf("(%s, %d, %p, %p)\n", name, *nargs, static_cast<void*>(area),
               static_cast<void*>(table));
    if (ch != '(') panic("aparse: Can't happen.");
    sysnext();
    call_line = t_line;

    int32_t count = 0;
    int16_t used = 0;
    if (ch == ')') {
        sysnext();
    } else {
        for (;;) {
            char* pos = area + used;
            const int16_t room = static_cast<int16_t>(ARG_AREA - used);
            // The length of an argument read at once is known.
            const int32_t once = a1parse_at_once<Q>(pos, room);
            int16_t r = once >= 0 ? 0 : a1parse(name, pos, room);
            if (r == 1 || ch == END_FILE) {
                *nargs = -1;
                X_RETURN(Q, xq.aparse);
            }
            if (count < MAX_NARGS) {
                table[count] = pos;
                // str_len's passes, of a name the quiet form knows quiet.
                uint32_t n;
                if (Q) {
                    n = static_cast<uint32_t>(once >= 0 ? once : std::strlen(pos));
                    tq_bulk(xq.str_len, 1);
                } else {
                    n = str_len(pos);
                }
                used = static_cast<int16_t>(used + n + 1);
            }
            if (count < INT32_MAX) count++;
            if (ch == ')') {
                sysnext();
                break;
            }
            if (ch == ',') sysnext();
        }
    }

    if (count != *nargs) {
        char msg[T_BUFSIZE + 100];
        uint32_t len = 0;
        msg_add(msg, sizeof msg, &len, "Call to macro ");
        msg_add(msg, sizeof msg, &len, name);
        if (call_line != t_line) {
            msg_add(msg, sizeof msg, &len, " starting at line ");
            msg_num(msg, sizeof msg, &len, call_line);
        }
        msg_add(msg, sizeof msg, &len, " requires ");
        msg_num(msg, sizeof msg, &len, *nargs);
        msg_add(msg, sizeof msg, &len, " arguments.");
        error(msg);
        *nargs = -1;
    }

    if (X_POINT(Q, xq.aparse)) {
        if (*nargs != 0) printf("\n");
        int32_t stored = count < MAX_NARGS ? count : MAX_NARGS;
        for (int32_t i = 0; i < stored; i++)
            printf("arg[%d]: @%p=%p: <%s>\n", static_cast<int>(i), static_cast<void*>(&table[i]),
                   static_cast<void*>(table[i]), pr_str(table[i]));
    }
    X_RETURN(Q, xq.aparse);
}
template void aparse_t<false>(const char*, int16_t*, char*, char**);
template void aparse_t<true>(const char*, int16_t*, char*, char**);

// Ends the run when an argument has filled the room it was given.
[[noreturn]] static void arg_too_long() {
    char msg[100];
    uint32_t len = 0;
    msg_add(msg, sizeof msg, &len, "Macro arg starting at line ");
    msg_num(msg, sizeof msg, &len, call_line);
    msg_add(msg, sizeof msg, &len, " is too long.");
    fatal(msg);
}

// Reports a call that the end of the input cut short, naming the line it
// began on when that is not the current one.
static void report_runon() {
    char msg[100];
    uint32_t mlen = 0;
    if (call_line != t_line) {
        msg_add(msg, sizeof msg, &mlen, "Runon macro call at line ");
        msg_num(msg, sizeof msg, &mlen, call_line);
    } else {
        msg_add(msg, sizeof msg, &mlen, "Runon macro call");
    }
    msg_add(msg, sizeof msg, &mlen, "--last arg set to null.");
    error(msg);
}

// Reads one argument into out, which has room bytes; 0 when it ended at a
// top-level ',' or ')' (left in ch), 1 when the input ended inside the call.
int16_t a1parse(const char* name, char* out, int16_t room) {
    TQ_NAME("a1parse");
    if (TRACEPB(tq_self)) printf("(%s, %p, %d)\n", name, static_cast<void*>(out), room);
    int32_t depth = 0;
    int16_t len = 0;

    // Appends a blank unless the argument is empty or already ends in one.
    auto put_blank = [&]() {
        if (len > 0 && out[len - 1] != ' ') out[len++] = ' ';
    };
    // A read into the argument needs n bytes: one character and the NUL.
    auto need_room = [&](int16_t n) {
        if (room - len < n) arg_too_long();
    };

    while (len < room) {
        switch (ch) {
        // A newline goes to the output at once and counts as white space.
        case '\n':
            sysnlput();
            sysnext();
            bump_line();
            put_blank();
            break;
        // White space: one blank for the run.
        case ' ':
        case '\t':
            sysnext();
            put_blank();
            break;
        // A backslash that did not join lines is an ordinary character.
        case '\\':
            sysnext();
            out[len++] = '\\';
            break;
        // A top-level comma ends the argument.
        case ',':
            if (depth == 0) goto complete;
            out[len++] = ',';
            sysnext();
            break;
        // A top-level ')' ends the argument and the list.
        case ')':
            if (depth == 0) goto complete;
            depth--;
            out[len++] = ')';
            sysnext();
            break;
        // Nested parentheses are copied and counted.
        case '(':
            depth++;
            out[len++] = '(';
            sysnext();
            break;
        // Literals are copied whole, so their commas and parentheses count
        // for nothing.  The read needs room for one character and the NUL.
        case '"':
        case '\'':
            need_room(2);
            t_string(out + len, static_cast<int16_t>(room - len), 1);
            len = static_cast<int16_t>(len + t_length);
            break;
        // A comment becomes a blank; "//" is no comment inside a call.
        case '/':
            if (slash_opens(false) == slash_open::block) {
                skip_comment();
                put_blank();
            } else {
                out[len++] = '/';
            }
            break;
        // The input ended inside the call.
        case END_FILE:
            report_runon();
            out[len] = '\0';
            RETURN_BOOL(tq_self, 1);
        // An identifier is copied whole; another byte as it is.
        default:
            if (is_idstart(ch)) {
                need_room(2);
                x_id(out + len, static_cast<int16_t>(room - len));
                len = static_cast<int16_t>(len + t_length);
            } else {
                out[len++] = ch;
                sysnext();
            }
            break;
        }
    }
    arg_too_long();

complete:
    out[len] = '\0';
    if (TRACEP(tq_self)) printf("out: <%s>\n", pr_str(out));
    RETURN_BOOL(tq_self, 0);
}

// Macro-expands every raw argument into the expanded-argument area.  Each
// argument is rescanned on its own, followed by EORT; the reader is left
// where aparse left it, and ch is given back.
template <bool Q>
void aexpand_t(const char* name, int16_t nargs, char** raw, char* area, char** table,
               int16_t* lens) {
    TQ_NAME("aexpand");
    if (X_ENTER(Q, xq.aexpand))
        printf("(%s, %d, %p, %p, %p)\n", name, nargs, static_cast<void*>(raw),
               static_cast<void*>(area), static_cast<void*>(table));
    int8_t saved = ch;
    int16_t used = 0;
    for (int16_t i = 0; i < nargs && i < MAX_NARGS; i++) {
        // Earlier arguments may have filled the area to its last byte.
        if (used >= ARG_AREA) {
            x_too_long("<NO_NAME>");
            table[i] = no_text;
            if (lens != nullptr) lens[i] = 0;
            continue;
        }
        table[i] = area + used;
        // An argument that holds no macro name is copied, as its rescan
        // would copy it; its length is then known, and str_len's pass is
        // counted for it while its name is quiet.
        int32_t copied =
            x_copy_arg<Q>(raw[i], area + used, static_cast<int16_t>(ARG_AREA - used));
        if (copied < 0) {
            rescan_t<Q>("<NO_NAME>", raw[i], area + used, static_cast<int16_t>(ARG_AREA - used), 1);
            // The rescan's output length, when it is sure, is the one
            // str_len would measure.
            copied = x_rescan_len();
        }
        uint32_t n;
        if (Q && x_quiet_calls) {
            // str_len's pass, of a name the quiet form knows quiet.
            n = copied >= 0 ? static_cast<uint32_t>(copied)
                            : static_cast<uint32_t>(std::strlen(area + used));
            tq_bulk(xq.str_len, 1);
        } else {
            n = copied >= 0 ? str_len_known(area + used, static_cast<uint32_t>(copied))
                            : str_len(area + used);
        }
        if (lens != nullptr) lens[i] = static_cast<int16_t>(n);
        used = static_cast<int16_t>(used + n + 1);
    }
    ch = saved;
    X_RETURN(Q, xq.aexpand);
}
template void aexpand_t<false>(const char*, int16_t, char**, char*, char**, int16_t*);
template void aexpand_t<true>(const char*, int16_t, char**, char*, char**, int16_t*);
