// The lexical routines: each reads one element of C source from the reader's
// current character ch and leaves ch on the first character after it.
//
// Numbers are scanned digit by digit into the 32-bit t_value, wrapping on
// overflow (the arithmetic is done unsigned so that the wrap is defined); a
// leading 0 chooses octal, 0x or 0X hexadecimal, and the digits 8 and 9 are
// taken at face value in octal.  A floating constant is recognised by its
// shape only: its value is never computed.  Identifiers and literals go into
// a caller's buffer of a given size and are cut, with a message, when they
// reach size - 1 characters, so that the NUL always fits; what is left of a
// cut element stays in the input for the caller's next scan.  Escape pairs in
// literals are kept as written, and a pair that would not fit whole is left
// in the input rather than split, so a stored literal never ends in a lone
// backslash.  Block comments are counted by level so that they can nest when
// -n asks for it; every loop here also stops at the end of the source.
//
// A literal's body in the file buffer is read sixteen bytes at a time, its
// escape pairs taken by the reader's own rules, and a number's digits are
// looked at in place, wherever the trace names they pass are quiet: the same
// bytes are stored and the same passes counted as the loops here make them
// one by one, which they still do whenever a name is loud.

#include <cstdio>
#include <cstring>

#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"
#include "text/text.h"

// Adds one to the line counter, wrapping past the largest 32-bit number
// (a #line may set it there) instead of overflowing.
static inline void next_line() {
    t_line = static_cast<int32_t>(static_cast<uint32_t>(t_line) + 1u);
}

// Advances the line counter for a newline the program has consumed.
void bump_line() {
    next_line();
    if (TRACEP("bump_line")) std::printf("t_line = %d\n", static_cast<int>(t_line));
}

// The value of the byte c as a digit of base (8, 10 or 16), or -1.
static constexpr int16_t base_digit_value(int c, int16_t base) {
    if (is_digit(c)) return static_cast<int16_t>(c - '0');
    if (base != 16) return -1;
    if (c >= 'a' && c <= 'f') return static_cast<int16_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int16_t>(c - 'A' + 10);
    return -1;
}

// The value of ch as a digit of base (8, 10 or 16), or -1.
int16_t is_base_digit(int16_t base) {
    TQ_NAME("is_base_digit");
    if (TRACEPB(tq_self)) std::printf("(ch: %s)\n", pr_ch(ch));
    RETURN_INT(tq_self, base_digit_value(ch, base));
}

// Reads the digits of base into t_value, wrapping past 32 bits.  Each digit,
// and the byte after the last, is looked at by a call of is_base_digit; while
// its name is quiet and its entry and exit may be counted at once
// (tq_bulk_frames), the call is made in place and only counted.
void scan_number(int16_t base) {
    TQ_NAME("scan_number");
    if (TRACEPB(tq_self)) std::printf("(ch: %s)\n", pr_ch(ch));
    tq_entry* digit = TQ_ENTRY("TRACEPB", "is_base_digit");
    uint32_t v = 0;
    for (;;) {
        int16_t d;
        if (tq_bulk_frames() && tq_quiet(digit)) {
            tq_bulk_count(digit, 1);
            d = base_digit_value(ch, base);
        } else {
            d = is_base_digit(base);
        }
        if (d == -1) break;
        v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
        sysnext();
    }
    t_value = static_cast<int32_t>(v);
    RETURN_EXITS(tq_self);
}

// An integer constant with its suffix; LONG_TOK when an l or L is among it.
int16_t t_int() {
    TQ_NAME("t_int");
    if (TRACEPB(tq_self)) std::printf("(ch: %s)\n", pr_ch(ch));
    if (ch == '0') {
        sysnext();
        if (ch == 'x' || ch == 'X') {
            sysnext();
            scan_number(16);
        } else if (is_digit(ch)) {
            scan_number(8);
        } else {
            t_value = 0;
        }
    } else {
        scan_number(10);
    }
    if (ch == 'l' || ch == 'L') {
        sysnext();
        if (ch == 'u' || ch == 'U') sysnext();
        RETURN_INT(tq_self, LONG_TOK);
    }
    if (ch == 'u' || ch == 'U') {
        sysnext();
        if (ch == 'l' || ch == 'L') {
            sysnext();
            RETURN_INT(tq_self, LONG_TOK);
        }
    }
    RETURN_INT(tq_self, INT_TOK);
}

// An integer or floating constant; after_dot says its '.' is already gone.
int16_t t_number(int16_t after_dot) {
    TQ_NAME("t_number");
    if (TRACEPB(tq_self)) std::printf("(ch: %s)\n", pr_ch(ch));
    t_value = 0;
    int16_t fraction = 1;  // a dot was met, so a fraction follows
    if (!after_dot) {
        int16_t code = t_int();
        if (ch == '.') {
            sysnext();
        } else if (ch == 'e' || ch == 'E') {
            fraction = 0;
        } else {
            RETURN_INT(tq_self, code);
        }
    }
    // The fraction's digits, which may be absent.
    if (fraction) t_int();
    // The exponent, with an optional sign and at least one digit.
    if (ch == 'e' || ch == 'E') {
        sysnext();
        if (ch == '+' || ch == '-') sysnext();
        if (is_digit(ch))
            t_int();
        else
            error("Ill formed floating constant.");
    }
    if (ch == 'l' || ch == 'L' || ch == 'f' || ch == 'F') sysnext();
    RETURN_INT(tq_self, FLOAT_TOK);
}

// The identifier at ch read into buf the usual way, at most size - 1
// characters and the NUL; reports one that reaches the limit.
[[gnu::noinline]] static void id_loop(char* buf, int16_t size) {
    int limit = size > 0 ? size - 1 : 0;
    int n = 0;
    while (n < limit && is_idch(ch)) {
        buf[n++] = ch;
        // The identifier bytes that follow, as many as may still be stored,
        // are read and stored as this loop would one by one.
        n += sys_run_next(SYS_RUN_ID, limit - n, buf + n);
    }
    if (size > 0) buf[n] = '\0';
    t_length = static_cast<int16_t>(n);
    if (n >= limit) error("Identifier too long.");
}

// Reads an identifier into buf, at most size - 1 characters and the NUL.
// Most identifiers stand in the file buffer whole and far from the limit:
// they are taken in blocks, with the same bytes stored and counted as
// id_loop would.
void t_id(char* buf, int16_t size) {
    TQ_NAME("t_id");
    if (TRACEPB(tq_self))
        std::printf("(%p, %d)\n", static_cast<void*>(buf), static_cast<int>(size));
    int32_t k = -1;
    if (size > 17 && is_idch(ch)) {
        buf[0] = ch;
        // A run that fits leaves at least one byte before the limit.
        k = sys_block_run(SYS_RUN_ID, size - 2, buf + 1);
    }
    if (k >= 0) {
        buf[k + 1] = '\0';
        t_length = static_cast<int16_t>(k + 1);
    } else {
        id_loop(buf, size);
    }
    RETURN_EXITS(tq_self);
}

// The run of a literal's body that follows ch in the file buffer, with the
// escape pairs in it, read and stored as the loop of t_string below reads
// and stores it one by one, and the byte after the run read too, as
// sys_run_next reads it; returns how many bytes were stored at dst (at most
// room).  One by one, each plain byte of the body is read and stored as it
// stands, and so is a NUL, which ends only a rescan text.  A backslash is
// delivered by the reader with the byte after it already read and pushed
// back; the loop reads that byte and stores the pair as written, when both
// fit, and reads on.  So a pair is taken here when it fits, when the reader
// makes one of it (sys_backslash_then; two backslashes, whose second is read
// as a backslash again with the next byte behind it, sys_backslashes_then),
// and when its second byte does not end a macro argument's text, which cuts
// the literal.  The stops are found sixteen bytes at a time; everything
// else -- a rescan text, a splice, a carriage return, the buffer's end, a
// loud reader -- is left to the loop as it comes.
//
// A block is tested for candidates in three compares: the bytes below
// LITERAL_LOW, the delimiter and the backslash hold every stop of the body
// (its list, which the reader checks against its table, is checked here
// when compiled); a candidate that stops nothing, a tab say, is found no
// stop by the table and passed.
constexpr uint8_t LITERAL_LOW = static_cast<uint8_t>(END_FILE) + 1;
template <size_t N>
constexpr bool literal_stops_are_candidates(const uint8_t (&stops)[N], uint8_t delim) {
    for (uint8_t c : stops)
        if (c >= LITERAL_LOW && c != delim && c != '\\') return false;
    return true;
}
static_assert(literal_stops_are_candidates(SYS_STOPS_DQ, '"'), "string literal candidates");
static_assert(literal_stops_are_candidates(SYS_STOPS_SQ, '\''), "character literal candidates");

template <uint16_t Class, uint8_t Delim>
[[gnu::always_inline]] static inline int32_t literal_block_stop(const uint8_t* p) {
    sys_bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return sys_first_lane((v < LITERAL_LOW) | (v == Delim) | (v == '\\'), false);
}

template <uint16_t Class, uint8_t Delim>
static int32_t literal_run(int32_t room, char* dst) {
    tq_entry* q = sys_buffer_entry();
    if (!sys_in_buffer() || !tq_quiet(q)) return sys_run_next(Class, room, dst);
    const uint8_t* p = in_ptr;
    const int32_t left = in_count;
    const int32_t lim = room < left ? room : left;
    const uint16_t* t = sys_stop.v;
    uint32_t pairs = 0;
    int32_t k = 0;
    for (;;) {
        // Plain bytes, sixteen at a time while sixteen fit, then one by one;
        // a whole block is copied, as sys_skip_blocks copies it.
        bool stopped = false;
        for (; k + 16 <= lim; k += 16) {
            int32_t i = literal_block_stop<Class, Delim>(p + k);
            std::memcpy(dst + k, p + k, 16);
            if (i < 16) {
                k += i;
                stopped = true;
                break;
            }
        }
        if (!stopped || (t[p[k]] & Class) == 0)
            while (k < lim && (t[p[k]] & Class) == 0) {
                dst[k] = static_cast<char>(p[k]);
                k++;
            }
        if (k >= lim) break;
        uint8_t c = p[k];
        if (c == 0) {
            dst[k++] = '\0';
            continue;
        }
        if (c != '\\' || k + 2 > room || k + 1 >= left) break;
        uint8_t x = p[k + 1];
        if (x == static_cast<uint8_t>(EORT)) break;
        if (x == '\\') {
            if (k + 2 >= left || sys_backslashes_then(p[k + 2]) != sys_after_backslash::pair) break;
            pairs += 2;
        } else {
            if (sys_backslash_then(x) != sys_after_backslash::pair) break;
            pairs += 1;
        }
        dst[k] = '\\';
        dst[k + 1] = static_cast<char>(x);
        k += 2;
    }
    // The byte after the run is read with it when the reader's common path
    // delivers it; else the reader reads it on its own.
    bool next = k < left && sys_plain(p[k]);
    int32_t take = k + (next ? 1 : 0);
    if (take > 0) {
        sys_take(take, 0, 0, pairs);
        tq_bulk(q, 0);
    }
    if (!next) sysnext();
    return k;
}

// Reads a string or character literal into buf; with keep_delims the quotes
// are stored too.  At most size - 1 characters and the NUL are stored.
void t_string(char* buf, int16_t size, int16_t keep_delims) {
    TQ_NAME("t_string");
    if (TRACEPB(tq_self)) std::printf("(ch: %s)\n", pr_ch(ch));
    int32_t start_line = t_line;
    int8_t delim = ch;
    int limit = size > 0 ? size - 1 : 0;
    int n = 0;
    // The bytes that need no decision inside the body: all but the delimiter,
    // the line end, EORT and the backslash (a bulk run never holds one).
    const uint16_t body_run = delim == '"' ? SYS_RUN_DQ : delim == '\'' ? SYS_RUN_SQ : 0;
    sysnext();
    if (keep_delims && n < limit) buf[n++] = delim;
    bool full = false;  // the next escape pair does not fit: as at the limit
    while (!full && n < limit) {
        switch (literal_kind_of(static_cast<uint8_t>(ch), static_cast<uint8_t>(delim))) {
        // The literal runs past its line, off the end of the source, or past
        // the end of a macro argument being rescanned.
        case literal_kind::cut:
            buf[n] = '\0';
            t_length = static_cast<int16_t>(n);
            err2("String crosses a line: ", buf);
            RETURN_EXITS(tq_self);
        // The closing quote: the literal is complete.
        case literal_kind::delim:
            sysnext();
            if (keep_delims) buf[n++] = delim;
            buf[n] = '\0';
            t_length = static_cast<int16_t>(n);
            if (TRACEP(tq_self)) std::printf("<%s>\n", buf);
            RETURN_VOID(tq_self);
        // An escape pair, kept as written, or a continued line.
        case literal_kind::backslash:
            sysnext();
            if (ch == END_FILE || ch == EORT) {
                // A backslash at the very end: the literal is unterminated.
                buf[n] = '\0';
                t_length = static_cast<int16_t>(n);
                err2("String crosses a line: ", buf);
                RETURN_EXITS(tq_self);
            }
            if (ch == '\n') {
                // A continued literal: both characters vanish.
                next_line();
                sysnext();
                break;
            }
            if (n + 2 > limit) {
                // The pair does not fit whole: leave it in the input.
                syspushback(ch);
                ch = '\\';
                full = true;
                break;
            }
            buf[n++] = '\\';
            buf[n++] = ch;
            sysnext();
            break;
        // A byte of the body, and the plain bytes and escape pairs that
        // follow, as many as may still be stored, read and stored as this
        // loop would one by one.
        case literal_kind::body:
            buf[n++] = ch;
            if (body_run == SYS_RUN_DQ)
                n += literal_run<SYS_RUN_DQ, '"'>(limit - n, buf + n);
            else if (body_run == SYS_RUN_SQ)
                n += literal_run<SYS_RUN_SQ, '\''>(limit - n, buf + n);
            else
                sysnext();
            break;
        }
    }
    // The limit was reached; the rest of the literal stays in the input.
    char num[CONV2S_SIZE];
    conv2s(start_line, num);
    if (size > 0) buf[n] = '\0';
    t_length = static_cast<int16_t>(n);
    err3("String starting at line ", num, " is too long.");
    RETURN_VOID(tq_self);
}

// Copies the quoted literal at src (a macro argument's text) into dst, both
// quotes included; returns the number of source characters it consumed.
int16_t in_string(const char* src, char* dst, int16_t size) {
    TQ_NAME("in_string");
    if (TRACEPB(tq_self))
        std::printf("(<%s>, %p, %d)\n", src, static_cast<void*>(dst), static_cast<int>(size));
    int32_t start_line = t_line;
    int limit = size > 0 ? size - 1 : 0;
    char delim = src[0];
    int count = 0;  // source characters consumed
    int n = 0;      // characters stored in dst
    if (limit > 0) {
        dst[n++] = delim;
        count = 1;
    }
    while (count < limit) {
        char c = src[count];
        if (c == '\n' || c == END_FILE || c == '\0') {
            // The literal runs past its line or off the end of the text.
            dst[n] = '\0';
            err2("Stringized argument crosses a line: ", dst);
            RETURN_INT(tq_self, static_cast<int16_t>(count));
        }
        if (c == delim) {
            // The closing quote: the literal is complete.
            dst[n++] = c;
            dst[n] = '\0';
            RETURN_INT(tq_self, static_cast<int16_t>(count + 1));
        }
        if (c == '\\') {
            char next = src[count + 1];
            if (next == END_FILE || next == '\0') {
                // A backslash at the very end: the literal is unterminated.
                dst[n] = '\0';
                err2("Stringized argument crosses a line: ", dst);
                RETURN_INT(tq_self, static_cast<int16_t>(count));
            }
            if (next == '\n') {
                // A continued literal: both characters vanish.
                next_line();
                count += 2;
                continue;
            }
            if (count + 2 > limit) break;  // the pair does not fit whole
            dst[n++] = c;
            dst[n++] = next;
            count += 2;
            continue;
        }
        dst[n++] = c;
        count++;
    }
    // The limit was reached.
    char num[CONV2S_SIZE];
    conv2s(start_line, num);
    if (size > 0) dst[n] = '\0';
    err3("Strinized argument starting at line ", num, " is too long.");
    RETURN_INT(tq_self, static_cast<int16_t>(count));
}

// Reports a comment that the end of the source (or of a macro argument)
// cut short, naming the line on which it began.
static void comment_cut(const char* what, int32_t start_line) {
    char num[CONV2S_SIZE];
    conv2s(start_line, num);
    err3(what, num, ".");
    if (ws_keeping) ws_keep_broken();
}

// The kind of every byte, for the dispatch of the comment loop.
static constexpr byte_kinds<comment_kind> comment_kinds = make_byte_kinds(comment_kind_of);

// Passes a block comment whose opening pair is already gone: copy_comment
// writes it, its closing pair included; skip_comment drops it, keeping what
// it passes while white space is being kept, and also stops at the end of a
// macro argument's text, where copy_comment, which reads only source, takes
// that byte as text.
template <bool Copy>
static void pass_comment() {
    TQ_NAME(Copy ? "copy_comment" : "skip_comment");
    if (TRACEPB(tq_self)) std::printf("(ch: %s)\n", pr_ch(ch));
    // Passes ch, writing it when copying.
    auto next = []() {
        if constexpr (Copy) sysput(ch);
        sysnext_kept();
    };
    int32_t start_line = t_line;
    int level = 1;
    for (;;) {
        switch (comment_kinds[ch]) {
        // A macro argument ended inside the comment: stop on the marker.
        case comment_kind::eort:
            if constexpr (Copy) {
                next();
                break;
            } else {
                comment_cut("Macro arg ends in a comment starting at line ", start_line);
                RETURN_VOID(tq_self);
            }
        // The source ended inside the comment.
        case comment_kind::end_file:
            comment_cut("File ends in a comment starting at line ", start_line);
            RETURN_VOID(tq_self);
        // A line of the comment ends.
        case comment_kind::newline:
            bump_line();
            if constexpr (Copy) sysnlput();
            sysnext_kept();
            break;
        // Perhaps a closing pair; a lone star leaves the next one to look at.
        case comment_kind::star:
            next();
            if (ch == '/') {
                next();
                if (--level == 0) RETURN_VOID(tq_self);
            }
            break;
        // Perhaps an opening pair, which counts only when comments nest.
        case comment_kind::slash:
            next();
            if (ch == '*') {
                next();
                if (nest_flag) level++;
            }
            break;
        // Any other character of the comment, and the run of such
        // characters after it.
        case comment_kind::body:
            if constexpr (Copy) {
                sysput(ch);
                sysput_run(SYS_RUN_COMMENT);
            } else {
                skip_next_kept(SYS_RUN_COMMENT);
            }
            break;
        }
    }
}

// Consumes a block comment whose opening pair is already gone.
void skip_comment() { pass_comment<false>(); }

// Passes a block comment whose opening pair is already read: copied with
// that pair when copy is set, else dropped.
void pass_block_comment(bool copy) {
    if (copy) {
        sysput('/');
        sysput('*');
        copy_comment();
    } else {
        skip_comment();
    }
}

// Consumes a block comment and writes it, its closing pair included; the
// opening pair has been consumed and written by the caller.
void copy_comment() { pass_comment<true>(); }
