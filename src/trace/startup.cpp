// Start-up of the library and the ++/-- switches of the command line.
//
// tq_init prints the library's banner, refuses a program written against
// another version of the library, empties the chains and the report's list,
// and in the timed build starts the interval timer.  TQ_PARSE then walks the
// argument vector once: every argument that begins with the on-prefix or the
// off-prefix is carried out and removed, and the others close up behind
// argument 0 in their order.  The switches take effect in the order given,
// so a later one overrides an earlier one.
//
// A switch text is an optional decimal count followed by a name or a
// pattern.  Digits alone set the global disable count.  A count before a
// name becomes the disable count of the name's record when the switch
// creates it; a pattern or an off switch cannot use a count, which is then
// dropped with a message.  A pattern switches every existing record that it
// matches and is kept, so that it also decides for records created later.
// "trace" itself switches the whole library on or off.  A bad name ends the
// run with a message that quotes the argument as it was typed.
#include <cstdio>
#include <cstdlib>

#include "trace/trace.h"

const char* tq_typed;

// Starts the library: banner, version check, empty chains, and the timer.
void tq_init(const char* version) {
    tq_puts3("Corvex support routines version ", TQ_VERSION, "\n");
    if (!tq_streq(version, TQ_VERSION)) {
        tq_puts3("tq_init: Header version ", version,
                 " does not match version of support routines.\n");
        std::exit(1);
    }
    for (tq_entry*& head : tq_buckets) head = nullptr;
    tq_order = nullptr;
#if TQ_TIMED
    tq_timer_defer();
#endif
}

// 1 when text begins with prefix; an empty prefix begins every text.
int16_t tq_prefix(const char* prefix, const char* text) {
    for (; *prefix; prefix++, text++)
        if (*prefix != *text) return 0;
    return 1;
}

// Number of characters in a prefix.
static int tq_prefix_len(const char* prefix) {
    int n = 0;
    while (prefix[n]) n++;
    return n;
}

// Carries out and removes every ++/-- argument; the rest close up in order.
void TQ_PARSE(int* argc, char** argv, const char* on_prefix, const char* off_prefix) {
    int n = *argc - 1;
    int keep = 1;
    for (int i = 1; i <= n; i++) {
        const char* arg = argv[i];
        const char* prefix;
        void (*action)(const char*);
        if (tq_prefix(on_prefix, arg)) {
            prefix = on_prefix;
            action = TRACE_ON;
        } else if (tq_prefix(off_prefix, arg)) {
            prefix = off_prefix;
            action = TRACE_OFF;
        } else {
            argv[keep++] = argv[i];
            continue;
        }
        const char* text = arg + tq_prefix_len(prefix);
        if (*text == '\0') {
            tq_puts3("Lone '", prefix, "'\n");
            std::exit(1);
        }
        // A bad name is reported with the argument as typed.
        tq_typed = arg;
        action(text);
        tq_typed = nullptr;
        (*argc)--;
    }
}

// ++text: the whole library on for "trace", else the name or pattern on.
void TRACE_ON(const char* text) {
    if (tq_streq(text, "trace")) {
        tq_puts("Enabling ALL tracing...\n");
        tq_set_all_off(0);
        return;
    }
    tq_puts3("Enabling trace of ", text, "\n");
    tq_label = "TRACE_ON";
    tq_set(text, 1);
}

// --text: the whole library off for "trace", else the name or pattern off.
void TRACE_OFF(const char* text) {
    if (tq_streq(text, "trace")) {
        tq_puts("Disabling ALL tracing...\n");
        tq_set_all_off(1);
        return;
    }
    tq_puts3("Disabling trace of ", text, "\n");
    tq_label = "TRACE_OFF";
    tq_set(text, 0);
}

// Reads a count and a name or pattern from text and switches it to value.
void tq_set(const char* text, int16_t value) {
    uint32_t count = 0;  // 32-bit, wrapping like the count it stands for
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; p++) count = count * 10u + static_cast<uint32_t>(*p - '0');
    tq_pending = static_cast<int32_t>(count);

    if (*p == '\0') {
        tq_set_skip(tq_pending);  // digits alone: the global disable count
    } else {
        tq_check(p);
        if (tq_has_wild(p)) {
            for (tq_entry* head : tq_buckets)
                for (tq_entry* e = head; e; e = e->next)
                    if (tq_match(p, e->name)) {
                        e->on = value;
                        tq_set_loud(e);
                    }
            tq_entry* w = tq_new(p);
            w->next = tq_wild;
            tq_wild = w;
            w->on = value;
            if (w->disable != 0) {
                w->disable = 0;
                tq_puts("disable count ignored in wildcard\n");
            }
            tq_set_loud(w);
        } else {
            tq_entry* e = tq_lookup("TQ_ON, TQ_OFF or TQ_PARSE", p);
            e->on = value;
            if (value == 0 && e->disable != 0) {
                e->disable = 0;
                tq_puts("disable count ignored after off prefix\n");
            }
            tq_set_loud(e);
        }
    }
    tq_pending = 0;
}
