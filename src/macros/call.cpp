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
//
// All raw arguments of one call share one 1000-byte area, one after the
// other with a NUL each, and an argument that reaches the end of the area
// ends the run.  The reference tables have 50 entries, the most formals a
// macro can have: arguments beyond the 50th are still read, so that the call
// is consumed and counted, but each is read into the free part of the area
// and dropped there; the call is then reported as having the wrong number.
#include "macros/macros.h"

#include <cstdio>

#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"
#include "trace/trace.h"

constexpr int ARG_AREA = 1000;  // raw or expanded arguments of one call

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

// Reads the argument list of a call; on a wrong count or a call that runs
// into the end of the input, nargs becomes -1 and every reference to an
// argument will expand to a blank.
void aparse(const char* name, int16_t* nargs, char* area, char** table) {
    if (*nargs == -1) return;
    TQ_NAME("aparse");
    if (TRACEPB(tq_self))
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
            int16_t r = a1parse(name, pos, static_cast<int16_t>(ARG_AREA - used));
            if (r == 1 || ch == END_FILE) {
                *nargs = -1;
                RETURN_VOID(tq_self);
            }
            if (count < MAX_NARGS) {
                table[count] = pos;
                used = static_cast<int16_t>(used + str_len(pos) + 1);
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

    if (TRACEP(tq_self)) {
        if (*nargs != 0) printf("\n");
        int32_t stored = count < MAX_NARGS ? count : MAX_NARGS;
        for (int32_t i = 0; i < stored; i++)
            printf("arg[%d]: @%p=%p: <%s>\n", static_cast<int>(i), static_cast<void*>(&table[i]),
                   static_cast<void*>(table[i]), pr_str(table[i]));
    }
    RETURN_VOID(tq_self);
}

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
void aexpand(const char* name, int16_t nargs, char** raw, char* area, char** table) {
    TQ_NAME("aexpand");
    if (TRACEPB(tq_self))
        printf("(%s, %d, %p, %p, %p)\n", name, nargs, static_cast<void*>(raw),
               static_cast<void*>(area), static_cast<void*>(table));
    int8_t saved = ch;
    int16_t used = 0;
    for (int16_t i = 0; i < nargs && i < MAX_NARGS; i++) {
        // Earlier arguments may have filled the area to its last byte.
        if (used >= ARG_AREA) {
            x_too_long("<NO_NAME>");
            table[i] = no_text;
            continue;
        }
        table[i] = area + used;
        // An argument that holds no macro name is copied, as its rescan
        // would copy it.
        if (!x_copy_arg(raw[i], area + used, static_cast<int16_t>(ARG_AREA - used)))
            rescan("<NO_NAME>", raw[i], area + used, static_cast<int16_t>(ARG_AREA - used), 1);
        used = static_cast<int16_t>(used + str_len(area + used) + 1);
    }
    ch = saved;
    RETURN_VOID(tq_self);
}
