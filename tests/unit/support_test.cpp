// Unit tests of the pure support routines: the decimal text of conv2s, the
// value of character-constant texts, string equality and the passes it
// counts, the sizes that m_alloc, str_alloc and str_mcat hand out and count
// in m_tot, and the work areas of m_area, which count and trace alike.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/support.h"
#include "trace/trace.h"

#if M_GUARDED
#include <sanitizer/asan_interface.h>
#endif

namespace {

TEST(Conv2s, WritesDecimalTextOfEveryWidth) {
    struct {
        int32_t n;
        const char* text;
    } cases[] = {
        {0, "0"},           {7, "7"},
        {-1, "-1"},         {10, "10"},
        {32767, "32767"},   {-32768, "-32768"},
        {32768, "32768"},   {65536, "65536"},
        {-100000, "-100000"},
        {INT32_MAX, "2147483647"},
        {INT32_MIN + 1, "-2147483647"},
        {INT32_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        char out[CONV2S_SIZE];
        std::memset(out, 'x', sizeof out);
        conv2s(c.n, out);
        EXPECT_STREQ(out, c.text) << "n = " << c.n;
    }
}

TEST(Conv2s, StaysInsideItsArea) {
    // The longest text, sign and NUL included, fills the area exactly.
    char area[CONV2S_SIZE + 4];
    std::memset(area, 'x', sizeof area);
    conv2s(INT32_MIN, area);
    EXPECT_EQ(std::strlen(area) + 1, static_cast<size_t>(CONV2S_SIZE));
    for (size_t i = CONV2S_SIZE; i < sizeof area; i++) EXPECT_EQ(area[i], 'x') << "byte " << i;
}

TEST(CharValue, PlainCharactersAndEscapes) {
    struct {
        const char* text;
        int16_t value;
    } cases[] = {
        {"A", 65},        {"ab", 97},       {"\xE9", -23},    {"\x7F", 127},
        {"\\n", 10},      {"\\t", 9},       {"\\b", 8},       {"\\f", 12},
        {"\\r", 13},      {"\\'", 39},      {"\\\\", 92},     {"\\\"", 34},
        {"\\a", 97},      {"\\v", 118},     {"\\x41", 120},   {"\\q", 113},
        {"\\0", 0},       {"\\101", 65},    {"\\377", 255},   {"\\12x", 10},
        {"\\400", 256},   {"\\0101", 65},   {"\\177777", -1}, {"\\1000000", 0},
        {"", 0},          {"\\", 0},        {"\\\xE9", -23},
    };
    for (const auto& c : cases) EXPECT_EQ(char_value(c.text), c.value) << "text: " << c.text;
}

TEST(StrEq, EqualOnlyWhenSameBytesAndLength) {
    struct {
        const char* a;
        const char* b;
        int16_t eq;
    } cases[] = {
        {"abc", "abc", 1}, {"", "", 1},      {"ab", "abc", 0}, {"abc", "ab", 0},
        {"", "a", 0},      {"a", "", 0},     {"abc", "abd", 0}, {"-c", "-C", 0},
        {"\xE9", "\xE9", 1}, {"\xE9", "\x69", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str_eq(c.a, c.b), c.eq) << '"' << c.a << "\" vs \"" << c.b << '"';
}

TEST(StrEq, CountsThePassesItsRuleTells) {
    // A walk that compares in place counts by str_eq_passes; str_eq's own
    // trace points must count the same, whether the name is on or off.
    struct {
        const char* a;
        const char* b;
        bool a_ends;  // the walk reaches the end of a
    } cases[] = {
        {"abc", "abd", false}, {"ab", "abc", true}, {"abc", "ab", false}, {"abc", "abc", true},
        {"", "", true},        {"", "a", true},     {"a", "", false},     {"b", "a", false},
    };
    tq_entry* q = tq_lookup("TRACEP", "str_eq");
    for (int16_t on = 0; on <= 1; on++) {
        q->on = on;
        tq_set_loud(q);
        for (const auto& c : cases) {
            testing::internal::CaptureStdout();
            int32_t before = q->ticks;
            str_eq(c.a, c.b);
            uint32_t passes = static_cast<uint32_t>(q->ticks - before);
            std::fflush(stdout);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(passes, str_eq_passes(c.a_ends))
                << '"' << c.a << "\" vs \"" << c.b << "\", on " << on;
        }
    }
    q->on = 0;
    tq_set_loud(q);
}

TEST(Memory, SizesAreMadeEvenAndCounted) {
    struct {
        uint32_t request;
        int32_t counted;
    } cases[] = {{7, 8}, {8, 8}, {1, 2}, {1000, 1000}, {1001, 1002}, {0, 0}};
    for (const auto& c : cases) {
        int32_t before = m_tot;
        unsigned char* p = static_cast<unsigned char*>(m_alloc(c.request));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(m_tot - before, c.counted) << "request " << c.request;
        for (int32_t i = 0; i < c.counted; i++) ASSERT_EQ(p[i], 0) << "byte " << i;
        m_free(p);
        EXPECT_EQ(m_tot - before, c.counted) << "m_free leaves the total alone";
    }
}

TEST(Memory, WorkAreasAreCountedAndTracedAsBlocksOfTheirSize) {
    // An area from m_area, written all over and given back, comes round
    // again from m_alloc(M_AREA): the same trace lines, passes and total,
    // and from m_alloc zero-filled as ever.
    tq_entry* q = tq_lookup("TRACEP", "m_alloc");
    for (int16_t on = 0; on <= 1; on++) {
        q->on = on;
        tq_set_loud(q);
        std::string lines[2];
        int32_t passes[2], counted[2];
        unsigned char* blocks[2];
        for (int k = 0; k < 2; k++) {
            testing::internal::CaptureStdout();
            int32_t ticks = q->ticks, tot = m_tot;
            blocks[k] = static_cast<unsigned char*>(k == 0 ? m_area() : m_alloc(M_AREA));
            std::fflush(stdout);
            lines[k] = testing::internal::GetCapturedStdout();
            passes[k] = q->ticks - ticks;
            counted[k] = m_tot - tot;
            if (k == 0) std::memset(blocks[0], 'x', M_AREA);
            m_free(blocks[k]);
        }
        EXPECT_EQ(blocks[1], blocks[0]) << "the area given back is the next one handed out";
        EXPECT_EQ(lines[1], lines[0]);
        EXPECT_EQ(lines[0].find("m_alloc: (1000): returns ") != std::string::npos, on != 0);
        EXPECT_EQ(passes[1], passes[0]);
        EXPECT_EQ(passes[0], 1);
        EXPECT_EQ(counted[0], static_cast<int32_t>(M_AREA));
        EXPECT_EQ(counted[1], counted[0]);
        unsigned char* z = static_cast<unsigned char*>(m_alloc(M_AREA));
        ASSERT_EQ(z, blocks[0]);
        for (uint32_t i = 0; i < M_AREA; i++) ASSERT_EQ(z[i], 0) << "byte " << i;
        m_free(z);
    }
    q->on = 0;
    tq_set_loud(q);
}

#if M_GUARDED
TEST(Memory, AreasAreGuardedInTheSanitizerBuild) {
    // A read that counts on a NUL the area never got runs into poison, and
    // so does any read of an area that was given back.
    unsigned char* a = static_cast<unsigned char*>(m_area());
    EXPECT_EQ(__asan_region_is_poisoned(a, M_AREA), nullptr);
    EXPECT_EQ(std::memchr(a, 0, M_AREA), nullptr);
    EXPECT_TRUE(__asan_address_is_poisoned(a + M_AREA));
    m_free(a);
    EXPECT_TRUE(__asan_address_is_poisoned(a));
    EXPECT_TRUE(__asan_address_is_poisoned(a + M_AREA - 1));
}
#endif

TEST(Memory, NewStringsAreSizedToTheirText) {
    int32_t before = m_tot;
    char* s = str_mcat("ab", "cd");  // 5 bytes asked, 6 handed out
    EXPECT_STREQ(s, "abcd");
    EXPECT_EQ(m_tot - before, 6);

    before = m_tot;
    char* prefix = str_mcat("", "\\");  // an empty INCLUDE element
    EXPECT_STREQ(prefix, "\\");
    EXPECT_EQ(m_tot - before, 2);

    before = m_tot;
    char* copy = str_alloc("abcd");
    EXPECT_STREQ(copy, "abcd");
    EXPECT_NE(copy, s);
    EXPECT_EQ(m_tot - before, 6);
    EXPECT_EQ(str_len(copy), 4u);

    m_free(s);
    m_free(prefix);
    m_free(copy);
}

TEST(Strings, CopyAndAppendInPlace) {
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    str_cpy(buf, "ab");
    EXPECT_STREQ(buf, "ab");
    str_cat(buf, "cde");
    EXPECT_STREQ(buf, "abcde");
    str_cat(buf, "");
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(buf[6], 'x');  // nothing written past the NUL
    EXPECT_EQ(str_len(""), 0u);
}

}  // namespace
