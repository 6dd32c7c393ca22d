// Unit tests of the output buffer's short writes: sysput_short (a text of up
// to 8 bytes) and sysput_blanks (a run of blanks) must leave the buffer as
// sysput does byte by byte: the same count, the same bytes since the last
// block, and a full block written at the same byte.  Each is run from every
// count near the buffer's end, where the stores may not go in at once.
//
// No output file is open, so a full block goes to the sink and the count
// starts again at 0, which shows where the block was written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sys/sys.h"

namespace {

// Brings the buffer to a block's start, then to count c with dots.
void start_at(int32_t c) {
    while (out_count != 0) sysput('.');
    for (int32_t i = 0; i < c; i++) sysput('.');
}

// The count and the bytes of the block so far.
std::string block() {
    return std::to_string(out_count) + ":" +
           std::string(reinterpret_cast<const char*>(out_ptr - out_count), static_cast<size_t>(out_count));
}

TEST(OutputShort, TextsLeaveTheBufferAsSysputDoes) {
    const char text[] = "abcdefgh";
    for (int32_t c = SYS_OUT_BUFSIZE - 12; c < SYS_OUT_BUFSIZE; c++) {
        for (uint32_t n = 0; n <= 8; n++) {
            start_at(c);
            for (uint32_t i = 0; i < n; i++) sysput(text[i]);
            sysput('|');
            std::string want = block();
            start_at(c);
            sysput_short(text, n);
            sysput('|');
            EXPECT_EQ(block(), want) << "count " << c << ", " << n << " bytes";
        }
    }
    // A text at the very start of a block.
    start_at(0);
    sysput_short(text, 8);
    EXPECT_EQ(block(), "8:abcdefgh");
}

TEST(OutputShort, BlanksLeaveTheBufferAsSysputDoes) {
    for (int32_t c : {0, 1, SYS_OUT_BUFSIZE - 40, SYS_OUT_BUFSIZE - 17, SYS_OUT_BUFSIZE - 9, SYS_OUT_BUFSIZE - 1}) {
        for (int32_t n = -1; n <= 40; n++) {
            start_at(c);
            for (int32_t i = 0; i < n; i++) sysput(' ');
            sysput('|');
            std::string want = block();
            start_at(c);
            sysput_blanks(n);
            sysput('|');
            EXPECT_EQ(block(), want) << "count " << c << ", " << n << " blanks";
        }
    }
}

}  // namespace
