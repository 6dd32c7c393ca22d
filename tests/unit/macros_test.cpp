// The macro table: the chain number of a name, (v * 3 + byte) mod 101 over
// the name's bytes taken as unsigned, with values worked out by hand; and the
// chain walks, whose quiet form (str_eq off) must find what str_eq finds and
// count the passes str_eq counts, at the edges of the chain's index.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "macros/macros.h"
#include "trace/trace.h"

namespace {

TEST(MstHash, ChainNumbers) {
    struct Case {
        const char* name;
        int16_t chain;
    };
    const Case cases[] = {
        {"", 0},           // no bytes
        {"A", 65},         // one byte below the modulus
        {"AB", 59},        // (65 * 3 + 66) mod 101
        {"ABC", 42},       // (59 * 3 + 67) mod 101
        {"__LINE__", 94},  // a predefined name
    };
    for (const Case& k : cases) EXPECT_EQ(mst_hash(k.name), k.chain) << "name " << k.name;
}

TEST(MstHash, HighBytesCountAsUnsigned) {
    // Taken with their sign these bytes would give negative values.
    EXPECT_EQ(mst_hash("\xFF"), 53);
    EXPECT_EQ(mst_hash("\xFF\xFF"), 10);  // (53 * 3 + 255) mod 101
    EXPECT_EQ(mst_hash("\xE9x"), 11);     // (233 * 3 + 120) mod 101
}

TEST(MstHash, LongNamesReduceLikeShortOnes) {
    // The hash may fold several bytes between reductions; names longer than
    // any such stride must still give the byte-by-byte value.
    const std::string a24(24, 'A'), a25(25, 'A'), x49ff = std::string(49, 'x') + "\xFF";
    EXPECT_EQ(mst_hash("SQLITE_ENABLE_COLUMN_METADATA"), 90);
    EXPECT_EQ(mst_hash(a24.c_str()), 59);
    EXPECT_EQ(mst_hash(a25.c_str()), 40);
    EXPECT_EQ(mst_hash(x49ff.c_str()), 15);
}

// ---- the chain walks ----

// name with one byte appended that puts it in chain c.
std::string in_chain(const std::string& name, int16_t c) {
    for (int b = '0'; b < 256; b++) {
        std::string t = name + static_cast<char>(b);
        if (mst_hash(t.c_str()) == c) return t;
    }
    ADD_FAILURE() << "no byte puts " << name << " in chain " << c;
    return name;
}

// One step of a run of the table and what it showed.
enum Op { ENTER, LOOKUP, DELETE };
struct Step {
    Op op;
    std::string name;
};
struct Seen {
    int16_t found;
    std::string text;
    uint32_t passes;  // of str_eq's trace points
    bool operator==(const Seen& o) const {
        return found == o.found && text == o.text && passes == o.passes;
    }
};

// Runs the steps on an empty table with "str_eq" quiet or on (its printing
// swallowed), and empties the table again.
std::vector<Seen> run(const std::vector<Step>& steps, bool str_eq_on) {
    mst_init();
    tq_entry* q = tq_lookup("TRACEP", "str_eq");
    q->on = str_eq_on;
    tq_set_loud(q);
    std::vector<Seen> seen;
    std::vector<std::string> entered;
    testing::internal::CaptureStdout();
    for (const Step& s : steps) {
        const char* name = s.name.c_str();
        int32_t before = q->ticks;
        Seen v{0, "", 0};
        if (s.op == ENTER) {
            mst_enter(name, ("<" + s.name + ">").c_str(), -1);
            entered.push_back(s.name);
        } else if (s.op == DELETE) {
            mst_delete(name);
        } else {
            const char* text = nullptr;
            v.found = mst_lookup(name, &text, nullptr);
            if (v.found) v.text = text;
        }
        v.passes = static_cast<uint32_t>(q->ticks - before);
        seen.push_back(v);
    }
    for (const std::string& n : entered) mst_delete(n.c_str());
    std::fflush(stdout);
    testing::internal::GetCapturedStdout();
    q->on = 0;
    tq_set_loud(q);
    for (const mst_entry& head : mst_table) EXPECT_EQ(head.next, nullptr);
    return seen;
}

// Every step shows the same with "str_eq" quiet as with it on.
void expect_walks_agree(const std::vector<Step>& steps) {
    std::vector<Seen> quiet = run(steps, false);
    std::vector<Seen> loud = run(steps, true);
    ASSERT_EQ(quiet.size(), loud.size());
    for (size_t i = 0; i < steps.size(); i++)
        EXPECT_TRUE(quiet[i] == loud[i])
            << "step " << i << " (" << steps[i].op << " \"" << steps[i].name
            << "\"): quiet found " << quiet[i].found << " <" << quiet[i].text << "> with "
            << quiet[i].passes << " passes, str_eq " << loud[i].found << " <" << loud[i].text
            << "> with " << loud[i].passes;
}

TEST(MstWalk, KeysAndFilterCountLikeStrEq) {
    // Chain 0 holds the empty name, a prefix of every name, and names whose
    // lengths lie about the two words of packed bytes a key holds, some of
    // them prefixes of others and two that agree in their first sixteen
    // bytes.  The probes are each name, each name with more bytes behind it,
    // names that lack an entry, and a name from another chain.
    const std::string alpha = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string a16 = alpha.substr(0, 16);
    std::vector<std::string> names = {"", in_chain("\xFF\xFE\x80", 0), in_chain(a16 + "x", 0),
                                      in_chain(a16 + "xy", 0)};
    for (size_t n : {1, 2, 7, 8, 9, 15, 16, 17, 24}) {
        names.push_back(in_chain(alpha.substr(0, n), 0));
        names.push_back(in_chain(names.back() + "Q", 0));
    }
    std::vector<Step> steps;
    for (const std::string& n : names) steps.push_back({ENTER, n});
    std::vector<std::string> probes = {in_chain(a16 + "y", 0), in_chain(a16, 0), "q", "qq"};
    for (const std::string& n : names) {
        probes.push_back(n);
        probes.push_back(in_chain(n + "Z", 0));
    }
    for (size_t n = 0; n <= alpha.size(); n++) probes.push_back(in_chain(alpha.substr(0, n), 0));
    for (const std::string& p : probes) steps.push_back({LOOKUP, p});
    // Deletions of the newest, the oldest, one between, an absent name and
    // the empty name; the index and the filter must follow them.
    for (const std::string& d : {names.back(), names[5], std::string("absent"), names[1],
                                 names[0], names[0]})
        steps.push_back({DELETE, d});
    for (const std::string& p : probes) steps.push_back({LOOKUP, p});
    steps.push_back({ENTER, names[5]});  // entered again after its deletion
    steps.push_back({ENTER, names[6]});  // an identical redefinition
    for (const std::string& p : probes) steps.push_back({LOOKUP, p});
    expect_walks_agree(steps);
}

TEST(MstWalk, ChainLongerThanItsIndexCountsLikeStrEq) {
    // More entries in one chain than its index holds: the walk goes over the
    // list from then on, and deletions continue behind the entry removed.
    std::vector<std::string> names;
    for (int i = 0; i < 200; i++) names.push_back(in_chain("N" + std::to_string(i), 57));
    std::vector<Step> steps;
    for (const std::string& n : names) steps.push_back({ENTER, n});
    for (size_t i = 0; i < names.size(); i += 9) {
        steps.push_back({LOOKUP, names[i]});
        steps.push_back({LOOKUP, in_chain(names[i] + "x", 57)});
    }
    for (size_t i = 3; i < names.size(); i += 40) steps.push_back({DELETE, names[i]});
    for (size_t i = 0; i < names.size(); i += 7) steps.push_back({LOOKUP, names[i]});
    expect_walks_agree(steps);
}

}  // namespace
