// The skipping and white-space routines: they move the reader over text that
// carries no token -- blanks, comments, newlines, the rest of a line, the
// rest of a directive line -- either dropping it or, in copy_ws, writing it
// to the output so that -c keeps every comment and all white space.
//
// A slash is only known to open a comment once the character after it has
// been read.  When it opens none, that character is handed back to the
// reader with syspushback and ch becomes the slash again, so the caller sees
// the same characters as if nothing had been looked at.  The reader's
// push-back is two deep (last in, first out) because the character after the
// slash may itself be a backslash whose follower the reader is already
// holding back; both come out again in their order.  Single-line comments
// are recognised only while slc_flag is set.  Every loop stops at END_FILE.

#include <cstdio>

#include "driver/driver.h"
#include "scan/scan.h"
#include "sys/sys.h"

// Passes blanks, stopping at a newline or any other character.
void skip_bl() {
    TICKB("skip_bl");
    while (is_blank(ch)) {
        sys_skip_next(SYS_RUN_BLANK);
    }
    RETURN_VOID("skip_bl");
}

// Passes the rest of the line, stopping on its newline.
void skip_1line() {
    TICKB("skip_1line");
    while (ch != '\n' && ch != END_FILE) {
        sys_skip_next(SYS_RUN_LINE);
    }
    RETURN_VOID("skip_1line");
}

// Consumes the rest of the line and its newline, writing the newline when
// the output keeps white space.
void skip_past() {
    TICKB("skip_past");
    while (ch != '\n' && ch != END_FILE) {
        sys_skip_next(SYS_RUN_LINE);
    }
    if (ch == '\n') {
        sysnext();
        if (keep_flag) sysnlput();
        bump_line();
    }
    RETURN_VOID("skip_past");
}

// Consumes the rest of a directive line, comments included; a block comment
// may carry it over several lines.  Stops on the newline that ends it.
void skip_pp() {
    TICKB("skip_pp");
    while (ch != '\n' && ch != END_FILE) {
        if (ch != '/') {
            sys_skip_next(SYS_RUN_PP);
            continue;
        }
        sysnext();
        if (ch == '*') {
            sysnext();
            skip_comment();
        } else if (ch == '/' && slc_flag) {
            while (ch != '\n' && ch != END_FILE) {
                sys_skip_next(SYS_RUN_LINE);
            }
            RETURN_VOID("skip_pp");
        }
    }
    RETURN_VOID("skip_pp");
}

// Passes blanks and comments, and newlines too when newlines is set.
void skip_ws(int16_t newlines) {
    if (TRACEPB("skip_ws")) std::printf("(%s)\n", pr_bool(newlines));
    for (;;) {
        switch (ch) {
        // Blanks are dropped.
        case ' ':
        case '\t':
        case '\v':
        case '\f':
            sys_skip_next(SYS_RUN_BLANK);
            break;
        // A newline is passed only when asked for.
        case '\n':
            if (!newlines) RETURN_VOID("skip_ws");
            bump_line();
            sysnext();
            break;
        // A comment, or a slash that is an ordinary character.
        case '/':
            sysnext();
            if (ch == '*') {
                sysnext();
                skip_comment();
            } else if (ch == '/' && slc_flag) {
                while (ch != '\n' && ch != END_FILE) {
                    sys_skip_next(SYS_RUN_LINE);
                }
            } else {
                syspushback(ch);
                ch = '/';
                RETURN_VOID("skip_ws");
            }
            break;
        // Anything else is where the white space ends.
        default:
            RETURN_VOID("skip_ws");
        }
    }
}

// As skip_ws, writing everything it consumes to the output.
void copy_ws(int16_t newlines) {
    if (TRACEPB("copy_ws")) std::printf("(%s)\n", pr_bool(newlines));
    for (;;) {
        switch (ch) {
        // Blanks are copied.
        case ' ':
        case '\t':
        case '\v':
        case '\f':
            sysput(ch);
            sysnext();
            break;
        // A newline is passed only when asked for.
        case '\n':
            if (!newlines) RETURN_VOID("copy_ws");
            bump_line();
            sysnlput();
            sysnext();
            break;
        // A comment, copied whole, or a slash that is an ordinary character.
        case '/':
            sysnext();
            if (ch == '*') {
                sysnext();
                sysput('/');
                sysput('*');
                copy_comment();
            } else if (ch == '/' && slc_flag) {
                sysnext();
                sysput('/');
                sysput('/');
                while (ch != '\n' && ch != END_FILE) {
                    sysput(ch);
                    sysnext();
                }
            } else {
                syspushback(ch);
                ch = '/';
                RETURN_VOID("copy_ws");
            }
            break;
        // Anything else is where the white space ends.
        default:
            RETURN_VOID("copy_ws");
        }
    }
}
