// Unit tests of the tracing library: hashing, matching, name checks, the
// charging of timer ticks, disable counts, the exit kinds, the report and the
// tick arithmetic of the interval timer.
//
// The file is built against both builds' libraries.  Only the timed build has
// the interval timer and charges ticks (TQ_TIMED); in the untimed one the
// tests of those are left out and the report has no time columns.
//
// The library keeps its state in globals, so every test starts from
// tq_reset().  Trace points are passed through the uncached kinds (U_...),
// since a call site's cache slot would outlive the reset.  Death tests send
// standard output to standard error first, so that the message that ends the
// run can be matched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "trace/trace.h"

namespace {

// Zeroes the whole table state and stops the timer if a test started it.
void tq_reset() {
#if TQ_TIMED
    tq_timer_stop();
    tq_speedup = 55;
#endif
    std::memset(tq_table, 0, sizeof tq_table);
    std::memset(tq_buckets, 0, sizeof tq_buckets);
    std::memset(tq_stack, 0, sizeof tq_stack);
    tq_used = 0;
    tq_wild = nullptr;
    tq_order = nullptr;
    tq_depth = 0;
    tq_set_all_off(0);
    tq_set_skip(0);
    tq_pending = 0;
    tq_label = "TEST";
    tq_elapsed.store(0);
    tq_gate.store(0);
}

// n ticks of the interval timer, counted as its ticker counts them.
void add_ticks(uint32_t n) {
    tq_elapsed += n;
#if TQ_TIMED
    tq_gate.fetch_or(TQ_GATE_TICK);
#endif
}

class Trace : public ::testing::Test {
  protected:
    void SetUp() override { tq_reset(); }
    void TearDown() override { tq_reset(); }
};
using TraceDeathTest = Trace;

// Sends standard output to standard error, where a death test looks.
void stdout_to_stderr() {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

// The "%p" text of a pointer, as the messages print it.
std::string ptr_text(const void* p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", p);
    return buf;
}

// text right-aligned in a field of width w, as the report's columns are.
std::string R(size_t w, const std::string& text) {
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

// Switches a name or pattern as a command-line argument would.
void set(const char* text, int16_t value) {
    tq_label = value ? "TRACE_ON" : "TRACE_OFF";
    tq_set(text, value);
}

// ---- names ----

TEST_F(Trace, HashFollowsTheSignedByteRule) {
    EXPECT_EQ(tq_hash(""), 0);
    EXPECT_EQ(tq_hash("a"), 97);
    EXPECT_EQ(tq_hash("ab"), 148);     // (3*97 + 98) mod 241
    EXPECT_EQ(tq_hash("main"), 144);
    // High bytes are negative and the sum wraps in 16 bits before the modulus.
    EXPECT_EQ(tq_hash("\x80"), 97);    // 65408 mod 241
    EXPECT_EQ(tq_hash("\xff\xff"), 189);
}

TEST_F(Trace, MatchPatterns) {
    struct Case {
        const char* pattern;
        const char* name;
        int16_t want;
    };
    const Case cases[] = {
        {"a*z", "abc", 1},       {"a*z", "a", 1},           {"a*z", "b", 0},
        {"?", "x", 1},           {"?", "", 0},              {"?", "xy", 0},
        {"a?c", "abc", 1},       {"a?c", "ac", 0},          {"a?c", "abcd", 0},
        {"mst_*", "mst_enter", 1}, {"mst_*", "mst_", 1},    {"mst_*", "mst", 0},
        {"abc", "abc", 1},       {"abc", "abcd", 0},        {"abc", "ab", 0},
        {"*", "", 1},            {"", "", 1},               {"", "a", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tq_match(c.pattern, c.name), c.want) << c.pattern << " / " << c.name;
    EXPECT_EQ(tq_has_wild("mst_*"), 1);
    EXPECT_EQ(tq_has_wild("a?"), 1);
    EXPECT_EQ(tq_has_wild("plain_name9"), 0);
}

TEST_F(Trace, StrcmpOrdersSignedBytes) {
    EXPECT_EQ(tq_strcmp("abc", "abc"), 0);
    EXPECT_EQ(tq_strcmp("abc", "abd"), -1);
    EXPECT_EQ(tq_strcmp("b", "a"), 1);
    EXPECT_EQ(tq_strcmp("ab", "abc"), -'c');
    EXPECT_LT(tq_strcmp("A", "_"), 0);  // upper case, then '_', then lower case
    EXPECT_LT(tq_strcmp("_", "a"), 0);
    EXPECT_EQ(tq_strcmp("\x80", "a"), -128 - 'a');  // high bytes sort first
    EXPECT_EQ(tq_streq("x", "x"), 1);
    EXPECT_EQ(tq_streq("x", "xy"), 0);
}

TEST_F(Trace, CheckAcceptsThirtyGoodCharacters) {
    testing::internal::CaptureStdout();
    tq_check("abcdefghijklmnopqrstuvwxyz_09*");  // 30 characters
    tq_check("?");
    tq_check("Z");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(TraceDeathTest, CheckRefusesWithItsMessages) {
    static const char empty[] = "";
    static const char run_on[] = "abcdefghijklmnopqrstuvwxyzABCDE";  // 31
    static const char bad[] = "mst-enter";
    static const char late_bad[] = "abcdefghijklmnopqrstuvwxyzABCD+";  // '+' is 31st
    tq_label = "TRACEP";
    EXPECT_EXIT((stdout_to_stderr(), tq_check(empty)), testing::ExitedWithCode(1),
                "^tq_check: TRACEP: null string @ " + ptr_text(empty) + "\n$");
    EXPECT_EXIT((stdout_to_stderr(), tq_check(run_on)), testing::ExitedWithCode(1),
                std::string("^tq_check: TRACEP: run on argument: ") + run_on + " @ " +
                    ptr_text(run_on + 31) + "\n$");
    EXPECT_EXIT((stdout_to_stderr(), tq_check(bad)), testing::ExitedWithCode(1),
                "^tq_check: TRACEP: bad character: - in mst-enter @ " + ptr_text(bad + 4) +
                    "\n$");
    EXPECT_EXIT((stdout_to_stderr(), tq_check(late_bad)), testing::ExitedWithCode(1),
                std::string("^tq_check: TRACEP: bad character: \\+ in ") + "abcdefghijklmnopqrstuvwxyzABCD\\+" +
                    " @ " + ptr_text(late_bad + 31) + "\n$");
}

// ---- the table ----

TEST_F(Trace, LookupFindsOneEntryPerName) {
    static const char copy[] = "sysnext";  // another text with the same name
    tq_entry* a = tq_lookup("TICKB", "sysnext");
    tq_entry* b = tq_lookup("TRACEP", copy);
    tq_entry* c = tq_lookup("TICKB", "sysput");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(tq_used, 2);
    EXPECT_STREQ(tq_label, "TICKB");
}

TEST_F(Trace, ChainsStaySortedWithinABucket) {
    // All of these hash to 97; entered out of order, they must end up sorted,
    // so that a lookup can stop at the first greater name.
    const char* same[] = {"Mk", "a", "Hz", "Q_", "Jt"};
    for (const char* n : same) ASSERT_EQ(tq_hash(n), 97) << n;
    for (const char* n : same) tq_lookup("TICK", n);
    std::string chain;
    for (tq_entry* e = tq_buckets[97]; e; e = e->next) chain += std::string(e->name) + " ";
    EXPECT_EQ(chain, "Hz Jt Mk Q_ a ");
    for (const char* n : same) EXPECT_STREQ(tq_lookup("TICK", n)->name, n);
    EXPECT_EQ(tq_used, 5);
}

TEST_F(TraceDeathTest, TableOverflowCountsPatterns) {
    static char names[TQ_TABLE_SIZE][16];
    set("p*", 1);  // a pattern takes a record too
    for (int i = 0; i < TQ_TABLE_SIZE - 1; i++) {
        std::snprintf(names[i], sizeof names[i], "n%d", i);
        tq_lookup("TICK", names[i]);
    }
    EXPECT_EQ(tq_used, TQ_TABLE_SIZE);
    EXPECT_EQ(tq_lookup("TICK", "n7"), tq_lookup("TICK", names[7]));  // old names still found
    EXPECT_EXIT((stdout_to_stderr(), tq_lookup("TICK", "one_more")),
                testing::ExitedWithCode(1), "^tq_new: trace table overflow\n$");
}

TEST_F(Trace, PatternGivenLastWins) {
    // ++foo --f*: the pattern switches the existing foo off.
    set("foo", 1);
    set("f*", 0);
    EXPECT_EQ(tq_lookup("TICK", "foo")->on, 0);
    tq_reset();
    // --f* ++foo: foo on, a later f name off by the pattern.
    set("f*", 0);
    set("foo", 1);
    EXPECT_EQ(tq_lookup("TICK", "foo")->on, 1);
    EXPECT_EQ(tq_lookup("TICK", "fa")->on, 0);
    tq_reset();
    // Patterns decide for names created later, newest first.
    set("a*z", 1);
    set("?", 1);
    set("ab*", 0);
    EXPECT_EQ(tq_lookup("TICK", "abc")->on, 0);
    EXPECT_EQ(tq_lookup("TICK", "axe")->on, 1);
    EXPECT_EQ(tq_lookup("TICK", "q")->on, 1);
    EXPECT_EQ(tq_lookup("TICK", "qq")->on, 0);
}

TEST_F(Trace, CountsThatCannotApplyAreDropped) {
    testing::internal::CaptureStdout();
    set("3m*", 1);
    set("3foo", 1);
    set("2foo", 0);   // an existing entry's count is cleared by an off switch
    set("4bar", 0);   // and so is the count of an entry the off switch creates
    set("12", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "disable count ignored in wildcard\n"
              "disable count ignored after off prefix\n"
              "disable count ignored after off prefix\n");
    EXPECT_EQ(tq_wild->disable, 0);
    EXPECT_EQ(tq_lookup("TICK", "foo")->disable, 0);
    EXPECT_EQ(tq_lookup("TICK", "bar")->disable, 0);
    EXPECT_EQ(tq_skip, 12);
    EXPECT_EQ(tq_pending, 0);
    // A count on a name that exists already is not applied to it.
    set("5foo", 1);
    EXPECT_EQ(tq_lookup("TICK", "foo")->disable, 0);
}

// ---- passes, counts and the stack ----

// Output of one pass of TICK on name.
std::string tick_output(const char* name) {
    testing::internal::CaptureStdout();
    U_TICK(name);
    return testing::internal::GetCapturedStdout();
}

TEST_F(Trace, DisableCountSilencesTheFirstPasses) {
    set("3foo", 1);
    EXPECT_EQ(tick_output("foo"), "");
    EXPECT_EQ(tick_output("foo"), "");
    EXPECT_EQ(tick_output("foo"), "");
    EXPECT_EQ(tick_output("foo"), "foo:\n");
    EXPECT_EQ(tq_lookup("TICK", "foo")->ticks, 4);
}

TEST_F(Trace, GlobalCountSilencesEveryKindAndRunsOwnCountsDown) {
    set("bar", 1);
    set("2", 1);
    testing::internal::CaptureStdout();
    U_TICKB("bar");        // event 1: silent
    tq_ret_void("bar");    // event 2: an exit point, silent too
    U_TICKB("bar");
    tq_ret_void("bar");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "bar:\nbar: returns void\n");

    // The two counts run down together; they do not add up.
    tq_reset();
    set("3foo", 1);
    set("2", 1);
    EXPECT_EQ(tick_output("foo"), "");
    EXPECT_EQ(tick_output("foo"), "");
    EXPECT_EQ(tick_output("foo"), "");
    EXPECT_EQ(tick_output("foo"), "foo:\n");
}

TEST_F(Trace, KindsCountPushAndPrintAsTheirFlagsSay) {
    set("k", 1);
    testing::internal::CaptureStdout();
    U_TICKN("k");             // neither counts nor pushes
    int16_t r1 = U_TRACEPN("k");
    int16_t r2 = U_TRACE("k");  // counts, prints nothing
    int16_t r3 = U_STAT("nobody");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "k:\nk: ");
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(r2, 1);
    EXPECT_EQ(r3, 0);
    EXPECT_EQ(tq_lookup("TICK", "k")->ticks, 1);
    EXPECT_EQ(tq_depth, 0);
}

// Bulk passes may be made only while a pass would do nothing but count; the
// counts that forbid them run out at single passes and exit points, and the
// bulk path must be open from the next event on, with every pass counted.
TEST_F(Trace, BulkPassesOnceTheCountsHaveRunOut) {
    U_TICKB("main");
    tq_entry* q = tq_lookup("TRACEP", "q");
    set("2", 1);
    EXPECT_FALSE(tq_quiet(q));
    U_TICKB("q");  // the global count: 2 -> 1
    EXPECT_FALSE(tq_quiet(q));
    EXPECT_EQ(tq_ret("q"), 0);  // the last of it taken by an exit point
    EXPECT_TRUE(tq_quiet(q));
    tq_bulk(q, 5);
    EXPECT_EQ(q->ticks, 6);
    EXPECT_EQ(tq_gate.load(), 0u);

    // A name's own count while it is off (++3foo --f*): not quiet until the
    // third pass has taken it, alone or together with the global count (its
    // last pass runs both down); switched on again, it prints at once.
    for (const char* global : {"0", "3"}) {
        tq_reset();
        set("3foo", 1);
        set("f*", 0);
        set(global, 1);
        tq_entry* foo = tq_lookup("TRACEP", "foo");
        for (int i = 0; i < 3; i++) {
            EXPECT_FALSE(tq_quiet(foo)) << global << " " << i;
            EXPECT_EQ(U_TRACEP("foo"), 0);
        }
        EXPECT_EQ(foo->disable, 0);
        EXPECT_TRUE(tq_quiet(foo)) << global;
        tq_bulk(foo, 4);
        EXPECT_EQ(foo->ticks, 7);
        set("foo", 1);
        EXPECT_FALSE(tq_quiet(foo));
        testing::internal::CaptureStdout();
        EXPECT_EQ(U_TRACEP("foo"), 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "foo: ");
    }

    // A count that wraps to a negative one skips nothing.
    set("4294967295", 1);
    EXPECT_EQ(tq_skip, -1);
    EXPECT_TRUE(tq_quiet(tq_lookup("TRACEP", "q")));
    EXPECT_EQ(tq_gate.load(), 0u);
}

// A bulk path asks for entries with tq_find, which makes none, and charges
// the ticks it takes with tq_charge_as as an exit of that entry would.
TEST_F(Trace, FindMakesNothingAndChargeAsChargesAsAnExit) {
    int16_t used = tq_used;
    EXPECT_EQ(tq_find("later"), nullptr);
    EXPECT_EQ(tq_used, used);
    tq_entry* e = tq_lookup("TICKB", "later");
    EXPECT_EQ(tq_find("later"), e);

    U_TICKB("main");
    tq_charge_as(e, 4);
    tq_charge_as(e, 0);
    EXPECT_EQ(tq_depth, 1);
    EXPECT_EQ(e->ticks, 0);
    EXPECT_EQ(e->times1, 4);
    EXPECT_EQ(e->times2, 4);
    EXPECT_EQ(tq_lookup("TICKB", "main")->times1, 0);
    EXPECT_EQ(tq_lookup("TICKB", "main")->times2, 4);
}

// An exit point whose name is another text of the top frame's name pops it
// and runs the counts down as the routine's own text would.
TEST_F(Trace, ExitUnderAnotherTextOfTheName) {
    static const char other[] = "r";
    set("2r", 1);
    testing::internal::CaptureStdout();
    U_TICKB("r");  // its count: the entry and the exit are silent
    tq_ret_void(other);
    U_TICKB("r");
    tq_ret_void(other);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "r:\nr: returns void\n");
    EXPECT_EQ(tq_depth, 0);
}

#if TQ_TIMED
// Ticks are charged, and dropped, as ever while the global count runs, and
// a bulk pass takes them too.
TEST_F(Trace, TicksWhileTheGlobalCountRuns) {
    U_TICKB("main");
    set("2", 1);
    add_ticks(3);
    U_TICKB("f");  // skipped, but pushed and charged: 3 to main
    add_ticks(4);
    U_TICK("g");   // skipped; drops the 4
    EXPECT_EQ(tq_gate.load(), 0u);
    add_ticks(2);
    tq_bulk(tq_lookup("TICK", "g"), 3);
    EXPECT_EQ(tq_elapsed.load(), 0u);
    EXPECT_EQ(tq_gate.load(), 0u);
    add_ticks(5);
    tq_ret("f");   // 5 to f, and to main's times2
    EXPECT_EQ(tq_lookup("TICK", "main")->times1, 3);
    EXPECT_EQ(tq_lookup("TICK", "main")->times2, 8);
    EXPECT_EQ(tq_lookup("TICK", "f")->times1, 5);
    EXPECT_EQ(tq_lookup("TICK", "g")->ticks, 4);
    EXPECT_EQ(tq_lookup("TICK", "g")->times2, 0);
}
#endif

// Three routines nested: the third prints one dot at entry and at exit.
int16_t inner() {
    TQ_NAME("inner");
    if (U_TRACEPB(tq_self)) std::printf("(x)\n");
    RETURN_INT(tq_self, -5);
}
int32_t middle() {
    TQ_NAME("middle");
    U_TICKB(tq_self);
    inner();
    RETURN_LONG(tq_self, 70000);
}
int16_t outer() {
    TQ_NAME("outer");
    U_TICKB(tq_self);
    middle();
    RETURN_BOOL(tq_self, 2);
}

TEST_F(Trace, ExitKindsIndentLikeTheirEntriesAndPassResultsThrough) {
    set("*", 1);
    testing::internal::CaptureStdout();
    int16_t v = outer();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "outer:\n"
              "middle:\n"
              ".inner: (x)\n"
              ".inner: returns -5\n"
              "middle: returns 70000\n"
              "outer: returns TRUE\n");
    EXPECT_EQ(v, 2);
    EXPECT_EQ(tq_depth, 0);
}

#if TQ_TIMED
TEST_F(Trace, ChargingRuleWithRecursion) {
    add_ticks(5);
    U_TICKB("main");  // first frame: nothing below to charge, the 5 are dropped
    add_ticks(3);
    U_TICKB("f");     // 3 to main
    add_ticks(4);
    U_TICKB("f");     // 4 to f (top), main's times2
    add_ticks(2);
    U_TICKB("g");     // 2 to f (top); f's lower frame is not charged again
    add_ticks(10);
    U_TICK("g");      // a pass that pushes nothing drops its ticks
    EXPECT_EQ(tq_elapsed.load(), 0u);
    add_ticks(7);
    tq_ret("g");      // 7 to g; main once, f once for each of its two frames
    add_ticks(1);
    tq_ret("f");      // 1 to f; main once
    tq_ret("f");
    tq_ret("main");

    struct Want {
        const char* name;
        int32_t ticks, times1, times2;
    };
    const Want want[] = {
        {"main", 1, 3, 3 + 4 + 2 + 7 + 1},
        {"f", 2, 4 + 2 + 1, 4 + 2 + 7 + 7 + 1},
        {"g", 2, 7, 7},
    };
    for (const Want& w : want) {
        tq_entry* e = tq_lookup("TICK", w.name);
        EXPECT_EQ(e->ticks, w.ticks) << w.name;
        EXPECT_EQ(e->times1, w.times1) << w.name;
        EXPECT_EQ(e->times2, w.times2) << w.name;
    }
    EXPECT_EQ(tq_depth, 0);
}

TEST_F(Trace, TicksWaitWhileTheLibraryIsOff) {
    U_TICKB("main");
    tq_set_all_off(1);
    add_ticks(6);
    U_TICKB("f");  // does nothing at all, the ticks stay counted
    EXPECT_EQ(tq_elapsed.load(), 6u);
    EXPECT_EQ(tq_depth, 1);
    tq_set_all_off(0);
    U_TICKB("g");  // the first event with the library on charges them to main
    EXPECT_EQ(tq_elapsed.load(), 0u);
    EXPECT_EQ(tq_gate.load(), 0u);
    tq_ret("g");
    tq_ret("main");
    EXPECT_EQ(tq_lookup("TICK", "main")->times1, 6);
    EXPECT_EQ(tq_lookup("TICK", "g")->times1, 0);
}
#endif

TEST_F(Trace, StackIsFullAtOneHundredFrames) {
    for (int i = 0; i < TQ_STACK_SIZE + 1; i++) U_TICKB("deep");
    tq_entry* e = tq_lookup("TICK", "deep");
    EXPECT_EQ(tq_depth, TQ_STACK_SIZE);
    EXPECT_EQ(e->ticks, TQ_STACK_SIZE + 1);
#if TQ_TIMED
    add_ticks(5);
    U_TICKB("deep");  // not pushed: nothing charged, the ticks dropped
    EXPECT_EQ(e->times1, 0);
    EXPECT_EQ(tq_elapsed.load(), 0u);
#endif
    // The same name's exit points pop the frames that are there.
    for (int i = 0; i < TQ_STACK_SIZE; i++) tq_ret("deep");
    EXPECT_EQ(tq_depth, 0);
}

TEST_F(Trace, UnderflowIsReportedAndTouchesNothing) {
    tq_set_skip(1);
    add_ticks(4);
    testing::internal::CaptureStdout();
    EXPECT_EQ(tq_ret("lost"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Corvex call stack underflow at exit point lost\n");
    EXPECT_EQ(tq_skip, 1);
    EXPECT_EQ(tq_elapsed.load(), 4u);
}

TEST_F(TraceDeathTest, MismatchDumpsTheStackTopFirst) {
    U_TICKB("main");
    U_TICKB("copy_file");
    EXPECT_EXIT((stdout_to_stderr(), tq_ret("outer_expand")), testing::ExitedWithCode(1),
                "^tq_ret: Entry/Exit mismatch at exit point outer_expand\n"
                "Check for missing or misnamed exit macros.\n"
                "Dump of call stack: \n\n"
                "copy_file\nmain\n\n$");
}

TEST_F(TraceDeathTest, AllOffStillEntersAndChecksNames) {
    tq_set_all_off(1);
    set("on_anyway", 1);
    testing::internal::CaptureStdout();
    U_TICKB("on_anyway");
    EXPECT_EQ(tq_ret("on_anyway"), 0);
    EXPECT_EQ(tq_ret("never_entered"), 0);  // no underflow message either
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(tq_depth, 0);
    EXPECT_EQ(tq_lookup("TICK", "on_anyway")->ticks, 0);
    EXPECT_EXIT((stdout_to_stderr(), U_TICKB("bad.name")), testing::ExitedWithCode(1),
                "^tq_check: TICKB: bad character: \\. in bad\\.name @ ");
}

// ---- report ----

TEST_F(Trace, ReportColumnsOrderAndWildcards) {
    set("a*", 1);
    set("z?", 0);
    tq_entry* beta = tq_lookup("TICK", "beta");
    tq_entry* alpha = tq_lookup("TICK", "Alpha");
    tq_entry* under = tq_lookup("TICK", "_x");
    tq_entry* zed = tq_lookup("TICK", "zed");
    tq_lookup("TICK", "unused");  // never counted, never on: not listed
    beta->ticks = 1;
    alpha->ticks = 2, alpha->times1 = 1, alpha->times2 = 3, alpha->on = 1;
    under->times2 = 2;  // in the sums, but not printed
    zed->on = 1;

    testing::internal::CaptureStdout();
    tq_report();
    std::string out = testing::internal::GetCapturedStdout();

    // Sums 3, 1 and 5; shares truncated toward zero.
    // The untimed build's report has the ticks column alone.
    std::string want = "\n\nReport of statistics:\n\n";
    auto col = [](const char* v, const char* p) { return R(8, v) + " = " + R(3, p) + "% "; };
    auto total = [](const char* v, const char* p) { return R(8, v) + "   " + R(3, p) + "%"; };
#if TQ_TIMED
    want += R(20, "tracepoints") + " " + R(12, "ticks") + R(5, " ") + R(12, "times1") +
            R(5, " ") + R(10, "times2") + R(5, " ") + "tracing\n\n";
    want += R(20, "Alpha") + " " + col("2", "66") + col("1", "100") + col("3", "60") + R(9, "ON\n");
    want += R(20, "beta") + " " + col("1", "33") + col("0", "0") + col("0", "0") + R(9, "OFF\n");
    want += R(20, "zed") + " " + col("0", "0") + col("0", "0") + col("0", "0") + R(9, "ON\n");
    want += R(20, "TOTALS:") + " " + total("3", "99") + " " + total("1", "100") + " " +
            total("5", "60") + "\n\n";
#else
    want += R(20, "tracepoints") + " " + R(12, "ticks") + R(5, " ") + "tracing\n\n";
    want += R(20, "Alpha") + " " + col("2", "66") + R(9, "ON\n");
    want += R(20, "beta") + " " + col("1", "33") + R(9, "OFF\n");
    want += R(20, "zed") + " " + col("0", "0") + R(9, "ON\n");
    want += R(20, "TOTALS:") + " " + total("3", "99") + "\n\n";
#endif
    want += "TIME_ADJUST is 0\n\n";
    want += R(20, "Wildcards") + "  tracing\n\n";
    want += R(20, "z?") + "  " + R(8, "OFF\n");
    want += R(20, "a*") + "  " + R(8, "ON\n");
    EXPECT_EQ(out, want);
}

TEST_F(Trace, ReportSharesAreFormedWithoutOverflow) {
    tq_entry* big = tq_lookup("TICK", "big");
    tq_entry* small = tq_lookup("TICK", "small");
    big->ticks = 2000000000;  // value * 100 exceeds 32 bits
    small->ticks = 1;
    testing::internal::CaptureStdout();
    tq_report();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(R(20, "big") + " " + "2000000000 =  99% "), std::string::npos) << out;
    EXPECT_NE(out.find(R(20, "small") + " " + R(8, "1") + " = " + R(3, "0") + "% "),
              std::string::npos) << out;
}

// ---- start-up and switches ----

TEST_F(Trace, ParseRemovesSwitchesAndClosesUp) {
    char a0[] = "vorn", a1[] = "in.c", a2[] = "++x", a3[] = "-d", a4[] = "--y", a5[] = "+z";
    char* argv[] = {a0, a1, a2, a3, a4, a5, nullptr};
    int argc = 6;
    testing::internal::CaptureStdout();
    TQ_PARSE(&argc, argv, "++", "--");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Enabling trace of x\nDisabling trace of y\n");
    ASSERT_EQ(argc, 4);
    EXPECT_STREQ(argv[1], "in.c");
    EXPECT_STREQ(argv[2], "-d");
    EXPECT_STREQ(argv[3], "+z");
    EXPECT_STREQ(argv[4], "--y");  // the positions behind keep what they held
    EXPECT_EQ(tq_lookup("TICK", "x")->on, 1);
    EXPECT_EQ(tq_lookup("TICK", "y")->on, 0);
}

TEST_F(TraceDeathTest, ParseAndInitRefusals) {
    char a0[] = "vorn", a1[] = "--", a2[] = "+++x";
    char* lone[] = {a0, a1, nullptr};
    char* plus[] = {a0, a2, nullptr};
    int argc = 2;
    EXPECT_EXIT((stdout_to_stderr(), TQ_PARSE(&argc, lone, "++", "--")),
                testing::ExitedWithCode(1), "^Lone '--'\n$");
    EXPECT_EXIT((stdout_to_stderr(), TQ_PARSE(&argc, plus, "++", "--")),
                testing::ExitedWithCode(1),
                "^Enabling trace of \\+x\ntq_check: TRACE_ON: bad character: \\+ in \\+x @ ");
    EXPECT_EXIT((stdout_to_stderr(), tq_init("1.4")), testing::ExitedWithCode(1),
                "^Corvex support routines version 1.5\n"
                "tq_init: Header version 1.4 does not match version of support routines.\n$");
}

TEST_F(Trace, TraceSwitchesTheWholeLibrary) {
    testing::internal::CaptureStdout();
    TRACE_OFF("trace");
    int16_t off = tq_all_off;
    TRACE_ON("trace");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Disabling ALL tracing...\nEnabling ALL tracing...\n");
    EXPECT_EQ(off, 1);
    EXPECT_EQ(tq_all_off, 0);
    EXPECT_EQ(tq_used, 0);  // "trace" is no name of the table
}

// ---- interval timer ----
#if TQ_TIMED

TEST_F(Trace, TimerProgramArithmetic) {
    struct Case {
        uint16_t speedup, rate, divisor;
        int64_t period_ns;
    };
    const Case cases[] = {
        {55, 55, 1191, 998171},     // about 1 ms
        {0, 1, 65535, 54924563},    // 0 counts as 1: the standard rate
        {1, 1, 65535, 54924563},
        {65535, 65535, 1, 838},
    };
    for (const Case& c : cases) {
        tq_speedup = c.speedup;
        tq_timer_program();
        EXPECT_EQ(tq_rate, c.rate) << c.speedup;
        EXPECT_EQ(tq_countdown, c.rate) << c.speedup;
        EXPECT_EQ(tq_divisor, c.divisor) << c.speedup;
        EXPECT_EQ(tq_timer_period_ns(), c.period_ns) << c.speedup;
    }
}

TEST_F(Trace, TimerTickReloadsAndFollowsANewFactor) {
    tq_speedup = 55;
    tq_timer_program();
    tq_speedup = 10;
    for (int i = 0; i < 54; i++) tq_timer_tick();
    EXPECT_EQ(tq_countdown, 1);
    EXPECT_EQ(tq_divisor, 1191);  // not reprogrammed before the 55th tick
    tq_timer_tick();
    EXPECT_EQ(tq_rate, 10);
    EXPECT_EQ(tq_countdown, 10);
    EXPECT_EQ(tq_divisor, 6553);
    EXPECT_EQ(tq_elapsed.load(), 55u);
    EXPECT_EQ(tq_gate.load(), TQ_GATE_TICK);  // the next trace event takes them
}

TEST_F(Trace, TimerRunsAndStopsCleanly) {
    tq_timer_start();
    ASSERT_NE(tq_timer_active, 0);
    struct sigaction during;
    sigaction(SIGTERM, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_DFL);
    // Waits for the ticks themselves; the limit of ten seconds is only
    // reached by a ticker that does not tick.
    for (int i = 0; i < 5000 && tq_elapsed.load() < 5; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(tq_elapsed.load(), 5u);
    tq_timer_stop();
    EXPECT_EQ(tq_timer_active, 0);
    struct sigaction after;
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
    uint32_t stopped = tq_elapsed.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(tq_elapsed.load(), stopped);
}

TEST_F(Trace, DeferredTimerStartsLateAndCountsTheTimeGoneBy) {
    tq_timer_defer();
    EXPECT_EQ(tq_timer_active, 0);  // a short run never starts the ticker
    tq_timer_poll();
    EXPECT_EQ(tq_timer_active, 0);
    EXPECT_EQ(tq_elapsed.load(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    tq_timer_poll();  // due: the ticks of the 5 ms are counted at once
    ASSERT_NE(tq_timer_active, 0);
    EXPECT_EQ(tq_timer_deferred, 0);
    EXPECT_GE(tq_elapsed.load(), 4u);
    EXPECT_NE(tq_gate.load() & TQ_GATE_TICK, 0u);
    tq_timer_stop();
    EXPECT_EQ(tq_timer_active, 0);
}

TEST_F(TraceDeathTest, TimerEndsWithTheProcess) {
    EXPECT_EXIT((tq_timer_start(), std::exit(3)), testing::ExitedWithCode(3), "");
    EXPECT_EXIT((tq_timer_start(), raise(SIGTERM)), testing::KilledBySignal(SIGTERM), "");
    EXPECT_EXIT((tq_timer_start(), raise(SIGHUP)), testing::KilledBySignal(SIGHUP), "");
}

TEST_F(TraceDeathTest, TimerThatCannotStartLeavesTheRunUntimed) {
    // With the address space capped at its present size no thread stack can
    // be mapped; the start must neither crash nor hang.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own runtime cannot live under a capped address space";
#endif
    auto capped_start = []() {
        long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        rlimit lim;
        lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE);
        setrlimit(RLIMIT_AS, &lim);
        tq_timer_start();
        std::exit(tq_timer_active ? 2 : 0);
    };
    EXPECT_EXIT(capped_start(), testing::ExitedWithCode(0), "");
}
#endif

}  // namespace

#if TQ_EXIT_GUARD
// A routine that leaves by a plain return, past its exit point.
static int16_t forgets_its_exit(int16_t early) {
    TQ_NAME("forgets_its_exit");
    U_TICKB(tq_self);
    if (early) return 1;
    RETURN_INT(tq_self, 0);
}

TEST_F(Trace, ExitGuardStopsARoutineThatLeavesWithoutItsExitPoint) {
    EXPECT_EQ(forgets_its_exit(0), 0);
    EXPECT_EQ(tq_depth, 0);
    EXPECT_DEATH(forgets_its_exit(1), "tq_exit_guard: forgets_its_exit left without its exit point");
}
#endif
