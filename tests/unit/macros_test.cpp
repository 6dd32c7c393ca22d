// The chain number of a macro name: (v * 3 + byte) mod 101 over the name's
// bytes, taken as unsigned.  The values below were worked out by hand.

#include <gtest/gtest.h>

#include "macros/macros.h"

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

}  // namespace
