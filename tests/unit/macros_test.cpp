// The chain number of a macro name: (v * 3 + byte) mod 101 over the name's
// bytes, taken as unsigned.  The values below were worked out by hand.

#include <gtest/gtest.h>

#include <string>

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

TEST(MstHash, LongNamesReduceLikeShortOnes) {
    // The hash may fold several bytes between reductions; names longer than
    // any such stride must still give the byte-by-byte value.
    const std::string a24(24, 'A'), a25(25, 'A'), x49ff = std::string(49, 'x') + "\xFF";
    EXPECT_EQ(mst_hash("SQLITE_ENABLE_COLUMN_METADATA"), 90);
    EXPECT_EQ(mst_hash(a24.c_str()), 59);
    EXPECT_EQ(mst_hash(a25.c_str()), 40);
    EXPECT_EQ(mst_hash(x49ff.c_str()), 15);
}

}  // namespace
