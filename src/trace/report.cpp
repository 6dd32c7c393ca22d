// The report of statistics printed at the end of a run under "dump".
//
// Every named record that was counted, charged or switched on is linked into
// one list in ascending name order (insertion from the head is enough for at
// most 500 records), while the counts and times of all named records are
// summed.  Each printed row gives a record's count and, in the timed build,
// its two times, each with its share of the column's sum, truncated toward
// zero; the TOTALS line gives the sums and the totals of the printed shares,
// which may fall short of 100.  The product value * 100 is formed in 64 bits
// so that no count can overflow it.  In the timed build, a line after the
// totals says when the timer could not be started, so that empty time
// columns are not taken for a measurement.  The wildcard patterns follow,
// newest first, with their settings.
//
// The untimed build keeps only the count column.  The report links the
// records through their order fields and leaves them linked, so it runs at
// most once in a run.
#include <cstdio>

#include "trace/trace.h"

namespace {

// Right-aligns a 32-bit number, formed in "%ld", in a field of width.
void tq_putr_long(int width, int64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(v));
    tq_putr(width, text);
}

// Share of value in sum, in whole per cent truncated toward zero; 0 for an
// empty sum.
int32_t tq_percent(int32_t value, int32_t sum) {
    if (sum == 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(value) * 100 / sum);
}

// One column of a row: the value, its share, and the share added to total.
void tq_column(int32_t value, int32_t sum, int32_t& total) {
    int32_t p = tq_percent(value, sum);
    tq_bump(total, static_cast<uint32_t>(p));
    tq_putr_long(8, value);
    tq_puts(" = ");
    tq_putr_long(3, p);
    tq_puts("% ");
}

// One column of the TOTALS line: the sum and the total of the shares.
void tq_total(int32_t sum, int32_t total, const char* tail) {
    tq_puts(" ");
    tq_putr_long(8, sum);
    tq_puts("   ");
    tq_putr_long(3, total);
    tq_puts(tail);
}

// Links e into the ordered list before the first name that compares greater.
void tq_insert(tq_entry* e) {
    tq_entry** link = &tq_order;
    while (*link && tq_strcmp((*link)->name, e->name) <= 0) link = &(*link)->order;
    e->order = *link;
    *link = e;
}

}  // namespace

// Prints the whole report on standard output.
void tq_report() {
    tq_puts("\n\nReport of statistics:\n\n");

    int32_t s1 = 0, s2 = 0, s3 = 0;
    for (tq_entry* head : tq_buckets)
        for (tq_entry* e = head; e; e = e->next) {
            tq_bump(s1, static_cast<uint32_t>(e->ticks));
#if TQ_TIMED
            tq_bump(s2, static_cast<uint32_t>(e->times1));
            tq_bump(s3, static_cast<uint32_t>(e->times2));
#endif
            if (e->ticks || e->times1 || e->times2 || e->on) tq_insert(e);
        }

    tq_putr(20, "tracepoints");
    tq_puts(" ");
    tq_putr(12, "ticks");
    tq_putr(5, " ");
#if TQ_TIMED
    tq_putr(12, "times1");
    tq_putr(5, " ");
    tq_putr(10, "times2");
    tq_putr(5, " ");
#endif
    tq_puts("tracing\n\n");

    int32_t t1 = 0, t2 = 0, t3 = 0;
    for (tq_entry* e = tq_order; e; e = e->order) {
        if (!e->ticks && !e->times1 && !e->on) continue;  // only times2: listed, not printed
        tq_putr(20, e->name);
        tq_puts(" ");
        tq_column(e->ticks, s1, t1);
#if TQ_TIMED
        tq_column(e->times1, s2, t2);
        tq_column(e->times2, s3, t3);
#endif
        tq_putr(9, e->on ? "ON\n" : "OFF\n");
    }

    tq_putr(20, "TOTALS:");
#if TQ_TIMED
    tq_total(s1, t1, "%");
    tq_total(s2, t2, "%");
    tq_total(s3, t3, "%\n\n");
#else
    tq_total(s1, t1, "%\n\n");
    (void)s2, (void)s3, (void)t2, (void)t3;
#endif

    std::printf("TIME_ADJUST is %d\n\n", TIME_ADJUST);
#if TQ_TIMED
    if (tq_timer_failed) tq_puts("The timer did not run: times1 and times2 are incomplete.\n\n");
#endif

    tq_putr(20, "Wildcards");
    tq_puts("  tracing\n\n");
    for (tq_entry* w = tq_wild; w; w = w->next) {
        tq_putr(20, w->name);
        tq_puts("  ");
        tq_putr(8, w->on ? "ON\n" : "OFF\n");
    }
}
