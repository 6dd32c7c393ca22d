// The ISO mode (-i): ISO C rules for macros, conditionals and directives,
// with the layout of a compiler's -E output, beside vorn's own language.
//
// The mode works on tokens rather than on text.  Its lexer reads the same
// characters as the rest of the program, through sysnext, and turns them
// into tokens; directives are carried out by the lexer at the start of a
// line.  The expander takes tokens from a stack of contexts (replacement
// lists being rescanned, arguments being expanded, a directive's line) and,
// under them, from the lexer; a macro is disabled while a context of its own
// is live, and a name met while its macro is disabled is marked so that it is
// never replaced again.  The writer puts the tokens out with the spacing and
// the line layout of a compiler's -E output, line markers included.
//
// Token texts, token arrays and argument lists live in an arena that is
// given back whenever the expander stands at the outer level with nothing
// held, so memory is bounded by the largest expansion in flight, not by the
// input.  Macro definitions have blocks of their own.
#pragma once

#include <cstdint>
#include <cstring>

#include "support/support.h"
#include "trace/trace.h"

extern int16_t iso_flag;    // -i: the ISO mode
extern int16_t iso_failed;  // an #error was met: the run ends with status 1

constexpr int ISO_MAX_INLEVEL = 200;            // include files nested in the mode
constexpr uint32_t ISO_TEXT_MAX = 16u << 20;     // bytes of a line, a definition, an argument, an expansion
// Tokens of one array (a line, an argument, an expansion): paddings and
// placemarkers have no text, so the byte bound alone does not bound the
// memory an expansion takes, nor keep a block's size within 32 bits.
constexpr uint32_t ISO_TOKENS_MAX = 1u << 22;
constexpr int ISO_MAX_PARAMS = 256;              // parameters of one macro
constexpr int ISO_MAX_IF = 4000;                 // open conditional levels
constexpr int ISO_MAX_CONTEXTS = 20000;          // contexts on the stack at once
constexpr int ISO_MAX_NEST = 80;                 // nested expansions of arguments and #if lines
constexpr int ISO_STACK_FRAMES = TQ_STACK_SIZE - 20;  // the deepest entry/exit stack a nesting may start at
constexpr uint32_t ISO_QUIET_BYTES = 32768;      // arena bytes at which the outer level gives the arena back
static_assert(ISO_MAX_INLEVEL <= INT16_MAX, "t_inlevel is 16 bits");

// Kinds of token.
enum iso_kind : uint8_t {
    IK_NAME,
    IK_NUMBER,
    IK_CHAR,
    IK_STRING,
    IK_PUNCT,
    IK_OTHER,
    IK_PADDING,      // no text: carries the spacing of what it stands for
    IK_PLACEMARKER,  // an empty argument next to ##
    IK_PARAM,        // a parameter in a replacement list (arg: its index)
    IK_VAOPT,        // __VA_OPT__ in a replacement list
    IK_EOL,          // the end of a line (lexer only)
    IK_END,          // the end of a barrier context, or of the input
};

// Token flags.
constexpr uint8_t TF_WHITE = 0x01;      // white space before it
constexpr uint8_t TF_BOL = 0x02;        // first on its source line
constexpr uint8_t TF_NOEXPAND = 0x04;   // a name that is never replaced again
constexpr uint8_t TF_PASTE = 0x08;      // ## follows it in a replacement list
constexpr uint8_t TF_STRINGIFY = 0x10;  // # precedes this parameter
constexpr uint8_t TF_SRC = 0x20;        // read from the source: line and col are its own
constexpr uint8_t TF_PADSRC = 0x40;     // a padding that stands for a token (else for none)

struct iso_tok {
    const char* text;
    uint32_t len;
    uint8_t kind;
    uint8_t flags;
    uint16_t arg;    // in a replacement list, the parameter index
    int32_t line;    // with TF_SRC
    int32_t col;
};

inline bool iso_is(const iso_tok& t, const char* s) {
    uint32_t i = 0;
    for (; s[i] != '\0'; i++)
        if (i >= t.len || t.text[i] != s[i]) return false;
    return i == t.len;
}
inline bool iso_punct(const iso_tok& t, char c) {
    return t.kind == IK_PUNCT && t.len == 1 && t.text[0] == c;
}

// ---- arena and token vectors (iso/arena.cpp) ----
struct iso_mark {
    int32_t chunk;
    uint32_t used;
};
// The chunk being handed out, kept where the inline path finds it.
extern char* iso_free_p;      // its next free byte
extern uint32_t iso_free_n;   // bytes left in it
char* iso_alloc_chunk(uint32_t n);  // n bytes from a new chunk
// n bytes in the arena, 8-aligned.
inline char* iso_alloc(uint32_t n) {
    n = (n + 7u) & ~7u;
    if (__builtin_expect(n > iso_free_n || iso_free_p == nullptr, 0)) return iso_alloc_chunk(n);
    char* p = iso_free_p;
    iso_free_p += n;
    iso_free_n -= n;
    return p;
}
iso_mark iso_arena_mark();
void iso_arena_release(iso_mark m);
extern uint32_t iso_last_size;   // the size of the chunk being handed out
extern uint32_t iso_base_bytes;  // bytes in use in the chunks before it
// Bytes in use in the arena.
inline uint32_t iso_arena_bytes() { return iso_base_bytes + (iso_last_size - iso_free_n); }

// A growable array of tokens in blocks of its own.
struct iso_tvec {
    iso_tok* v;
    uint32_t n;
    uint32_t cap;
    uint32_t bytes;  // text bytes of the tokens pushed
};
void iso_tvec_grow(iso_tvec* tv);  // doubles the block of a full array
// Doubles the block v of a full table of cap elements, n of them in use
// (first elements when it has none): a new block, the elements moved, the
// old block given back.
template <typename T>
void iso_grow(T*& v, int32_t n, int32_t& cap, int32_t first) {
    const int32_t bigger_cap = cap == 0 ? first : cap * 2;
    T* bigger = static_cast<T*>(m_alloc(static_cast<uint32_t>(bigger_cap * sizeof(T))));
    if (n > 0) std::memcpy(static_cast<void*>(bigger), v, n * sizeof(T));
    if (v != nullptr) m_free(v);
    v = bigger;
    cap = bigger_cap;
}
// Appends a token.
inline void iso_tvec_push(iso_tvec* tv, const iso_tok& t) {
    if (__builtin_expect(tv->n == tv->cap, 0)) iso_tvec_grow(tv);
    tv->v[tv->n++] = t;
    tv->bytes += t.len;
}

// Appends the n tokens at from, the block grown first as n pushes one by
// one would grow it.
inline void iso_tvec_append(iso_tvec* tv, const iso_tok* from, uint32_t n) {
    if (n <= 1) {
        if (n == 1) iso_tvec_push(tv, from[0]);
        return;
    }
    while (tv->cap - tv->n < n) iso_tvec_grow(tv);
    std::memcpy(static_cast<void*>(tv->v + tv->n), from, n * sizeof(iso_tok));
    uint32_t bytes = 0;
    for (uint32_t i = 0; i < n; i++) bytes += from[i].len;
    tv->n += n;
    tv->bytes += bytes;
}

// A growable text in a block of its own.
struct iso_text {
    char* s;
    uint32_t n;
    uint32_t cap;
};
void iso_text_add(iso_text* tx, const char* p, uint32_t n);
void iso_text_reserve(iso_text* tx, uint32_t n);  // room for n more bytes and the NUL
inline void iso_text_ch(iso_text* tx, char c) {
    if (tx->n + 1 < tx->cap) {
        tx->s[tx->n++] = c;
        tx->s[tx->n] = '\0';
    } else {
        iso_text_add(tx, &c, 1);
    }
}
void iso_text_free(iso_text* tx);

// ---- lexer (iso/lex.cpp) ----
extern int16_t iso_parsing_args;  // not 0 while a call's '(' is looked for or its arguments read
extern int16_t iso_in_directive;  // 1 while a directive's line is read
int16_t iso_lex_raw(iso_tok* t);  // one token of the current line, or IK_EOL / IK_END
void iso_lex(iso_tok* t);         // the next token of the text, directives carried out
void iso_unlex(const iso_tok& t); // the token comes again from iso_lex
void iso_rest_of_line();          // passes what is left of the directive's line
int16_t iso_header_name(iso_text* name, char* delim);  // a "..." or <...> name at ch
int16_t iso_skip_lines(int32_t* depth);  // in a skipped group at *depth: lines in bulk; 1 when any (the next goes one by one), 2 when one goes on in iso_skip_line
int16_t iso_skip_to_hash();       // in a skipped group: 1 at a directive's '#', passed
void iso_skip_line();             // in a skipped group: the rest of the line
void iso_skip_name(char* buf, int size);  // in a skipped group: a directive's name
int32_t iso_skip_name_bulk(char* buf, int size);  // both of those at once, its length; -1 when not
void iso_lex_reset();             // a file begins
int16_t iso_lex_holding();        // 1 while a token given back waits
int16_t iso_plain_run();          // at the outer level: a run of plain tokens read and written; 1 when any
// The length of the first token of the n bytes at s, and its kind.
uint32_t iso_scan_token(const char* s, uint32_t n, uint8_t* kind);

// ---- macro table and definitions (iso/define.cpp) ----
// A name's first and last bytes, eight of each at most, read in two loads
// however long the name is: with its length they tell a name of up to 16
// bytes from every other, and they give its chain.
struct iso_name_key {
    uint64_t a, z;
};
inline iso_name_key iso_key(const char* s, uint32_t n) {
    iso_name_key k = {0, 0};
    if (n >= 8) {
        std::memcpy(&k.a, s, 8);
        std::memcpy(&k.z, s + n - 8, 8);
    } else if (n >= 4) {
        uint32_t x, y;
        std::memcpy(&x, s, 4);
        std::memcpy(&y, s + n - 4, 4);
        k.a = x;
        k.z = y;
    } else if (n > 0) {
        k.a = static_cast<uint8_t>(s[0]) | static_cast<uint32_t>(static_cast<uint8_t>(s[n / 2])) << 8 |
              static_cast<uint32_t>(static_cast<uint8_t>(s[n - 1])) << 16;
    }
    return k;
}

// The first word of a name's key: for a name of up to 8 bytes, all of it.
inline uint64_t iso_key_word(const iso_name_key& k, uint32_t n) { return n >= 8 ? k.a : k.a | k.z << 32; }

struct iso_macro {
    iso_macro* next;
    char* name;
    uint32_t name_len;
    int16_t nparams;   // -1 object-like
    uint8_t variadic;  // the last parameter takes the rest
    uint8_t builtin;   // a name whose text is made when it is used (ISO_B_*)
    uint32_t nbody;    // tokens of the replacement list
    int32_t active;    // live contexts of its own: disabled while above 0
    iso_tok* body;
    char** params;
    uint64_t key;      // iso_key_word of name
};
// The key takes the room the fields' alignment left: a macro's block, whose
// size the memory statistics report, is no larger for it.
static_assert(sizeof(void*) != 8 || sizeof(iso_macro) == 56, "iso_macro keeps its size");
constexpr uint8_t ISO_B_LINE = 1, ISO_B_FILE = 2, ISO_B_COUNTER = 3, ISO_B_DATE = 4,
                  ISO_B_TIME = 5;
// The table: chains of macros by their names' keys.
constexpr uint32_t ISO_BUCKETS = 4096;
extern iso_macro* iso_table[ISO_BUCKETS];
// The chain of a name of n bytes and key k: the key and the length mixed
// by multiplying, so that names alike at both ends share a chain.
inline uint32_t iso_chain(const iso_name_key& k, uint32_t n) {
    uint64_t h = ((k.a * 0x9E3779B97F4A7C15u) ^ k.z ^ n) * 0xC2B2AE3D27D4EB4Fu;
    return static_cast<uint32_t>(h >> 40) & (ISO_BUCKETS - 1);
}
// The macro called name, or nullptr.
inline iso_macro* iso_find(const char* name, uint32_t len) {
    const iso_name_key k = iso_key(name, len);
    const uint64_t word = iso_key_word(k, len);
    for (iso_macro* m = iso_table[iso_chain(k, len)]; m != nullptr; m = m->next) {
        if (m->name_len != len || m->key != word) continue;
        if (len <= 8) return m;
        uint64_t z;
        std::memcpy(&z, m->name + len - 8, 8);
        if (z == k.z && (len <= 16 || std::memcmp(m->name + 8, name + 8, len - 16) == 0)) return m;
    }
    return nullptr;
}
void iso_read_line(iso_tvec* tv);  // the rest of the line, its newline passed
void iso_define();  // #define, at the name
void iso_undef();   // #undef, at the name
void iso_predef();  // the predefined names and the -d definitions
void iso_reap();    // frees definitions undefined while their texts were in use

// ---- expansion (iso/expand.cpp) ----
extern int32_t iso_xline, iso_xcol;  // where the outermost expansion began
void iso_expand(iso_tvec* out, int16_t if_mode);  // to out, or to the writer when null
void iso_push_line(iso_tok* toks, uint32_t n);      // a barrier context of a directive's tokens
void iso_pop_line();                                 // and off again
int16_t iso_nest_room(const char* name);            // 1 when one more nested expansion fits
void iso_quiet_point();  // the arena given back when nothing is held

// ---- directives (iso/directives.cpp) ----
void iso_directive();  // after a '#' that begins a line
void iso_skip_group();  // passes a group whose condition failed
void iso_file_end();   // the current file has ended: its conditionals are checked
// A #pragma line's text (from_operator 0) or a _Pragma's (1), met at line.
void iso_do_pragma(const char* text, uint32_t n, int32_t line, int16_t from_operator);
int16_t iso_has_include(const char* name, char delim, int16_t next);
extern int16_t iso_guard_watch;  // a token of the current file would stand outside its include guard
void iso_guard_token();          // one did
void iso_guard_resume();         // an included file has ended: its includer goes on
// What a directive of that name does to a skipped group at nesting depth:
// opens (+1) or closes (-1) a nested conditional, nothing, or ends or
// changes the group itself (the group's loop carries it out).
constexpr int16_t ISO_SKIP_END = 2;
int16_t iso_skip_effect(const char* name, uint32_t n, int32_t depth);

// ---- #if (iso/eval.cpp) ----
int16_t iso_eval(const iso_tok* toks, uint32_t n);

// ---- output (iso/output.cpp) ----
void iso_write(const iso_tok& t);
void iso_line_change(const iso_tok& t);
// The passes a run of plain tokens stands for in the writer.
struct iso_plain_counts {
    uint32_t writes;    // of iso_write
    uint32_t changes;   // of iso_line_change and of iso_maybe_print_line
    uint32_t newlines;  // of sysnlput
};
bool iso_plain_ready();  // a run of plain tokens may be written now
void iso_write_plain(const iso_tok& t, iso_plain_counts* n);  // one of them
uint32_t iso_write_quiet(const iso_tok* v, uint32_t n, iso_macro** stop, bool* named);  // an expansion's tokens
void iso_before_include(int32_t inc_line);  // before an included file is pushed
void iso_enter_file();          // after it is pushed
void iso_leave_file();          // after it is popped
void iso_pragma_line(const char* text, uint32_t n, int32_t line, int16_t from_operator);
void iso_renamed();             // #line gave a new line or name
void iso_out_directive(const char* head, const char* text, uint32_t n, int32_t line, int16_t from_operator);
void iso_output_end();
void iso_run();                 // the mode's whole run over the open input
