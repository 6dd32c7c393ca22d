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
