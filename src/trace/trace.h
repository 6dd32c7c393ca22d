// Corvex: the tracing and statistics library that every routine of vorn calls.
//
// A routine names itself at its trace points.  Passing a trace point counts a
// "tick" for that name, may print a trace line, and for the entry kinds (the
// "B" kinds) pushes the routine on the entry/exit stack, so that its exit
// point can check the nesting and the interval timer's ticks can be charged
// to the routines that were running.  Names are switched on and off from the
// command line with ++name and --name, also by wildcard pattern and with
// counts of passes to skip; ++trace and --trace switch the whole library.
//
// Each call site owns a cache slot: a static pointer filled on the first pass
// with the looked-up entry, so that later passes of a quiet name cost one
// test, the count and the push.  The slot is made by a lambda with a static
// inside, which gives every expansion of a trace-point macro its own slot.
//
// The library allocates nothing: the table, the chains and the stack are
// fixed arrays.  All its output goes to standard output, interleaved in order
// with the program's own messages.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// The timed build (vorn) counts interval-timer ticks; the untimed build
// (vornlite) leaves tq_elapsed at 0 and its report has no time columns.
#ifndef TQ_TIMED
#define TQ_TIMED 0
#endif

constexpr int TQ_TABLE_SIZE = 500;   // trace-table records, names and patterns
constexpr int TQ_BUCKETS = 241;      // hash chains
constexpr int TQ_STACK_SIZE = 100;   // entry/exit frames
constexpr int TQ_NAME_MAX = 30;      // longest valid trace name
constexpr int TIME_ADJUST = 0;       // printed by the report
#define TQ_VERSION "1.5"

// One record per trace name, and one per wildcard pattern.
struct tq_entry {
    tq_entry* next;      // hash chain; in a pattern, the next (older) pattern
    tq_entry* order;     // the report's name-ordered list
    const char* name;    // borrowed, never copied
    int32_t ticks;       // passes counted
    int32_t disable;     // passes still to be skipped before it may print
    int32_t times1;      // timer ticks while on top of the stack
    int32_t times2;      // timer ticks while anywhere on the stack
    int16_t on;          // 1 when switched on
    uint32_t loud;       // on, or disable > 0: a pass of it has work beyond
                         // the count and the push (kept by tq_set_loud)
};

extern tq_entry tq_table[TQ_TABLE_SIZE];
extern int16_t tq_used;
extern tq_entry* tq_buckets[TQ_BUCKETS];
extern tq_entry* tq_wild;
extern tq_entry* tq_order;
extern tq_entry* tq_stack[TQ_STACK_SIZE];
extern int16_t tq_depth;
extern int16_t tq_all_off;
extern int32_t tq_skip;  // set through tq_set_skip only, which keeps the gate
extern int32_t tq_pending;
extern const char* tq_label;
extern const char* tq_typed;  // the switch being carried out, as typed; nullptr outside one
extern std::atomic<uint32_t> tq_elapsed;
static_assert(std::atomic<uint32_t>::is_always_lock_free,
              "the tick counter must be a lock-free atomic");

// ---- table (trace/table.cpp) ----
tq_entry* tq_lookup(const char* label, const char* name);
tq_entry* tq_new(const char* name);
tq_entry* tq_find(const char* name);  // nullptr when absent; creates nothing
void tq_check(const char* name);
int16_t tq_hash(const char* name);
int16_t tq_match(const char* pattern, const char* name);
int16_t tq_has_wild(const char* text);
int16_t tq_strcmp(const char* a, const char* b);
int16_t tq_streq(const char* a, const char* b);
void tq_clear();
void tq_charge(uint32_t t);
void tq_charge_as(tq_entry* e, uint32_t t);  // as e's exit on top would

// Adds n to a 32-bit count with wrap-around, so that no count overflows
// into undefined behaviour however long the run.
inline void tq_bump(int32_t& count, uint32_t n) {
    count = static_cast<int32_t>(static_cast<uint32_t>(count) + n);
}

// Output routines: everything goes to standard output.
void tq_putc(int c);
void tq_puts(const char* s);
void tq_puts2(const char* a, const char* b);
void tq_puts3(const char* a, const char* b, const char* c);
void tq_putr(int width, const char* text);
void tq_indent(int n);

// ---- exit side (trace/exits.cpp) ----
[[noreturn]] void tq_mismatch(const char* name);
void tq_underflow(const char* name);
void tq_pr_open();
void tq_pr_comma();
void tq_pr_close();
void tq_pr_bool(int16_t v);
const char* tq_bool_name(int16_t v);
void tq_pr_int(int16_t v);
void tq_pr_long(int32_t v);
void tq_pr_uint(uint16_t v);
void tq_pr_ulong(uint32_t v);
void tq_pr_ptr(const void* v);
void tq_pr_float(double v);
void tq_pr_double(double v);

// ---- report (trace/report.cpp) ----
void tq_report();

// ---- start-up and switches (trace/startup.cpp) ----
void tq_init(const char* version);
void TQ_PARSE(int* argc, char** argv, const char* on_prefix, const char* off_prefix);
void TRACE_ON(const char* text);
void TRACE_OFF(const char* text);
void tq_set(const char* text, int16_t value);
int16_t tq_prefix(const char* prefix, const char* text);

// ---- interval timer (trace/timer.cpp, timed build only) ----
extern uint16_t tq_speedup;
extern uint16_t tq_rate;
extern uint16_t tq_countdown;
extern uint8_t tq_timer_active;
extern uint8_t tq_timer_failed;      // the tick could not be started: the times are incomplete
extern uint16_t tq_divisor;          // the divisor last programmed
int64_t tq_timer_period_ns();        // the tick period that divisor gives
void tq_timer_program();
void tq_timer_start();
void tq_timer_stop();
void tq_timer_tick();
void tq_timer_defer();  // starts the tick once the run has lasted a little

// The deferred start of the tick: a run that ends within a few milliseconds
// never pays for starting the ticker.  The places that run at every line and
// at every refill of the input poll it; until the deferred start is due a
// poll reads a clock without a system call, after it only tests a flag.
#if TQ_TIMED
extern uint8_t tq_timer_deferred;
void tq_timer_due();
inline void tq_timer_poll() {
    if (__builtin_expect(tq_timer_deferred != 0, 0)) tq_timer_due();
}
#else
inline void tq_timer_poll() {}
#endif

// ---- the pass: inline, it runs for every character ----

// The gate: the word every trace event tests on its common path, together
// with its entry's loud flag.  An event leaves that path when the library is
// switched off, when the global disable count is running, when timer ticks
// wait in tq_elapsed (timed build), or when its own entry is loud (switched
// on, or with a disable count of its own running).  The three global reasons
// are bits of tq_gate, so that the common path of a pass is one load of the
// gate, one of the flag and one test of the two.  TQ_GATE_OFF mirrors
// tq_all_off, TQ_GATE_SKIP tells tq_skip > 0, and the ticker sets
// TQ_GATE_TICK after each increment of tq_elapsed.
constexpr uint32_t TQ_GATE_OFF = 1;
constexpr uint32_t TQ_GATE_TICK = 2;
constexpr uint32_t TQ_GATE_SKIP = 4;
extern std::atomic<uint32_t> tq_gate;
inline uint32_t tq_gate_word() { return tq_gate.load(std::memory_order_relaxed); }
inline bool tq_gate_closed() { return tq_gate_word() != 0; }
void tq_set_all_off(int16_t v);  // sets tq_all_off and its gate bit
void tq_set_skip(int32_t n);     // sets tq_skip and its gate bit

// Sets e's loud flag from its on flag and its disable count; called wherever
// either of them changes.
inline void tq_set_loud(tq_entry* e) { e->loud = (e->on != 0) | (e->disable > 0); }

// Takes the ticks counted since the last trace event and clears the counter,
// once the gate is found closed with the library on.  The tick bit is
// cleared before the exchange: a tick that comes between the two sets it
// again, so its count is taken now or at the next event, never left behind
// an open gate.  While the bit is clear there is nothing to take: a tick
// whose bit is not yet set counts as one that comes after this event.
inline uint32_t tq_take_ticks() {
#if TQ_TIMED
    if ((tq_gate_word() & TQ_GATE_TICK) == 0) return 0;
    tq_gate.fetch_and(~TQ_GATE_TICK, std::memory_order_acquire);
    return tq_elapsed.exchange(0, std::memory_order_relaxed);
#else
    return 0;
#endif
}

// Runs the disable counts down for entry e; 0 while a pass is being skipped,
// otherwise e's on flag.  Out of line: only a closed gate or a loud entry
// comes here.
int16_t tq_disable_step(tq_entry* e);

// Everything a pass does once it has left the common path: the library off,
// ticks to charge, or a disable count or an on flag to look at.
int16_t tq_pass_slow(tq_entry* e, int count, int push);

// The common work of every trace point: count, push, take the ticks, run the
// disable counts.  0 when nothing is to be printed, else the entry's on flag.
// With the gate open and the entry not loud, there are no ticks to charge, no
// count to run down and nothing to print: the pass only counts and pushes.
inline int16_t tq_pass(tq_entry* e, int count, int push) {
    if (__builtin_expect((tq_gate_word() | e->loud) != 0, 0)) return tq_pass_slow(e, count, push);
    if (count) tq_bump(e->ticks, 1);
    if (push && tq_depth < TQ_STACK_SIZE) tq_stack[tq_depth++] = e;
    return 0;
}

// ---- bulk passes: many passes of one quiet name counted as one addition ----
//
// A pass of a name that is off, while the library is on and no skip count is
// pending (neither the global one nor the name's own), does nothing but add 1
// to the name's ticks and take the elapsed timer ticks; for a kind that does
// not push, those ticks are dropped.  So n such passes in a row, with no
// other trace event between them, have the same effect as one addition of n
// and one take: that is what a bulk path does in place of a loop of passes.
// The quiet state cannot change between such passes, since only a pass or an
// exit point runs the skip counts down and only the command line switches a
// name on.

// 1 when a pass of e would only count: library on, no count pending, e off.
inline bool tq_quiet(const tq_entry* e) {
    return ((tq_gate_word() & (TQ_GATE_OFF | TQ_GATE_SKIP)) | e->loud) == 0;
}

// Stands for n counted passes of the quiet entry e by a kind that does not
// push; n = 0 stands for uncounted passes, which only take the ticks.  With
// e quiet the gate can be closed only by waiting ticks, which the untimed
// build never has: there the count is all.
inline void tq_bulk(tq_entry* e, uint32_t n) {
    tq_bump(e->ticks, n);
#if TQ_TIMED
    if (__builtin_expect(tq_gate_closed(), 0)) (void)tq_take_ticks();
#endif
}

// Everything an exit point does once it has left the common path: the
// library off, an empty stack, another routine's frame on top (or this
// routine's under another text of its name), ticks to charge, or a disable
// count or an on flag to look at.
int16_t tq_ret_slow(const char* name);

// Pops the frame of the routine called name; 0 when nothing is to be printed,
// else the popped entry's on flag.  The common path finds the routine's own
// frame on top, under the very text of its name, with the gate open and the
// entry not loud: then the pop is all there is to do.
inline int16_t tq_ret(const char* name) {
    int16_t d = tq_depth;
    if (__builtin_expect(d <= 0, 0)) return tq_ret_slow(name);
    tq_entry* top = tq_stack[d - 1];
    if (__builtin_expect(((tq_gate_word() | top->loud) != 0) | (top->name != name), 0))
        return tq_ret_slow(name);
    tq_depth = static_cast<int16_t>(d - 1);
    return 0;
}

// The call site's own cache slot.  Before the site's first pass it holds
// tq_unfound, an entry of no name that is always loud: that pass leaves the
// common path, which looks the name up and fills the slot, so that the
// common path itself never tests for an empty slot.
extern tq_entry tq_unfound;
#define TQ_SLOT()                                                    \
    ([]() -> tq_entry** {                                            \
        static tq_entry* tq_slot_ = &tq_unfound;                     \
        return &tq_slot_;                                            \
    }())

// A pass of a cached trace point: as tq_pass, with the entry in *slot.
// Off the common path the slot is filled first, when it is still empty.
int16_t tq_site_slow(tq_entry** slot, const char* label, const char* name, int count, int push);
inline int16_t tq_site_pass(tq_entry** slot, const char* label, const char* name, int count,
                            int push) {
    tq_entry* e = *slot;
    if (__builtin_expect((tq_gate_word() | e->loud) != 0, 0))
        return tq_site_slow(slot, label, name, count, push);
    if (count) tq_bump(e->ticks, 1);
    if (push && tq_depth < TQ_STACK_SIZE) tq_stack[tq_depth++] = e;
    return 0;
}

// The kinds.  Each is named by its label; a kind that prints puts the dots of
// the depth, the name and its own text before the caller's rest of the line.
// The tq_kind_ forms take the entry (the uncached kinds), the tq_site_ forms
// the call site's slot with the label and the name to fill it.
void tq_print_head(const char* name, const char* tail);
inline int16_t tq_kind_quiet(tq_entry* e, int count, int push) {
    return tq_pass(e, count, push);
}
inline void tq_kind_tick(tq_entry* e, int count, int push) {
    if (__builtin_expect(tq_pass(e, count, push) != 0, 0)) tq_print_head(e->name, ":\n");
}
inline int16_t tq_kind_tracep(tq_entry* e, int count, int push) {
    if (__builtin_expect(tq_pass(e, count, push) != 0, 0)) {
        tq_print_head(e->name, ": ");
        return 1;
    }
    return 0;
}
inline int16_t tq_site_quiet(tq_entry** slot, const char* label, const char* name, int count,
                             int push) {
    return tq_site_pass(slot, label, name, count, push);
}
inline void tq_site_tick(tq_entry** slot, const char* label, const char* name, int count,
                         int push) {
    if (__builtin_expect(tq_site_pass(slot, label, name, count, push) != 0, 0))
        tq_print_head((*slot)->name, ":\n");
}
inline int16_t tq_site_tracep(tq_entry** slot, const char* label, const char* name, int count,
                              int push) {
    if (__builtin_expect(tq_site_pass(slot, label, name, count, push) != 0, 0)) {
        tq_print_head((*slot)->name, ": ");
        return 1;
    }
    return 0;
}

// ---- the bulk interface: what a fast path may ask and do ----
//
// A fast path asks whether the names it stands for are quiet (tq_quiet, or
// tq_bulk_frames for passes that push and pop again), counts their passes
// with tq_bulk or tq_bulk_count, and charges the ticks that came meanwhile
// with tq_bulk_charge; it touches no count, flag or stack of the library
// itself.

// The entry of a trace name for a bulk path, kept in the call site's own
// cache slot as a trace point keeps its own (TQ_SLOT): tq_unfound, which is
// never quiet, until the name's entry is found, then the entry.  A bulk
// path never makes an entry: while the name has none, it takes the
// one-by-one way, whose first pass makes it, just when it would be made
// without the bulk path.  The label is the kind of the trace point the path
// stands for, as written there.
tq_entry* tq_slot_find(tq_entry** slot, const char* name);  // the entry, or tq_unfound
#define TQ_ENTRY(label, name)                                        \
    ([]() -> tq_entry* {                                             \
        tq_entry** tq_slot_ = TQ_SLOT();                             \
        if (__builtin_expect(*tq_slot_ == &tq_unfound, 0))           \
            return tq_slot_find(tq_slot_, name);                     \
        return *tq_slot_;                                            \
    }())

// 1 when passes that push and pop again -- a routine's entry and its exit,
// with nothing between them -- may be counted in bulk: the gate wholly open
// (library on, no skip count, no ticks waiting) and room on the stack for
// the frame that one by one would be pushed and popped.  The names must be
// not loud besides (tq_quiet).
inline bool tq_bulk_frames() { return tq_gate_word() == 0 && tq_depth < TQ_STACK_SIZE; }

// n passes of the quiet entry e counted, and nothing else: for a step that
// counts the passes of several names and takes the ticks once for all of
// them (tq_bulk, tq_bulk_charge), or leaves them to the next pass.
inline void tq_bulk_count(tq_entry* e, uint32_t n) { tq_bump(e->ticks, n); }

// The timer ticks that came while a bulk step ran, taken and charged as
// they would be at the exit of e with e on top of the stack.
inline void tq_bulk_charge(tq_entry* e) {
    uint32_t t = tq_take_ticks();
    if (t != 0) tq_charge_as(e, t);
}

// ---- quiet routines: a stretch of code whose every name is quiet ----
//
// A name that is quiet stays so for the rest of the run: only the command
// line switches a name on or sets a skip count, and a count only runs down.
// So a caller that has found every name a stretch of routines passes quiet
// (tq_quiet, the entries found) may run a form of those routines that passes
// their trace points without asking again: an entry counts and pushes its
// frame, an exit pops it, a point that does not push counts (tq_bulk).  The
// stack is kept as the one-by-one way keeps it, so that a loud routine
// called from there prints at its depth and the bounds that read tq_depth
// hold.  In the timed build an entry or exit that finds the gate closed
// (ticks waiting) takes the way of a pass, which charges them there.

// The entry of a routine named by the quiet entry e.
inline void tq_quiet_enter(tq_entry* e) {
#if TQ_TIMED
    if (__builtin_expect(tq_gate_closed(), 0)) {
        (void)tq_pass_slow(e, 1, 1);
        return;
    }
#endif
    tq_bump(e->ticks, 1);
    if (tq_depth < TQ_STACK_SIZE) tq_stack[tq_depth++] = e;
}

// The exit of that routine, called name: its own frame on top is popped;
// anything else takes the exit's way off the common path.
inline void tq_quiet_leave(tq_entry* e, const char* name) {
    const int16_t d = tq_depth;
#if TQ_TIMED
    const bool closed = tq_gate_closed();
#else
    const bool closed = false;
#endif
    if (__builtin_expect(closed || d <= 0 || tq_stack[d > 0 ? d - 1 : 0] != e, 0)) {
        (void)tq_ret_slow(name);
        return;
    }
    tq_depth = static_cast<int16_t>(d - 1);
}

// Cached kinds, the forms the program calls.
#define STATB(name) tq_site_quiet(TQ_SLOT(), "STATB", name, 1, 1)
#define TICKB(name) tq_site_tick(TQ_SLOT(), "TICKB", name, 1, 1)
#define TRACEB(name) tq_site_quiet(TQ_SLOT(), "TRACEB", name, 1, 1)
#define TICKN(name) tq_site_tick(TQ_SLOT(), "TICKN", name, 0, 0)
#define TRACEN(name) tq_site_quiet(TQ_SLOT(), "TRACEN", name, 0, 0)
#define TRACEPB(name) tq_site_tracep(TQ_SLOT(), "TRACEPB", name, 1, 1)
#define TRACEPN(name) tq_site_tracep(TQ_SLOT(), "TRACEPN", name, 0, 0)
#define TRACEP(name) tq_site_tracep(TQ_SLOT(), "TRACEP", name, 1, 0)
#define STAT(name) tq_site_quiet(TQ_SLOT(), "STAT", name, 1, 0)
#define TICK(name) tq_site_tick(TQ_SLOT(), "TICK", name, 1, 0)
#define TRACE(name) tq_site_quiet(TQ_SLOT(), "TRACE", name, 1, 0)

// Uncached kinds: the same, with a lookup at every pass.
#define U_STATB(name) tq_kind_quiet(tq_lookup("STATB", name), 1, 1)
#define U_TICKB(name) tq_kind_tick(tq_lookup("TICKB", name), 1, 1)
#define U_TRACEB(name) tq_kind_quiet(tq_lookup("TRACEB", name), 1, 1)
#define U_TICKN(name) tq_kind_tick(tq_lookup("TICKN", name), 0, 0)
#define U_TRACEN(name) tq_kind_quiet(tq_lookup("TRACEN", name), 0, 0)
#define U_TRACEPB(name) tq_kind_tracep(tq_lookup("TRACEPB", name), 1, 1)
#define U_TRACEPN(name) tq_kind_tracep(tq_lookup("TRACEPN", name), 0, 0)
#define U_TRACEP(name) tq_kind_tracep(tq_lookup("TRACEP", name), 1, 0)
#define U_STAT(name) tq_kind_quiet(tq_lookup("STAT", name), 1, 0)
#define U_TICK(name) tq_kind_tick(tq_lookup("TICK", name), 1, 0)
#define U_TRACE(name) tq_kind_quiet(tq_lookup("TRACE", name), 1, 0)

// ---- exit kinds: each pops, prints when on, and passes the result through ----
// The printing halves are out of line (trace/exits.cpp); the pop is inline.
// Each prints the dots of the depth after the pop, the name, ": returns ",
// the value in its kind's form and the line end.
void tq_exit_line(const char* name, const char* text);  // dots, name, text
void tq_exit_int(const char* name, int16_t v);
void tq_exit_long(const char* name, int32_t v);
void tq_exit_uint(const char* name, uint16_t v);
void tq_exit_ulong(const char* name, uint32_t v);
void tq_exit_ptr(const char* name, const void* v);
void tq_exit_char(const char* name, char v);
void tq_exit_double(const char* name, double v);
void tq_exit_string(const char* name, const char* v);

inline void tq_ret_exits(const char* name) {
    if (tq_ret(name)) tq_exit_line(name, ": exits\n");
}
inline void tq_ret_void(const char* name) {
    if (tq_ret(name)) tq_exit_line(name, ": returns void\n");
}
inline int16_t tq_ret_bool(const char* name, int16_t v) {
    if (tq_ret(name)) tq_exit_line(name, v ? ": returns TRUE\n" : ": returns FALSE\n");
    return v;
}
inline int16_t tq_ret_int(const char* name, int16_t v) {
    if (tq_ret(name)) tq_exit_int(name, v);
    return v;
}
inline int32_t tq_ret_long(const char* name, int32_t v) {
    if (tq_ret(name)) tq_exit_long(name, v);
    return v;
}
template <class T>
inline T* tq_ret_ptr(const char* name, T* v) {
    if (tq_ret(name)) tq_exit_ptr(name, static_cast<const void*>(v));
    return v;
}
// A literal null (nullptr, NULL or 0) has no pointed-to type to deduce.
inline std::nullptr_t tq_ret_ptr(const char* name, std::nullptr_t) {
    if (tq_ret(name)) tq_exit_ptr(name, nullptr);
    return nullptr;
}
inline uint16_t tq_ret_uint(const char* name, uint16_t v) {
    if (tq_ret(name)) tq_exit_uint(name, v);
    return v;
}
inline uint32_t tq_ret_ulong(const char* name, uint32_t v) {
    if (tq_ret(name)) tq_exit_ulong(name, v);
    return v;
}
inline char tq_ret_char(const char* name, char v) {
    if (tq_ret(name)) tq_exit_char(name, v);
    return v;
}
inline double tq_ret_double(const char* name, double v) {
    if (tq_ret(name)) tq_exit_double(name, v);
    return v;
}
template <class C>
inline C* tq_ret_string(const char* name, C* v) {
    if (tq_ret(name)) tq_exit_string(name, v);
    return v;
}
// Prints "name: " when on and leaves the value and line end to the caller.
inline int16_t tq_retp(const char* name) {
    if (tq_ret(name)) {
        tq_exit_line(name, ": ");
        return 1;
    }
    return 0;
}

// ---- a routine's name, and the check that it leaves through an exit point ----
//
// A routine with an entry kind (one that pushes) names itself once, just
// before its entry point, with TQ_NAME: the name is then tq_self, which the
// entry, the exit points and its other trace points of that name take.  The
// exit points below need TQ_NAME in scope, so one cannot be written in a
// routine that did not name itself.  TQ_NAME also makes the routine's exit
// guard: in the checked build (TQ_EXIT_GUARD, the sanitizer build) a routine
// that leaves by a plain return, past its exit points, stops the run at that
// place with its name (tq_no_exit); elsewhere the guard is empty and costs
// nothing.
#ifndef TQ_EXIT_GUARD
#define TQ_EXIT_GUARD 0
#endif
[[noreturn]] void tq_no_exit(const char* name);
#if TQ_EXIT_GUARD
struct tq_exit_guard {
    const char* name;
    bool left = false;  // set by the exit point the routine leaves through
    ~tq_exit_guard() {
        if (!left) tq_no_exit(name);
    }
};
inline void tq_leaving(tq_exit_guard& g) { g.left = true; }
#else
struct tq_exit_guard {
    const char* name;
};
inline void tq_leaving(tq_exit_guard&) {}
#endif
#define TQ_NAME(name)                                  \
    static constexpr const char* tq_self = name;       \
    tq_exit_guard tq_guard_ { tq_self }

#define RETURN_EXITS(name) return tq_leaving(tq_guard_), tq_ret_exits(name)
#define RETURN_VOID(name) return tq_leaving(tq_guard_), tq_ret_void(name)
#define RETURN_BOOL(name, v) return tq_leaving(tq_guard_), tq_ret_bool(name, (v))
#define RETURN_INT(name, v) return tq_leaving(tq_guard_), tq_ret_int(name, (v))
#define RETURN_LONG(name, v) return tq_leaving(tq_guard_), tq_ret_long(name, (v))
#define RETURN_PTR(name, v) return tq_leaving(tq_guard_), tq_ret_ptr(name, (v))
#define RETURN_UINT(name, v) return tq_leaving(tq_guard_), tq_ret_uint(name, (v))
#define RETURN_ULONG(name, v) return tq_leaving(tq_guard_), tq_ret_ulong(name, (v))
#define RETURN_CHAR(name, v) return tq_leaving(tq_guard_), tq_ret_char(name, (v))
#define RETURN_DOUBLE(name, v) return tq_leaving(tq_guard_), tq_ret_double(name, (v))
#define RETURN_STRING(name, v) return tq_leaving(tq_guard_), tq_ret_string(name, (v))
#define RETURN_QUIET(name) return tq_leaving(tq_guard_), tq_ret(name)
// The exit of a quiet routine's form (tq_quiet_leave), e the entry of name.
#define RETURN_QUIETLY(name, e) return tq_leaving(tq_guard_), tq_quiet_leave((e), (name))
// Not a return: the caller prints the rest of the line and returns itself.
#define RETURNP(name) (tq_leaving(tq_guard_), tq_retp(name))
