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
#include "macros/macros.h"
#include "scan/scan.h"
#include "sys/sys.h"

// Passes blanks, stopping at a newline or any other character.
void skip_bl() {
    TQ_NAME("skip_bl");
    TICKB(tq_self);
    while (is_blank(ch)) {
        sys_skip_next(SYS_RUN_BLANK);
    }
    RETURN_VOID(tq_self);
}

// Passes the rest of the line up to its newline; the loop of every routine
// that drops the rest of a line.  Keeps what it passes while white space is
// being kept.
void pass_line() {
    while (ch != '\n' && ch != END_FILE) {
        skip_next_kept(SYS_RUN_LINE);
    }
}

// Reads past the slash at ch and tells what it opens.
slash_open slash_opens(bool lines) {
    sysnext_kept();
    if (ch == '*') {
        sysnext_kept();
        return slash_open::block;
    }
    return lines && ch == '/' && slc_flag ? slash_open::line : slash_open::none;
}

// Passes the rest of the line, stopping on its newline.
void skip_1line() {
    TQ_NAME("skip_1line");
    TICKB(tq_self);
    pass_line();
    RETURN_VOID(tq_self);
}

// Consumes the rest of the line and its newline, writing the newline when
// the output keeps white space.
void skip_past() {
    TQ_NAME("skip_past");
    TICKB(tq_self);
    pass_line();
    if (ch == '\n') {
        sysnext();
        if (keep_flag) sysnlput();
        bump_line();
    }
    RETURN_VOID(tq_self);
}

// Consumes the rest of a directive line, comments included; a block comment
// may carry it over several lines.  Stops on the newline that ends it.
void skip_pp() {
    TQ_NAME("skip_pp");
    TICKB(tq_self);
    while (ch != '\n' && ch != END_FILE) {
        if (!pp_rest_stops(static_cast<uint8_t>(ch))) {
            sys_skip_next(SYS_RUN_PP);
            continue;
        }
        switch (slash_opens(true)) {
        case slash_open::block:
            skip_comment();
            break;
        case slash_open::line:
            pass_line();
            RETURN_VOID(tq_self);
        // The character after a lone slash is looked at in the next turn.
        case slash_open::none:
            break;
        }
    }
    RETURN_VOID(tq_self);
}

// Passes blanks and comments, and newlines too when newlines is set:
// copy_ws writes everything it passes, skip_ws drops it, keeping it while
// white space is being kept.
template <bool Copy>
static void pass_ws(int16_t newlines) {
    TQ_NAME(Copy ? "copy_ws" : "skip_ws");
    if (TRACEPB(tq_self)) std::printf("(%s)\n", pr_bool(newlines));
    for (;;) {
        switch (ch) {
        // Blanks.
        case ' ':
        case '\t':
        case '\v':
        case '\f':
            if constexpr (Copy) {
                sysput(ch);
                sysnext();
            } else {
                skip_next_kept(SYS_RUN_BLANK);
            }
            break;
        // A newline is passed only when asked for.
        case '\n':
            if (!newlines) RETURN_VOID(tq_self);
            bump_line();
            if constexpr (Copy) sysnlput();
            sysnext_kept();
            break;
        // A comment, or a slash that is an ordinary character.
        case '/':
            switch (slash_opens(true)) {
            case slash_open::block:
                pass_block_comment(Copy);
                break;
            case slash_open::line:
                if constexpr (Copy) {
                    sysnext();
                    sysput('/');
                    sysput('/');
                    while (ch != '\n' && ch != END_FILE) {
                        sysput(ch);
                        sysput_run(SYS_RUN_LINE);
                    }
                } else {
                    pass_line();
                }
                break;
            // Not a comment: the slash goes back to be read again.
            case slash_open::none:
                if (ws_keeping) ws_keep_unkeep();
                syspushback(ch);
                ch = '/';
                RETURN_VOID(tq_self);
            }
            break;
        // Anything else is where the white space ends.
        default:
            RETURN_VOID(tq_self);
        }
    }
}

// Passes blanks and comments, and newlines too when newlines is set; keeps
// what it passes while white space is being kept.
void skip_ws(int16_t newlines) { pass_ws<false>(newlines); }

// As skip_ws, writing everything it consumes to the output.
void copy_ws(int16_t newlines) { pass_ws<true>(newlines); }

// ---- white space kept while looking ahead ----
//
// Between ws_keep_start and ws_keep_stop every byte that skip_ws and
// skip_comment pass is kept in ws_text, in the order read: the bytes as the
// reader delivered them, so carriage returns and line splices are already
// gone.  ws_give_back then hands them out to stand in the text again, and
// takes their newlines off t_line, since whoever reads them again counts
// them once more.  The text is given back exactly when it was kept whole,
// holds no byte that ends or marks a rescan text (NUL, EORT, EXPAND_OFF),
// made no message that reading it again would repeat, and fits; otherwise
// in short: one blank (unless a newline came first) and one newline for
// each line passed, which keeps the words apart and the lines where they
// were.

int16_t ws_keeping;
static char ws_text[WS_KEEP_SIZE];
static int32_t ws_len;      // bytes kept in ws_text
static int16_t ws_exact;    // ws_text holds every byte passed
static int32_t ws_line;     // t_line when the keeping started

// Begins keeping what the skipping routines pass.
void ws_keep_start() {
    ws_keeping = 1;
    ws_len = 0;
    ws_exact = 1;
    ws_line = t_line;
}

// Ends the keeping; what was kept waits for ws_give_back.
void ws_keep_stop() { ws_keeping = 0; }

// Keeps ch, which the caller is about to pass.
void ws_keep_ch() {
    if (ws_len < WS_KEEP_SIZE - 1)
        ws_text[ws_len++] = ch;
    else
        ws_exact = 0;
}

// Keeps ch and passes it with the run of class cls after it, as
// sys_skip_next does, keeping the run's bytes as well.
void ws_keep_run(uint16_t cls) {
    ws_keep_ch();
    int32_t room = WS_KEEP_SIZE - 1 - ws_len;
    if (ws_exact && room > 0) {
        ws_len += sys_run_next(cls, room, ws_text + ws_len);
    } else {
        ws_exact = 0;
        sys_skip_next(cls);
    }
}

// Forgets the last byte kept: a slash that opened no comment goes back to
// the reader.
void ws_keep_unkeep() {
    if (ws_exact && ws_len > 0) ws_len--;
}

// What was passed made a message, so it must not be read again as it was.
void ws_keep_broken() { ws_exact = 0; }

// Writes the kept text to out (at most room - 1 bytes and a NUL), exactly
// or in short, takes its newlines off t_line and returns its length.
int32_t ws_give_back(char* out, int32_t room) {
    if (room <= 0) return 0;
    int32_t n = 0;
    int32_t lines = 0;
    bool exact = ws_exact && ws_len <= room - 1;
    for (int32_t i = 0; exact && i < ws_len; i++) {
        char c = ws_text[i];
        exact = c != '\0' && c != EORT && c != EXPAND_OFF;
        if (c == '\n') lines++;
    }
    if (exact) {
        for (; n < ws_len; n++) out[n] = ws_text[n];
    } else if (ws_len > 0) {
        lines = static_cast<int32_t>(static_cast<uint32_t>(t_line) - static_cast<uint32_t>(ws_line));
        if (ws_exact) {
            lines = 0;
            for (int32_t i = 0; i < ws_len; i++) lines += ws_text[i] == '\n';
        }
        if (lines < 0) lines = 0;
        if (ws_text[0] != '\n' && n < room - 1) out[n++] = ' ';
        if (lines > room - 1 - n) lines = room - 1 - n;
        for (int32_t i = 0; i < lines; i++) out[n++] = '\n';
    }
    out[n] = '\0';
    t_line = static_cast<int32_t>(static_cast<uint32_t>(t_line) - static_cast<uint32_t>(lines));
    return n;
}
