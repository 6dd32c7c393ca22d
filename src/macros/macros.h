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

// t_id for the reading loops of expansion and call parsing, which meet an
// identifier at every turn: one that the reader can hand over whole (see
// sys_block_run) is read so, exactly as t_id reads it, and t_id's entry pass
// is counted without the push and pop of its frame, while its name is
// quiet and the entry/exit stack has room for the frame; any other is read
// by t_id itself.
inline void x_id(char* buf, int16_t size) {
    static tq_entry* e;
    if (__builtin_expect(e == nullptr, 0)) e = tq_find("t_id");
    if (e != nullptr && tq_quiet(e) && tq_depth < TQ_STACK_SIZE && size > 17 && is_idch(ch)) {
        buf[0] = ch;
        // A run that fits leaves at least one byte before the limit.
        const int32_t k = sys_block_run(SYS_RUN_ID, size - 2, buf + 1);
        if (k >= 0) {
            buf[k + 1] = '\0';
            t_length = static_cast<int16_t>(k + 1);
            // sys_block_run has taken the ticks.
            tq_bulk_count(e, 1);
            return;
        }
    }
    t_id(buf, size);
}

// ---- macro table (macros/table.cpp) ----
extern mst_entry mst_table[MST_CHAINS];
extern unarg_node* unarg_list;
void mst_init();
int16_t mst_hash(const char* name);
// true when -u drops this definition of name (its node leaves the list).
bool mst_unarg_drops(const char* name);
void mst_enter(const char* name, const char* text, int16_t nargs);
// 1 when found; text and nargs, when not null, receive the definition.
int16_t mst_lookup(const char* name, const char** text, int16_t* nargs);
void mst_delete(const char* name);
void mst_unarg(const char* name);
void mst_predef();
// mst_lookup's search for a name of len bytes that need not end in a NUL,
// without its trace points: the entry found (or nullptr), and the passes of
// str_eq's trace points its comparisons count.  false when it cannot tell.
bool mst_find_quiet(const char* name, uint32_t len, mst_entry** found, uint32_t* passes);

// A number that is new whenever the table changes (a definition, an
// #undef), never 0 once the predefined names are entered.
extern uint64_t mst_clock;
inline uint64_t mst_changes() { return mst_clock; }

// ---- definition (macros/define.cpp) ----
void pp_def();
int16_t find_formal(const char* name, int16_t nargs, char* const* formals);

// ---- the quiet form of expansion (macros/expand.cpp) ----
// The entries of the names whose passes the quiet form of a level counts
// itself: the routines of a level are instantiated twice, the one-by-one
// way (Q false) and the quiet form (Q true), which an outer expansion takes
// while x_quiet_ready finds every one of these entries made and quiet.  The
// names of call parsing are asked apart (x_quiet_calls): a run with no
// function-like macro never makes them.
struct x_quiet_names {
    tq_entry* rescan;
    tq_entry* expand;
    tq_entry* aexpand;
    tq_entry* substitute;
    tq_entry* disable_name;
    tq_entry* enable_name;
    tq_entry* is_disabled;
    tq_entry* t_id;
    tq_entry* mst_lookup;
    tq_entry* mst_hash;
    tq_entry* str_eq;
    tq_entry* sysnext;
    tq_entry* m_alloc;
    tq_entry* m_free;
    // call parsing
    tq_entry* aparse;
    tq_entry* a1parse;
    tq_entry* str_len;
};
extern x_quiet_names xq;
extern bool x_quiet_calls;  // the call parsing names of xq are made and quiet

// The trace points of a routine of a level, in its two forms: the entry
// (TRACEPB), a point of the routine's own name that does not push (TRACEP)
// and the exit, given the entry e of the routine's name for the quiet form.
#define X_ENTER(Q, e) ((Q) ? (tq_quiet_enter(e), int16_t{0}) : TRACEPB(tq_self))
#define X_POINT(Q, e) ((Q) ? (tq_bulk((e), 1), int16_t{0}) : TRACEP(tq_self))
#define X_RETURN(Q, e)                     \
    do {                                   \
        if constexpr (Q) {                 \
            RETURN_QUIETLY(tq_self, (e));  \
        } else {                           \
            RETURN_VOID(tq_self);          \
        }                                  \
    } while (0)

// ---- call parsing (macros/call.cpp) ----
extern int32_t call_line;
template <bool Q>
void aparse_t(const char* name, int16_t* nargs, char* area, char** table);
// aexpand_t sets lens[i], when lens is not null, to the length of the i-th
// expanded argument.
template <bool Q>
void aexpand_t(const char* name, int16_t nargs, char** raw, char* area, char** table,
               int16_t* lens = nullptr);
inline void aparse(const char* name, int16_t* nargs, char* area, char** table) {
    aparse_t<false>(name, nargs, area, table);
}
int16_t a1parse(const char* name, char* out, int16_t room);
inline void aexpand(const char* name, int16_t nargs, char** raw, char* area, char** table) {
    aexpand_t<false>(name, nargs, raw, area, table);
}

// ---- expansion (macros/expand.cpp) ----
extern char macro_buf[T_BUFSIZE];
extern const char* x_names[X_NAMES_SIZE];
extern int16_t x_count;
int16_t outer_expand(const char* id, int16_t began_in_rescan);
void expand(const char* name, int16_t nargs, const char* text, char* out, int16_t room);
void substitute(const char* name, int16_t nargs, const char* text, char** args, char* out,
                int16_t room);
template <bool Q>
void rescan_t(const char* name, const char* text, char* out, int16_t room, int16_t arg_mode);
// The length of the output of the rescan that ended last, when it is sure:
// what it wrote holds no NUL of its own; -1 otherwise.  Asked right after
// the rescan returns.
int32_t x_rescan_len();
inline void rescan(const char* name, const char* text, char* out, int16_t room, int16_t arg_mode) {
    rescan_t<false>(name, text, out, room, arg_mode);
}
// Bounds the nesting of rescans by the bytes the stack may still grow.
void x_stack_bound(int64_t room);
// Reports an expansion that does not fit its work area (the name is the
// macro's, or "<NO_NAME>" for an argument).
void x_too_long(const char* name);
// Copies an argument as aexpand's rescan of it would, when that rescan would
// only copy it, and returns the copy's length; -1 when the rescan must be
// made.
template <bool Q>
int32_t x_copy_arg(const char* text, char* out, int16_t room);
void disable_name(const char* name);
void enable_name();
int16_t is_disabled(const char* name);
