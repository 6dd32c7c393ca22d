// The ISO mode's lexer: the characters of the current file as tokens.
//
// iso_lex_raw reads one token of the current line through sysnext: it passes
// blanks and comments (each sets the white-space flag of the token after
// them; a block comment may span lines), and tells the end of a line and the
// end of the file apart as tokens of their own.  Names, preprocessing
// numbers, character constants and string literals (with the prefixes L, u,
// U and u8), the punctuators by the longest match, and any other byte as a
// token of one byte.  A literal without its closing quote takes the rest of
// the line as one other token, with a warning.  Each text is copied into the
// arena, so a token lives as long as the arena is not given back.
//
// iso_lex is what the expander reads: it passes line ends, marks the first
// token of a line, carries out a directive when a line begins with '#', and
// at the end of an included file goes back to the file that included it.
// Outside a call's arguments and a directive, the first token of a line
// tells the writer that a new line begins.  A token looked at and given
// back (iso_unlex) comes again first, and tells the writer again.
//
// The lines of a skipped group are passed with their comments and literals,
// so that what those hold means nothing, by the routines at the end; whole
// lines are passed in bulk in the file buffer while the trace names they
// pass are quiet, a line the buffer's end cuts going on after the buffer
// is filled again (iso_skip_lines), and so are a directive line's '#' and
// name (iso_skip_name_bulk).  Blanks, comment bodies,
// identifiers and the bodies of literals are read in runs through the
// reader's bulk paths, which count as sysnext one by one; and the commonest
// tokens -- a name, a number of digits, a punctuator, after blanks or none
// -- are read in place in the file buffer and put into the arena from
// there, without the work text (lex_in_place), while "sysnext_v" is quiet.
//
// At the outer level of the text, runs of plain tokens -- no macro's name,
// no directive -- are read in place in the file buffer and handed to the
// writer with every pass the one-by-one way makes counted at once
// (iso_plain_run, below).
#include <cstdio>
#include <cstring>

#include "iso/iso.h"
#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"
#include "text/text.h"

int16_t iso_parsing_args;
int16_t iso_in_directive;

namespace {

int32_t col = 1;         // column of ch in its line
int16_t at_bol = 1;      // the next token begins a line
iso_text lexbuf;         // the text of the token being read
iso_tok ahead;           // a token given back
int16_t ahead_n;

// Reads the next character and keeps its column: the column in its own
// line of the file, so a character just after a line splice is in column 1.
inline void adv() {
    int32_t line = t_line;
    sysnext();
    col = t_line == line ? col + 1 : 1;
}

// Reads the run of bytes of class mask after ch, and the byte after it, as
// adv() in a loop over them would (sys_run_next), copying the run to dst
// when given (room bytes must fit); returns the run's length.
inline int32_t adv_run(uint16_t mask, int32_t room, char* dst) {
    int32_t line = t_line;
    int32_t k = sys_run_next(mask, room, dst);
    // A splice can only be the last byte read: the run holds no backslash.
    col = t_line == line ? col + k + 1 : 1;
    return k;
}

// A newline has been consumed.
inline void new_line() {
    bump_line();
    sysabort();
    col = 1;
}

inline bool id_byte(int c) {
    return is_idch(c) || c == '$' || static_cast<uint8_t>(c) >= 0x80;
}

// Room in lexbuf for a bulk read: what its block has left beside the NUL,
// grown first when that is less than a block scan takes.
inline int32_t lex_room() {
    if (lexbuf.n + 33 > lexbuf.cap) iso_text_reserve(&lexbuf, 32);
    uint32_t room = lexbuf.cap - lexbuf.n - 1;
    return room < INT16_MAX ? static_cast<int32_t>(room) : INT16_MAX;
}

// The bytes a comment's body is looked at for: its end, a newline, and the
// bytes the reader does not deliver as they stand, or ends a file with.
constexpr uint8_t COMMENT_STOPS[] = {'*', '\n', '\\', '\r', static_cast<uint8_t>(END_FILE)};

// In a block comment that does not nest, ch the next byte of its body:
// passes the body in the file buffer in bulk, as far as it lies there and
// holds no byte the reader takes by its slow path and no END_FILE, as the
// loop of block_comment passes it one by one -- a pass of "sysnext_v" for
// each byte read and one of bump_line for each newline consumed -- and, when
// the comment's end is among it, the end and the byte after it too.  1 when
// the comment was passed to its end.
int16_t comment_bulk() {
    if (nest_flag || !sys_in_buffer()) return 0;
    tq_entry* bump = TQ_ENTRY("TRACEP", "bump_line");
    if (!tq_quiet(sys_buffer_entry()) || !tq_quiet(bump)) return 0;
    const uint8_t* p = in_ptr;
    const int32_t left = in_count;
    // The bytes in order are ch, then p[0], p[1] ...: p[i] is the i+1st.
    int32_t n = 0;         // bytes to take: ch becomes p[n - 1]
    bool end = false;
    uint32_t newlines = 0;  // among p[0] ... before the last stop
    int32_t last = -1;      // where the last of them stands
    int32_t before = -1;    // and the one before it
    if (ch == '*' && (left < 1 || p[0] == '/')) {
        if (left < 2 || !sys_plain(p[1])) return 0;
        n = 2;
        end = true;
    } else {
        for (int32_t s = 0;;) {
            int32_t e = s;
            for (; e + 16 <= left; e += 16) {
                int32_t i = sys_block_stop(COMMENT_STOPS, p + e);
                if (i < 16) {
                    e += i;
                    break;
                }
            }
            if (e + 16 > left)
                while (e < left && !(p[e] == '*' || p[e] == '\n' || !sys_plain(p[e]) ||
                                     p[e] == static_cast<uint8_t>(END_FILE)))
                    e++;
            if (e >= left) {
                n = left;
                break;
            }
            if (p[e] == '\n') {
                newlines++;
                before = last;
                last = e;
                s = e + 1;
                continue;
            }
            if (p[e] != '*') {
                n = e;
                break;
            }
            if (e + 2 < left && p[e + 1] == '/' && sys_plain(p[e + 2])) {
                n = e + 3;
                end = true;
                break;
            }
            if (e + 1 >= left || p[e + 1] == '/') {
                n = e + 1;  // the rest from the '*', one by one
                break;
            }
            s = e + 1;
        }
    }
    if (n == 0) return 0;
    // The newlines consumed: ch's, and those before the last byte taken (a
    // newline taken last is ch, consumed by the loop); the column of the
    // byte after the last of them is 1.
    if (last == n - 1) {
        newlines--;
        last = before;
    }
    uint32_t lines = newlines + (ch == '\n' ? 1 : 0);
    int32_t after = last >= 0 ? last + 1 : ch == '\n' ? 0 : -1;  // the byte after the last newline
    sys_take(n, lines, 0, 0);
    tq_bulk(bump, lines);
    col = after >= 0 ? n - after : col + n;
    if (lines != 0) sysabort();
    return end ? 1 : 0;
}

// Passes a block comment after its "/*".
void block_comment() {
    TQ_NAME("iso_block_comment");
    TICKB(tq_self);
    int32_t depth = 1;
    for (;;) {
        if (comment_bulk()) RETURN_VOID(tq_self);
        if (ch == '*') {
            adv();
            if (ch == '/') {
                adv();
                if (--depth == 0) RETURN_VOID(tq_self);
            }
        } else if (ch == '/' && nest_flag) {
            adv();
            if (ch == '*') {
                adv();
                depth++;
            }
        } else if (ch == '\n') {
            sysnext();
            new_line();
        } else if (ch == END_FILE) {
            error("File ends inside a comment.");
            RETURN_VOID(tq_self);
        } else {
            // The bytes up to the next that may end the comment or the line.
            adv_run(SYS_RUN_COMMENT, INT16_MAX, nullptr);
        }
    }
}

// Passes blanks and comments; 1 when any was passed.
int16_t skip_white() {
    int16_t white = 0;
    for (;;) {
        if (is_blank(ch) || ch == 0) {
            // Mostly one blank: a run is looked for after the second.
            adv();
            if (is_blank(ch)) adv_run(SYS_RUN_BLANK, INT16_MAX, nullptr);
            white = 1;
        } else if (ch == '/') {
            adv();
            if (ch == '*') {
                adv();
                block_comment();
                white = 1;
            } else if (ch == '/' && slc_flag) {
                while (ch != '\n' && ch != END_FILE) adv_run(SYS_RUN_LINE, INT16_MAX, nullptr);
                white = 1;
            } else {
                syspushback(ch);
                ch = '/';
                col--;
                return white;
            }
        } else {
            return white;
        }
    }
}

// The body of a literal after its opening quote q, into lexbuf; 0 when the
// line or the file ends first.
int16_t literal_body(char q) {
    const uint16_t mask = q == '"' ? SYS_RUN_DQ : SYS_RUN_SQ;
    for (;;) {
        if (ch == q) {
            iso_text_ch(&lexbuf, q);
            adv();
            return 1;
        }
        if (ch == '\n' || ch == END_FILE) return 0;
        if (ch == '\\') {
            iso_text_ch(&lexbuf, '\\');
            adv();
            if (ch == '\n' || ch == END_FILE) return 0;
        }
        iso_text_ch(&lexbuf, static_cast<char>(ch));
        // The bytes up to the next quote, backslash or line end, copied.
        int32_t room = lex_room();
        lexbuf.n += static_cast<uint32_t>(adv_run(mask, room, lexbuf.s + lexbuf.n));
        lexbuf.s[lexbuf.n] = '\0';
    }
}

// A literal whose opening quote is ch, its prefix already in lexbuf.
uint8_t literal() {
    TQ_NAME("iso_literal");
    TICKB(tq_self);
    char q = static_cast<char>(ch);
    iso_text_ch(&lexbuf, q);
    adv();
    if (literal_body(q)) RETURN_INT(tq_self, q == '"' ? IK_STRING : IK_CHAR);
    warn3("Missing terminating ", q == '"' ? "\"" : "'", " character.");
    RETURN_INT(tq_self, IK_OTHER);
}

// The bytes that begin a punctuator.
constexpr bool punct_byte(int c) {
    switch (c) {
    case '!': case '#': case '%': case '&': case '(': case ')': case '*': case '+': case ',':
    case '-': case '.': case '/': case ':': case ';': case '<': case '=': case '>': case '?':
    case '[': case ']': case '^': case '{': case '|': case '}': case '~':
        return true;
    default:
        return false;
    }
}

// 1 when c and d begin a punctuator of two bytes: -> ++ -- << >> <= >= ==
// != && || *= /= %= += -= &= ^= |= ## and the digraphs <: :> <% %> %:
// (<<= and >>= go on with '=').
constexpr bool pair_punct(int c, int d) {
    switch (c) {
    case '-': return d == '>' || d == '-' || d == '=';
    case '+': return d == '+' || d == '=';
    case '<': return d == '<' || d == '=' || d == ':' || d == '%';
    case '>': return d == '>' || d == '=';
    case '%': return d == '=' || d == '>' || d == ':';
    case '&': return d == '&' || d == '=';
    case '|': return d == '|' || d == '=';
    case '=': case '!': case '*': case '/': case '^': return d == '=';
    case '#': return d == '#';
    case ':': return d == '>';
    default: return false;
    }
}

// A punctuator or another byte, at ch, into lexbuf.
uint8_t punctuator() {
    char c = static_cast<char>(ch);
    iso_text_ch(&lexbuf, c);
    adv();
    if (c == '.' && ch == '.') {
        adv();
        if (ch == '.') {
            iso_text_ch(&lexbuf, '.');
            iso_text_ch(&lexbuf, '.');
            adv();
            return IK_PUNCT;
        }
        syspushback(ch);
        ch = '.';
        col--;
        return IK_PUNCT;
    }
    if (!punct_byte(static_cast<uint8_t>(c))) return IK_OTHER;
    if (pair_punct(static_cast<uint8_t>(c), ch)) {
        iso_text_ch(&lexbuf, static_cast<char>(ch));
        adv();
        if ((c == '<' || c == '>') && lexbuf.s[1] == c && ch == '=') {
            iso_text_ch(&lexbuf, '=');
            adv();
        }
    }
    return IK_PUNCT;
}

// Takes the token b[j] ... b[k - 1] found in place (b[0] is ch, blanks
// before j): its text put into the arena, copied in words of eight bytes,
// which the arena's 8-byte pieces and the bytes after it in the buffer
// hold; the bytes up to b[k] passed, "sysnext_v"'s passes for them counted
// through its entry e.
[[gnu::always_inline]] inline int16_t take_in_place(iso_tok* t, const uint8_t* b, int32_t j, int32_t k,
                                                   uint8_t kind, tq_entry* e) {
    const uint32_t n = static_cast<uint32_t>(k - j);
    char* p = iso_alloc(n + 1);
    for (uint32_t i = 0; i < n + 1; i += 8) std::memcpy(p + i, b + j + i, 8);
    p[n] = '\0';
    sys_take(k, 0, 0, 0);
    tq_bulk(e, 0);
    t->flags = (j > 0 ? TF_WHITE : 0) | TF_SRC;
    t->line = t_line;
    t->col = col + j;
    t->arg = 0;
    t->text = p;
    t->len = n;
    t->kind = kind;
    col += k;
    return kind;
}

// The commonest tokens of a line -- a name, a number of digits or a
// punctuator other than '.' and '/', after blanks or none -- read in place
// in the file buffer when they and the byte after them lie there: b[] is ch
// and the bytes after it (b[i] = in_ptr[i - 1], ch read from there), and
// each byte up to the one after the token is delivered by the reader's
// common path.  They are read as the one-by-one way below reads them, with
// its passes of "sysnext_v" (one a byte, the byte after the token the last)
// counted at once, its column and flags, and the text's room in the arena
// taken just as it takes it; a token so long that lexbuf would grow for it
// is left to that way, so lexbuf's block stays as it keeps it.  Returns the
// token's kind, or -1 with nothing read: the bytes are none such, or the
// name is loud.  A blank before a comment, a line's end or anything else is
// read the one-by-one way, as a name followed by '$', a byte from 0x80 or
// a quote that may make it a literal's prefix is, and a number with more
// than digits.  The commonest of all -- a punctuator of one byte at ch;
// a name, a number of digits (up to 16 bytes) or a punctuator at ch or
// after one blank -- take short ways of their own, which keep the same
// rules.
int16_t lex_in_place(iso_tok* t) {
    if (!sys_in_buffer() || in_list == nullptr || in_ptr <= in_list->f_buf ||
        in_ptr[-1] != static_cast<uint8_t>(ch))
        return -1;
    tq_entry* e = sys_buffer_entry();
    if (!tq_quiet(e)) return -1;
    const uint8_t* b = in_ptr - 1;
    // Mostly a punctuator of one byte at ch itself, such as a directive's
    // '#': its text is written at once.
    if (punct_byte(b[0]) && b[0] != '.' && b[0] != '/' && in_count > 0 && b[1] < 0x80 && sys_plain(b[1]) &&
        !pair_punct(b[0], b[1]) && lexbuf.cap > 40) {
        char* p = iso_alloc(2);
        p[0] = static_cast<char>(b[0]);
        p[1] = '\0';
        sys_take(1, 0, 0, 0);
        tq_bulk(e, 0);
        t->flags = TF_SRC;
        t->line = t_line;
        t->col = col;
        t->arg = 0;
        t->text = p;
        t->len = 1;
        t->kind = IK_PUNCT;
        col += 1;
        return IK_PUNCT;
    }
    // Mostly a short token at ch or after one blank: a name or a number of
    // up to 16 bytes, or a punctuator.  Its text is copied in three words at
    // most, and the bytes after it are there for that.
    if (in_count >= 26) {
        const int32_t j = is_blank(b[0]) || b[0] == 0 ? 1 : 0;
        const uint8_t c = b[j];
        int32_t k = j + 1;
        uint8_t kind = 0;
        bool ok = false;
        if (is_idstart(c)) {
            k += sys_block_idstop(b + k);
            const uint8_t d = b[k];
            ok = k - j <= 16 && d != '$' && d < 0x80 &&
                 !((d == '\'' || d == '"') && k - j <= 2 && (c == 'L' || c == 'u' || c == 'U'));
            kind = IK_NAME;
        } else if (is_digit(c)) {
            while (k < j + 16 && is_digit(b[k])) k++;
            ok = !id_byte(b[k]) && b[k] != '.';
            kind = IK_NUMBER;
        } else if (c != '.' && c != '/' && punct_byte(c) && sys_plain(b[k])) {
            if (pair_punct(c, b[k])) {
                k++;
                if ((c == '<' || c == '>') && b[j + 1] == c && b[k] == '=') k++;
            }
            ok = b[k] < 0x80;
            kind = IK_PUNCT;
        } else if (!is_blank(c) && c != 0) {
            return -1;  // none that the longer way below takes either
        }
        if (ok && sys_plain(b[k]) && lexbuf.cap > 56) return take_in_place(t, b, j, k, kind, e);
    }
    // b[0] ... b[in_count] are there; the text is copied in words of eight
    // bytes from its first, so the byte after it stands eight short of that.
    const int32_t end = in_count - 7;
    int32_t j = 0;
    while (j < end && (is_blank(b[j]) || b[j] == 0)) j++;
    if (j >= end) return -1;
    const uint8_t c = b[j];
    int32_t k = j + 1;
    uint8_t kind;
    if (is_idstart(c)) {
        for (int32_t i = 16; i == 16 && k + 16 <= end; k += i) i = sys_block_idstop(b + k);
        while (k < end && is_idch(b[k])) k++;
        if (k >= end || b[k] == '$' || b[k] >= 0x80) return -1;
        if ((b[k] == '\'' || b[k] == '"') && k - j <= 2 && (c == 'L' || c == 'u' || c == 'U')) return -1;
        kind = IK_NAME;
    } else if (is_digit(c)) {
        while (k < end && is_digit(b[k])) k++;
        if (k >= end || id_byte(b[k]) || b[k] == '.') return -1;
        kind = IK_NUMBER;
    } else if (c != '.' && c != '/' && punct_byte(c)) {
        if (!sys_plain(b[k])) return -1;
        if (pair_punct(c, b[k])) {
            k++;
            if ((c == '<' || c == '>') && b[j + 1] == c && b[k] == '=') k++;
        }
        if (k >= end || b[k] >= 0x80) return -1;
        kind = IK_PUNCT;
    } else {
        return -1;
    }
    if (!sys_plain(b[k])) return -1;
    const uint32_t n = static_cast<uint32_t>(k - j);
    if (n + 40 > lexbuf.cap || n > ISO_TEXT_MAX) return -1;
    return take_in_place(t, b, j, k, kind, e);
}

}  // namespace

// One token of the current line; IK_EOL after the line's newline, IK_END at
// the end of the file (which stays current).
int16_t iso_lex_raw(iso_tok* t) {
    TQ_NAME("iso_lex_raw");
    TICKB(tq_self);
    if (ch != '\n') {
        int16_t kind = lex_in_place(t);
        if (kind >= 0) RETURN_INT(tq_self, kind);
    }
    // White space or a comment can only begin at a blank, a NUL or a slash.
    uint8_t flags = (is_blank(ch) || ch == 0 || ch == '/') && skip_white() ? TF_WHITE : 0;
    t->flags = flags | TF_SRC;
    t->line = t_line;
    t->col = col;
    t->arg = 0;
    t->text = "";
    t->len = 0;
    if (ch == '\n') {
        sysnext();
        new_line();
        t->kind = IK_EOL;
        RETURN_INT(tq_self, IK_EOL);
    }
    if (ch == END_FILE) {
        t->kind = IK_END;
        RETURN_INT(tq_self, IK_END);
    }
    lexbuf.n = 0;
    uint8_t kind;
    if (id_byte(ch) && !is_digit(ch)) {
        do {
            iso_text_ch(&lexbuf, static_cast<char>(ch));
            // The identifier bytes after ch, copied; '$' and the bytes from
            // 0x80 one by one.
            int32_t room = lex_room();
            int32_t k = sys_block_run(SYS_RUN_ID, room, lexbuf.s + lexbuf.n);
            if (k >= 0) {
                lexbuf.n += static_cast<uint32_t>(k);
                lexbuf.s[lexbuf.n] = '\0';
                col += k + 1;
            } else {
                adv();
            }
        } while (id_byte(ch));
        kind = IK_NAME;
        if ((ch == '\'' || ch == '"') &&
            ((lexbuf.n == 1 && (lexbuf.s[0] == 'L' || lexbuf.s[0] == 'u' || lexbuf.s[0] == 'U')) ||
             (lexbuf.n == 2 && lexbuf.s[0] == 'u' && lexbuf.s[1] == '8')))
            kind = literal();
    } else if (is_digit(ch) || ch == '.') {
        bool number = is_digit(ch);
        if (!number) {
            adv();
            number = is_digit(ch);
            syspushback(ch);
            ch = '.';
            col--;
        }
        if (number) {
            for (;;) {
                char c = static_cast<char>(ch);
                if (id_byte(ch) || ch == '.') {
                    iso_text_ch(&lexbuf, c);
                    adv();
                    if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') && (ch == '+' || ch == '-')) {
                        iso_text_ch(&lexbuf, static_cast<char>(ch));
                        adv();
                    }
                } else {
                    break;
                }
            }
            kind = IK_NUMBER;
        } else {
            kind = punctuator();
        }
    } else if (ch == '\'' || ch == '"') {
        kind = literal();
    } else {
        kind = punctuator();
    }
    if (kind == IK_OTHER && (lexbuf.s[0] == '\'' || lexbuf.s[0] == '"' || lexbuf.n > 2)) {
        // An unterminated literal: the rest of the line goes with it.
        while (ch != '\n' && ch != END_FILE) {
            iso_text_ch(&lexbuf, static_cast<char>(ch));
            adv();
        }
    }
    if (lexbuf.n > ISO_TEXT_MAX) {
        error("Token too long.");
        lexbuf.n = ISO_TEXT_MAX;
    }
    // The text into the arena by words of eight bytes: the arena's piece is
    // a whole number of them, and so is lexbuf's block (it is 256 bytes or a
    // doubling of it), so the last word lies inside both.
    const uint32_t size = (lexbuf.n + 8u) & ~7u;
    char* p = iso_alloc(lexbuf.n + 1);
    if (__builtin_expect(size <= lexbuf.cap, 1)) {
        for (uint32_t i = 0; i < size; i += 8) std::memcpy(p + i, lexbuf.s + i, 8);
    } else {
        std::memcpy(p, lexbuf.s, lexbuf.n);
    }
    p[lexbuf.n] = '\0';
    t->text = p;
    t->len = lexbuf.n;
    t->kind = kind;
    RETURN_INT(tq_self, kind);
}

// The next token of the text for the expander: line ends passed, directives
// carried out, included files left at their ends; IK_END at the end of the
// main file.
void iso_lex(iso_tok* t) {
    TQ_NAME("iso_lex");
    TICKB(tq_self);
    if (ahead_n > 0) {
        ahead_n = 0;
        *t = ahead;
        if ((t->flags & TF_BOL) && !iso_parsing_args) iso_line_change(*t);
        RETURN_VOID(tq_self);
    }
    for (;;) {
        int16_t kind = iso_lex_raw(t);
        if (kind == IK_EOL) {
            at_bol = 1;
            continue;
        }
        if (kind == IK_END) {
            iso_file_end();
            sysiclose();
            at_bol = 1;
            col = 1;
            if (t_inlevel == -1) RETURN_VOID(tq_self);
            iso_guard_resume();
            iso_leave_file();
            continue;
        }
        if (at_bol) {
            at_bol = 0;
            t->flags |= TF_BOL;
            if (t->kind == IK_PUNCT && iso_is(*t, "#")) {
                iso_directive();
                at_bol = 1;
                continue;
            }
            if (!iso_parsing_args) iso_line_change(*t);
        }
        if (iso_guard_watch) iso_guard_token();
        RETURN_VOID(tq_self);
    }
}

// The token t comes again from the next iso_lex.
void iso_unlex(const iso_tok& t) {
    ahead = t;
    ahead_n = 1;
}

// Passes the rest of a directive's line, its newline included.  Mostly
// only the newline is left: then iso_lex_raw's pass for it is made here,
// its entry and exit as that routine's own (while it is quiet), without the
// token it would fill.
void iso_rest_of_line() {
    TQ_NAME("iso_rest_of_line");
    TICKB(tq_self);
    if (ch == '\n') {
        tq_entry* raw = TQ_ENTRY("TICKB", "iso_lex_raw");
        if (tq_quiet(raw)) {
            tq_quiet_enter(raw);
            sysnext();
            new_line();
            tq_quiet_leave(raw, "iso_lex_raw");
            RETURN_VOID(tq_self);
        }
    }
    iso_tok t;
    while (iso_lex_raw(&t) != IK_EOL && t.kind != IK_END) {
    }
    RETURN_VOID(tq_self);
}

// ---- runs of plain tokens in bulk ----
//
// At the outer level of the text, one by one, each token is read by a pass
// of iso_lex and one of iso_lex_raw (and one more of iso_lex_raw for each
// line end before it), its name looked up, and written by a pass of
// iso_write, after the line it begins has been begun; its text is copied
// into the arena.  Its bytes are read by the reader's common path, one pass
// of "sysnext_v" each, with one of "sysnext" more for each byte the lexer
// gives back and reads again (after a '.' or a '/' that opens no comment)
// and for each backslash in a literal, one of iso_literal for a literal, one
// of iso_block_comment for a block comment and one of bump_line for each
// newline consumed.  iso_plain_run finds such tokens in the file buffer
// itself, with the white space, comments and line ends before each, by the
// rules iso_lex_raw reads them with, and writes each through the writer as
// iso_write would; it counts those passes at once, takes the bytes with
// sys_take and takes the token's room in the arena, so that the arena is
// given back at the same tokens.  It stops before a token that is not
// plain: a macro's name or _Pragma, a '#' that begins a line, anything
// before which a byte the reader takes by its slow path, an END_FILE byte
// or the buffer's end comes (or such a byte after it), a splice or a
// literal without its end; before a token that would take a new chunk of
// the arena; and after the token with which the arena reaches the size at
// which the expander gives it back.  It does not begin while a token given
// back waits, inside a directive or a call, while the current file's guard
// is being watched, while the writer has a line change pending after a
// _Pragma, or while a name it would count is not quiet; a comment is left
// to the one-by-one way while comments nest.  Ticks that come meanwhile are
// charged as at an exit of iso_write.

namespace {

// The bytes skip_white passes as blanks.
constexpr uint8_t BLANKS[] = {' ', '\t', '\v', '\f', 0};
constexpr bool blanks_are_the_lexers() {
    for (int c = 0; c < 256; c++) {
        bool listed = false;
        for (uint8_t x : BLANKS) listed = listed || x == c;
        if (listed != (is_blank(c) || c == 0)) return false;
    }
    return true;
}
static_assert(blanks_are_the_lexers(), "BLANKS holds the bytes skip_white passes as blanks");
constexpr bool blanks_below_space() {
    for (uint8_t x : BLANKS)
        if (x > ' ') return false;
    return true;
}
static_assert(blanks_below_space(), "scan_gap tells a byte above ' ' from a blank at once");

// The bytes a literal's body is looked at for: its quote, a backslash, the
// line's end and what the reader does not deliver as it stands.
constexpr uint8_t DQ_STOPS[] = {'"', '\\', '\n', '\r', static_cast<uint8_t>(END_FILE)};
constexpr uint8_t SQ_STOPS[] = {'\'', '\\', '\n', '\r', static_cast<uint8_t>(END_FILE)};

// And a line comment's: the line's end and what the reader does not
// deliver as it stands.
constexpr uint8_t LINE_STOPS[] = {'\n', '\\', '\r', static_cast<uint8_t>(END_FILE)};

// Index of the first of the 16 bytes at p that is no blank, or 16.
[[gnu::always_inline]] inline int32_t block_blank_end(const uint8_t* p) {
    return sys_first_lane(sys_stop_hits(BLANKS, p), true);
}

inline bool blank_byte(uint8_t c) { return is_blank(c) || c == 0; }
// A directive's '#', the blanks around it and its name are bytes the reader
// delivers as they stand, and END_FILE is none of them: a skipped
// directive's name is read in place without a test of its own for either.
static_assert(
    [] {
        for (int c = 0; c < 256; c++)
            if ((is_blank(c) || c == 0) && !sys_plain(static_cast<uint8_t>(c))) return false;
        return sys_plain('#') && !is_idch(static_cast<uint8_t>(END_FILE)) &&
               static_cast<uint8_t>(END_FILE) != '$' && static_cast<uint8_t>(END_FILE) < 0x80;
    }(),
    "a skipped directive's head is plain bytes");

// What a scan in place passed: b[] is ch and the bytes of the file buffer
// after it (b[i] = in_ptr[i - 1]), end the number of them.
struct in_place {
    int32_t col;        // the column of the byte reached
    uint32_t lines;     // newlines passed inside comments
    uint32_t comments;  // block comments passed
    uint32_t again;     // bytes read again: given back by the lexer, or after a backslash
    uint8_t white;      // TF_WHITE once a blank or a comment was passed
    uint8_t kind;       // the token's
    bool literal;       // the token is a literal
};

// From b[j]: passes blanks and comments as skip_white passes them, up to a
// line's end or a byte that is neither; returns where it stopped, or -1
// where the one-by-one way must go on: the buffer's end, a comment that
// holds a byte the reader takes by its slow path or END_FILE, nesting
// comments.
[[gnu::always_inline]] inline int32_t scan_gap(const uint8_t* b, int32_t j, int32_t end, in_place* s) {
    for (;;) {
        if (j >= end) return -1;
        uint8_t c = b[j];
        if (c > ' ' && c != '/') return j;  // no blank is above ' '
        if (blank_byte(c)) {
            // Mostly one blank; a longer run sixteen bytes at a time.
            int32_t k = j + 1;
            if (k < end && b[k] <= ' ' && blank_byte(b[k])) {
                for (int32_t i = 16; i == 16 && k + 16 <= end; k += i) i = block_blank_end(b + k);
                while (k < end && blank_byte(b[k])) k++;  // the bytes short of a block
            }
            s->white = TF_WHITE;
            s->col += k - j;
            j = k;
            continue;
        }
        if (c != '/' || j + 1 >= end) return j;
        if (b[j + 1] == '*') {
            if (nest_flag) return -1;
            // The body to its "*/", sixteen bytes at a time, stopping where
            // comment_bulk stops.
            int32_t k = j + 2;
            int32_t after_nl = -1;
            for (;; k++) {
                while (k + 16 <= end) {
                    int32_t i = sys_block_stop(COMMENT_STOPS, b + k);
                    k += i;
                    if (i < 16) break;
                }
                if (k + 1 >= end) return -1;
                uint8_t d = b[k];
                if (d == '*') {
                    if (b[k + 1] == '/') break;
                } else if (d == '\n') {
                    s->lines++;
                    after_nl = k + 1;
                } else if (!sys_plain(d) || d == static_cast<uint8_t>(END_FILE)) {
                    return -1;
                }
            }
            k += 2;  // past the "*/"
            s->col = after_nl >= 0 ? k - after_nl + 1 : s->col + (k - j);
            s->comments++;
            s->white = TF_WHITE;
            j = k;
            continue;
        }
        if (b[j + 1] == '/' && slc_flag) {
            // To the line's end, sixteen bytes at a time.
            int32_t k = j + 2;
            for (;; k++) {
                for (int32_t i = 16; i == 16 && k + 16 <= end; k += i) i = sys_block_stop(LINE_STOPS, b + k);
                if (k >= end) return -1;
                if (b[k] == '\n') break;
                if (!sys_plain(b[k]) || b[k] == static_cast<uint8_t>(END_FILE)) return -1;
            }
            s->col += k - j;
            s->white = TF_WHITE;
            j = k;
            continue;
        }
        return j;
    }
}

// The token at b[j] as iso_lex_raw reads it: returns the index of the byte
// after it, with its kind and its bytes read again in *s; -1 where the
// one-by-one way must read it: a byte the reader takes by its slow path or
// END_FILE at its start, in it or after it, the buffer's end, a splice, a
// literal without its end, ".." not followed by '.', and (at the start of
// a line, bol) a '#'.
[[gnu::always_inline]] inline int32_t scan_token(const uint8_t* b, int32_t j, int32_t end, bool bol,
                                                 in_place* s) {
    const uint8_t c = b[j];
    int32_t k;
    s->literal = false;
    if (id_byte(c) && !is_digit(c)) {
        k = j + 1;
        for (int32_t i = 16; i == 16 && k + 16 <= end; k += i) i = sys_block_idstop(b + k);
        while (k < end && id_byte(b[k])) k++;  // '$', the bytes from 0x80, the last bytes
        if (k >= end) return -1;
        s->kind = IK_NAME;
        int32_t n = k - j;
        if (!((b[k] == '\'' || b[k] == '"') &&
              ((n == 1 && (c == 'L' || c == 'u' || c == 'U')) || (n == 2 && c == 'u' && b[j + 1] == '8'))))
            return sys_plain(b[k]) ? k : -1;
        s->literal = true;
    } else if (c == '\'' || c == '"') {
        k = j;
        s->literal = true;
    } else if (is_digit(c) || (c == '.' && j + 1 < end && is_digit(b[j + 1]))) {
        if (c == '.') s->again++;  // the digit after it is read, given back and read again
        k = j;
        for (;;) {
            if (k >= end) return -1;
            uint8_t d = b[k];
            if (!id_byte(d) && d != '.') break;
            k++;
            if (d == 'e' || d == 'E' || d == 'p' || d == 'P') {
                if (k >= end) return -1;
                if (b[k] == '+' || b[k] == '-') k++;
            }
        }
        s->kind = IK_NUMBER;
        return sys_plain(b[k]) ? k : -1;
    } else {
        if (!sys_plain(c) || c == static_cast<uint8_t>(END_FILE) || (c == '#' && bol) || j + 3 >= end)
            return -1;
        k = j + 1;
        s->kind = IK_PUNCT;
        if (c == '.') {
            // Its next byte is read, given back and read again.
            s->again++;
            if (b[j + 1] == '.') {
                if (b[j + 2] != '.') return -1;
                k = j + 3;
            }
        } else if (c == '/') {
            s->again++;  // as after a slash that opens no comment
            if (b[j + 1] == '=') k = j + 2;
        } else if (!punct_byte(c)) {
            s->kind = IK_OTHER;
        } else if (pair_punct(c, b[j + 1])) {
            k = j + 2;
            if ((c == '<' || c == '>') && b[j + 1] == c && b[j + 2] == '=') k = j + 3;
        }
        return sys_plain(b[k]) ? k : -1;
    }
    // A literal: the quote at b[k], the body after it; each backslash is
    // read with the byte after it, which is given back and read again.
    const uint8_t q = b[k];
    k++;
    for (;;) {
        // Sixteen bytes at a time to the next that matters.
        if (q == '"') {
            for (int32_t i = 16; i == 16 && k + 16 <= end; k += i) i = sys_block_stop(DQ_STOPS, b + k);
        } else {
            for (int32_t i = 16; i == 16 && k + 16 <= end; k += i) i = sys_block_stop(SQ_STOPS, b + k);
        }
        if (k + 2 >= end) return -1;
        uint8_t d = b[k];
        if (d == q) break;
        if (d == '\n' || d == '\r' || d == static_cast<uint8_t>(END_FILE)) return -1;
        if (d == '\\') {
            // A splice, or a byte only the reader's slow path takes, after
            // it is left to the one-by-one way.
            uint8_t x = b[k + 1];
            if (x == '\n' || x == '\r' || x == static_cast<uint8_t>(END_FILE)) return -1;
            s->again++;
            if (x == '\\') {
                // Read as a backslash again: the byte after it too.
                uint8_t y = b[k + 2];
                if (y == '\n' || y == '\r' || y == static_cast<uint8_t>(END_FILE)) return -1;
                s->again++;
            }
            k += 2;
            continue;
        }
        k++;
    }
    k++;  // past the closing quote
    s->kind = q == '"' ? IK_STRING : IK_CHAR;
    return sys_plain(b[k]) ? k : -1;
}

// The bytes of the file buffer from ch on, for a scan in place: b[0] is ch
// (which must be the byte before in_ptr, read by the reader's common path);
// nullptr when the next bytes do not come from the buffer.
inline const uint8_t* in_place_bytes() {
    if (!sys_in_buffer() || in_list == nullptr || in_count <= 0 || in_ptr <= in_list->f_buf ||
        in_ptr[-1] != static_cast<uint8_t>(ch))
        return nullptr;
    return in_ptr - 1;
}

// The entries of the names a token's scan in place counts, when quiet
// (frames: when its routines' frames may be counted too); nullptr when
// one is not.
struct in_place_names {
    tq_entry* again;
    tq_entry* literal;
    tq_entry* comment;
};
inline bool in_place_quiet(const in_place& s, in_place_names* e) {
    if (s.again != 0) {
        e->again = TQ_ENTRY("TRACEP", "sysnext");
        if (e->again->loud) return false;
    }
    if ((s.literal || s.comments != 0) && !tq_bulk_frames()) return false;
    if (s.literal) {
        e->literal = TQ_ENTRY("TICKB", "iso_literal");
        if (e->literal->loud) return false;
    }
    if (s.comments != 0) {
        e->comment = TQ_ENTRY("TICKB", "iso_block_comment");
        if (e->comment->loud) return false;
    }
    return true;
}

}  // namespace

int16_t iso_plain_run() {
    if (ahead_n != 0 || iso_parsing_args || iso_in_directive || iso_guard_watch || lexbuf.cap < 256 ||
        iso_free_p == nullptr || !tq_bulk_frames())
        return 0;
    const uint8_t* b = in_place_bytes();
    if (b == nullptr) return 0;
    tq_entry* lex_e = TQ_ENTRY("TICKB", "iso_lex");
    tq_entry* raw_e = TQ_ENTRY("TICKB", "iso_lex_raw");
    tq_entry* write_e = TQ_ENTRY("TICKB", "iso_write");
    tq_entry* bump = TQ_ENTRY("TRACEP", "bump_line");
    if (lex_e->loud || raw_e->loud || write_e->loud || bump->loud || sys_buffer_entry()->loud ||
        !iso_plain_ready())
        return 0;
    const int32_t end = in_count + 1;
    const uint32_t room = lexbuf.cap - 40;  // a token this long grows no work text

    int32_t pos = 0;  // b[pos] is ch after the tokens taken
    in_place all = {col, 0, 0, 0, 0, 0, false};  // what they passed; col that of b[pos]
    bool bol = at_bol != 0;
    uint32_t tokens = 0, eols = 0, literals = 0;
    in_place_names e = {nullptr, nullptr, nullptr};
    const int32_t line0 = t_line;
    iso_plain_counts written = {0, 0, 0};

    for (;;) {
        // The white space, comments and line ends before the next token.
        in_place u = {all.col, 0, 0, 0, 0, 0, false};
        bool u_bol = bol;
        uint32_t u_eols = 0;
        int32_t j = pos;
        for (;;) {
            j = scan_gap(b, j, end, &u);
            if (j < 0) goto done;
            if (b[j] != '\n') break;
            j++;
            u.lines++;
            u_eols++;
            u.col = 1;
            u.white = 0;
            u_bol = true;
        }
        int32_t k = scan_token(b, j, end, u_bol, &u);
        if (k < 0) goto done;
        const uint32_t len = static_cast<uint32_t>(k - j);
        if (len > room || !in_place_quiet(u, &e)) goto done;
        // No macro's name, nor _Pragma.
        if (u.kind == IK_NAME && (iso_find(reinterpret_cast<const char*>(b + j), len) != nullptr ||
                                  (len == 7 && std::memcmp(b + j, "_Pragma", 7) == 0)))
            goto done;
        // Its room in the arena, as iso_lex_raw takes it; a new chunk is
        // left to the one-by-one way.
        if (((len + 1 + 7u) & ~7u) > iso_free_n) goto done;

        iso_tok t;
        t.text = reinterpret_cast<const char*>(b + j);
        t.len = len;
        t.kind = u.kind;
        t.flags = static_cast<uint8_t>(u.white | TF_SRC | (u_bol ? TF_BOL : 0));
        t.arg = 0;
        t.line = static_cast<int32_t>(static_cast<uint32_t>(line0) + all.lines + u.lines);
        t.col = u.col;
        iso_write_plain(t, &written);
        (void)iso_alloc(len + 1);
        pos = k;
        all.col = u.col + static_cast<int32_t>(len);
        all.lines += u.lines;
        all.comments += u.comments;
        all.again += u.again;
        bol = false;
        eols += u_eols;
        if (u.literal) literals++;
        tokens++;
        if (iso_arena_bytes() >= ISO_QUIET_BYTES) break;
    }
done:
    if (tokens == 0) return 0;
    sys_take(pos, all.lines, 0, all.again);
    col = all.col;
    at_bol = 0;
    tq_bulk_count(lex_e, tokens);
    tq_bulk_count(raw_e, tokens + eols);
    tq_bulk_count(write_e, written.writes);
    if (written.changes != 0) {
        tq_bulk_count(TQ_ENTRY("TICKB", "iso_line_change"), written.changes);
        tq_bulk_count(TQ_ENTRY("TRACEPB", "iso_maybe_print_line"), written.changes);
    }
    if (written.newlines != 0) tq_bulk_count(TQ_ENTRY("STAT", "sysnlput"), written.newlines);
    if (all.lines != 0) tq_bulk_count(bump, all.lines);
    if (literals != 0) tq_bulk_count(e.literal, literals);
    if (all.comments != 0) tq_bulk_count(e.comment, all.comments);
    tq_bulk_charge(write_e);
    if (all.lines != 0 || written.newlines != 0) sysabort();
    return 1;
}

// A file name written "..." or <...> at ch, after the blanks; 0, with the
// line left as it is, when ch begins neither.
int16_t iso_header_name(iso_text* name, char* delim) {
    TQ_NAME("iso_header_name");
    TICKB(tq_self);
    skip_white();
    if (ch != '"' && ch != '<') RETURN_INT(tq_self, 0);
    char close = ch == '"' ? '"' : '>';
    *delim = close;
    adv();
    name->n = 0;
    iso_text_add(name, "", 0);
    while (ch != close && ch != '\n' && ch != END_FILE) {
        iso_text_ch(name, static_cast<char>(ch));
        adv();
    }
    if (ch != close) RETURN_INT(tq_self, -1);
    adv();
    RETURN_INT(tq_self, 1);
}

// ---- whole skipped lines in bulk ----
//
// One by one, a line of a skipped group is passed by iso_skip_to_hash
// (blanks and comments before its first byte that is none, and a '#'), for
// a directive by iso_skip_name (blanks, the name), and by iso_skip_line:
// an entry and an exit of iso_skip_line, one of iso_block_comment for each
// block comment, one of bump_line for each newline consumed, one of
// "sysnext_v" for each byte read (the bytes after the line's first, already
// read, and the first byte of the next line), and one of "sysnext" more for
// each backslash pair the reader delivers; a splice the reader joins counts
// its line in t_line.  iso_skip_lines finds such lines in the file buffer
// itself, deciding each byte by the same rules and each directive by
// iso_skip_effect, as the group's loop does, and takes them with sys_take
// and one count per name.  It stops short of a line, leaving it and what
// follows to the one-by-one way, when the line ends the group or another of
// its groups begins, reaches past the buffer, holds a carriage return, an
// END_FILE byte, a slash that opens no comment, a backslash in a block
// comment or one the reader takes by its slow path, a splice among its
// leading blanks or a comment or backslash before a directive's name, when
// the byte after its newline is not read by the reader's common path, when
// comments nest (-n), or when a name it would count is not quiet.  A line
// the buffer ends in, though, is taken up to the buffer's last byte when
// that byte is an ordinary one and the line is then outside any comment or
// literal, with no splice, pair or newline taken; the next byte is read,
// which fills the buffer again, and the scan goes on with the line there,
// counting its pass where it ends.  The stops come from a mask of 64 bytes
// at a time; a block comment is passed whole by a scan of its own, from its
// "/*" to the star before its slash, which counts its newlines, and the
// stops it held are cleared from the mask, so that none of them costs the
// scan a look.  When the scan stops before that, ch is
// where the one-by-one way goes on from: iso_skip_line, whose pass counts
// the line, reads the rest of a line past its first byte that is no blank,
// and the group's loop reads a line still in its leading blanks and
// comments as a line of its own.  Ticks that come meanwhile are charged as
// at the last line's exit of iso_skip_line.

namespace {

// The bytes a skipped line is looked at again for: the newline, the bytes
// the reader does not deliver as they stand, END_FILE, and those that may
// begin or end a directive, a comment or a literal.  What each is, is
// decided by what the scan is inside.
constexpr uint8_t SKIP_STOPS[] = {'\n', '\r', '\\', static_cast<uint8_t>(END_FILE), '#', '/', '*', '\'', '"'};
constexpr bool skip_stop(uint8_t c) { return sys_in_list(SKIP_STOPS, c); }
static_assert(sys_stops_hold_filtered(SKIP_STOPS), "a skipped line is looked at for every byte the reader filters");

// The same stops told by fewer compares on full windows: a byte is one
// when, with the bit of a group set, it equals the group's value -- two
// stops that differ in one bit are one group, a stop alone is a group
// without a bit -- or when it lies in the range of control bytes from the
// newline to the last below a blank (SKIP_CONTROLS), which holds '\n', '\r'
// and END_FILE, and not the tab.  The other control bytes of the range are
// no stops; where one comes, the scan passes it as the byte it is.  A star
// is none: outside a block comment it means nothing to the scan -- a
// literal and a line comment pass it, and in text it only ends the line's
// leading blanks, which their lazy test sees anyway, as it looks at every
// byte after the last stop -- and a block comment is passed whole by its
// own scan (comment_mask16), which looks for the stars.
struct stop_group {
    uint8_t value, bit;
};
constexpr stop_group SKIP_GROUPS[] = {{'#', 0x01},  // '"', '#'
                                      {'/', 0x08},  // '\'', '/'
                                      {'\\', 0}};
constexpr uint8_t SKIP_CONTROLS_FIRST = '\n', SKIP_CONTROLS_LAST = 0x1f;
constexpr bool skip_control(uint8_t c) { return c >= SKIP_CONTROLS_FIRST && c <= SKIP_CONTROLS_LAST; }
// A byte the full windows' mask may have set.
constexpr bool skip_hit(uint8_t c) {
    bool in = skip_control(c);
    for (const stop_group& g : SKIP_GROUPS) in = in || (c | g.bit) == g.value;
    return in;
}
constexpr bool hits_hold_skip_stops() {
    for (int c = 0; c < 256; c++) {
        const auto b = static_cast<uint8_t>(c);
        // Every stop but the star is a hit, and a hit that is none is a
        // control byte.
        if (skip_stop(b) && b != '*' && !skip_hit(b)) return false;
        if (skip_hit(b) && !skip_stop(b) && !skip_control(b)) return false;
    }
    return !skip_control('\t') && !skip_control(' ') && !skip_hit('*');
}
static_assert(hits_hold_skip_stops(), "the groups and the range hold the stops of a skipped line");

// The lanes of the 16 bytes v that lie in the range of control bytes,
// by one signed compare: each byte moved so that the range's first is the
// least signed value.
[[gnu::always_inline]] inline auto control_hits(const sys_bytes16& v) {
    using signed_bytes = int8_t __attribute__((vector_size(16)));
    constexpr uint8_t to_least = 0x80 - SKIP_CONTROLS_FIRST;
    const auto moved = reinterpret_cast<signed_bytes>(v + to_least);
    return moved <= static_cast<int8_t>(INT8_MIN + (SKIP_CONTROLS_LAST - SKIP_CONTROLS_FIRST));
}

// Bit i set when the ith of the 16 bytes at p is a hit.
[[gnu::always_inline]] inline uint64_t skip_mask16(const uint8_t* p) {
    sys_bytes16 v;
    std::memcpy(&v, p, sizeof v);
    auto hit = control_hits(v);
    for (const stop_group& g : SKIP_GROUPS) hit |= (v | g.bit) == g.value;
    return sys_lane_bits(hit);
}

// The stops of a skipped line in the window at base: the hits on a window
// the byte after which lies in the buffer, as sys_stop_mask(SKIP_STOPS,
// ...) gives them on the buffer's last, which keeps the stars.
[[gnu::always_inline]] inline uint64_t skip_mask(const uint8_t* p, int32_t base, int32_t left) {
    if (base + SYS_STOP_WINDOW >= left) return sys_stop_mask(SKIP_STOPS, p, base, left);
    const uint8_t* q = p + base;
    return skip_mask16(q) | skip_mask16(q + 16) << 16 | skip_mask16(q + 32) << 32 | skip_mask16(q + 48) << 48;
}

// Bit i set when the ith of the 16 bytes at p is one a block comment's
// scan looks at: a star a slash follows (p[16] is read too), a backslash,
// a control byte of the range (the newline, the carriage return and
// END_FILE among them).
[[gnu::always_inline]] inline uint32_t comment_mask16(const uint8_t* p) {
    sys_bytes16 v, next;
    std::memcpy(&v, p, sizeof v);
    std::memcpy(&next, p + 1, sizeof next);
    auto hit = control_hits(v);
    hit |= ((v == '*') & (next == '/')) | (v == '\\');
    return static_cast<uint32_t>(sys_lane_bits(hit));
}

// What iso_skip_lines gives when it stops in a line begun in an earlier
// buffer, with ch the first byte of the line's part in this one: past the
// line's first byte that is no blank, iso_skip_line reads the rest (2); in
// its leading blanks and comments, the group's loop reads it from ch as a
// line of its own (1), but at the end of the file, where that loop would
// end at once and the one-by-one way still passes iso_skip_line (2).
inline int16_t carried_result(bool leading) { return leading && ch != END_FILE ? 1 : 2; }

// The counts of a scan of one buffer, each one lane of a word: one of
// each kind (newlines consumed, splices, pairs, comments), their lanes,
// and the count in a lane.
constexpr uint64_t A_LINE = 1, A_SPLICE = uint64_t{1} << 16, A_PAIR = uint64_t{1} << 32, A_COMMENT = uint64_t{1} << 48;
static_assert(SYS_IN_BUFSIZE < 0x10000, "a buffer's count of any kind fits a lane");
constexpr uint64_t lane(uint64_t one) { return one * 0xffff; }
constexpr uint32_t count_of(uint64_t counts, uint64_t one) { return static_cast<uint32_t>((counts / one) & 0xffff); }

}  // namespace

int16_t iso_skip_lines(int32_t* depth) {
    tq_entry* line_e = TQ_ENTRY("TICKB", "iso_skip_line");
    tq_entry* bump = TQ_ENTRY("TRACEP", "bump_line");
    tq_entry* comment_e = nullptr;  // looked for at the first comment
    // The line under way began in an earlier buffer, which was taken to its
    // end; carried_leading when only blanks and comments stood there.
    bool carried = false, carried_leading = false;
    int16_t result = 0;  // what the earlier buffers took: 1 whole lines
again:
    if (!sys_in_buffer() || nest_flag || !tq_bulk_frames() || !tq_quiet(line_e) || !tq_quiet(bump) ||
        !tq_quiet(sys_buffer_entry()))
        return carried ? carried_result(carried_leading) : result;
    const uint8_t* p = in_ptr;
    const int32_t left = in_count;

    // What the lines taken hold: their number, and the newlines, splices,
    // pairs and comments among them, a lane each of one word (a buffer's
    // bytes fit a lane).
    int32_t taken = 0;
    uint32_t logical = 0;
    uint64_t counts = 0;
    int32_t group_depth = *depth;
    // The line under way: what it adds, what the scan is inside.
    enum scan_state : uint8_t { TEXT, LITERAL, LINE_COMMENT };
    uint64_t l_counts = 0;
    int32_t l_depth = group_depth;
    bool leading = !carried || carried_leading;  // only blanks and comments so far in the line
    scan_state state = TEXT;
    uint8_t quote = 0;
    int32_t s = 0;  // the bytes before s are passed: stops there mean nothing
    uint64_t m = 0;     // the stops of the window at base not yet looked at
    int32_t base = 0;
    // The stops after e up to at are passed: they are cleared from the
    // window's, the stop at e kept for the loop to clear.
    auto pass_to = [&](int32_t e, int32_t at) {
        const uint64_t upto = at - base >= 63 ? ~uint64_t{0} : (uint64_t{2} << (at - base)) - 1;
        m &= ~upto | ((uint64_t{2} << (e - base)) - 1);
    };

    // The newline at e (-1 for ch) ends the line under way, which is taken
    // when the byte after it is read by the reader's common path; false
    // when the run ends before the line.
    auto end_line = [&](int32_t e) -> bool {
        if (e + 1 >= left || !sys_plain(p[e + 1])) return false;
        taken = e + 2;
        logical++;
        counts += l_counts + A_LINE;
        group_depth = l_depth;
        l_counts = 0;
        leading = true;
        carried = false;
        state = TEXT;
        s = e + 1;
        return true;
    };
    // The block comment whose body begins at q, passed whole: its newlines
    // are counted, and any other byte but a star before a slash means
    // nothing; false when the run ends in it, at a backslash, a carriage
    // return, END_FILE or the buffer's end.  Blocks of 16 are looked at
    // while the byte after them lies in the buffer, the rest one by one.
    auto block_comment_at = [&](int32_t q) -> bool {
        for (; q + 16 < left; q += 16)
            for (uint32_t hits = comment_mask16(p + q); hits != 0; hits &= hits - 1) {
                const int32_t i = q + __builtin_ctz(hits);
                const uint8_t c = p[i];
                if (c == '*') {  // a slash follows it
                    s = i + 2;
                    return true;
                }
                if (c == '\n')
                    l_counts += A_LINE;
                else if (skip_stop(c))
                    return false;  // a backslash, \r, END_FILE
            }
        for (; q < left; q++) {
            const uint8_t c = p[q];
            if (c == '*') {
                if (q + 1 >= left) return false;
                if (p[q + 1] != '/') continue;
                s = q + 2;
                return true;
            }
            if (c == '\n')
                l_counts += A_LINE;
            else if (skip_stop(c))
                return false;
        }
        return false;
    };
    // The stop c at e (-1 for ch) in the line under way; false when the
    // run ends before the line.
    auto stop_at = [&](int32_t e, uint8_t c) __attribute__((always_inline)) -> bool {
        if (state == TEXT) {
            if (c == '\n') return end_line(e);
            // Blanks before it keep the line leading; looked at only where
            // it matters: a '#', a comment, a splice.
            if (c == '#' || c == '/' || c == '\\')
                for (int32_t i = s; leading && i < e; i++)
                    if (!is_blank(p[i]) && p[i] != 0) leading = false;
            if (c == '#') {
                if (!leading) {
                    s = e + 1;
                    return true;
                }
                // A directive: blanks, its name, and the rest as text.
                int32_t q = e + 1;
                while (q < left && (is_blank(p[q]) || p[q] == 0)) q++;
                int32_t name = q;
                while (q < left && id_byte(p[q])) q++;
                if (q >= left || p[q] == '/' || p[q] == '\\') return false;
                int16_t effect = iso_skip_effect(reinterpret_cast<const char*>(p + name),
                                                 static_cast<uint32_t>(q - name), l_depth);
                if (effect == ISO_SKIP_END) return false;
                l_depth += effect;
                leading = false;
                s = q;
                return true;
            }
            if (c == '/') {
                if (e + 1 >= left) return false;
                if (p[e + 1] == '*') {
                    if (comment_e == nullptr) comment_e = TQ_ENTRY("TICKB", "iso_block_comment");
                    if (!tq_quiet(comment_e)) return false;
                    l_counts += A_COMMENT;
                    if (!block_comment_at(e + 2)) return false;
                    if (e >= 0) pass_to(e, s - 1);  // the stops it held
                    return true;
                }
                if (p[e + 1] == '/' && slc_flag) {
                    state = LINE_COMMENT;
                    s = e + 2;
                    return true;
                }
                return false;
            }
            if (c == '"' || c == '\'') {
                leading = false;
                quote = c;
                state = LITERAL;
                s = e + 1;
                return true;
            }
            if (c == '*') {
                leading = false;
                s = e + 1;
                return true;
            }
            if (!skip_stop(c)) return true;  // a control byte, passed as any other
            if (c != '\\' || e < 0 || e + 1 >= left) return false;  // \r, END_FILE
            sys_after_backslash b = sys_backslash_then(p[e + 1]);
            if (b == sys_after_backslash::splice && !leading) {
                l_counts += A_SPLICE;
                s = e + 2;
                return true;
            }
            if (b != sys_after_backslash::pair) return false;
            // The backslash stands for itself; the byte after it is
            // delivered again and read as any other.
            l_counts += A_PAIR;
            leading = false;
            s = e + 1;
            return true;
        }
        // A literal, which the end of the line also ends, or a line comment.
        if (c == '\n') return end_line(e);
        if (state == LITERAL && c == quote) {
            state = TEXT;
            s = e + 1;
            return true;
        }
        if (c == '\\') {
            if (e + 1 >= left) return false;
            sys_after_backslash b = sys_backslash_then(p[e + 1]);
            if (b == sys_after_backslash::slow) return false;
            // A splice, or a backslash and the byte it escapes (or that the
            // comment passes).
            if (b == sys_after_backslash::splice)
                l_counts += A_SPLICE;
            else
                l_counts += A_PAIR;
            s = e + 2;
            return true;
        }
        if (c == '\r' || c == static_cast<uint8_t>(END_FILE)) return false;
        s = e + 1;
        return true;
    };

    // The first byte, ch, was read already.
    uint8_t first = static_cast<uint8_t>(ch);
    if (skip_stop(first)) {
        if (!stop_at(-1, first)) goto done;
    } else if (!is_blank(first) && first != 0) {
        leading = false;
    }
    for (base = 0; base < left; base += SYS_STOP_WINDOW) {
        m = skip_mask(p, base, left);
        // Stops a comment begun in an earlier window held.
        if (s > base) m &= s - base >= SYS_STOP_WINDOW ? 0 : ~uint64_t{0} << (s - base);
        for (; m != 0; m &= m - 1) {
            int32_t e = base + __builtin_ctzll(m);
            if (e < s) continue;
            if (!stop_at(e, p[e])) goto done;
        }
    }
    // The buffer ends inside the line under way.  When the line is outside
    // a comment and a literal, with no splice, pair or newline taken, and
    // the buffer's last byte is an ordinary one, the line is taken to that
    // byte and the next byte read, which fills the buffer again, and the
    // scan goes on with the line there.
    if (state == TEXT && (l_counts & ~lane(A_COMMENT)) == 0 && left > 0 && s < left &&
        !skip_stop(p[left - 1])) {
        for (int32_t i = s; leading && i < left; i++)
            if (!is_blank(p[i]) && p[i] != 0) leading = false;
        // The column of the buffer's last byte: the line's first byte,
        // p[taken - 1] (ch when no line was taken), has its column.
        const int32_t at = logical == 0 ? col : 1;
        const uint32_t lines = count_of(counts, A_LINE), comments = count_of(counts + l_counts, A_COMMENT);
        sys_take(left, lines, count_of(counts, A_SPLICE), count_of(counts, A_PAIR));
        if (logical != 0) tq_bulk_count(line_e, logical);
        if (lines != 0) tq_bulk_count(bump, lines);
        if (comments != 0) tq_bulk_count(comment_e, comments);
        tq_bulk_charge(line_e);
        *depth = l_depth;
        col = at + (left - 1) - (taken - 1);
        if (lines != 0) sysabort();
        if (logical != 0) result = 1;
        carried = true;
        carried_leading = leading;
        adv();
        goto again;
    }
done:
    if (logical == 0) return carried ? carried_result(carried_leading) : result;
    sys_take(taken, count_of(counts, A_LINE), count_of(counts, A_SPLICE), count_of(counts, A_PAIR));
    tq_bulk_count(line_e, logical);
    tq_bulk_count(bump, count_of(counts, A_LINE));
    if (count_of(counts, A_COMMENT) != 0) tq_bulk_count(comment_e, count_of(counts, A_COMMENT));
    tq_bulk_charge(line_e);
    *depth = group_depth;
    col = 1;
    sysabort();
    return 1;
}

// At the start of a line of a skipped group: passes blanks and comments and
// a '#'; 1 when the line is a directive, with ch after the '#'.
int16_t iso_skip_to_hash() {
    skip_white();
    if (ch != '#') return 0;
    adv();
    return 1;
}

// Passes the rest of a line of a skipped group, its newline included:
// comments and literals are passed whole, so that what they hold means
// nothing, and a literal without its end stops at the line's end.
void iso_skip_line() {
    TQ_NAME("iso_skip_line");
    TICKB(tq_self);
    for (;;) {
        switch (ch) {
        case '\n':
            sysnext();
            new_line();
            RETURN_VOID(tq_self);
        case static_cast<int8_t>(END_FILE):
            RETURN_VOID(tq_self);
        case '/':
            skip_white();
            if (ch == '/') adv();
            break;
        case '\'':
        case '"': {
            char q = static_cast<char>(ch);
            adv();
            while (ch != q && ch != '\n' && ch != END_FILE) {
                if (ch == '\\') adv();
                if (ch == '\n' || ch == END_FILE) break;
                adv();
            }
            if (ch == q) adv();
            break;
        }
        default:
            adv();
            break;
        }
    }
}

// The name of a directive in a skipped group, into buf (room size); empty
// when none follows the '#'.
void iso_skip_name(char* buf, int size) {
    skip_white();
    int n = 0;
    while (id_byte(ch)) {
        if (n < size - 1) buf[n++] = static_cast<char>(ch);
        adv();
    }
    buf[n] = '\0';
}

// At the start of a line of a skipped group, when the line is a directive
// whose '#' and name lie in the file buffer with nothing between them but
// blanks: passes them as iso_skip_to_hash and iso_skip_name do -- one pass
// of "sysnext_v" for each byte read, the byte after the name the last -- and
// gives the name as iso_skip_name gives it, with its length; -1, with
// nothing read, when the line is none such or any byte in that stretch is
// one the reader does not deliver as it stands, a slash (a comment may begin
// there), or END_FILE.  Those go the one-by-one way.
int32_t iso_skip_name_bulk(char* buf, int size) {
    if (!sys_in_buffer() || !tq_quiet(sys_buffer_entry())) return -1;
    const uint8_t* p = in_ptr;
    const int32_t left = in_count;
    // Mostly the line begins with the '#' and the name follows it at once,
    // shorter than a block: the name is found by one block test and copied
    // as one block.
    if (ch == '#' && size >= 16 && left >= 18 && is_idstart(p[0])) {
        const int32_t k = 1 + sys_block_idstop(p + 1);
        const uint8_t d = p[k];
        if (k < 16 && d != '$' && d < 0x80 && sys_plain(d) && d != '/') {
            std::memcpy(buf, p, 16);
            buf[k] = '\0';
            sys_take(k + 1, 0, 0, 0);
            tq_bulk(sys_buffer_entry(), 0);
            col += k + 1;
            return k;
        }
    }
    // The bytes in order are ch, then p[0], p[1] ...; k is where the one
    // looked at stands, -1 for ch.
    auto at = [&](int32_t k) -> uint8_t { return k < 0 ? static_cast<uint8_t>(ch) : p[k]; };
    int32_t k = -1;
    while (k < left && blank_byte(at(k))) k++;
    if (k >= left || at(k) != '#') return -1;
    k++;
    while (k < left && blank_byte(p[k])) k++;
    const int32_t name = k;
    // Blanks, '#' and a name's bytes are all delivered as they stand, and
    // END_FILE is none of them.
    while (k < left && id_byte(p[k])) k++;
    // p[k] is read last, and stays ch.
    if (k >= left || !sys_plain(p[k]) || p[k] == '/' || p[k] == static_cast<uint8_t>(END_FILE)) return -1;
    int32_t n = k - name;
    if (n > size - 1) n = size - 1;
    // Mostly a whole block of 16 bytes is copied at once, when both it and
    // buf hold one and the name is shorter; the bytes after the name's are
    // not part of it.
    if (size >= 16 && n < 16 && name + 16 <= left)
        std::memcpy(buf, p + name, 16);
    else
        std::memcpy(buf, p + name, static_cast<size_t>(n));
    buf[n] = '\0';
    sys_take(k + 1, 0, 0, 0);
    tq_bulk(sys_buffer_entry(), 0);
    col += k + 1;
    return n;
}

// The column of ch; a file begins at its first.
void iso_lex_reset() {
    col = 1;
    at_bol = 1;
}

// 1 while a token given back waits to be read again.
int16_t iso_lex_holding() { return ahead_n; }

// The length of the first token of the n bytes at s (at least 1 when n > 0)
// and its kind, by the rules iso_lex_raw reads a file with: what a paste of
// two spellings gives is one token only when this takes all of it.
uint32_t iso_scan_token(const char* s, uint32_t n, uint8_t* kind) {
    TQ_NAME("iso_scan_token");
    TICKB(tq_self);
    *kind = IK_OTHER;
    if (n == 0) RETURN_ULONG(tq_self, 0);
    uint32_t i = 0;
    auto at = [&](uint32_t k) -> int { return k < n ? static_cast<uint8_t>(s[k]) : -1; };
    int c = at(0);
    if ((id_byte(c) && !is_digit(c))) {
        while (i < n && id_byte(at(i))) i++;
        bool prefix = (i == 1 && (c == 'L' || c == 'u' || c == 'U')) || (i == 2 && c == 'u' && at(1) == '8');
        if (!(prefix && (at(i) == '\'' || at(i) == '"'))) {
            *kind = IK_NAME;
            RETURN_ULONG(tq_self, i);
        }
        c = at(i);
    }
    if (c == '\'' || c == '"') {
        uint32_t k = i + 1;
        while (k < n && at(k) != c) {
            if (at(k) == '\\') k++;
            k++;
        }
        // No closing quote: all of it, kind IK_OTHER, as iso_lex_raw takes
        // an unterminated literal with the rest of its line.
        if (k >= n) RETURN_ULONG(tq_self, n);
        *kind = c == '"' ? IK_STRING : IK_CHAR;
        RETURN_ULONG(tq_self, k + 1);
    }
    if (is_digit(c) || (c == '.' && is_digit(at(1)))) {
        while (i < n) {
            int d = at(i);
            if (!(id_byte(d) || d == '.')) break;
            i++;
            if ((d == 'e' || d == 'E' || d == 'p' || d == 'P') && (at(i) == '+' || at(i) == '-')) i++;
        }
        *kind = IK_NUMBER;
        RETURN_ULONG(tq_self, i);
    }
    if (c == '.' && at(1) == '.' && at(2) == '.') {
        *kind = IK_PUNCT;
        RETURN_ULONG(tq_self, 3);
    }
    if (!punct_byte(c)) RETURN_ULONG(tq_self, 1);
    *kind = IK_PUNCT;
    if (pair_punct(c, at(1))) {
        if ((c == '<' || c == '>') && at(1) == c && at(2) == '=') RETURN_ULONG(tq_self, 3);
        if (c == '%' && at(1) == ':' && at(2) == '%' && at(3) == ':') RETURN_ULONG(tq_self, 4);
        RETURN_ULONG(tq_self, 2);
    }
    RETURN_ULONG(tq_self, 1);
}
