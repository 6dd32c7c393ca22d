// Unit tests of the reader's bulk paths: sys_run_next and sys_run_scan over
// the file buffer and the rescan text, and the sixteen-byte block scan
// sys_skip_blocks.
//
// A bulk read must leave the reader exactly where the one-by-one loop would:
// the run is every byte after ch that stops no run of its class, up to the
// end of the buffer, the room given or the rescan text's NUL, and ch ends as
// the byte after it.  The walks below check each call against that rule,
// computed from the bytes themselves, over inputs that put every stop byte
// of a class at every offset of the first blocks and runs across the ends of
// the file buffers.  Carriage returns, backslashes and push-backs are
// left to sysnext; there the transcript of bytes delivered is compared with
// that of sysnext alone.
//
// The input is a real file opened with sysopen, so that the buffer is
// refilled as in a run.  The reader's trace names stay quiet (nothing is
// switched on), which is when runs are taken in bulk; one test switches the
// library off, where every call must read one byte only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sys/sys.h"
#include "trace/trace.h"

namespace {

struct run_class {
    uint16_t mask;
    const char* name;
    bool blocks;  // passed sixteen bytes at a time
};
const run_class classes[] = {
    {SYS_RUN_COMMENT, "comment", true}, {SYS_RUN_LINE, "line", true},
    {SYS_RUN_PP, "pp", true},           {SYS_RUN_ID, "id", false},
    {SYS_RUN_COPY, "copy", false},      {SYS_RUN_BLANK, "blank", false},
    {SYS_RUN_DQ, "dq", false},          {SYS_RUN_SQ, "sq", false},
    {SYS_RUN_RESCAN, "rescan", false},
};

bool stops(uint16_t mask, uint8_t c) { return (sys_stop.v[c] & mask) != 0; }

// The bytes that end no run of the class, and those that end one; '\r' and
// '\\' (which stop every class) are left out of the second list, since
// sysnext filters them.
std::vector<uint8_t> fillers_of(uint16_t mask) {
    std::vector<uint8_t> v;
    for (int c = 0; c < 256; c++)
        if (!stops(mask, static_cast<uint8_t>(c))) v.push_back(static_cast<uint8_t>(c));
    return v;
}
std::vector<uint8_t> stops_of(uint16_t mask) {
    std::vector<uint8_t> v;
    for (int c = 0; c < 256; c++)
        if (stops(mask, static_cast<uint8_t>(c)) && c != '\r' && c != '\\')
            v.push_back(static_cast<uint8_t>(c));
    return v;
}

// A text of runs of the class's fillers, each ended by one of its stop
// bytes: for a class scanned in blocks every stop byte follows a run of
// every length from 0 to 47, for the others the stop bytes and lengths go
// round together; then a few long runs.  with_nul false leaves NUL out (a
// rescan text ends at its NUL).
std::string runs_text(uint16_t mask, bool blocks, bool with_nul) {
    std::vector<uint8_t> fill = fillers_of(mask), stop = stops_of(mask);
    if (!with_nul) stop.erase(stop.begin());  // NUL is the first
    std::string s;
    size_t f = 0;
    auto run = [&](size_t n) {
        for (size_t i = 0; i < n; i++, f += 7) s += static_cast<char>(fill[f % fill.size()]);
    };
    run(1);
    size_t segments = blocks ? stop.size() * 48 : std::max<size_t>(stop.size(), 48) * 2;
    for (size_t r = 0; r < segments; r++) {
        run(blocks ? r % 48 : (r * 5) % 48);
        s += static_cast<char>(stop[blocks ? r / 48 : r % stop.size()]);
    }
    for (size_t n : {100, 700, 2100}) {
        run(n);
        s += static_cast<char>(stop[n % stop.size()]);
    }
    run(3);
    return s;
}

class Reader : public ::testing::Test {
  protected:
    // A bulk path takes the one-by-one way until the reader's names have
    // entries, which their first passes make; in a run they are made at
    // once, so here too.
    void SetUp() override {
        tq_lookup("TRACEP", "sysnext_v");
        tq_lookup("TRACEP", "sysnext");
    }
    void TearDown() override {
        tq_set_all_off(0);
        while (t_inlevel >= 0) sysiclose();
    }

    // Opens bytes as the main input file; ch is its first byte.
    void open_bytes(const std::string& bytes) {
        std::string path = testing::TempDir() + "vorn_reader_XXXXXX";
        std::vector<char> name(path.begin(), path.end());
        name.push_back('\0');
        int fd = mkstemp(name.data());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
        ASSERT_EQ(sysopen(name.data()), 1);
        unlink(name.data());
    }
};

// The length of the run of class mask that follows position p of text,
// within the buffer that ends at end and at most room bytes long.
int32_t run_after(const std::string& text, size_t p, size_t end, uint16_t mask, int32_t room) {
    int32_t k = 0;
    for (size_t i = p + 1; i < end && k < room && !stops(mask, static_cast<uint8_t>(text[i])); i++)
        k++;
    return k;
}

// Room for a call: unlimited, or round the small values, so that the limit
// falls before, on and after the ends of blocks.
int32_t room_for(bool small, int step) { return small ? 1 + step % 37 : INT16_MAX; }

// Reads the whole of text with sys_run_next, which must find each run as
// run_after does; text is in the file buffer (from its first byte, ch) or is
// the rescan text (ch its first byte, the file's first byte after it).
// With quiet false every call must read one byte.  Stops at the end of the
// text; returns the number of calls.
int walk(const std::string& text, uint16_t mask, bool small_room, bool rescan, bool quiet) {
    static char dst[INT16_MAX + 16];
    size_t p = 0;
    int calls = 0;
    while (p < text.size()) {
        int32_t room = room_for(small_room, calls);
        size_t end = rescan ? text.size() : std::min(text.size(), (p / SYS_IN_BUFSIZE + 1) * SYS_IN_BUFSIZE);
        int32_t want = quiet ? run_after(text, p, end, mask, room) : 0;
        std::memset(dst, 'Q', static_cast<size_t>(room) + 1);
        int32_t k = sys_run_next(mask, room, dst);
        calls++;
        if (k != want) {
            ADD_FAILURE() << "run of " << k << " bytes at " << p << ", expected " << want
                          << " (room " << room << ")";
            return calls;
        }
        EXPECT_EQ(std::string(dst, static_cast<size_t>(k)), text.substr(p + 1, static_cast<size_t>(k)))
            << "at " << p;
        EXPECT_EQ(dst[room], 'Q') << "written past the room at " << p;
        p += static_cast<size_t>(k) + 1;
        if (p < text.size() && ch != static_cast<int8_t>(text[p])) {
            ADD_FAILURE() << "ch " << int(ch) << " at " << p << ", expected " << int(text[p]);
            return calls;
        }
    }
    return calls;
}

TEST_F(Reader, RunsInTheFileBufferStopWhereTheyShould) {
    for (const run_class& c : classes) {
        for (bool small : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (small ? ", small room" : ""));
            std::string text = runs_text(c.mask, c.blocks, true);
            ASSERT_GT(text.size(), 2u * SYS_IN_BUFSIZE);
            open_bytes(text);
            if (HasFatalFailure()) return;
            ASSERT_EQ(ch, static_cast<int8_t>(text[0]));
            int calls = walk(text, c.mask, small, false, true);
            EXPECT_LT(calls, static_cast<int>(text.size()) / 2);  // runs were taken in bulk
            EXPECT_EQ(ch, END_FILE);
            sysiclose();
        }
    }
}

TEST_F(Reader, RunsInTheRescanTextStopAtItsEnd) {
    for (const run_class& c : classes) {
        for (bool small : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (small ? ", small room" : ""));
            open_bytes("Zz");
            // The text ends its allocation, so that a read past the NUL is
            // one past the block.
            std::string text = runs_text(c.mask, c.blocks, false);
            std::vector<char> owned(text.begin(), text.end());
            owned.push_back('\0');
            owned.shrink_to_fit();
            sys_give_back(owned.data());
            ASSERT_EQ(ch, static_cast<int8_t>(text[0]));
            walk(text, c.mask, small, true, true);
            // The character current before the text follows it, then the
            // file goes on.
            EXPECT_EQ(ch, 'Z');
            EXPECT_EQ(in_rescan, 0);
            sys_run_next(SYS_RUN_LINE, INT16_MAX, nullptr);
            EXPECT_EQ(ch, END_FILE);
            sysiclose();
        }
    }
}

TEST_F(Reader, NothingPastTheRescanTextsNulIsRead) {
    // The bytes after the NUL stop no run; the run must end at the NUL all
    // the same and the saved character come next.
    static const char text[] = "abcdefghijklmnopqrstuvwxyz\0abcdefghijklmnopqrstuvwxyz";
    for (int32_t room : {INT16_MAX, 26, 25, 24}) {
        open_bytes("Z");
        sys_give_back(text);
        char dst[64];
        EXPECT_EQ(sys_run_next(SYS_RUN_ID, room, dst), std::min(room, 25)) << "room " << room;
        EXPECT_EQ(ch, room < 25 ? 'z' : 'Z') << "room " << room;
        if (ch == 'z') sysnext();  // the text's end
        EXPECT_EQ(ch, 'Z');
        sysiclose();
    }
}

TEST_F(Reader, WhileTheLibraryIsOffEveryCallReadsOneByte) {
    std::string text = runs_text(SYS_RUN_COMMENT, true, true);
    open_bytes(text);
    tq_set_all_off(1);
    walk(text, SYS_RUN_COMMENT, false, false, false);
    EXPECT_EQ(ch, END_FILE);
}

TEST_F(Reader, APendingPushBackComesFirst) {
    open_bytes("abcdefghij\n");
    syspushback('#');
    EXPECT_EQ(sys_run_next(SYS_RUN_LINE, INT16_MAX, nullptr), 0);
    EXPECT_EQ(ch, '#');
    // Then the buffer, from where it stood.
    EXPECT_EQ(sys_run_next(SYS_RUN_LINE, INT16_MAX, nullptr), 9);
    EXPECT_EQ(ch, '\n');
}

// Everything sysnext delivers, with the line number after each byte.
std::string transcript_one_by_one() {
    std::string out;
    while (ch != END_FILE) {
        out += ch;
        out += static_cast<char>('0' + t_line);
        sysnext();
    }
    return out;
}
std::string transcript_bulk(uint16_t mask) {
    std::string out;
    char dst[SYS_IN_BUFSIZE];
    while (ch != END_FILE) {
        out += ch;
        out += static_cast<char>('0' + t_line);
        int32_t k = sys_run_next(mask, sizeof dst, dst);
        // The run's bytes come before the line number could change.
        for (int32_t i = 0; i < k; i++) {
            out += dst[i];
            out += out[out.size() - 2];
        }
    }
    return out;
}

TEST_F(Reader, CarriageReturnsAndBackslashesAreLeftToSysnext) {
    // Each joins, drops or delivers through sysnext at a different offset
    // of a block, and a backslash that joins nothing leaves its follower in
    // the push-back.
    const char* pieces[] = {"\r", "\\\n", "\\\r\n", "\\x", "\\\\", "\r\r\n", "\\"};
    for (const run_class& c : {classes[0], classes[1], classes[3]}) {
        for (size_t at = 0; at < 20; at++) {
            std::string text;
            for (const char* piece : pieces) {
                text += std::string(at + 1, c.mask == SYS_RUN_ID ? 'q' : '=');
                text += piece;
            }
            open_bytes(text);
            std::string want = transcript_one_by_one();
            sysiclose();
            open_bytes(text);
            EXPECT_EQ(transcript_bulk(c.mask), want) << c.name << ", offset " << at;
            sysiclose();
        }
    }
}

TEST(SkipBlocks, StopsInTheFirstBlockThatHoldsAStopByte) {
    struct list {
        uint16_t mask;
        uint8_t stop, filler;
    };
    const list lists[] = {
        {SYS_RUN_LINE, '\n', '*'}, {SYS_RUN_PP, '/', '*'},  {SYS_RUN_COMMENT, EORT, '\n' + 1},
        {SYS_RUN_LINE, 0, 'a'},    {SYS_RUN_PP, END_FILE, 'a'}, {SYS_RUN_COMMENT, '*', 0xE9},
    };
    for (const list& l : lists) {
        for (int32_t room : {0, 15, 16, 17, 31, 32, 47, 48, 64}) {
            for (int32_t at = 0; at <= 64; at++) {
                // Exactly room bytes: a read past them is one past the block.
                std::vector<uint8_t> bytes(static_cast<size_t>(room), l.filler);
                if (at < room) bytes[static_cast<size_t>(at)] = l.stop;
                std::vector<char> dst(static_cast<size_t>(room) + 1, 'Q');
                for (int32_t from : {0, 16}) {
                    if (from > room) continue;
                    bool stopped = false;
                    int32_t k = sys_skip_blocks(l.mask, bytes.data(), from, room, dst.data(), &stopped);
                    int32_t whole = from + (room - from) / 16 * 16;  // end of the last whole block
                    bool found = at >= from && at < whole;
                    EXPECT_EQ(k, found ? at : whole) << "room " << room << ", stop at " << at;
                    EXPECT_EQ(stopped, found) << "room " << room << ", stop at " << at;
                    for (int32_t i = from; i < k; i++) ASSERT_EQ(dst[i], static_cast<char>(l.filler));
                    EXPECT_EQ(dst[static_cast<size_t>(room)], 'Q');
                }
            }
        }
    }
    // The classes without a list are left to the caller.
    const uint8_t none[16] = {};
    bool stopped = false;
    EXPECT_EQ(sys_skip_blocks(SYS_RUN_ID, none, 3, 16, nullptr, &stopped), 3);
    EXPECT_FALSE(stopped);
}

// The block test of identifier bytes is drawn from the class table's ranges:
// every byte, at every lane of a block of identifier bytes, must stop it
// exactly when the class does not hold the byte.
TEST(SkipBlocks, IdentifierBlocksStopWhereTheClassEnds) {
    for (int c = 0; c < 256; c++) {
        for (int lane = 0; lane < 16; lane++) {
            uint8_t block[16];
            std::memset(block, 'q', sizeof block);
            block[lane] = static_cast<uint8_t>(c);
            ASSERT_EQ(sys_block_idstop(block), is_idch(c) ? 16 : lane)
                << "byte " << c << ", lane " << lane;
        }
    }
}

}  // namespace
