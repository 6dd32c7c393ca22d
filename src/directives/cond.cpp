// Conditional compilation: #if, #ifdef, #ifndef, #elif, #else, #endif.
//
// Processed lines need no state beyond the count of open levels, if_level:
// the main text loop simply goes on reading them.  Lines that are not to be
// processed are consumed by skip_lines before the handler returns, up to and
// including the directive that ends the skipping.  Levels are global, not per
// file, so a level opened in an included file may be closed by the file that
// included it.
//
// skip_lines looks at each skipped line only for a '#' after its leading
// blanks.  It counts the conditionals opened inside the skipped lines, so that
// only a directive of the level being skipped can end the skipping: an #elif
// whose value is non-zero, the level's first #else, or its #endif.  The lines
// between directives, and the rest of each directive line it has read, are
// passed in bulk by skip_plain_lines where they can be, with the same passes
// counted as skip_bl and skip_past make.
//
// An #elif met while its level's group is processed means that no further
// group of that conditional is to be processed.  It skips in the same way in
// a second mode that stops only at the level's #endif: the expressions of
// later #elif lines are not evaluated and every #else of the level is passed
// over (a second one still draws its message).
#include "directives/directives.h"

#include <cstdio>

#include "macros/macros.h"
#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"
#include "trace/trace.h"

int16_t if_level;
int16_t else_seen[MAX_IF_LEVEL];

static_assert(MAX_IF_LEVEL == 50, "fifty open conditional levels");

namespace {

// After an expression whose value was not 0 has been taken, a stray ')' may
// have ended it early: the rest of the directive's line is then ignored
// rather than read as text.
void finish_expr_line() {
    if (token != NULL_TOK) skip_pp();
}

// The directive names skip_lines tells apart, in the order it compares them,
// taken from the list of directives.
enum skip_name : int16_t { SK_IF, SK_IFDEF, SK_IFNDEF, SK_ELIF, SK_ELSE, SK_ENDIF, SK_OTHER };
constexpr const char* skip_names[] = {pp_name_of(PP_IF),   pp_name_of(PP_IFDEF),
                                      pp_name_of(PP_IFNDEF), pp_name_of(PP_ELIF),
                                      pp_name_of(PP_ELSE), pp_name_of(PP_ENDIF)};
static_assert(sizeof skip_names / sizeof skip_names[0] == SK_OTHER, "one name per skip_name");
constexpr bool skip_names_begin_i_or_e() {
    for (const char* n : skip_names)
        if (n[0] != 'i' && n[0] != 'e') return false;
    return true;
}
static_assert(skip_names_begin_i_or_e(), "skip_name_of tells the other words by their first byte");

// The first of skip_names that word equals, compared with str_eq in order
// until one is equal.  While "str_eq" is quiet the comparisons are made in
// place and their passes added at once, as str_eq_passes counts them.
skip_name skip_name_of(const char* word) {
    tq_entry* q = TQ_ENTRY("TRACEP", "str_eq");
    if (!tq_quiet(q)) {
        for (int16_t i = 0; i < SK_OTHER; i++)
            if (str_eq(word, skip_names[i])) return static_cast<skip_name>(i);
        return SK_OTHER;
    }
    // A word whose first byte begins none of the names differs from each of
    // them at that byte.
    if (word[0] != '\0' && word[0] != 'i' && word[0] != 'e') {
        tq_bulk(q, str_eq_passes(false) * SK_OTHER);
        return SK_OTHER;
    }
    uint32_t passes = 0;
    int16_t i = 0;
    for (; i < SK_OTHER; i++)
        if (str_eq_in_place(word, skip_names[i], &passes)) break;
    tq_bulk(q, passes);
    return static_cast<skip_name>(i);
}

// Skips lines until the next group to be processed (to_endif 0) or until the
// level's #endif (to_endif 1); see skip_lines.
void skip_group(int16_t to_endif) {
    if (TRACEP("skip_lines")) printf("line %d\n", static_cast<int>(t_line));
    if (if_level < 1) panic("skip_lines: Can't happen.");

    // Conditionals opened inside the skipped lines.  Wide, so that no number
    // of nested lines can wrap it.
    int32_t depth = 0;
    // The rest of the directive line just read is still to be passed, as
    // skip_past passes it; the bulk pass over the lines after it takes it
    // first when it can.
    bool rest = false;
    for (;;) {
        int16_t plain = skip_plain_lines(rest);
        if (rest && (plain & PLAIN_REST) == 0) {
            rest = false;
            skip_past();
            continue;
        }
        rest = false;
        if ((plain & PLAIN_DIRECTIVE) == 0) {
            skip_bl();
            if (ch == END_FILE) {
                error("File ends inside range of #ifdef.");
                return;
            }
            if (ch != '#') {
                skip_past();
                continue;
            }
            sysnext();
            skip_ws(0);
        }
        if (!is_idstart(ch)) {
            rest = true;
            continue;
        }
        t_id(t_buf, T_BUFSIZE);
        skip_name name = skip_name_of(t_buf);
        if (name == SK_IF || name == SK_IFDEF || name == SK_IFNDEF) {
            depth++;
            rest = true;
        } else if (name == SK_ELIF) {
            if (depth > 0 || to_endif) {
                skip_pp();
            } else if (eval() != 0) {
                if (TRACEPN("skip_lines"))
                    printf("stopped by #elif at line %d\n",
                           static_cast<int>(static_cast<uint32_t>(t_line) - 1u));
                finish_expr_line();
                return;
            } else {
                rest = true;
            }
        } else if (name == SK_ELSE) {
            if (depth > 0) {
                skip_pp();
            } else if (else_seen[if_level - 1] == 0) {
                else_seen[if_level - 1] = 1;
                skip_pp();
                if (!to_endif) {
                    if (TRACEPN("skip_lines"))
                        printf("stopped by #else at line %d\n", static_cast<int>(t_line));
                    return;
                }
            } else {
                error("Extra #else ignored.");
                rest = true;
            }
        } else if (name == SK_ENDIF) {
            if (depth > 0) {
                depth--;
                rest = true;
            } else {
                if_level--;
                skip_pp();
                if (TRACEPN("skip_lines"))
                    printf("stopped by #endif at line %d\n", static_cast<int>(t_line));
                return;
            }
        } else {
            rest = true;
        }
    }
}

// Opens a new level: its #else has not been seen yet.
void open_level() {
    else_seen[if_level] = 0;
    if_level++;
}

}  // namespace

// Carries out #if: opens a level and skips its group when the value is 0.
void pp_if() {
    if (TRACEP("pp_if")) printf("line %d\n", static_cast<int>(t_line));
    if (if_level == MAX_IF_LEVEL) {
        error("#if ignored--nested too deeply.");
        skip_pp();
        return;
    }
    open_level();
    if (eval() == 0)
        skip_lines();
    else
        finish_expr_line();
}

// Carries out #ifdef (defined 1) and #ifndef (defined 0).
void pp_ifdef(int16_t defined) {
    if (TRACEP("pp_ifdef")) printf("line %d\n", static_cast<int>(t_line));
    if (if_level == MAX_IF_LEVEL) {
        error("#ifdef or #ifndef ignored--nested too deeply.");
        skip_pp();
        return;
    }
    if (!is_idstart(ch)) {
        error("#ifdef or #ifndef ignored--identifier expected.");
        skip_pp();
        return;
    }
    t_id(t_buf, T_BUFSIZE);
    skip_pp();
    open_level();
    int16_t found = mst_lookup(t_buf, nullptr, nullptr) ? 1 : 0;
    if (found != (defined ? 1 : 0)) skip_lines();
}

// Carries out #elif met in a processed group: the rest of the conditional,
// up to its #endif, is skipped.
void pp_elif() {
    if (TRACEP("pp_elif")) printf("line %d\n", static_cast<int>(t_line));
    if (if_level == 0) {
        error("#elif ignored--no matching #if.");
        skip_pp();
        return;
    }
    skip_group(1);
}

// Carries out #else met in a processed group: the group after it is skipped.
void pp_else() {
    if (TRACEP("pp_else")) printf("line %d\n", static_cast<int>(t_line));
    if (if_level == 0) {
        error("#else ignored--no matching #if.");
        skip_pp();
        return;
    }
    if (else_seen[if_level - 1]) {
        error("Duplicate #else ignored.");
        skip_pp();
        return;
    }
    else_seen[if_level - 1] = 1;
    skip_lines();
}

// Carries out #endif: closes a level.
void pp_endif() {
    if (TRACEP("pp_endif")) printf("line %d\n", static_cast<int>(t_line));
    if (if_level == 0)
        error("#endif ignored--no matching #if.");
    else
        if_level--;
    skip_pp();
}

// Skips lines until the group to be processed next, or the end of the level.
void skip_lines() { skip_group(0); }
