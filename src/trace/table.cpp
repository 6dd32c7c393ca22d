// The trace table: one record per trace name and per wildcard pattern, with
// the hash chains that find a name, the charging of timer ticks to the frames
// of the entry/exit stack, and the library's output routines.
//
// The table is a fixed array of 500 records handed out in order and never
// freed.  A named record sits in one of 241 chains, chosen by a small
// multiplicative hash, and each chain is kept in ascending name order so that
// a lookup stops at the first name that compares greater.  Pattern records
// are never in a chain: they form the list tq_wild, newest first, and a new
// named record takes its on flag from the first pattern of that list that
// matches it, so that the pattern given last wins.
//
// Names are borrowed, never copied: a record points at the call site's
// constant text or into the command-line argument, both of which live for
// the whole run.  A name is validated once, when its record is created; a bad
// name, or a table that is full, ends the run with its message (for a bad
// switch, ending in the argument as the user typed it).
//
// Charging: the ticks counted since the last trace event go to the routine on
// top of the stack (times1 and times2) and to every routine below it
// (times2), once per frame, except that frames of the top routine itself
// (recursion) are not charged a second time.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "trace/trace.h"

alignas(64) tq_entry tq_table[TQ_TABLE_SIZE];
int16_t tq_used;
tq_entry* tq_buckets[TQ_BUCKETS];
tq_entry* tq_wild;
tq_entry* tq_order;
alignas(64) tq_entry* tq_stack[TQ_STACK_SIZE];
int16_t tq_depth;
int16_t tq_all_off;
int32_t tq_skip;
int32_t tq_pending;
alignas(64) const char* tq_label;
// The tick counter sits alone in its cache line (the state around it starts
// a line of its own): the timer's thread writes it, and a line shared with
// the stack and the skip counts would be taken from the program at every
// tick.
alignas(64) std::atomic<uint32_t> tq_elapsed;
std::atomic<uint32_t> tq_gate;  // beside the counter: the ticker writes both

// Switches the whole library off (1) or on (0), with the gate's bit.
void tq_set_all_off(int16_t v) {
    tq_all_off = v;
    if (v != 0)
        tq_gate.fetch_or(TQ_GATE_OFF, std::memory_order_relaxed);
    else
        tq_gate.fetch_and(~TQ_GATE_OFF, std::memory_order_relaxed);
}

// Sets the global disable count, with the gate's bit while it runs.
void tq_set_skip(int32_t n) {
    tq_skip = n;
    if (n > 0)
        tq_gate.fetch_or(TQ_GATE_SKIP, std::memory_order_relaxed);
    else
        tq_gate.fetch_and(~TQ_GATE_SKIP, std::memory_order_relaxed);
}

// ---- the pass, off its common path ----

// What an empty cache slot holds: loud, so that the site's first pass takes
// the way that fills the slot.  It is in no chain and never counted.
tq_entry tq_unfound = {nullptr, nullptr, "", 0, 0, 0, 0, 0, 1};

// The disable counts, the global one first: while either runs, the pass is
// skipped and both run down; else the entry's on flag decides.
int16_t tq_disable_step(tq_entry* e) {
    if (tq_skip > 0) {
        if (tq_skip == 1) tq_gate.fetch_and(~TQ_GATE_SKIP, std::memory_order_relaxed);
        tq_skip--;
        if (e->disable > 0) {
            e->disable--;
            tq_set_loud(e);
        }
        return 0;
    }
    if (e->disable > 0) {
        e->disable--;
        tq_set_loud(e);
        return 0;
    }
    return e->on;
}

// A pass with the gate closed or its entry loud: the library may be off,
// ticks may wait to be charged to a push, and the disable counts and the on
// flag are looked at.
int16_t tq_pass_slow(tq_entry* e, int count, int push) {
    if (tq_all_off != 0) return 0;
    uint32_t t = tq_take_ticks();
    if (count) tq_bump(e->ticks, 1);
    if (push && tq_depth < TQ_STACK_SIZE) {
        if (tq_depth > 0 && t != 0) tq_charge(t);
        tq_stack[tq_depth++] = e;
    }
    return tq_disable_step(e);
}

// A cached trace point off its common path: fills an empty slot, then passes.
int16_t tq_site_slow(tq_entry** slot, const char* label, const char* name, int count, int push) {
    if (*slot == &tq_unfound) *slot = tq_lookup(label, name);
    return tq_pass_slow(*slot, count, push);
}

// The slot of a bulk path filled once the name has an entry; until then
// tq_unfound, and nothing is made.
tq_entry* tq_slot_find(tq_entry** slot, const char* name) {
    tq_entry* e = tq_find(name);
    if (e != nullptr) *slot = e;
    return *slot;
}

static_assert(TQ_TABLE_SIZE <= INT16_MAX, "tq_used counts the table in 16 bits");
static_assert(TQ_STACK_SIZE <= INT16_MAX, "tq_depth counts the stack in 16 bits");

// ---- output ----

// Writes one character.
void tq_putc(int c) { std::putchar(c); }

// Writes a string.
void tq_puts(const char* s) { std::fputs(s, stdout); }

// Writes two strings in turn.
void tq_puts2(const char* a, const char* b) {
    tq_puts(a);
    tq_puts(b);
}

// Writes three strings in turn.
void tq_puts3(const char* a, const char* b, const char* c) {
    tq_puts(a);
    tq_puts(b);
    tq_puts(c);
}

// Writes text right-aligned in a field of width; a longer text is written whole.
void tq_putr(int width, const char* text) {
    long pad = static_cast<long>(width) - static_cast<long>(std::strlen(text));
    for (; pad > 0; pad--) tq_putc(' ');
    tq_puts(text);
}

// Writes n - 1 dots, the indentation of a line at depth n.
void tq_indent(int n) {
    for (; n > 1; n--) tq_putc('.');
}

// The head of an entry kind's line: the dots of the depth, the name, the tail.
void tq_print_head(const char* name, const char* tail) {
    tq_indent(tq_depth - 1);
    tq_puts2(name, tail);
}

// ---- names ----

// Hash of a name into 0..240, each character taken as a signed byte, in
// 16-bit unsigned arithmetic.
int16_t tq_hash(const char* name) {
    uint16_t h = 0;
    for (; *name; name++) {
        uint16_t c = static_cast<uint16_t>(static_cast<int8_t>(*name));
        h = static_cast<uint16_t>(static_cast<uint16_t>(3u * h + c) % TQ_BUCKETS);
    }
    return static_cast<int16_t>(h);
}

// Difference of the first differing characters as signed bytes, 0 when equal.
int16_t tq_strcmp(const char* a, const char* b) {
    while (*a == *b) {
        if (*a == '\0') return 0;
        a++;
        b++;
    }
    return static_cast<int16_t>(static_cast<int8_t>(*a) - static_cast<int8_t>(*b));
}

// 1 when the two texts are equal.
int16_t tq_streq(const char* a, const char* b) { return tq_strcmp(a, b) == 0; }

// 1 when the text holds a wildcard character.
int16_t tq_has_wild(const char* text) {
    for (; *text; text++)
        if (*text == '*' || *text == '?') return 1;
    return 0;
}

// Matches name against pattern: '?' takes one character, '*' accepts
// whatever follows, so it acts only as a trailing wildcard.
int16_t tq_match(const char* pattern, const char* name) {
    for (;; pattern++, name++) {
        switch (*pattern) {
        case '\0':  // the pattern is used up: the name must be too
            return *name == '\0';
        case '*':  // everything from here on matches
            return 1;
        case '?':  // any one character, but there must be one
            if (*name == '\0') return 0;
            break;
        default:  // a literal character must be the next one of the name
            if (*name != *pattern) return 0;
            break;
        }
    }
}

// Ends the run after a bad name, with standard output flushed by exit.
[[noreturn]] static void tq_die() { std::exit(1); }

// Prints the " @ " end of a message of tq_check and its newline: the
// command-line switch as the user typed it while one is carried out, else
// the address of the scan position p in the program's own name.
static void tq_check_at(const char* p) {
    if (tq_typed != nullptr)
        std::printf(" @ %s\n", tq_typed);
    else
        std::printf(" @ %p\n", static_cast<const void*>(p));
}

// Returns only when name is 1 to 30 letters, digits, '_', '*' or '?'; any
// other name ends the run with a message under the current label.
void tq_check(const char* name) {
    const char* label = tq_label ? tq_label : "";
    if (*name == '\0') {
        std::printf("tq_check: %s: null string", label);
        tq_check_at(name);
        tq_die();
    }
    const char* p = name;
    for (int n = 0; n <= TQ_NAME_MAX; n++) {
        char c = *p++;
        if (c == '\0') return;
        bool good = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                    (c >= '0' && c <= '9') || c == '_' || c == '*' || c == '?';
        if (!good) {
            std::printf("tq_check: %s: bad character: %c in %s", label, c, name);
            tq_check_at(p);
            tq_die();
        }
    }
    std::printf("tq_check: %s: run on argument: %s", label, name);
    tq_check_at(p);
    tq_die();
}

// ---- records ----

// Hands out the next record of the table for name, switched on or off by the
// most recent pattern that matches it; a full table ends the run.
tq_entry* tq_new(const char* name) {
    if (tq_used >= TQ_TABLE_SIZE) {
        std::fputs("tq_new: trace table overflow\n", stdout);
        tq_die();
    }
    tq_entry* e = &tq_table[tq_used++];
    e->name = name;
    e->ticks = 0;
    e->disable = tq_pending;
    e->on = 0;
    for (tq_entry* w = tq_wild; w; w = w->next) {
        if (tq_match(w->name, name)) {
            e->on = w->on;
            break;
        }
    }
    tq_set_loud(e);
    return e;
}

// The record of name, created in its place in the sorted chain when missing.
tq_entry* tq_lookup(const char* label, const char* name) {
    tq_label = label;
    tq_entry** link = &tq_buckets[tq_hash(name)];
    for (; *link; link = &(*link)->next) {
        int16_t d = tq_strcmp(name, (*link)->name);
        if (d == 0) return *link;
        if (d < 0) break;
    }
    tq_check(name);
    tq_entry* e = tq_new(name);
    e->next = *link;
    *link = e;
    e->disable = tq_pending;
    tq_set_loud(e);
    return e;
}

// The record of name, or nullptr when no pass or switch has made one yet;
// unlike tq_lookup it creates nothing and leaves tq_label alone, so that a
// bulk path can ask for an entry without making it earlier than a pass would.
tq_entry* tq_find(const char* name) {
    for (tq_entry* e = tq_buckets[tq_hash(name)]; e; e = e->next) {
        int16_t d = tq_strcmp(name, e->name);
        if (d == 0) return e;
        if (d < 0) break;
    }
    return nullptr;
}

// Zeroes the counts and times of every named record; switches and disable
// counts stay as they are.
void tq_clear() {
    for (tq_entry* head : tq_buckets)
        for (tq_entry* e = head; e; e = e->next) {
            e->ticks = 0;
            e->times1 = 0;
            e->times2 = 0;
        }
}

// Charges t ticks as the exit of e would with e's frame on top of the stack:
// for a bulk path that stands for passes of e's entry and exit, and takes
// the ticks that came meanwhile as its last exit.  There must be room for
// the frame.
void tq_charge_as(tq_entry* e, uint32_t t) {
    if (t == 0 || tq_depth >= TQ_STACK_SIZE) return;
    tq_stack[tq_depth++] = e;
    tq_charge(t);
    tq_depth--;
}

// Charges t ticks to the stack: the top frame's routine gets them in times1
// and times2, every lower frame of another routine gets them in times2.
void tq_charge(uint32_t t) {
    if (tq_depth <= 0) return;
    tq_entry* top = tq_stack[tq_depth - 1];
    tq_bump(top->times1, t);
    tq_bump(top->times2, t);
    for (int i = 0; i < tq_depth - 1; i++)
        if (tq_stack[i] != top) tq_bump(tq_stack[i]->times2, t);
}
