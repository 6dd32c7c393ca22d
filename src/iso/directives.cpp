// The ISO mode's directives: the dispatch, conditional compilation, the
// include search, #line, #error, #warning and #pragma.
//
// A directive is carried out by the lexer when a line of the text begins
// with '#'.  Its name selects a handler from a table; each handler reads the
// rest of the line itself, so that the line's newline is passed when it
// returns.  #if, #elif and the operands of #include and #line whose form is
// not plain are macro-expanded first: the line's tokens are read, pushed as
// a barrier context and expanded to an array.
//
// Conditionals are kept on a stack whose entries know the file they were
// opened in, so that each file must close its own.  A group whose condition
// fails is passed line by line without being read as tokens, directives
// counted only for their nesting, until the #elif, #else or #endif that ends
// it.
//
// The include search: a name in quotes is first looked for in the directory
// of the file that includes it (the name as written when that file has no
// directory in its name), then in the directories of INCLUDE and -s in
// order; a name in angle brackets in those directories only.  #include_next
// goes on after the directory in which the current file was found.  A file
// that had #pragma once is not read again, and neither is one whose text,
// but for white space and comments, is one conditional opened by #ifndef
// NAME or #if !defined NAME while NAME is defined: as a compiler's
// preprocessor skips such a file, it leaves nothing in the output, not even
// its line markers.  The messages and the fatal cases are those of vorn's
// own #include.
#include <cstdio>
#include <cstring>

#include "directives/directives.h"
#include "iso/iso.h"
#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"

namespace {

struct cond {
    int32_t line;     // where it was opened
    int16_t level;    // t_inlevel of its file
    uint8_t taken;    // one of its groups was taken
    uint8_t else_seen;
};
cond conds[ISO_MAX_IF];
int32_t n_conds;

int16_t found_dir[ISO_MAX_INLEVEL + 1];  // per include level: the directory a file was found in, -1 none

// The include guard of each included file being read: none yet seen
// (G_START), its conditional open (G_IN, cond its index) or closed
// (G_AFTER), or none at all (G_NONE).
enum guard_state : uint8_t { G_NONE, G_START, G_IN, G_AFTER };
struct guard_level {
    uint8_t state;
    int32_t cond;
    char* name;
    uint32_t dir_len;  // of the file's name: its directory
};
guard_level guards[ISO_MAX_INLEVEL + 1];
struct guarded_file {
    char* file;        // as it was opened
    uint32_t dir_len;  // the bytes of it that name the directory it was found in
    int16_t dir;       // that include directory, -1 for the including file's
    char* macro;       // its guard
};
guarded_file* guarded;  // files read whole under a guard
int32_t n_guarded, cap_guarded;
char** once_files;                        // files that had #pragma once
int32_t n_once, cap_once;
iso_tvec line_toks;
iso_tvec expanded_toks;
iso_text name_buf;

enum dcode { D_DEFINE, D_UNDEF, D_INCLUDE, D_INCLUDE_NEXT, D_IF, D_IFDEF, D_IFNDEF, D_ELIF,
             D_ELIFDEF, D_ELIFNDEF, D_ELSE, D_ENDIF, D_LINE, D_ERROR, D_WARNING, D_PRAGMA,
             D_IDENT, D_NONE };
// The n bytes at s are the word w.
template <size_t N>
inline bool is_word(const char* s, const char (&w)[N]) {
    return std::memcmp(s, w, N - 1) == 0;
}

// The bytes of a name of 2 to 8 bytes as one word, the first byte lowest:
// two loads of 2 or 4 bytes that may overlap, each inside the name.
[[gnu::always_inline]] inline uint64_t name_word(const char* s, uint32_t n) {
    if (n < 4) {
        uint16_t a, b;
        std::memcpy(&a, s, 2);
        std::memcpy(&b, s + n - 2, 2);
        return a | static_cast<uint64_t>(b) << (8 * (n - 2));
    }
    uint32_t a, b;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + n - 4, 4);
    return a | static_cast<uint64_t>(b) << (8 * (n - 4));
}

// The word name_word gives for the n bytes at w, on a host that keeps the
// lowest byte of a word first.
constexpr uint64_t word_of(const char* w, uint32_t n) {
    uint64_t v = 0;
    for (uint32_t i = 0; i < n; i++) v |= static_cast<uint64_t>(static_cast<uint8_t>(w[i])) << (8 * i);
    return v;
}

// The directives' names of up to 8 bytes, each in a slot of its own of a
// table of 32: the slot is the top five bits of the name's word times
// NAME_HASH (checked below to part them all), so that a name is told by one
// multiply and one compare.  A switch on the name's length would jump to a
// place the predictor cannot learn, the directives coming in no order.
struct directive_name {
    const char* name;
    uint32_t n;
    dcode code;
};
constexpr directive_name NAMES[] = {
    {"if", 2, D_IF},           {"else", 4, D_ELSE},         {"elif", 4, D_ELIF},
    {"line", 4, D_LINE},       {"sccs", 4, D_IDENT},        {"endif", 5, D_ENDIF},
    {"ifdef", 5, D_IFDEF},     {"undef", 5, D_UNDEF},       {"error", 5, D_ERROR},
    {"ident", 5, D_IDENT},     {"define", 6, D_DEFINE},     {"ifndef", 6, D_IFNDEF},
    {"pragma", 6, D_PRAGMA},   {"import", 6, D_INCLUDE},    {"include", 7, D_INCLUDE},
    {"elifdef", 7, D_ELIFDEF}, {"warning", 7, D_WARNING},   {"elifndef", 8, D_ELIFNDEF},
};
constexpr uint64_t NAME_HASH = 0x33061fbc5d082eebu;
constexpr uint32_t name_slot(uint64_t w) { return static_cast<uint32_t>((w * NAME_HASH) >> 59); }
struct name_table {
    uint64_t word[32];  // 0 in a free slot: no name's word is 0
    uint8_t code[32];
};
constexpr name_table make_name_table() {
    name_table t = {};
    for (uint8_t& c : t.code) c = D_NONE;
    for (const directive_name& k : NAMES) {
        const uint32_t i = name_slot(word_of(k.name, k.n));
        t.word[i] = word_of(k.name, k.n);
        t.code[i] = static_cast<uint8_t>(k.code);
    }
    return t;
}
constexpr name_table NAME_TABLE = make_name_table();
constexpr bool name_table_parts_all() {
    for (const directive_name& k : NAMES) {
        if (k.n < 2 || k.n > 8) return false;
        const uint32_t i = name_slot(word_of(k.name, k.n));
        if (NAME_TABLE.word[i] != word_of(k.name, k.n) || NAME_TABLE.code[i] != k.code) return false;
    }
    return true;
}
static_assert(name_table_parts_all(), "each directive's name has a slot of its own");

// The directive a name of n bytes at s names.
inline dcode find_code(const char* s, uint32_t n) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (__builtin_expect(n - 2 > 6, 0))  // none but include_next is longer than 8 bytes
        return n == 12 && is_word(s, "include_next") ? D_INCLUDE_NEXT : D_NONE;
    const uint64_t w = name_word(s, n);
    const uint32_t i = name_slot(w);
    return NAME_TABLE.word[i] == w ? static_cast<dcode>(NAME_TABLE.code[i]) : D_NONE;
#else
    for (const directive_name& k : NAMES)
        if (k.n == n && std::memcmp(s, k.name, n) == 0) return k.code;
    return n == 12 && is_word(s, "include_next") ? D_INCLUDE_NEXT : D_NONE;
#endif
}

// What each directive does in a skipped group, at the group's own depth
// ([0]) and nested in a conditional opened in it ([1]): 1 it opens a group,
// -1 it closes one, ISO_SKIP_END it ends or goes on with the skipped group
// itself, 0 nothing.
constexpr int8_t skip_effect_of(dcode code, bool nested) {
    if (code == D_IF || code == D_IFDEF || code == D_IFNDEF) return 1;
    if (nested) return code == D_ENDIF ? -1 : 0;
    if (code == D_ENDIF || code == D_ELSE || code == D_ELIF || code == D_ELIFDEF || code == D_ELIFNDEF)
        return ISO_SKIP_END;
    return 0;
}
struct skip_effects {
    int8_t e[2][D_NONE + 1];
    constexpr const int8_t* operator[](size_t nested) const { return e[nested]; }
};
constexpr skip_effects make_skip_effects() {
    skip_effects t = {};
    for (int c = 0; c <= D_NONE; c++) {
        t.e[0][c] = skip_effect_of(static_cast<dcode>(c), false);
        t.e[1][c] = skip_effect_of(static_cast<dcode>(c), true);
    }
    return t;
}
constexpr skip_effects SKIP_EFFECT = make_skip_effects();

// The tokens of the rest of the line, expanded, in expanded_toks (paddings
// dropped); the messages of the expansion name the directive's line.
void expand_line(int16_t if_mode, const iso_tok* first, int32_t line) {
    TQ_NAME("iso_expand_line");
    TICKB(tq_self);
    iso_read_line(&line_toks);
    int32_t after = t_line;
    t_line = line;
    if (first != nullptr) {
        iso_tvec_push(&line_toks, *first);
        for (uint32_t i = line_toks.n - 1; i > 0; i--) line_toks.v[i] = line_toks.v[i - 1];
        line_toks.v[0] = *first;
    }
    expanded_toks.n = 0;
    expanded_toks.bytes = 0;
    if (iso_nest_room("<NO_NAME>")) {
        iso_push_line(line_toks.v, line_toks.n);
        iso_expand(&expanded_toks, if_mode);
        iso_pop_line();
    }
    t_line = after;
    // The tokens before the first padding stay where they are.
    uint32_t k = 0;
    while (k < expanded_toks.n && expanded_toks.v[k].kind != IK_PADDING) k++;
    for (uint32_t i = k; i < expanded_toks.n; i++)
        if (expanded_toks.v[i].kind != IK_PADDING) expanded_toks.v[k++] = expanded_toks.v[i];
    expanded_toks.n = k;
    RETURN_VOID(tq_self);
}

// The spelling of n tokens, one blank where white space stood.
void spell(const iso_tok* t, uint32_t n, iso_text* out) {
    out->n = 0;
    iso_text_add(out, "", 0);
    for (uint32_t i = 0; i < n; i++) {
        if (i > 0 && (t[i].flags & TF_WHITE)) iso_text_ch(out, ' ');
        iso_text_add(out, t[i].text, t[i].len);
    }
}

// The guard state of the file being read, or nullptr for the main file.
guard_level* guard_here() {
    return t_inlevel >= 1 && t_inlevel <= ISO_MAX_INLEVEL ? &guards[t_inlevel] : nullptr;
}

// The file being read has no guard: something stands outside it.
void guard_none(guard_level* g) {
    m_release(g->name);
    g->name = nullptr;
    g->state = G_NONE;
    iso_guard_watch = 0;
}

// Tokens in the file end its guard while none was seen yet or after it.
void guard_watch() {
    guard_level* g = guard_here();
    iso_guard_watch = g != nullptr && (g->state == G_START || g->state == G_AFTER);
}

// A directive of the file's opens the conditional at index cond, with the
// guard name (nullptr when it is none): the guard, when it comes first.
void guard_open(const char* name, uint32_t n, int32_t cond) {
    guard_level* g = guard_here();
    if (g == nullptr || g->state != G_START) return;
    if (name == nullptr) {
        guard_none(g);
        return;
    }
    g->state = G_IN;
    iso_guard_watch = 0;
    g->cond = cond;
    g->name = static_cast<char*>(m_alloc(n + 1));
    std::memcpy(g->name, name, n);
    g->name[n] = '\0';
}

// The conditional at index cond gets another group (closing is false) or
// is closed.
void guard_cond(int32_t cond, bool closing) {
    guard_level* g = guard_here();
    if (g == nullptr || g->state != G_IN || g->cond != cond) return;
    if (!closing) {
        guard_none(g);
        return;
    }
    g->state = G_AFTER;
    iso_guard_watch = 1;
}

// 1 when the file name, looked for in the directory its first dir_len
// bytes name (the include directory dir, or -1 for the including file's
// own), was read whole under a guard that is defined now.  A file is known
// by the directory it was found in and its name as written, as a compiler's
// preprocessor knows it: reached another way, it is read again.
bool is_guarded(const char* name, uint32_t dir_len, int16_t dir) {
    TQ_NAME("iso_guarded");
    if (TRACEPB(tq_self)) printf("(%s)\n", name);
    for (int32_t i = 0; i < n_guarded; i++)
        if (guarded[i].dir == dir && guarded[i].dir_len == dir_len && std::strcmp(guarded[i].file, name) == 0)
            RETURN_INT(tq_self, iso_find(guarded[i].macro, static_cast<uint32_t>(std::strlen(guarded[i].macro))) != nullptr);
    RETURN_INT(tq_self, 0);
}

// 1 when the file name names a file that had #pragma once.
bool is_once(const char* name) {
    for (int32_t i = 0; i < n_once; i++)
        if (host_same_file(once_files[i], name)) return true;
    return false;
}

// Tries to push the file name, the first dir_len bytes of which name the
// directory it is looked for in; 1 when it is read (or is not read again).
// *why keeps the first reason a file found could not be used.
int16_t try_open(const char* name, uint32_t dir_len, int16_t dir, int16_t* why, int32_t line) {
    TQ_NAME("iso_try_open");
    if (TRACEPB(tq_self)) printf("(%s)\n", name);
    if (n_once > 0 && is_once(name)) RETURN_INT(tq_self, 1);
    if (n_guarded > 0 && is_guarded(name, dir_len, dir)) RETURN_INT(tq_self, 1);
    // The output is brought to the #include line only for a file that is
    // there: one that is passed over leaves nothing.
    if (n_guarded > 0 && !host_same_file(name, name)) RETURN_INT(tq_self, 0);
    iso_before_include(line);
    if (sysopen(name)) {
        if (t_inlevel <= ISO_MAX_INLEVEL) found_dir[t_inlevel] = dir;
        guard_level* g = guard_here();
        if (g != nullptr) {
            m_release(g->name);
            *g = guard_level{G_START, -1, nullptr, dir_len};
        }
        guard_watch();
        iso_lex_reset();
        iso_enter_file();
        RETURN_INT(tq_self, 1);
    }
    if (sys_open_fault == SYS_OPEN_DENIED || sys_open_fault == SYS_OPEN_NOT_REGULAR) {
        if (*why == 0) *why = sys_open_fault;
    } else if (sys_open_fault != SYS_OPEN_ABSENT) {
        *why = -sys_open_fault;
    }
    RETURN_INT(tq_self, 0);
}

// Searches for an included file and pushes it; the directive's line has
// been passed.  Returns 1 when found; with probe, only looks, pushes nothing
// and says nothing.
int16_t search(const char* name, char delim, int16_t next, int16_t probe, int32_t line) {
    TQ_NAME("iso_search");
    if (TRACEPB(tq_self)) printf("(%s)\n", name);
    int16_t why = 0;
    int16_t start = 0;
    bool here = delim == '"';
    if (next && t_inlevel > 0 && t_inlevel <= ISO_MAX_INLEVEL && found_dir[t_inlevel] >= 0) {
        start = static_cast<int16_t>(found_dir[t_inlevel] + 1);
        here = false;
    }
    iso_text full = {};
    int16_t found = 0;
    if (name[0] == '/') {
        found = probe ? host_same_file(name, name) : try_open(name, 0, -1, &why, line);
    } else {
        if (here) {
            const char* slash = std::strrchr(t_file, '/');
            full.n = 0;
            if (slash != nullptr) iso_text_add(&full, t_file, static_cast<uint32_t>(slash - t_file + 1));
            iso_text_add(&full, name, static_cast<uint32_t>(std::strlen(name)));
            found = probe ? host_same_file(full.s, full.s)
                          : try_open(full.s, static_cast<uint32_t>(slash != nullptr ? slash - t_file + 1 : 0), -1,
                                     &why, line);
        }
        for (int16_t i = start; !found && i < n_paths && why >= 0; i++) {
            full.n = 0;
            iso_text_add(&full, paths[i], static_cast<uint32_t>(std::strlen(paths[i])));
            iso_text_add(&full, name, static_cast<uint32_t>(std::strlen(name)));
            found = probe ? host_same_file(full.s, full.s)
                          : try_open(full.s, static_cast<uint32_t>(std::strlen(paths[i])), i, &why, line);
        }
    }
    iso_text_free(&full);
    if (found || probe) RETURN_INT(tq_self, found);
    // The messages name the directive's own line.
    int32_t after = t_line;
    t_line = line;
    if (why == -SYS_OPEN_IS_OUTPUT) fatal("Can not copy input file to output file.");
    if (why == -SYS_OPEN_NO_HANDLE) {
        char* head = str_mcat("Can not open ", name);
        fatal(str_mcat(head, ": too many open files."));
    }
    if (why == SYS_OPEN_DENIED)
        err3("#include ", name, " ignored--not readable.");
    else if (why == SYS_OPEN_NOT_REGULAR)
        err3("#include ", name, " ignored--not a regular file.");
    else
        err3("#include ", name, " ignored--file not found.");
    t_line = after;
    RETURN_INT(tq_self, 0);
}

// #include and #include_next.
void do_include(int16_t next, int32_t line) {
    TQ_NAME("iso_include");
    if (TRACEPB(tq_self)) printf("line %d\n", static_cast<int>(line));
    char delim = 0;
    int16_t r = iso_header_name(&name_buf, &delim);
    if (r > 0) {
        iso_rest_of_line();
    } else if (r < 0) {
        err3("#include ", name_buf.s, " ignored--bad delimiter.");
        iso_rest_of_line();
        RETURN_VOID(tq_self);
    } else {
        // A name made by macros: a string literal, or the spellings
        // between < and >.
        expand_line(0, nullptr, line);
        const iso_tok* t = expanded_toks.v;
        uint32_t n = expanded_toks.n;
        name_buf.n = 0;
        iso_text_add(&name_buf, "", 0);
        if (n > 0 && t[0].kind == IK_STRING && t[0].text[0] == '"') {
            iso_text_add(&name_buf, t[0].text + 1, t[0].len - 2);
            delim = '"';
        } else if (n > 0 && iso_punct(t[0], '<')) {
            uint32_t i = 1;
            for (; i < n && !iso_punct(t[i], '>'); i++) {
                if (i > 1 && (t[i].flags & TF_WHITE)) iso_text_ch(&name_buf, ' ');
                iso_text_add(&name_buf, t[i].text, t[i].len);
            }
            if (i < n) delim = '>';
        }
        if (delim == 0) {
            spell(t, n, &name_buf);
            int32_t after = t_line;
            t_line = line;
            err3("#include ", name_buf.s, " ignored--bad delimiter.");
            t_line = after;
            RETURN_VOID(tq_self);
        }
    }
    if (next && t_inlevel == 0) {
        int32_t after = t_line;
        t_line = line;
        warning("#include_next in the main file.");
        t_line = after;
    }
    search(name_buf.s, delim, next, 0, line);
    RETURN_VOID(tq_self);
}

// Opens a conditional whose first group is taken when value is 1.
void open_cond(int16_t value, int32_t line) {
    if (n_conds >= ISO_MAX_IF) {
        error("#if ignored--nested too deeply.");
        return;
    }
    cond& c = conds[n_conds++];
    c.line = line;
    c.level = t_inlevel;
    c.taken = static_cast<uint8_t>(value);
    c.else_seen = 0;
    if (!value) iso_skip_group();
}

// The condition of #ifdef or #ifndef (and their #elif forms): 1 when the
// name is defined.
iso_tok defined_name;  // the name name_defined looked at

int16_t name_defined() {
    iso_tok& t = defined_name;
    if (iso_lex_raw(&t) != IK_NAME) {
        error("#ifdef or #ifndef ignored--identifier expected.");
        if (t.kind != IK_EOL) iso_rest_of_line();
        return -1;
    }
    iso_rest_of_line();
    return iso_find(t.text, t.len) != nullptr || iso_is(t, "__has_include") ||
           iso_is(t, "__has_include_next");
}

// The value of the #if or #elif expression on the rest of the line.
int16_t condition(int32_t line) {
    expand_line(1, nullptr, line);
    int32_t after = t_line;
    t_line = line;  // messages name the directive's line
    int16_t v = iso_eval(expanded_toks.v, expanded_toks.n);
    t_line = after;
    return v;
}

// 1 when the innermost conditional was opened in the current file.
bool cond_here() { return n_conds > 0 && conds[n_conds - 1].level == t_inlevel; }

// #elif, #elifdef, #elifndef and #else met in a group being passed: 1 when
// the group they open is to be read.
int16_t next_group(dcode code) {
    TQ_NAME("iso_next_group");
    TICKB(tq_self);
    guard_cond(n_conds - 1, false);
    cond& c = conds[n_conds - 1];
    if (code == D_ELSE) {
        iso_rest_of_line();
        if (c.else_seen) {
            error("Duplicate #else ignored.");
            RETURN_INT(tq_self, 0);
        }
        c.else_seen = 1;
        int16_t take = !c.taken;
        c.taken = 1;
        RETURN_INT(tq_self, take);
    }
    if (c.else_seen) error("#elif after #else.");
    if (c.taken || c.else_seen) {
        iso_rest_of_line();
        RETURN_INT(tq_self, 0);
    }
    int16_t v;
    if (code == D_ELIF) {
        v = condition(t_line);
    } else {
        v = name_defined();
        if (v < 0) v = 0;
        if (code == D_ELIFNDEF) v = !v;
    }
    if (v) c.taken = 1;
    RETURN_INT(tq_self, v);
}

// The longest name of a directive in a skipped group that is read.
constexpr uint32_t SKIPPED_NAME = 15;

}  // namespace

int16_t iso_skip_effect(const char* name, uint32_t n, int32_t depth) {
    return SKIP_EFFECT[depth > 0][find_code(name, n)];
}

// Passes the group whose condition failed, up to the directive that ends it
// (carried out here).
void iso_skip_group() {
    TQ_NAME("iso_skip_group");
    TICKB(tq_self);
    int32_t depth = 0;
    // The line the bulk scan stopped short of goes the one-by-one way at
    // once: a second scan from it would stop short of it again, but for a
    // line the buffer's end cuts, which is read one by one as well.
    bool stopped = false;
    for (;;) {
        if (ch == END_FILE) RETURN_VOID(tq_self);
        if (!stopped) {
            if (int16_t bulk = iso_skip_lines(&depth)) {
                if (bulk == 2)
                    iso_skip_line();  // the rest of a line begun in bulk
                else
                    stopped = true;
                continue;
            }
        }
        stopped = false;
        char name[SKIPPED_NAME + 1];
        int32_t bulk_n = iso_skip_name_bulk(name, sizeof name);
        if (bulk_n >= 0 || iso_skip_to_hash()) {
            if (bulk_n < 0) iso_skip_name(name, sizeof name);
            uint32_t n = static_cast<uint32_t>(bulk_n >= 0 ? bulk_n : std::strlen(name));
            dcode code = find_code(name, n);
            int16_t effect = SKIP_EFFECT[depth > 0][code];
            if (effect != ISO_SKIP_END) {
                depth += effect;
            } else if (code == D_ENDIF) {
                iso_rest_of_line();
                guard_cond(n_conds - 1, true);
                n_conds--;
                RETURN_VOID(tq_self);
            } else {  // #else, #elif, #elifdef, #elifndef
                iso_in_directive = 1;
                int16_t take = next_group(code);
                iso_in_directive = 0;
                if (take > 0) RETURN_VOID(tq_self);
                continue;
            }
        }
        iso_skip_line();
    }
}

int16_t iso_guard_watch;

// A token of the file's stands outside its guard.
void iso_guard_token() {
    if (guard_level* g = guard_here()) guard_none(g);
}

// The file that included another goes on.
void iso_guard_resume() { guard_watch(); }

// Carries out the directive whose '#' began the line.
void iso_directive() {
    TQ_NAME("iso_directive");
    if (TRACEPB(tq_self)) printf("line %d\n", static_cast<int>(t_line));
    int16_t saved = iso_in_directive;
    iso_in_directive = 1;
    int32_t line = t_line;
    iso_tok t;
    int16_t kind = iso_lex_raw(&t);
    dcode code = kind == IK_NAME ? find_code(t.text, t.len) : D_NONE;
    if (kind == IK_EOL || kind == IK_END) {
        // A null directive.
    } else if (kind == IK_NUMBER) {
        // A line marker, as a compiler's output has them: # N "file" flags.
        code = D_LINE;
    } else if (code == D_NONE) {
        err2(t.text, " is not a valid preprocessor directive.");
        iso_rest_of_line();
    }
    // Any directive but the guard's own stands outside a guard.
    if (guard_level* g = guard_here()) {
        if (g->state == G_AFTER || (g->state == G_START && code != D_IF && code != D_IFNDEF)) guard_none(g);
    }
    switch (code) {
    case D_DEFINE:
        iso_define();
        break;
    case D_UNDEF:
        iso_undef();
        break;
    case D_INCLUDE:
    case D_INCLUDE_NEXT:
        do_include(code == D_INCLUDE_NEXT, line);
        break;
    case D_IF: {
        int16_t v = condition(line);
        // #if !defined NAME and #if !defined(NAME) guard as #ifndef does.
        const iso_tok* r = line_toks.v;
        uint32_t n = line_toks.n;
        const iso_tok* name = nullptr;
        if (n >= 3 && iso_punct(r[0], '!') && r[1].kind == IK_NAME && iso_is(r[1], "defined")) {
            if (n == 3 && r[2].kind == IK_NAME)
                name = &r[2];
            else if (n == 5 && iso_punct(r[2], '(') && r[3].kind == IK_NAME && iso_punct(r[4], ')'))
                name = &r[3];
        }
        guard_open(name != nullptr ? name->text : nullptr, name != nullptr ? name->len : 0, n_conds);
        open_cond(v, line);
        break;
    }
    case D_IFDEF:
    case D_IFNDEF: {
        int16_t v = name_defined();
        if (v < 0) v = 0;
        bool named = defined_name.kind == IK_NAME;
        guard_open(code == D_IFNDEF && named ? defined_name.text : nullptr, defined_name.len, n_conds);
        open_cond(code == D_IFDEF ? v : !v, line);
        break;
    }
    case D_ELIF:
    case D_ELIFDEF:
    case D_ELIFNDEF:
    case D_ELSE:
        if (!cond_here()) {
            error(code == D_ELSE ? "#else ignored--no matching #if." : "#elif ignored--no matching #if.");
            iso_rest_of_line();
            break;
        }
        if (code == D_ELSE && conds[n_conds - 1].else_seen) {
            iso_rest_of_line();
            error("Duplicate #else ignored.");
            break;
        }
        // An #elif after the #else whose group was just read: reported as
        // where that #else's group is passed, and its group passed too.
        if (code != D_ELSE && conds[n_conds - 1].else_seen) error("#elif after #else.");
        // The group just read was taken: every later one is passed.
        guard_cond(n_conds - 1, false);
        conds[n_conds - 1].taken = 1;
        if (code == D_ELSE) conds[n_conds - 1].else_seen = 1;
        iso_rest_of_line();
        iso_skip_group();
        break;
    case D_ENDIF:
        if (!cond_here()) {
            error("#endif ignored--no matching #if.");
        } else {
            guard_cond(n_conds - 1, true);
            n_conds--;
        }
        iso_rest_of_line();
        break;
    case D_LINE: {
        expand_line(0, kind == IK_NUMBER ? &t : nullptr, line);
        const iso_tok* tk = expanded_toks.v;
        uint32_t n = expanded_toks.n;
        int32_t value = 0;
        bool ok = n > 0 && tk[0].kind == IK_NUMBER;
        for (uint32_t i = 0; ok && i < tk[0].len; i++) {
            if (!is_digit(tk[0].text[i])) ok = false;
            value = static_cast<int32_t>(static_cast<uint32_t>(value) * 10u + static_cast<uint32_t>(tk[0].text[i] - '0'));
        }
        if (!ok) {
            int32_t after = t_line;
            t_line = line;
            error("#line ignored--a line number expected.");
            t_line = after;
            break;
        }
        t_line = value;
        if (n > 1 && tk[1].kind == IK_STRING && tk[1].text[0] == '"' && tk[1].len >= 2) {
            name_buf.n = 0;
            iso_text_add(&name_buf, tk[1].text + 1, tk[1].len - 2);
            sys_set_name(str_alloc(name_buf.s));
            if (in_list) in_list->f_name_literal = 1;
        }
        iso_renamed();
        break;
    }
    case D_ERROR:
    case D_WARNING: {
        iso_read_line(&line_toks);
        spell(line_toks.v, line_toks.n, &name_buf);
        int32_t after = t_line;
        t_line = line;
        char* text = str_mcat(code == D_ERROR ? "#error:  " : "#warning:  ", name_buf.s);
        if (code == D_ERROR) {
            // Reported, and the run goes on to the end, so that every
            // #error of the text is seen; the run then fails.
            error(text);
            iso_failed = 1;
        } else {
            warning(text);
        }
        m_release(text);
        t_line = after;
        break;
    }
    case D_PRAGMA:
    case D_IDENT: {
        iso_read_line(&line_toks);
        spell(line_toks.v, line_toks.n, &name_buf);
        if (code == D_IDENT) {
            iso_text ident = {};
            iso_text_add(&ident, t.text, t.len);
            iso_text_ch(&ident, ' ');
            iso_text_add(&ident, name_buf.s, name_buf.n);
            iso_out_directive("#", ident.s, ident.n, line, 0);
            iso_text_free(&ident);
        } else {
            iso_text copy = {};
            iso_text_add(&copy, name_buf.s, name_buf.n);
            iso_do_pragma(copy.s, copy.n, line, 0);
            iso_text_free(&copy);
        }
        break;
    }
    case D_NONE:
        break;
    }
    iso_in_directive = saved;
    RETURN_VOID(tq_self);
}

// A pragma: once is kept for the include search, the others are written,
// a #pragma line's (from_operator 0) as it came, a _Pragma's (1) on a line
// of its own.
void iso_do_pragma(const char* text, uint32_t n, int32_t line, int16_t from_operator) {
    TQ_NAME("iso_do_pragma");
    if (TRACEPB(tq_self)) printf("(%s)\n", text);
    uint32_t k = 0;
    while (k < n && (text[k] == ' ' || text[k] == '\t')) k++;
    bool once = n - k >= 4 && std::memcmp(text + k, "once", 4) == 0 &&
                (n - k == 4 || text[k + 4] == ' ' || text[k + 4] == '\t');
    if (once) {
        if (n_once == cap_once) iso_grow(once_files, n_once, cap_once, 16);
        if (t_inlevel > 0 && !is_once(t_file)) once_files[n_once++] = str_alloc(t_file);
        RETURN_VOID(tq_self);
    }
    iso_pragma_line(text + k, n - k, line, from_operator);
    RETURN_VOID(tq_self);
}

// The current file has ended: conditionals it left open are reported and
// closed.
void iso_file_end() {
    TQ_NAME("iso_file_end");
    TICKB(tq_self);
    // A file read whole under its guard is remembered.
    guard_level* g = guard_here();
    if (g != nullptr && g->state == G_AFTER && !cond_here()) {
        if (n_guarded == cap_guarded) iso_grow(guarded, n_guarded, cap_guarded, 16);
        guarded[n_guarded].file = str_alloc(t_file);
        guarded[n_guarded].dir_len = g->dir_len;
        guarded[n_guarded].dir = found_dir[t_inlevel];
        guarded[n_guarded].macro = g->name;
        n_guarded++;
        g->name = nullptr;
    }
    if (g != nullptr) guard_none(g);
    bool said = false;
    while (cond_here()) {
        if (!said) {
            char digits[CONV2S_SIZE];
            conv2s(conds[n_conds - 1].line, digits);
            err3("File ends inside the #if of line ", digits, ".");
        }
        said = true;
        n_conds--;
    }
    RETURN_VOID(tq_self);
}

// __has_include: 1 when the include search finds the file.
int16_t iso_has_include(const char* name, char delim, int16_t next) {
    return search(name, delim, next, 1, t_line);
}
