// The ISO mode's writer: tokens to the output with the layout of a
// compiler's -E output, and the mode's main routine.
//
// The writer keeps the line of the source it has reached and whether text
// stands on the current output line.  A token that begins a source line
// (told by the lexer) or that stands on another line than the writer's
// starts a new output line: a gap of fewer than eight lines is filled with
// empty lines, a longer one, or another file, gets a line marker
// `# N "file"`; the new line is indented to the token's column less one.
// Tokens made by an expansion stand where their outermost expansion began.
// Between two tokens goes one blank where the source had white space, and
// one wherever the two spellings written together would read as other
// tokens.  A padding token (one at each edge of an expansion and of an
// inserted argument) stands for the token whose white space counts there,
// or for none, so that an expansion is kept apart from its neighbours only
// where it must be.  Whether two tokens would paste is told by classes: a
// token written keeps the set of classes (a punctuator's first byte, a
// name, a number, a narrow literal) that would read otherwise right after
// it, and the next token's class is looked up in that set.  Entering an
// included file writes a marker with the flag 1, returning to the includer
// one with the flag 2.
//
// The lexer's runs of plain tokens are written by iso_write_plain, token by
// token as iso_write writes them, with the passes of a new line that needs
// no marker counted for the run to count at once.  The tokens of an
// expansion at the outer level are written by iso_write_quiet as far as
// they stay on the output's current line, with the spacing held in locals
// meanwhile.
//
// Pragmas are written on lines of their own, as `#pragma` and the text.
#include <cstdio>
#include <cstring>

#include "iso/iso.h"
#include "support/support.h"
#include "sys/sys.h"

int16_t iso_flag;
int16_t iso_failed;

namespace {

int32_t p_line = 1;     // the source line the output has reached
char* p_file;           // the file it belongs to
const char* p_file_of;  // the name the reader had when p_file was written: the same text
// What the spacing of the next token looks at.  The bulk way works on a
// copy in locals and puts it back when it stops.
struct spacing {
    bool printed;           // text stands on the current output line
    bool avoid_paste;       // a padding came since the last token
    bool have_prev;         // a token stands before on this line
    int source_state;       // the padding's token: 0 none, 1 without white space, 2 with
    uint32_t prev_pastes;   // the kinds of token that would paste with it (PB_ below)
};
spacing sp;
bool pending_change;     // after a _Pragma: the next token begins its line anew

// The line after line: numbers wrap past 2147483647 as the reader's count
// does, so a #line near the top gives no overflow.
static int32_t line_after(int32_t line) {
    return static_cast<int32_t>(static_cast<uint32_t>(line) + 1u);
}

// Writes n bytes: a short text through the inline path, as sysput would
// write it byte by byte (no trace point), a longer one by syssput_n.
inline void put_s(const char* s, uint32_t n) {
    if (n <= 8) {
        sysput_short(s, n);
    } else {
        syssput_n(s, static_cast<int32_t>(n));
    }
}
// What would_paste tells a token by: a punctuator by its first byte, the
// other kinds that may paste by their kind.  A token's set of these that
// would read otherwise written right after it is kept when it is written,
// so the next one's test is a single and.
constexpr uint32_t PB_EQ = 1u << 0;  // a punctuator beginning with =
constexpr uint32_t PB_GT = 1u << 1;
constexpr uint32_t PB_LT = 1u << 2;
constexpr uint32_t PB_PERCENT = 1u << 3;
constexpr uint32_t PB_COLON = 1u << 4;
constexpr uint32_t PB_PLUS = 1u << 5;
constexpr uint32_t PB_MINUS = 1u << 6;
constexpr uint32_t PB_SLASH = 1u << 7;
constexpr uint32_t PB_STAR = 1u << 8;
constexpr uint32_t PB_AMP = 1u << 9;
constexpr uint32_t PB_BAR = 1u << 10;
constexpr uint32_t PB_DOT = 1u << 11;
constexpr uint32_t PB_HASH = 1u << 12;
constexpr uint32_t PB_NAME = 1u << 13;
constexpr uint32_t PB_NUMBER = 1u << 14;
constexpr uint32_t PB_NCHAR = 1u << 15;    // a character constant beginning with a quote
constexpr uint32_t PB_NSTRING = 1u << 16;  // a string literal beginning with a quote

struct paste_tables {
    uint32_t first[256];  // a punctuator's class by its first byte
    uint32_t after[256];  // what pastes after a punctuator of one byte
};
constexpr paste_tables make_paste_tables() {
    paste_tables p{};
    const char* firsts = "=><%:+-/*&|.#";
    for (int i = 0; firsts[i] != '\0'; i++) p.first[static_cast<uint8_t>(firsts[i])] = 1u << i;
    p.after['='] = p.after['!'] = p.after['*'] = p.after['^'] = PB_EQ;
    p.after['>'] = PB_EQ | PB_GT;
    p.after['<'] = PB_EQ | PB_LT | PB_PERCENT | PB_COLON;
    p.after['+'] = PB_EQ | PB_PLUS;
    p.after['-'] = PB_EQ | PB_MINUS | PB_GT;
    p.after['/'] = PB_EQ | PB_SLASH | PB_STAR;
    p.after['%'] = PB_EQ | PB_COLON | PB_PERCENT;
    p.after['&'] = PB_EQ | PB_AMP;
    p.after['|'] = PB_EQ | PB_BAR;
    p.after[':'] = PB_COLON | PB_GT;
    p.after['.'] = PB_DOT | PB_PERCENT | PB_NUMBER;
    p.after['#'] = PB_HASH | PB_PERCENT;
    return p;
}
constexpr paste_tables pastes = make_paste_tables();
static_assert(pastes.first['#'] == PB_HASH && pastes.first['='] == PB_EQ, "the classes follow the order of firsts");

// What would paste written right after t.
inline uint32_t pastes_after(const iso_tok& t) {
    switch (t.kind) {
    case IK_NAME: return PB_NAME | PB_NCHAR | PB_NSTRING;
    case IK_NUMBER: return PB_NUMBER | PB_NAME | PB_NCHAR | PB_DOT | PB_PLUS | PB_MINUS;
    case IK_OTHER: return t.text[0] == '\\' ? PB_NAME : 0;
    case IK_PUNCT:
        if (t.len == 1) return pastes.after[static_cast<uint8_t>(t.text[0])];
        if (t.len == 2) {
            if (t.text[0] == t.text[1] && (t.text[0] == '<' || t.text[0] == '>')) return PB_EQ;  // <<= >>=
            if (t.text[0] == '-' && t.text[1] == '>') return PB_STAR;                           // ->*
        }
        return 0;
    default: return 0;
    }
}

// The class of t as what follows.
inline uint32_t paste_class(const iso_tok& t) {
    switch (t.kind) {
    case IK_NAME: return PB_NAME;
    case IK_NUMBER: return PB_NUMBER;
    case IK_PUNCT: return pastes.first[static_cast<uint8_t>(t.text[0])];
    case IK_CHAR:
    case IK_STRING:
        if (t.text[0] != '\'' && t.text[0] != '"') return 0;
        return t.kind == IK_CHAR ? PB_NCHAR : PB_NSTRING;
    default: return 0;
    }
}

// Writes the token t and keeps in w what the spacing of the next one looks
// at.
[[gnu::always_inline]] inline void put_token(spacing& w, const iso_tok& t) {
    w.have_prev = true;
    w.prev_pastes = pastes_after(t);
    put_s(t.text, t.len);
    w.printed = true;
}
void nl() { sysnlput(); }

// Writes a line marker: `# line "file"` and the flags.
void print_line(int32_t line, const char* flags) {
    TQ_NAME("iso_print_line");
    if (TRACEPB(tq_self)) printf("(%d, %s)\n", static_cast<int>(line), t_file);
    if (sp.printed) nl();
    sp.printed = false;
    p_line = line;
    if (p_file == nullptr || std::strcmp(p_file, t_file) != 0) {
        m_release(p_file);
        p_file = str_alloc(t_file);
    }
    p_file_of = t_file;
    // Built from its end, which is a NUL: the reader's trace of syssput
    // prints the text as a string.
    char head[32];
    char* h = head + sizeof head - 1;
    *h = '\0';
    *--h = '"';
    *--h = ' ';
    uint32_t v = static_cast<uint32_t>(line);
    do {
        *--h = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (line < 0) {
        // A #line may have set any number: as %d prints it.
        std::snprintf(head, sizeof head, "# %d \"", static_cast<int>(line));
        syssput(head);
    } else {
        *--h = ' ';
        *--h = '#';
        syssput_n(h, static_cast<int32_t>(head + sizeof head - 1 - h));
    }
    // The name, with '\\' and '"' escaped and a newline as \n; the runs
    // between them at once.
    const char* run = t_file;
    for (const char* p = t_file;; p++) {
        char c = *p;
        if (c != '\0' && c != '\\' && c != '"' && c != '\n') continue;
        if (p > run) syssput_n(run, static_cast<int32_t>(p - run));
        if (c == '\0') break;
        syssput(c == '\n' ? "\\n" : c == '"' ? "\\\"" : "\\\\");
        run = p + 1;
    }
    sysput('"');
    syssput(flags);
    nl();
    RETURN_VOID(tq_self);
}

// Ends the current output line and brings the output to source line line:
// by empty lines when it is fewer than eight ahead in the same file, else by
// a marker.
void maybe_print_line(int32_t line) {
    TQ_NAME("iso_maybe_print_line");
    if (TRACEPB(tq_self)) printf("(%d) at %d\n", static_cast<int>(line), static_cast<int>(p_line));
    if (sp.printed) {
        nl();
        p_line = line_after(p_line);
        sp.printed = false;
    }
    if (line >= p_line && static_cast<int64_t>(line) < static_cast<int64_t>(p_line) + 8 &&
        p_file != nullptr && (t_file == p_file_of || std::strcmp(p_file, t_file) == 0)) {
        while (line > p_line) {
            nl();
            p_line++;
        }
    } else {
        print_line(line, "");
    }
    RETURN_VOID(tq_self);
}

// The output line of a token at column col has begun: nothing stands
// before it, and it is indented to its column.
inline void line_begun(int32_t col) {
    sp.have_prev = false;
    sp.source_state = 0;
    sp.printed = true;
    sysput_blanks(col - 2);
}

// Begins the output line of a token at line and col.
void line_change(int32_t line, int32_t col) {
    TQ_NAME("iso_line_change");
    TICKB(tq_self);
    maybe_print_line(line);
    line_begun(col);
    RETURN_VOID(tq_self);
}

// 1 when the previous token and t written together would read otherwise.
inline bool would_paste(const spacing& w, const iso_tok& t) { return (w.prev_pastes & paste_class(t)) != 0; }

}  // namespace

// Writes one token, or takes in a padding.
namespace {

// Writes the token t of source line line with the blank before it that
// keeps it apart as read (after a padding: as the padding's source had it,
// or where the two would paste), beginning a new output line by change
// when it stands on another line than at() gives, the line the output is
// on.
template <typename At, typename Change>
[[gnu::always_inline]] inline void write_spaced(spacing& w, const iso_tok& t, int32_t line, At&& at,
                                                Change&& change) {
    if (w.avoid_paste) {
        int src = w.source_state != 0 ? w.source_state : ((t.flags & TF_WHITE) ? 2 : 1);
        if (line != at()) {
            change();
            sysput(' ');
        } else if (src == 2 || (w.have_prev && would_paste(w, t)) || (!w.have_prev && iso_punct(t, '#'))) {
            sysput(' ');
        }
        // A padding's source is kept only while avoid_paste is set.
        w.avoid_paste = false;
        w.source_state = 0;
    } else if (t.flags & TF_WHITE) {
        if (line != at()) change();
        sysput(' ');
    }
    put_token(w, t);
}

// What iso_write does after its entry.  In the bulk form (quiet), at is
// the line the output is on and xline, xcol where the outermost expansion
// began, read once for all its tokens; a token that would begin a new line
// of the output is not written: false, with nothing done; no line change
// is pending there.
template <bool quiet>
[[gnu::always_inline]] inline bool write_token(spacing& w, const iso_tok& t, int32_t at, int32_t xline,
                                               int32_t xcol) {
    if (t.kind == IK_PADDING) {
        w.avoid_paste = true;
        // 2 for a token with white space before it, 1 without, 0 for none.
        static_assert(TF_WHITE == 1, "the source's state is 1 plus the white space flag");
        int ps = (t.flags & TF_PADSRC) ? 1 + (t.flags & TF_WHITE) : 0;
        if (w.source_state == 0 || (w.source_state == 1 && ps == 0)) w.source_state = ps;
        return true;
    }
    if (t.kind == IK_PLACEMARKER || t.kind == IK_END || t.kind == IK_EOL) return true;
    bool own = (t.flags & TF_SRC) != 0;
    int32_t line = own ? t.line : quiet ? xline : iso_xline;
    int32_t col = own ? t.col : quiet ? xcol : iso_xcol;
    if (quiet && line != at && (w.avoid_paste || (t.flags & TF_WHITE))) return false;
    if (!quiet && pending_change) {
        pending_change = false;
        line_change(line, col);
    }
    if (quiet)
        write_spaced(w, t, line, [at] { return at; }, [] {});  // a token on another line was left above
    else
        write_spaced(w, t, line, [] { return p_line; }, [&] { line_change(line, col); });
    return true;
}

}  // namespace

void iso_write(const iso_tok& t) {
    TQ_NAME("iso_write");
    TICKB(tq_self);
    write_token<false>(sp, t, 0, 0, 0);
    RETURN_VOID(tq_self);
}

// The tokens of an expansion from v, n of them at most, written each as
// iso_write writes it, for a caller that counts the passes of iso_write at
// once, under the conditions of a run of plain tokens (iso_plain_ready).
// Stops before a name that may expand or _Pragma (*named set, the name's
// macro or nullptr in *stop), the end of the input, or a token that would
// begin a new line of the output, which iso_write itself is left to do;
// returns how many were written.
// The spacing is kept in locals meanwhile, and the output's line and the
// expansion's place are read once: nothing it calls looks at them or
// changes them.
uint32_t iso_write_quiet(const iso_tok* v, uint32_t n, iso_macro** stop, bool* named) {
    // iso_plain_ready, which the caller asks first, holds no line change pending.
    spacing w = sp;
    const int32_t at = p_line, xline = iso_xline, xcol = iso_xcol;
    uint32_t i = 0;
    for (; i < n; i++) {
        const iso_tok& t = v[i];
        if (t.kind == IK_NAME && !(t.flags & TF_NOEXPAND)) {
            iso_macro* m = iso_find(t.text, t.len);
            if (m != nullptr ? m->active == 0 : iso_is(t, "_Pragma")) {
                *stop = m;
                *named = true;
                break;
            }
        }
        if (t.kind == IK_END || !write_token<true>(w, t, at, xline, xcol)) break;
    }
    sp = w;
    return i;
}

// The tokens of a run of plain tokens (iso_plain_run) are written here,
// each as iso_lex (the line it begins) and iso_write would write it.  The
// passes of iso_write, and those of a new line that needs no marker -- one
// of iso_line_change and of iso_maybe_print_line, one of sysnlput for each
// line end written -- are counted in *n, for the run to count at once; a
// marker is written by the one-by-one routines.  A run may begin only where
// no line change is pending after a _Pragma, and while the names of the
// routines it stands for or calls are quiet: their passes then only count,
// wherever they are made.
// The loud flags are or'ed, not tested one after another: one branch.
bool iso_plain_ready() {
    if (pending_change || p_file == nullptr) return false;
    return (TQ_ENTRY("TICKB", "iso_write")->loud | TQ_ENTRY("TICKB", "iso_line_change")->loud |
            TQ_ENTRY("TRACEPB", "iso_maybe_print_line")->loud | TQ_ENTRY("TRACEPB", "iso_print_line")->loud |
            TQ_ENTRY("STAT", "sysnlput")->loud | TQ_ENTRY("TRACEP", "syssput")->loud) == 0;
}

namespace {

// line_change for a token of a run: by empty lines, its passes counted in
// *n, when it needs no marker; else by line_change itself.
void plain_line_change(int32_t line, int32_t col, iso_plain_counts* n) {
    const int64_t from = static_cast<int64_t>(p_line) + (sp.printed ? 1 : 0);
    if (line < from || line >= from + 8 || t_file != p_file_of) {
        line_change(line, col);
        return;
    }
    n->changes++;
    n->newlines += static_cast<uint32_t>((sp.printed ? 1 : 0) + (line - from));
    if (sp.printed) sysput('\n');
    for (int64_t i = from; i < line; i++) sysput('\n');
    p_line = line;
    line_begun(col);
}

}  // namespace

void iso_write_plain(const iso_tok& t, iso_plain_counts* n) {
    const int32_t line = t.line;
    if (t.flags & TF_BOL) plain_line_change(line, t.col, n);
    // Spaced as iso_write spaces it.
    write_spaced(sp, t, line, [] { return p_line; }, [&] { plain_line_change(line, t.col, n); });
    n->writes++;
}

// The lexer read the first token of a source line, outside a call.
void iso_line_change(const iso_tok& t) { line_change(t.line, t.col); }

// A file was pushed by an #include on line inc_line of its includer, whose
// name the writer still has.
void iso_enter_file() {
    TQ_NAME("iso_enter_file");
    TICKB(tq_self);
    print_line(1, " 1");
    RETURN_VOID(tq_self);
}

// Brings the output to the #include line before the file is pushed.
void iso_before_include(int32_t inc_line) { maybe_print_line(inc_line); }

// An included file ended: the output goes on in the includer.
void iso_leave_file() {
    TQ_NAME("iso_leave_file");
    TICKB(tq_self);
    print_line(t_line, " 2");
    RETURN_VOID(tq_self);
}

// #line gave the current file a new number or name.
void iso_renamed() { print_line(t_line, ""); }

// Writes a pragma (or another directive kept in the output, head naming it)
// on a line of its own.  One from the _Pragma operator is followed by a
// marker, since its line goes on.
void iso_out_directive(const char* head, const char* text, uint32_t n, int32_t line,
                       int16_t from_operator) {
    TQ_NAME("iso_out_directive");
    if (TRACEPB(tq_self)) printf("(%s)\n", head);
    maybe_print_line(line);
    syssput(head);
    put_s(text, n);
    nl();
    sp.printed = false;
    p_line = line_after(p_line);
    sp.have_prev = false;
    if (from_operator) {
        print_line(line, "");
        pending_change = true;
    }
    RETURN_VOID(tq_self);
}

void iso_pragma_line(const char* text, uint32_t n, int32_t line, int16_t from_operator) {
    iso_out_directive("#pragma ", text, n, line, from_operator);
}

// Ends the last output line.
void iso_output_end() {
    TQ_NAME("iso_output_end");
    TICKB(tq_self);
    if (sp.printed) nl();
    sp.printed = false;
    m_release(p_file);
    p_file = nullptr;
    RETURN_VOID(tq_self);
}

// The whole ISO run over the input that is open: the predefined names, the
// first marker, and the text expanded to the end.
void iso_run() {
    TQ_NAME("iso_run");
    TICKB(tq_self);
    in_level_max = ISO_MAX_INLEVEL;
    iso_lex_reset();
    iso_predef();
    print_line(1, "");
    iso_expand(nullptr, 0);
    iso_output_end();
    RETURN_VOID(tq_self);
}
