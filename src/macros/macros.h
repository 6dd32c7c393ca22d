// Macros: the macro table with the predefined names and the -u list, #define
// with its encoded replacement text, the collection of a call's arguments,
// and expansion with rescanning and the disable list.  The marker bytes of
// the encoded text and the kinds of the rescan loop stand with the byte
// classes (text/text.h), since the reader and the scanners know them too.
#pragma once

#include <cstdint>

#include "scan/scan.h"

constexpr int16_t PREDEF_NARGS = -3;  // nargs of a predefined name
constexpr int MAX_NARGS = 50;         // formals of one macro
constexpr int MST_CHAINS = 101;       // hash chains of the macro table
constexpr int X_NAMES_SIZE = 100;     // places on the disable list

// One macro.
struct mst_entry {
    mst_entry* next;
    int16_t nargs;  // formals, -1 object-like, PREDEF_NARGS predefined
    char* name;
    char* text;     // encoded replacement text
};

// A name given with -u: its next definition is dropped.
struct unarg_node {
    unarg_node* next;
    const char* name;
};

// ---- macro table (macros/table.cpp) ----
extern mst_entry mst_table[MST_CHAINS];
extern unarg_node* unarg_list;
void mst_init();
int16_t mst_hash(const char* name);
void mst_enter(const char* name, const char* text, int16_t nargs);
// 1 when found; text and nargs, when not null, receive the definition.
int16_t mst_lookup(const char* name, const char** text, int16_t* nargs);
void mst_delete(const char* name);
void mst_unarg(const char* name);
void mst_predef();

// ---- definition (macros/define.cpp) ----
void pp_def();
int16_t find_formal(const char* name, int16_t nargs, char* const* formals);

// ---- call parsing (macros/call.cpp) ----
extern int32_t call_line;
void aparse(const char* name, int16_t* nargs, char* area, char** table);
int16_t a1parse(const char* name, char* out, int16_t room);
void aexpand(const char* name, int16_t nargs, char** raw, char* area, char** table);

// ---- expansion (macros/expand.cpp) ----
extern char macro_buf[T_BUFSIZE];
extern const char* x_names[X_NAMES_SIZE];
extern int16_t x_count;
int16_t outer_expand(const char* id, int16_t began_in_rescan);
void expand(const char* name, int16_t nargs, const char* text, char* out, int16_t room);
void substitute(const char* name, int16_t nargs, const char* text, char** args, char* out,
                int16_t room);
void rescan(const char* name, const char* text, char* out, int16_t room, int16_t arg_mode);
// Bounds the nesting of rescans by the bytes the stack may still grow.
void x_stack_bound(int64_t room);
// Reports an expansion that does not fit its work area (the name is the
// macro's, or "<NO_NAME>" for an argument).
void x_too_long(const char* name);
void disable_name(const char* name);
void enable_name();
int16_t is_disabled(const char* name);
