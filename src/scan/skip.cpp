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
#include <cstring>

#include "scan/scan.h"
#include "sys/sys.h"
#include "text/text.h"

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

static bool past_line_bulk();  // skip_past's work in one step, when it may be

// Consumes the rest of the line and its newline, writing the newline when
// the output keeps white space.
void skip_past() {
    TQ_NAME("skip_past");
    TICKB(tq_self);
    if (!past_line_bulk()) {
        pass_line();
        if (ch == '\n') {
            sysnext();
            if (keep_flag) sysnlput();
            bump_line();
        }
    }
    RETURN_VOID(tq_self);
}

// ---- whole skipped lines in bulk ----
//
// skip_lines passes a line that holds no directive with skip_bl and then
// skip_past.  A line of n bytes, its newline included, whose first byte
// after the blanks is no '#' and in which every byte comes from the file
// buffer, makes these passes one by one: the entry and the exit of skip_bl
// and of skip_past, one of bump_line, and one of "sysnext_v" for each byte
// read -- the n - 1 after the line's first (already read) byte, and the next
// line's first byte.  A backslash followed by a byte that neither continues
// the line nor is another backslash is read with that byte, which the reader
// pushes back and delivers again: one pass of "sysnext" more.  A backslash
// and a newline continue the line: the reader counts the line in t_line and
// passes on.  An entry and its exit in a row, with the gate open and the
// entry quiet, change nothing but the count.  So while all these names are
// quiet and the gate is open, a run of such lines is passed here with one
// addition per name.  The rest of a directive line that skip_lines has read
// is passed the same way, as skip_past alone passes it; and the directive
// line that ends the run has its first passes made here too, those of
// skip_bl, sysnext and skip_ws(0) over the blanks, the '#' and the blanks
// after it.
//
// The timed build's ticks: one by one, a tick is taken by the first pass
// after it, and charged to the stack when that pass is an entry or an exit.
// Nothing here can see when a tick came, so the ticks that come while lines
// are taken here are taken as they would be had they come just before the
// last line's exit of skip_past: charged with skip_past on top of the stack.
// One that comes while the directive line's first passes are made is left to
// the pass after them.  A tick
// already waiting when the run begins goes to the one-by-one path, whose
// first pass takes it.
//
// The run stops short of a line, leaving it and everything after it to the
// usual path, when the line reaches past the buffer, holds a carriage return
// or an END_FILE byte, a backslash before another or before a carriage
// return, or a continuation among its leading blanks, or when the byte read
// after its newline is a carriage return or a backslash.
//
// These passes only find the bytes to look at.  What the reader makes of
// each -- a byte delivered as it stands, a splice, a backslash pair -- is the
// reader's own rule (sys_plain, sys_backslash_then), the bytes passed are
// taken with sys_take, and the passes are counted and the ticks charged
// through the trace library's bulk interface.

namespace {
// The bytes a line is looked at again for: the newline, the bytes the
// reader does not deliver by its common path, END_FILE, and '#', which makes
// a directive when only blanks stand before it.
constexpr uint8_t PLAIN_STOPS[] = {'\n', '\r', '\\', static_cast<uint8_t>(END_FILE), '#'};
constexpr bool plain_stops(uint8_t c) { return sys_in_list(PLAIN_STOPS, c); }
// Every byte the reader's common path does not deliver as it stands is one.
static_assert(sys_stops_hold_filtered(PLAIN_STOPS), "a line is looked at again for every byte the reader filters");
}  // namespace

// What skip_past does after its entry, for the rest of a line that lies in
// the file buffer: pass_line's reading up to the newline, the read of the
// byte after it and bump_line's pass; false, with nothing done, when the line
// needs the usual path (see skip_plain_lines for which lines do).  These
// passes do not push, so a tick that comes meanwhile is dropped by whichever
// of them takes it: taking it at the end is the same.
static bool past_line_bulk() {
    if (!sys_in_buffer() || (keep_flag | ws_keeping) != 0) return false;
    tq_entry* bump = TQ_ENTRY("TRACEP", "bump_line");
    if (!tq_quiet(sys_buffer_entry()) || !tq_quiet(bump)) return false;
    const uint8_t* p = in_ptr;
    const int32_t left = in_count;
    int32_t n = -1;  // where the newline stands; -1 is ch
    uint32_t pairs = 0;
    uint32_t splices = 0;  // continued lines: the reader counts them itself
    if (ch != '\n') {
        if (ch == END_FILE) return false;
        for (int32_t s = 0;; s++) {
            for (; s + 16 <= left; s += 16) {
                int32_t i = sys_block_stop(SYS_STOPS_LINE, p + s);
                if (i < 16) {
                    s += i;
                    break;
                }
            }
            while (s < left && (sys_stop.v[p[s]] & SYS_RUN_LINE) == 0) s++;
            if (s >= left) return false;
            uint8_t c = p[s];
            if (c == '\n') {
                n = s;
                break;
            }
            if (c == 0) continue;
            if (c != '\\' || s + 1 >= left) return false;
            sys_after_backslash b = sys_backslash_then(p[s + 1]);
            s++;
            if (b == sys_after_backslash::splice) {
                splices++;
                continue;
            }
            if (b == sys_after_backslash::slow) return false;
            pairs++;
        }
    }
    if (n + 1 >= left || !sys_plain(p[n + 1])) return false;
    sys_take(n + 2, 1, splices, pairs);
    tq_bulk(bump, 1);
    return true;
}

int16_t skip_plain_lines(bool rest) {
    if (!sys_in_buffer() || (keep_flag | ws_keeping) != 0) return 0;
    uint8_t first = static_cast<uint8_t>(ch);  // the line's first byte, read
    if (first != '\n' && first != '#' && plain_stops(first)) return 0;
    if (!tq_bulk_frames()) return 0;
    tq_entry* bl = TQ_ENTRY("TICKB", "skip_bl");
    tq_entry* past = TQ_ENTRY("TICKB", "skip_past");
    tq_entry* bump = TQ_ENTRY("TRACEP", "bump_line");
    if (!tq_quiet(bl) || !tq_quiet(past) || !tq_quiet(sys_buffer_entry()) || !tq_quiet(bump))
        return 0;

    const uint8_t* p = in_ptr;
    const int32_t left = in_count;
    int32_t line = -1;       // where the line's first byte stands; -1 is ch
    int32_t k = 0;           // bytes of the buffer read by the lines taken
    int32_t next = 0;        // stops before it were read as a pair's second byte
    int32_t hash = -2;       // where the '#' of a directive line stands, if one was met
    uint32_t lines = 0;
    bool in_rest = rest;     // the line under way is the rest of a directive line
    uint32_t rests = 0;      // 1 when that line was taken
    uint32_t pairs = 0;      // backslash pairs in the lines taken
    uint32_t line_pairs = 0;  // and in the line under way
    uint32_t splices = 0;     // continued lines in the lines taken
    uint32_t line_splices = 0;

    // The line's newline at n is read: the next line's first byte is read
    // too, and the line is taken, unless that byte needs the reader's slow path.
    auto newline = [&](int32_t n) {
        if (n + 1 >= left || !sys_plain(p[n + 1])) return false;
        first = p[n + 1];
        line = n + 1;
        k = n + 2;
        lines++;
        rests += in_rest;
        in_rest = false;
        pairs += line_pairs;
        line_pairs = 0;
        splices += line_splices;
        line_splices = 0;
        return true;
    };
    // Only blanks stand in the line before s.
    auto leading = [&](int32_t s) {
        bool lead = is_blank(first);
        for (int32_t i = line + 1; lead && i < s; i++) lead = is_blank(p[i]);
        return lead;
    };
    if (first == '#' && !rest) {
        hash = -1;
        goto done;
    }
    if (first == '\n' && !newline(-1)) return 0;
    for (int32_t base = 0; base < left; base += SYS_STOP_WINDOW) {
        for (uint64_t m = sys_stop_mask(PLAIN_STOPS, p, base, left); m != 0; m &= m - 1) {
            int32_t s = base + __builtin_ctzll(m);
            if (s < next) continue;
            uint8_t c = p[s];
            if (c == '\n') {
                if (!newline(s)) goto done;
                continue;
            }
            if (c == '#') {
                if (in_rest || (s != line && !leading(s))) continue;
                hash = s;
                goto done;
            }
            if (s == line) goto done;  // a carriage return, a backslash, END_FILE
            if (c != '\\' || s + 1 >= left) goto done;
            sys_after_backslash b = sys_backslash_then(p[s + 1]);
            next = s + 2;
            if (b == sys_after_backslash::splice) {
                // A continued line goes on; in the blanks before the first
                // byte that is none, it could still lead to a '#'.
                if (!in_rest && leading(s)) goto done;
                line_splices++;
                continue;
            }
            if (b == sys_after_backslash::slow) goto done;
            line_pairs++;
        }
    }
done:
    // A directive line: skip_bl passes its blanks (each read reads the byte
    // after it, the last one the '#'), sysnext reads the byte after the '#',
    // and skip_ws(0) passes the blanks after that, stopping at a byte that is
    // no blank, a slash excepted (it may open a comment).
    // Ticks that came while the lines were taken are taken by the last
    // line's exit of skip_past.
    if (lines != 0) tq_bulk_charge(past);
    bool directive = false;
    int32_t end = k;  // bytes read, the directive's included
    if (hash >= -1) {
        tq_entry* ws = TQ_ENTRY("TRACEPB", "skip_ws");
        int32_t q = hash + 1;
        while (q < left && is_blank(p[q])) q++;
        if (tq_quiet(ws) && q < left && sys_plain(p[q]) && p[q] != '/') {
            directive = true;
            end = q + 1;
            tq_bulk_count(bl, 1);
            tq_bulk_count(ws, 1);
        }
    }
    if (lines == 0 && !directive) return 0;
    sys_take(end, lines, splices, pairs);
    tq_bulk_count(bl, lines - rests);
    tq_bulk_count(past, lines);
    tq_bulk_count(bump, lines);
    return static_cast<int16_t>((rests != 0 ? PLAIN_REST : 0) | (directive ? PLAIN_DIRECTIVE : 0));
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
// each newline passed, which keeps the words apart and the lines where they
// were.  The newlines are counted as they pass, kept or not; a spliced line
// is no newline of the text (the reader has joined it and counted it once),
// so neither form gives one back for it.

int16_t ws_keeping;
static char ws_text[WS_KEEP_SIZE];
static int32_t ws_len;      // bytes kept in ws_text
static int16_t ws_exact;    // ws_text holds every byte passed
static int32_t ws_newlines; // newlines passed, kept in ws_text or not

// Begins keeping what the skipping routines pass.
void ws_keep_start() {
    ws_keeping = 1;
    ws_len = 0;
    ws_exact = 1;
    ws_newlines = 0;
}

// Ends the keeping; what was kept waits for ws_give_back.
void ws_keep_stop() { ws_keeping = 0; }

// Keeps ch, which the caller is about to pass.  Every newline the skipping
// routines pass comes here, none within a run.
void ws_keep_ch() {
    if (ch == '\n') ws_newlines++;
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
    } else if (sys_skip_next(cls) > 0) {
        // No room is left, and bytes of the run were passed unkept.  (Read
        // one by one, the run's next byte is ch now, and keeping it finds
        // no room.)
        ws_exact = 0;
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
    int32_t lines = ws_newlines;
    bool exact = ws_exact && ws_len <= room - 1;
    for (int32_t i = 0; exact && i < ws_len; i++) {
        char c = ws_text[i];
        exact = c != '\0' && c != EORT && c != EXPAND_OFF;
    }
    if (exact) {
        for (; n < ws_len; n++) out[n] = ws_text[n];
    } else if (ws_len > 0) {
        if (ws_text[0] != '\n' && n < room - 1) out[n++] = ' ';
        if (lines > room - 1 - n) lines = room - 1 - n;
        for (int32_t i = 0; i < lines; i++) out[n++] = '\n';
    }
    out[n] = '\0';
    t_line = static_cast<int32_t>(static_cast<uint32_t>(t_line) - static_cast<uint32_t>(lines));
    return n;
}
