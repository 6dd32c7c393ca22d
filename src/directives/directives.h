// Directives: the start-of-line routine and the dispatcher, #include, #line,
// #undef, #error and #pragma; conditional compilation; the #if evaluator.
#pragma once

#include <cstdint>

constexpr int MAX_IF_LEVEL = 50;  // open conditional levels
constexpr int MAX_PATHS = 20;     // include directories
constexpr int OP_STACK_SIZE = 50;
constexpr int VAL_STACK_SIZE = 100;
// Nested parentheses in one #if expression.  Each level is an activation of
// eval1 with a frame on the tracing library's 100-frame entry/exit stack, so
// the limit leaves room there for the routines above and below them.
constexpr int MAX_PAREN_DEPTH = 50;
constexpr int INCL_NAME_SIZE = 50;    // an #include file name with its NUL
constexpr int INCL_PATH_SIZE = 200;   // a directory prefix and the name
constexpr int LINE_NAME_SIZE = 50;    // a #line file name with its NUL

// ---- the directives ----
// The handler a directive name selects, and the one list of the names, from
// which the dispatcher (directives/dispatch.cpp) and the skipping of
// conditional groups (directives/cond.cpp) both take them.  A new directive
// is a code, a line of the list and a case of do_pp's switch.
enum pp_code : int16_t {
    PP_DEFINE,
    PP_ELIF,
    PP_ELSE,
    PP_ENDIF,
    PP_ERROR,
    PP_IF,
    PP_IFDEF,
    PP_IFNDEF,
    PP_INCLUDE,
    PP_LINE,
    PP_PRAGMA,
    PP_UNDEF,
    PP_NONE  // no directive: the number of codes
};
struct pp_name {
    const char* name;  // matched exactly and with case
    pp_code code;
};
constexpr pp_name pp_names[] = {
    {"define", PP_DEFINE}, {"elif", PP_ELIF},       {"else", PP_ELSE},
    {"endif", PP_ENDIF},   {"error", PP_ERROR},     {"if", PP_IF},
    {"ifdef", PP_IFDEF},   {"ifndef", PP_IFNDEF},   {"include", PP_INCLUDE},
    {"line", PP_LINE},     {"pragma", PP_PRAGMA},   {"undef", PP_UNDEF},
};

constexpr bool pp_same(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        a++;
        b++;
    }
    return *a == *b;
}
// The name of a code, or nullptr for one the list lacks.
constexpr const char* pp_name_of(pp_code code) {
    for (const pp_name& p : pp_names)
        if (p.code == code) return p.name;
    return nullptr;
}
// Every code but PP_NONE stands in the list once, under a name of its own.
constexpr bool pp_names_whole() {
    for (int c = 0; c < PP_NONE; c++) {
        int n = 0;
        for (const pp_name& p : pp_names) n += p.code == c;
        if (n != 1) return false;
    }
    for (const pp_name& a : pp_names) {
        if (a.code < 0 || a.code >= PP_NONE || a.name[0] == '\0') return false;
        int n = 0;
        for (const pp_name& b : pp_names) n += pp_same(a.name, b.name);
        if (n != 1) return false;
    }
    return true;
}
static_assert(pp_names_whole(), "every directive has one name and every name one directive");

// The include directories, in the order of the search: prefixes, each ending
// in one separator (defined and set by driver/main.cpp).
extern char* paths[MAX_PATHS];
extern int16_t n_paths;

// ---- dispatch and simple directives (directives/dispatch.cpp) ----
void begin_line(int16_t flag);
void do_pp();
[[noreturn]] void pp_error();
void pp_incl();
int16_t isfnch(int16_t c, int16_t delim);
void pp_line();
void pp_undef();

// ---- conditional compilation (directives/cond.cpp) ----
extern int16_t if_level;
extern int16_t else_seen[MAX_IF_LEVEL];
void pp_if();
void pp_ifdef(int16_t defined);
void pp_elif();
void pp_else();
void pp_endif();
void skip_lines();

// ---- #if evaluator (directives/eval.cpp) ----
extern int16_t op_stack[OP_STACK_SIZE];
extern int16_t op_ptr;
extern int32_t val_stack[VAL_STACK_SIZE];
extern int16_t val_ptr;
extern int16_t bad_expr;
int32_t eval();
int32_t eval1();
int16_t gt_prec(int16_t op, int16_t tok);
int16_t prec(int16_t code);
void push_op(int16_t code);
int16_t pop_op();
void push_val(int32_t v);
int32_t pop_val();
