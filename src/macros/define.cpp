// #define: the macro name, the formal list and the replacement text, which
// is stored encoded so that expansion only copies bytes and replaces markers.
//
// Every reference to a formal is found here and stored as ARG and the
// formal's number byte ('0' + position); # before a formal becomes POUND and
// the number; ## becomes CONCAT_FLAG with the blanks around it kept, for
// substitute removes them.  A run of blanks or a comment becomes one blank,
// literals are stored as written, and no blank is left at either end.
//
// The text is built in a 1000-byte area and every append is checked against
// it: a text that would reach 1000 bytes ends the run.  The formal names share
// a 1000-byte area of their own; a list whose names do not fit is refused.
// Every return, the refusals included, leaves through the exit point.
#include "macros/macros.h"

#include <cstdio>

#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"
#include "trace/trace.h"

constexpr int DEF_AREA = T_BUFSIZE;     // the replacement text with its NUL
constexpr int FORMAL_AREA = T_BUFSIZE;  // the formal names with their NULs
static_assert(MAX_NARGS - 1 + '0' == 'a', "argument-number bytes run from '0' to 'a'");

static char def_name[T_BUFSIZE];
static char def_text[DEF_AREA];
static char formal_area[FORMAL_AREA];

// Ends the run when n more bytes would make the text reach the area's size.
static void need_room(int16_t len, int16_t n) {
    if (len + n >= DEF_AREA) fatal("Replacement text of macro is too long.");
}

// Appends one byte to the text.
static void put(int16_t* len, char c) {
    need_room(*len, 1);
    def_text[(*len)++] = c;
}

// Appends a blank unless the text is empty or already ends in one.
static void put_blank(int16_t* len) {
    if (*len > 0 && def_text[*len - 1] != ' ') put(len, ' ');
}

// Reads an identifier into the text at its end; a formal's name is replaced
// by marker and number.  Room for one character at least is made sure of
// first, so the read always consumes something.
static void put_id(int16_t* len, char marker, int16_t nargs, char* const* formals) {
    need_room(*len, 1);
    int16_t start = *len;
    t_id(def_text + start, static_cast<int16_t>(DEF_AREA - start));
    int16_t n = find_formal(def_text + start, nargs, formals);
    if (n < 0) {
        *len = static_cast<int16_t>(start + t_length);
        return;
    }
    *len = start;
    need_room(*len, 2);
    def_text[(*len)++] = marker;
    def_text[(*len)++] = static_cast<char>('0' + n);
}

// Position of the first formal of that name, or -1.
int16_t find_formal(const char* name, int16_t nargs, char* const* formals) {
    for (int16_t i = 0; i < nargs; i++)
        if (str_eq(name, formals[i])) return i;
    return -1;
}

// The number of formals def_formals gives for a definition it refused.
constexpr int16_t DEF_REFUSED = -2;

// Refuses the definition after its message: the rest of the line is skipped.
static int16_t def_refuse() {
    skip_1line();
    return DEF_REFUSED;
}

// Reads the formal list whose '(' is at ch into formals (names kept in
// formal_area); the number of formals, or DEF_REFUSED.
static int16_t def_formals(char** formals) {
    sysnext();
    int16_t nargs = 0;
    if (ch == ')') {
        sysnext();
        return nargs;
    }
    int16_t used = 0;
    for (;;) {
        if (nargs == MAX_NARGS) {
            error("#define ignored--too many arguments.");
            return def_refuse();
        }
        skip_ws(1);
        if (!is_idstart(ch)) {
            err2("#define ignored--", "formal arg must be an identifier.");
            return def_refuse();
        }
        t_id(t_buf, T_BUFSIZE);
        if (used + t_length + 1 > FORMAL_AREA) {
            err2("#define ignored--", "formal args too long.");
            return def_refuse();
        }
        formals[nargs] = formal_area + used;
        str_cpy(formals[nargs], t_buf);
        used = static_cast<int16_t>(used + t_length + 1);
        if (TRACEPN("pp_def")) printf("formal [%d] is %s\n", nargs, pr_str(formals[nargs]));
        nargs++;
        skip_ws(1);
        if (ch == ')') {
            sysnext();
            return nargs;
        }
        if (ch == ',') sysnext();
    }
}

// Reads the replacement text to the end of the line into def_text, encoded
// for the formals, with no blank at either end; returns its length.
static int16_t def_encode(int16_t nargs, char* const* formals) {
    skip_bl();
    int16_t len = 0;
    bool ended = false;  // a "//" comment ended the text
    while (!ended) {
        // Blanks and tabs: one blank for the run.
        if (ch == ' ' || ch == '\t') {
            sysnext();
            put_blank(&len);
            continue;
        }
        // End of the line: the text is complete.
        if (ch == '\n' || ch == END_FILE) break;
        switch (ch) {
        // A literal, stored as written with its quotes.
        case '"':
        case '\'':
            need_room(len, 1);
            t_string(def_text + len, static_cast<int16_t>(DEF_AREA - len), 1);
            len = static_cast<int16_t>(len + t_length);
            break;
        // ## pastes; # before a formal stringizes it.
        case '#':
            sysnext();
            if (ch == '#') {
                sysnext();
                put(&len, CONCAT_FLAG);
                break;
            }
            if (ch == ' ' || ch == '\t') {
                if (len > 0) put(&len, ' ');
                skip_bl();
            }
            if (is_idstart(ch)) {
                // A name that is no formal stays, and the '#' is dropped.
                put_id(&len, POUND, nargs, formals);
            } else {
                put(&len, '#');
                warning("Id expected after '#'.");
            }
            break;
        // A comment becomes one blank; "//" ends the text.
        case '/':
            switch (slash_opens(true)) {
            case slash_open::block:
                put_blank(&len);
                skip_comment();
                break;
            case slash_open::line:
                put_blank(&len);
                pass_line();
                ended = true;
                break;
            case slash_open::none:
                put(&len, '/');
                break;
            }
            break;
        // A backslash that does not join lines is kept, with a warning.
        case '\\':
            sysnext();
            warning("Backslash not followed by newline.");
            put(&len, '\\');
            break;
        // Anything else: an identifier (perhaps a formal) or a byte as it is.
        default:
            if (is_idstart(ch)) {
                put_id(&len, ARG, nargs, formals);
            } else {
                put(&len, ch);
                sysnext();
            }
            break;
        }
    }
    if (len > 0 && def_text[len - 1] == ' ') len--;
    def_text[len] = '\0';
    return len;
}

// Carries out a #define line; ch is on the first character of the name and
// is left on the newline (or END_FILE) that ends the directive.
void pp_def() {
    TQ_NAME("pp_def");
    TICKB(tq_self);

    if (!is_idstart(ch)) {
        error("#define ignored--no symbol name given.");
        skip_1line();
        RETURN_VOID(tq_self);
    }
    t_id(def_name, T_BUFSIZE);
    if (TRACEPN(tq_self)) printf("macro name is %s\n", def_name);

    // Formal list: only a '(' right behind the name opens one.
    char* formals[MAX_NARGS];
    int16_t nargs = -1;
    if (ch == '(') {
        nargs = def_formals(formals);
        if (nargs == DEF_REFUSED) RETURN_VOID(tq_self);
    }
    if (TRACEPN(tq_self)) printf("nargs is %d\n", nargs);

    def_encode(nargs, formals);
    if (TRACEPN(tq_self)) printf("rtext: <%s>\n", pr_str(def_text));

    mst_enter(def_name, def_text, nargs);
    skip_pp();
    RETURN_VOID(tq_self);
}
