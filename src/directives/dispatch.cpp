// Directive lines: the start-of-line routine, the dispatcher and the simple
// directives (#include, #line, #undef, #error, #pragma).
//
// begin_line runs at the start of every source line.  It passes the leading
// white space (copying it when -c keeps all white space) and, while the line
// begins with '#', consumes the '#' and hands the line to do_pp.  A handler
// leaves the directive's newline as the current character, so the next turn
// of begin_line's loop consumes it like any other white space and looks at
// the following line.  A '#' that comes out of a macro expansion never starts
// a directive.
//
// do_pp reads the directive name and looks it up in the list of directives
// (directives.h) that maps each name to a code; a switch on the code calls
// the handler.  An
// unknown name is reported and its line skipped; a '#' not followed by a
// letter is a null directive and is skipped in silence.
//
// #include finishes its own line (writing its newline to the output and
// counting it) before the included file is pushed, so that the including file
// resumes on the next line with the right number.  The name is tried as
// written and then behind each include-directory prefix in table order.  A
// file that is the output file, or an open that fails because no file handle
// is free, ends the run with a fatal error: the first would read what it
// writes, the second is a limit exceeded, and neither is a missing file.  A
// file that is there but cannot be used is passed over like a missing one,
// and when no candidate is found the message says why the first such could
// not be used ("not readable.", "not a regular file.").
//
// #line sets the number of the next line and may rename the current file;
// the name is taken from a string literal (without its quotes) or from the
// plain text up to the first blank or comment.  The new name is a fresh
// copy, and the input stack releases the one it replaces.
#include "directives/directives.h"
#include "macros/macros.h"
#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"
#include "text/text.h"
#include "trace/trace.h"

namespace {

// No closing delimiter: a value that no character can equal.
constexpr int16_t NO_DELIM = 256;

// The longest #error text, its prefix included.
constexpr int ERROR_TEXT_SIZE = 1000;

// Looks a directive name up in the list.
pp_code pp_find(const char* name) {
    for (const pp_name& p : pp_names)
        if (std::strcmp(p.name, name) == 0) return p.code;
    return PP_NONE;
}

// Adds n to a line number with wrap-around, so that no line number can
// overflow a signed type.
int32_t line_add(int32_t line, int32_t n) {
    return static_cast<int32_t>(static_cast<uint32_t>(line) + static_cast<uint32_t>(n));
}

// Reads an identifier and offers it to macro expansion, so that a macro can
// supply the operand of #include or #line.  1 when it was expanded.
int16_t pp_expand_id() {
    int16_t began = in_rescan;
    t_name(t_buf, T_BUFSIZE);
    return outer_expand(t_buf, began);
}

// Reads the rest of a #line operand into name (room LINE_NAME_SIZE, n already
// stored) as plain text: up to the first blank, newline, end of source or
// comment.  Characters beyond the room are left for the caller's skip_pp.
int16_t pp_line_plain(char* name, int16_t n) {
    while (n < LINE_NAME_SIZE - 1 && ch != '\n' && ch != END_FILE && !is_blank(ch)) {
        if (ch == '/') {
            sysnext();
            if (ch == '*' || (ch == '/' && slc_flag)) {
                // A comment begins: give the slash back so skip_pp sees it.
                syspushback(ch);
                ch = '/';
                break;
            }
            name[n++] = '/';
            continue;
        }
        name[n++] = static_cast<char>(ch);
        sysnext();
    }
    return n;
}

// Reads a #line operand written as a string literal into name, without its
// quotes and with escape sequences as written.  A text longer than the room
// is cut; the literal is read to its end in any case, so that nothing in it
// can be taken for a comment afterwards.
int16_t pp_line_quoted(char* name) {
    int16_t n = 0;
    sysnext();  // the opening quote
    while (ch != '"' && ch != '\n' && ch != END_FILE) {
        if (ch == '\\') {
            // An escape pair stays whole, so \" does not end the literal.
            if (n < LINE_NAME_SIZE - 1) name[n++] = '\\';
            sysnext();
            if (ch == '\n' || ch == END_FILE) break;
        }
        if (n < LINE_NAME_SIZE - 1) name[n++] = static_cast<char>(ch);
        sysnext();
    }
    if (ch == '"') sysnext();
    return n;
}

}  // namespace

// Passes the white space at the start of a line and carries out every
// directive line that follows, until a line of ordinary text begins.
void begin_line(int16_t flag) {
    TQ_NAME("begin_line");
    if (TRACEPB(tq_self)) printf("t_line: %d\n", static_cast<int>(t_line));
    for (;;) {
        if (keep_flag)
            copy_ws(1);
        else
            skip_ws(1);
        if (!flag || ch != '#' || in_rescan) break;
        sysnext();
        do_pp();
    }
    RETURN_VOID(tq_self);
}

// Reads a directive name and calls its handler; ch is after the '#'.
void do_pp() {
    TICK("do_pp");
    skip_ws(0);
    if (!is_letter(ch)) {
        // A null directive: a lone '#', '#' and digits, '#' and '_'.
        skip_pp();
        return;
    }
    t_id(t_buf, T_BUFSIZE);
    skip_ws(0);
    switch (pp_find(t_buf)) {
        case PP_DEFINE:  // a macro definition
            pp_def();
            break;
        case PP_ELIF:  // the next alternative of a conditional
            pp_elif();
            break;
        case PP_ELSE:  // the last alternative
            pp_else();
            break;
        case PP_ENDIF:  // the end of a conditional
            pp_endif();
            break;
        case PP_ERROR:  // ends the run
            pp_error();
        case PP_IF:  // a conditional on an expression
            pp_if();
            break;
        case PP_IFDEF:  // a conditional on a defined name
            pp_ifdef(1);
            break;
        case PP_IFNDEF:  // a conditional on an undefined name
            pp_ifdef(0);
            break;
        case PP_INCLUDE:  // reads another file
            pp_incl();
            break;
        case PP_LINE:  // renumbers and perhaps renames
            pp_line();
            break;
        case PP_PRAGMA:  // has no effect
            skip_pp();
            break;
        case PP_UNDEF:  // removes a macro
            pp_undef();
            break;
        case PP_NONE:  // not a directive
            err2(t_buf, " is not a valid preprocessor directive.");
            skip_pp();
            break;
    }
}

// Ends the run with the text of the #error line as the message.
void pp_error() {
    static char text[ERROR_TEXT_SIZE];
    static const char prefix[] = "#error:  ";
    int n = static_cast<int>(sizeof prefix) - 1;
    std::memcpy(text, prefix, static_cast<size_t>(n));
    while (ch != '\n' && ch != END_FILE && n < ERROR_TEXT_SIZE - 1) {
        text[n++] = static_cast<char>(ch);
        sysnext();
    }
    text[n] = '\0';
    fatal(text);
}

// Carries out #include: reads the delimited name, finishes the directive's
// line and pushes the first file found on the input stack.
void pp_incl() {
    char name[INCL_NAME_SIZE];
    char full[INCL_PATH_SIZE];
    int16_t delim = NO_DELIM;
    int16_t n = 0;

    if (TRACEP("pp_incl")) printf("line %d\n", static_cast<int>(t_line));
    if (is_idstart(ch)) pp_expand_id();
    if (ch == '"') {
        delim = '"';
        sysnext();
    } else if (ch == '<') {
        delim = '>';
        sysnext();
    }
    while (n < INCL_NAME_SIZE - 1 && isfnch(ch, delim)) {
        name[n++] = static_cast<char>(ch);
        sysnext();
    }
    name[n] = '\0';
    if (delim == NO_DELIM || ch != delim) {
        err3("#include ", name, " ignored--bad delimiter.");
        skip_pp();
        return;
    }

    // Finish the directive's line before the file is opened.
    sysnext();
    skip_pp();
    if (ch == '\n') {
        sysnlput();
        sysnext();
    }
    bump_line();

    // The search goes on past a name that is not there or cannot be used:
    // when no file handle is free, or the file is the output, the run cannot
    // go on.  The first file found that cannot be used names the reason
    // when no other is found.
    int16_t unusable = 0;  // why the first file found could not be used, or 0
    if (sysopen(name)) return;
    size_t name_len = std::strlen(name);
    for (int16_t i = 0;; i++) {
        if (sys_open_fault == SYS_OPEN_DENIED || sys_open_fault == SYS_OPEN_NOT_REGULAR) {
            if (unusable == 0) unusable = sys_open_fault;
        } else if (sys_open_fault != SYS_OPEN_ABSENT) {
            break;
        }
        if (i >= n_paths) break;
        size_t prefix_len = std::strlen(paths[i]);
        // A prefix and name that do not fit together cannot name the file.
        if (prefix_len + name_len > static_cast<size_t>(INCL_PATH_SIZE - 1)) continue;
        std::memcpy(full, paths[i], prefix_len);
        std::memcpy(full + prefix_len, name, name_len + 1);
        if (TRACEP("pp_incl")) printf("attempting to open %s\n", full);
        if (sysopen(full)) return;
    }

    // The message names the directive's own line.
    t_line = line_add(t_line, -1);
    if (sys_open_fault == SYS_OPEN_IS_OUTPUT) fatal("Can not copy input file to output file.");
    if (sys_open_fault == SYS_OPEN_NO_HANDLE) {
        char* head = str_mcat("Can not open ", name);
        char* message = str_mcat(head, ": too many open files.");
        m_release(head);
        fatal(message);
    }
    if (unusable == SYS_OPEN_DENIED)
        err3("#include ", name, " ignored--not readable.");
    else if (unusable == SYS_OPEN_NOT_REGULAR)
        err3("#include ", name, " ignored--not a regular file.");
    else
        err3("#include ", name, " ignored--file not found.");
    t_line = line_add(t_line, 1);
}

// 1 when c may stand in an #include file name closed by delim.
int16_t isfnch(int16_t c, int16_t delim) {
    TICK("isfnch");
    if (c == '\t' || c == '\n' || c == END_FILE || c == ' ' || c == '*' || c == '?') return 0;
    if (c == delim) return 0;
    return 1;
}

// Carries out #line: the number of the next line, then perhaps a new name
// for the current file.
void pp_line() {
    char name[LINE_NAME_SIZE];
    int16_t n = 0;

    if (TRACEP("pp_line")) printf("line %d\n", static_cast<int>(t_line));
    if (is_idstart(ch)) pp_expand_id();
    t_number(0);
    // The directive's newline advances t_line to the number given.
    t_line = line_add(t_value, -1);
    skip_ws(0);

    if (is_idstart(ch)) {
        if (pp_expand_id()) {
            skip_ws(0);
        } else {
            // A name that is no macro begins the file name itself.
            while (n < LINE_NAME_SIZE - 1 && t_buf[n] != '\0') {
                name[n] = t_buf[n];
                n++;
            }
        }
    }
    if (n == 0 && (ch == '\n' || ch == END_FILE)) return;

    const bool quoted = n == 0 && ch == '"';
    if (quoted)
        n = pp_line_quoted(name);
    else
        n = pp_line_plain(name, n);
    name[n] = '\0';
    skip_pp();
    if (n == 0) return;  // an empty name leaves the file's name as it was

    sys_set_name(str_alloc(name));
    if (in_list) in_list->f_name_literal = quoted;
}

// Carries out #undef: removes the named macro.
void pp_undef() {
    if (TRACEP("pp_undef")) printf("line %d\n", static_cast<int>(t_line));
    if (!is_idstart(ch)) {
        error("#undef ignored--identifier expected.");
        skip_pp();
        return;
    }
    t_id(t_buf, T_BUFSIZE);
    mst_delete(t_buf);
    skip_pp();
}
