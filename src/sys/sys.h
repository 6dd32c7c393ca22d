// The system layer: the stack of input files with the character reader, the
// output buffer with the file calls, the operator abort, the shutdown path and
// the date and time texts, and below them the host layer that stands in for
// the operating system's services.
//
// Everything the program reads comes through sysnext, which advances the
// current character ch.  Its sources, in order: a push-back, the rescan text
// of a finished macro expansion with the segments waiting behind it,
// followed by one saved character, and the buffer of the file on top of the
// input stack.  Carriage returns and
// backslash-newline pairs never get past it.  Everything the program writes
// goes through sysput into one buffer of SYS_OUT_BUFSIZE bytes, which goes to
// the file in blocks of that size.  Both common paths are inline here: a few
// loads, a store and a compare per character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "text/text.h"
#include "trace/trace.h"

// ---- sizes ----
// Each buffer has its one size here, and every count of its bytes has the
// type drawn from that size, so that a size changed here changes its counts
// with it.  Each narrowing of a wider value to a count goes through
// sys_narrow, which checks when compiled that the count's type holds the
// size.
constexpr int32_t SYS_IN_BUFSIZE = 2048;   // an input file's buffer: the reads of the file
constexpr int32_t SYS_OUT_BUFSIZE = 2048;  // the output buffer: the blocks of the output file
constexpr int32_t SYS_MAX_BUFSIZE = SYS_IN_BUFSIZE > SYS_OUT_BUFSIZE ? SYS_IN_BUFSIZE : SYS_OUT_BUFSIZE;

// A signed count of 0 to n bytes, and an unsigned size of up to n: 16 bits
// while n fits, else 32.
template <int64_t N>
using sys_count_for = std::conditional_t<(N <= INT16_MAX), int16_t, int32_t>;
template <int64_t N>
using sys_size_for = std::conditional_t<(N <= UINT16_MAX), uint16_t, uint32_t>;
using sys_in_count = sys_count_for<SYS_IN_BUFSIZE>;    // in_count, f_count
using sys_out_count = sys_count_for<SYS_OUT_BUFSIZE>;  // out_count
using sys_bufsize = sys_size_for<SYS_MAX_BUFSIZE>;     // a buffer's size, a file call's byte count
static_assert(SYS_IN_BUFSIZE >= 16 && SYS_OUT_BUFSIZE >= 16, "a buffer holds a block of the scans");
static_assert(SYS_MAX_BUFSIZE <= INT32_MAX / 2, "the host doubles an output block for its line ends");

// v, a count of at most n, as the type T of such counts.
template <int64_t N, class T>
constexpr T sys_narrow(int64_t v) {
    static_assert(N <= static_cast<int64_t>(std::numeric_limits<T>::max()), "the count type holds the size");
    return static_cast<T>(v);
}
constexpr sys_in_count sys_in_narrow(int64_t v) { return sys_narrow<SYS_IN_BUFSIZE, sys_in_count>(v); }
constexpr sys_out_count sys_out_narrow(int64_t v) { return sys_narrow<SYS_OUT_BUFSIZE, sys_out_count>(v); }
constexpr sys_bufsize sys_size_narrow(int64_t v) { return sys_narrow<SYS_MAX_BUFSIZE, sys_bufsize>(v); }

constexpr int MAX_INLEVEL = 20;    // included files nested on the main file
constexpr int PUSHBACK_DEPTH = 2;  // push-back slots (see syspushback)

// States of a file record.
constexpr int16_t F_CLOSED = 1;
constexpr int16_t F_INPUT = 2;
constexpr int16_t F_OUTPUT = 3;
constexpr int16_t F_EOF = 5;

// One open file, input or output, with its buffer.
struct sysfile {
    sysfile* f_next;     // the file that included this one
    char* f_name;        // the file's name as the program knows it
    int32_t f_line;      // its t_line, saved while an included file is read
    uint8_t* f_buf;      // its buffer
    sys_bufsize f_bufsize;  // size of f_buf
    int32_t f_handle;    // the host's file handle
    uint8_t* f_ptr;      // saved read position while an included file is read
    sys_in_count f_count;  // saved count of unread bytes
    int16_t f_type;      // F_CLOSED, F_INPUT, F_OUTPUT, F_EOF
    int16_t lastc;       // its ch, saved when a file is included from it
    int16_t f_pushback[PUSHBACK_DEPTH];  // read ahead of lastc, delivered after it
    int16_t f_pushback_n;
    int16_t f_name_literal;  // f_name is a #line literal's body, escapes as written (0 in a new record)
};

// Pointers appear in the reader's and the output's trace lines as
// hexadecimal numbers.
inline unsigned long hex_ptr(const void* p) {
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p));
}

// ---- current input (sys/input.cpp) ----
extern int8_t ch;             // the current character
extern int32_t t_line;        // line number in the current input file
extern int16_t t_inlevel;     // -1 no file, 0 main file, n nested include
extern const char* t_file;    // name of the current input file
extern sysfile* in_list;      // top of the input stack
extern uint8_t* in_ptr;       // live read position in the top buffer
extern sys_in_count in_count;  // bytes still unread there
extern int16_t pushback_ch[PUSHBACK_DEPTH];  // pushed-back bytes, last on top
extern int16_t pushback_n;    // how many slots are in use
extern int16_t fpb_ch;        // delivered when the rescan text ends, or -1
extern int16_t fpb_more[PUSHBACK_DEPTH];  // read ahead of fpb_ch, delivered after it
extern int16_t fpb_more_n;
extern const uint8_t* p_rescan;  // read position in the rescan text
extern int16_t in_rescan;     // 1 while the rescan text is being read
extern int16_t in_lost;       // 1 once a read of an input file failed
extern int16_t in_level_max;  // included files nested at most: MAX_INLEVEL, more in the ISO mode

// Why the last sysopen failed.
constexpr int16_t SYS_OPEN_ABSENT = 1;     // no readable file of that name
constexpr int16_t SYS_OPEN_NO_HANDLE = 2;  // no file handle was free
constexpr int16_t SYS_OPEN_IS_OUTPUT = 3;  // the name resolves to the output file
constexpr int16_t SYS_OPEN_DENIED = 4;     // the file may not be read
constexpr int16_t SYS_OPEN_NOT_REGULAR = 5;  // the name is no regular file
extern int16_t sys_open_fault;

sysfile* sys_new(sys_bufsize buf_size);
int16_t sysopen(const char* name);
void sysiclose();
void sys_release();
void sys_set_name(char* copy);  // #line's new name for the current file
void sysn1();
void sysnext_slow();     // every case but the common one
void sysnext_trace_v();  // the rest of the "sysnext_v" line: "ch: %s\n"
void sysnext_trace_rescan();  // the rest of sysn1's "sysnext" line for a rescan byte
void syspushback(int8_t c);
void sys_give_back(const char* text);  // text comes again, then ch; see input.cpp

// Moves the pending push-back into slots, in the same order, and empties it
// (returns how many).  Whoever saves ch to deliver it later saves the
// push-back with it, since the pushed-back characters were read after ch
// and must follow it.
inline int16_t sys_save_pushback(int16_t* slots) {
    const int16_t n = pushback_n;
    for (int16_t i = 0; i < n; i++) {
        slots[i] = pushback_ch[i];
        pushback_ch[i] = -1;
    }
    pushback_n = 0;
    return n;
}
void sys_restore_pushback(const int16_t* slots, int16_t n);  // puts saved slots back

// Saves c to be delivered when the rescan text ends, with the push-back that
// was read ahead of it.
inline void sysfpb(int8_t c) {
    fpb_ch = static_cast<uint8_t>(c);
    fpb_more_n = sys_save_pushback(fpb_more);
}

// The rescan text, as macro expansion hands it to the reader (these and
// input.cpp).  sys_begin_text makes text the rescan text: the reader
// delivers it before anything else of the input (the push-back excepted),
// from the next sysnext on.  sys_drop_text marks the text as finished when
// it was left before its end: the rest of it, and any character read ahead
// of it, is dropped.
inline void sys_begin_text(const char* text) {
    p_rescan = reinterpret_cast<const uint8_t*>(text);
    in_rescan = 1;
}
void sys_clear_text();  // no rescan text

// A text may also be begun in front of the rest of the one being read, which
// waits as a segment and is read, byte after byte, once the new text has
// ended, as if the two stood together in one text (sys_push_text).  The
// segments pushed since the last mark (sys_mark_reader) lie above
// sys_seg_base; each keeps its length, and sys_seg_rest is the sum of
// theirs.
constexpr int SYS_SEGMENTS = 128;  // segments waiting at once
extern const uint8_t* sys_seg[SYS_SEGMENTS];
extern int32_t sys_seg_len[SYS_SEGMENTS];
extern int16_t sys_seg_n;
extern int16_t sys_seg_base;
extern int32_t sys_seg_rest;
// 1 when the rest of the text being read goes on in a segment.
inline bool sys_segments() { return sys_seg_n > sys_seg_base; }
// The length of what is still unread of the text, its segments included;
// the current one's is rest_len when the caller knows it, or -1.
inline int32_t sys_text_rest_len(int32_t rest_len = -1) {
    if (rest_len < 0) rest_len = static_cast<int32_t>(std::strlen(reinterpret_cast<const char*>(p_rescan)));
    return rest_len + sys_seg_rest;
}
// Begins text in front of the rest of the text being read, whose length is
// rest_len; false, with nothing done, when no more segments fit.
inline bool sys_push_text(const char* text, int32_t rest_len) {
    if (sys_seg_n >= SYS_SEGMENTS) return false;
    sys_seg[sys_seg_n] = p_rescan;
    sys_seg_len[sys_seg_n] = rest_len;
    sys_seg_n++;
    sys_seg_rest += rest_len;
    sys_begin_text(text);
    return true;
}
inline void sys_drop_text() {
    if (in_rescan) {
        in_rescan = 0;
        pushback_n = 0;
    }
    while (sys_seg_n > sys_seg_base) sys_seg_rest -= sys_seg_len[--sys_seg_n];
}
const char* sys_text_rest();  // what is still unread of the current text
// Copies what is still unread of the text, its segments included, with a
// NUL, to dst.
void sys_copy_rest(char* dst);
int16_t sys_fpb_delivered();            // 1 when no saved character waits behind it
// Where the reader stood when an argument's rescan began.
struct sys_reader_mark {
    int16_t in_rescan;
    const uint8_t* p_rescan;
    int16_t ahead[PUSHBACK_DEPTH];
    int16_t ahead_n;
    int16_t seg_n;     // the segments then, all kept below the argument
    int16_t seg_base;
    int32_t seg_rest;
};
void sys_mark_reader(sys_reader_mark* m);        // notes it; the push-back waits there
void sys_back_to_mark(const sys_reader_mark* m);  // goes back to it

// Advances ch by one character.  The common paths are a byte from the
// buffer, or from the rescan text, that is neither a carriage return nor a
// backslash (nor the rescan text's end), with no push-back pending.  Each
// passes the trace point that sysn1 passes for the same byte.
inline void sysnext() {
    if (__builtin_expect(pushback_n == 0, 1)) {
        if (__builtin_expect(in_rescan == 0, 1)) {
            if (__builtin_expect(in_count > 0, 1)) {
                uint8_t c = *in_ptr;
                if (__builtin_expect(c != '\r' && c != '\\', 1)) {
                    in_count--;
                    in_ptr++;
                    ch = static_cast<int8_t>(c);
                    if (__builtin_expect(TRACEP("sysnext_v"), 0)) sysnext_trace_v();
                    return;
                }
            }
        } else {
            uint8_t c = *p_rescan;
            if (__builtin_expect(c != 0 && c != '\r' && c != '\\', 1)) {
                p_rescan++;
                ch = static_cast<int8_t>(c);
                if (__builtin_expect(TRACEP("sysnext"), 0)) sysnext_trace_rescan();
                return;
            }
        }
    }
    sysnext_slow();
}

// ---- bulk reading: runs of bytes that need no decision ----
//
// A scanner loop that only calls sysnext while ch is in some class (a
// comment's body, the rest of a line, an identifier) may take the whole run
// of such bytes at once.  One by one, every byte of the run would come
// through the common path of sysnext above and pass one trace point: that of
// its source ("sysnext_v" for the buffer, "sysnext" for the rescan text).
// While that name is quiet (see tq_quiet), the run is taken with one count
// of its length.  A run never holds a carriage return, a backslash, an
// END_FILE byte or a NUL (the end of the rescan text), never reaches past the
// buffer's end, and is not taken while a push-back is pending: every such
// case goes through sysnext one by one, as before.

// Classes of sys_stop: a set bit ends a run of the scanner that uses it.
constexpr uint16_t SYS_RUN_COMMENT = 0x01;  // skip_comment: '\n' '*' '/' EORT
constexpr uint16_t SYS_RUN_LINE = 0x02;     // rest of a line: '\n'
constexpr uint16_t SYS_RUN_PP = 0x04;       // rest of a directive line: '\n' '/'
constexpr uint16_t SYS_RUN_ID = 0x08;       // identifier: every non-identifier byte
constexpr uint16_t SYS_RUN_COPY = 0x10;     // copy_file's ordinary characters
constexpr uint16_t SYS_RUN_BLANK = 0x20;    // blanks: every non-blank byte
constexpr uint16_t SYS_RUN_DQ = 0x40;       // body of a "..." literal: '\n' EORT '"'
constexpr uint16_t SYS_RUN_SQ = 0x80;       // body of a '...' literal: '\n' EORT '\''
constexpr uint16_t SYS_RUN_RESCAN = 0x100;  // rescan's ordinary characters
struct sys_stop_table {
    uint16_t v[256];
};
extern const sys_stop_table sys_stop;      // every class stops at \r \\ END_FILE NUL

// The classes whose runs are long -- comment bodies, the rest of a line or
// of a directive line, literal bodies -- stop at a few bytes only, listed
// here; the table above agrees with the lists (checked where it is built).
// Their runs are first passed over sixteen bytes at a time in the file
// buffer, each block tested against every byte of the list at once (a
// literal's body by t_string itself, with a test of its own: see
// scan/lex.cpp).
constexpr uint8_t SYS_STOPS_LINE[] = {'\r', '\\', END_FILE, 0, '\n'};
constexpr uint8_t SYS_STOPS_PP[] = {'\r', '\\', END_FILE, 0, '\n', '/'};
constexpr uint8_t SYS_STOPS_COMMENT[] = {'\r', '\\', END_FILE, 0, '\n', '*', '/', EORT};
// The bodies of literals, which run long in tables of messages.
constexpr uint8_t SYS_STOPS_DQ[] = {'\r', '\\', END_FILE, 0, '\n', EORT, '"'};
constexpr uint8_t SYS_STOPS_SQ[] = {'\r', '\\', END_FILE, 0, '\n', EORT, '\''};

// The paths written for SSE2 (the block scan of skipped lines, the packed
// disable-list compare, the hash of a name in blocks) are taken where the
// compiler targets SSE2, unless the build asks for the portable ways with
// VORN_NO_VECTOR (the CMake option VORN_VECTOR=OFF), as a machine without
// SSE2 would take them.  The blocks below are the compiler's generic vectors
// and are built either way.
#if defined(__SSE2__) && !defined(VORN_NO_VECTOR)
#define VORN_SSE2 1
#else
#define VORN_SSE2 0
#endif

using sys_bytes16 = uint8_t __attribute__((vector_size(16)));
using sys_lanes16 = int8_t __attribute__((vector_size(16)));  // a compare's lanes: 0 or -1

// Index of the first of 16 lanes that is set (all bits one), or 16 when none
// is; flip asks for the first lane that is clear instead.
[[gnu::always_inline]] inline int32_t sys_first_lane(sys_lanes16 lanes, bool flip) {
    uint64_t half[2];
    std::memcpy(half, &lanes, sizeof half);
    if (flip) {
        half[0] = ~half[0];
        half[1] = ~half[1];
    }
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (half[0] != 0) return __builtin_ctzll(half[0]) / 8;
    if (half[1] != 0) return 8 + __builtin_ctzll(half[1]) / 8;
#else
    if (half[0] != 0) return __builtin_clzll(half[0]) / 8;
    if (half[1] != 0) return 8 + __builtin_clzll(half[1]) / 8;
#endif
    return 16;
}

// The lanes of the 16 bytes at p that are in the list stops (all bits set
// in such a lane, none in the others).
template <size_t N>
[[gnu::always_inline]] inline auto sys_stop_hits(const uint8_t (&stops)[N], const uint8_t* p) {
    sys_bytes16 v;
    std::memcpy(&v, p, sizeof v);
    auto hit = v == stops[0];
    for (size_t i = 1; i < N; i++) hit |= v == stops[i];
    return hit;
}

// Index of the first of the 16 bytes at p that is in the list stops, or 16
// when none is.
template <size_t N>
[[gnu::always_inline]] inline int32_t sys_block_stop(const uint8_t (&stops)[N], const uint8_t* p) {
    return sys_first_lane(sys_stop_hits(stops, p), false);
}

// Bit i set when lane i of the 16 lanes of a block compare hit is set (all
// its bits are, as a compare sets them).
template <typename V>
[[gnu::always_inline]] inline uint64_t sys_lane_bits(const V& hit) {
    static_assert(sizeof(V) == 16, "a block compare has 16 lanes of a byte");
#if VORN_SSE2
    using bytes = char __attribute__((vector_size(16)));
    return static_cast<uint16_t>(__builtin_ia32_pmovmskb128(reinterpret_cast<bytes>(hit)));
#else
    uint64_t m = 0;
    for (int i = 0; i < 16; i++) m |= static_cast<uint64_t>(hit[i] & 1) << i;
    return m;
#endif
}

// Bit i set when p[i] is in the list stops, for the 16 bytes at p: the block
// test of the scans that pass whole lines, which walk the stops of a window
// bit by bit.
template <size_t N>
[[gnu::always_inline]] inline uint64_t sys_stop_mask16(const uint8_t (&stops)[N], const uint8_t* p) {
    return sys_lane_bits(sys_stop_hits(stops, p));
}

// The bytes such a scan looks at in one window: one bit each of a mask
// word, four blocks of sixteen.
constexpr int32_t SYS_STOP_WINDOW = 64;
static_assert(SYS_STOP_WINDOW == 64 && SYS_STOP_WINDOW == 4 * sizeof(sys_bytes16),
              "a window is one mask word of four blocks");

// Bit i set when p[base + i] is in the list stops, for the (at most)
// SYS_STOP_WINDOW bytes from base that lie before left.
template <size_t N>
[[gnu::always_inline]] inline uint64_t sys_stop_mask(const uint8_t (&stops)[N], const uint8_t* p, int32_t base,
                                                     int32_t left) {
    if (base + SYS_STOP_WINDOW <= left) {
        const uint8_t* q = p + base;
        return sys_stop_mask16(stops, q) | sys_stop_mask16(stops, q + 16) << 16 |
               sys_stop_mask16(stops, q + 32) << 32 | sys_stop_mask16(stops, q + 48) << 48;
    }
    uint64_t m = 0;
    int32_t i = 0;
    for (; base + i + 16 <= left; i += 16) m |= sys_stop_mask16(stops, p + base + i) << i;
    for (; base + i < left; i++) {
        bool stop = false;
        for (uint8_t c : stops) stop = stop || p[base + i] == c;
        m |= static_cast<uint64_t>(stop) << i;
    }
    return m;
}

// The block test of identifier bytes: the ranges of the class table's
// identifier bytes (text_ranges_of), each tested on sixteen bytes at once by
// one unsigned compare of the byte less the range's first value.  Where the
// class holds both A to Z and a to z, the two are one test of the byte with
// bit 5 set (which folds upper case onto lower case and takes no other byte
// into a to z).
struct sys_id_test {
    bool fold;  // A-Z and a-z tested as one, folded
    int n;      // the other ranges
    uint8_t lo[TEXT_MAX_RANGES];
    uint8_t hi[TEXT_MAX_RANGES];
};
constexpr sys_id_test sys_make_id_test() {
    constexpr text_ranges r = text_ranges_of(TC_ID);
    static_assert(r.n > 0, "the identifier class has at most TEXT_MAX_RANGES ranges");
    bool upper = false, lower = false;
    for (int i = 0; i < r.n; i++) {
        upper = upper || (r.lo[i] == 'A' && r.hi[i] == 'Z');
        lower = lower || (r.lo[i] == 'a' && r.hi[i] == 'z');
    }
    sys_id_test t{upper && lower, 0, {}, {}};
    for (int i = 0; i < r.n; i++) {
        bool letters = (r.lo[i] == 'A' && r.hi[i] == 'Z') || (r.lo[i] == 'a' && r.hi[i] == 'z');
        if (t.fold && letters) continue;
        t.lo[t.n] = r.lo[i];
        t.hi[t.n] = r.hi[i];
        t.n++;
    }
    return t;
}
inline constexpr sys_id_test SYS_ID_TEST = sys_make_id_test();

// The lanes of the 16 bytes v that lie in the I-th range of the test.
template <size_t I>
[[gnu::always_inline]] inline sys_lanes16 sys_id_range(sys_bytes16 v) {
    constexpr uint8_t lo = SYS_ID_TEST.lo[I];
    constexpr uint8_t width = static_cast<uint8_t>(SYS_ID_TEST.hi[I] - lo);
    if constexpr (width == 0)
        return v == lo;
    else
        return (v - lo) <= width;
}

// The lanes of the 16 bytes v that are identifier bytes.
template <size_t... I>
[[gnu::always_inline]] inline sys_lanes16 sys_id_lanes(sys_bytes16 v, std::index_sequence<I...>) {
    constexpr uint8_t a = 'a', z_a = 'z' - 'a';
    sys_lanes16 letters{};
    if constexpr (SYS_ID_TEST.fold) letters = ((v | 0x20) - a) <= z_a;
    return (letters | ... | sys_id_range<I>(v));
}

// Index of the first of the 16 bytes at p that is no identifier byte, or 16
// when all are.
[[gnu::always_inline]] inline int32_t sys_block_idstop(const uint8_t* p) {
    sys_bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return sys_first_lane(sys_id_lanes(v, std::make_index_sequence<SYS_ID_TEST.n>{}), true);
}

// For the classes with a block test (a list of stops, or the identifier
// bytes): passes the bytes at p[k] (up to room) that stop no run of class
// mask, sixteen at a time while sixteen remain, copying them to dst when
// given.  Returns the new k, and sets *stopped when the byte at the new k is
// known to stop the run.
[[gnu::always_inline]] inline int32_t sys_skip_blocks(uint16_t mask, const uint8_t* p, int32_t k,
                                                      int32_t room, char* dst, bool* stopped) {
    if (mask != SYS_RUN_LINE && mask != SYS_RUN_PP && mask != SYS_RUN_COMMENT && mask != SYS_RUN_ID)
        return k;
    for (; k + 16 <= room; k += 16) {
        int32_t i = mask == SYS_RUN_LINE ? sys_block_stop(SYS_STOPS_LINE, p + k)
                    : mask == SYS_RUN_PP ? sys_block_stop(SYS_STOPS_PP, p + k)
                    : mask == SYS_RUN_ID ? sys_block_idstop(p + k)
                                         : sys_block_stop(SYS_STOPS_COMMENT, p + k);
        // A whole block is copied: it lies inside room, and the bytes past
        // the run are stored where one-by-one reading would store them or
        // written over later.
        if (dst != nullptr) std::memcpy(dst + k, p + k, 16);
        if (i < 16) {
            *stopped = true;
            return k + i;
        }
    }
    return k;
}

// Length of the run of bytes of class mask (stopped by none of its bytes)
// waiting in the current source, at most room; 0 while a push-back is
// pending.  Nothing is consumed.  With dst, the run's bytes are copied there
// as they are found (room bytes must fit); a caller that then does not take
// the run reads the same bytes one by one and stores them in the same
// places, so the copy changes nothing.
[[gnu::always_inline]] inline int32_t sys_run_scan(uint16_t mask, int32_t room, char* dst) {
    if (pushback_n != 0) return 0;
    const uint16_t* t = sys_stop.v;
    int32_t k = 0;
    if (in_rescan) {
        // The text's NUL stops every class, so nothing past it is read.
        const uint8_t* p = p_rescan;
        while (k < room && (t[p[k]] & mask) == 0) {
            if (dst != nullptr) dst[k] = static_cast<char>(p[k]);
            k++;
        }
        return k;
    }
    const uint8_t* p = in_ptr;
    if (room > in_count) room = in_count;
    bool stopped = false;
    k = sys_skip_blocks(mask, p, k, room, dst, &stopped);
    if (stopped) return k;
    // Four bytes at a time while four remain, then one by one.
    for (; k + 4 <= room; k += 4) {
        if ((t[p[k]] | t[p[k + 1]] | t[p[k + 2]] | t[p[k + 3]]) & mask) break;
        if (dst != nullptr) {
            dst[k] = static_cast<char>(p[k]);
            dst[k + 1] = static_cast<char>(p[k + 1]);
            dst[k + 2] = static_cast<char>(p[k + 2]);
            dst[k + 3] = static_cast<char>(p[k + 3]);
        }
    }
    while (k < room && (t[p[k]] & mask) == 0) {
        if (dst != nullptr) dst[k] = static_cast<char>(p[k]);
        k++;
    }
    return k;
}

// The reader's trace entry for bytes of the current source, when it is
// quiet; else nullptr.  Called only when a run is about to be read, where
// the first of its bytes would pass that point anyway.
inline tq_entry* sys_run_entry() {
    tq_entry* q = in_rescan ? TQ_ENTRY("TRACEP", "sysnext") : TQ_ENTRY("TRACEP", "sysnext_v");
    return tq_quiet(q) ? q : nullptr;
}

// Reads k bytes of a run found by sys_run_scan, as k calls of sysnext would:
// ch ends as the last of them.  Returns where the run's bytes stand.
inline const uint8_t* sys_run_take(tq_entry* q, int32_t k) {
    const uint8_t* p;
    if (in_rescan) {
        p = p_rescan;
        p_rescan += k;
    } else {
        p = in_ptr;
        in_ptr += k;
        in_count = sys_in_narrow(in_count - k);
    }
    ch = static_cast<int8_t>(p[k - 1]);
    tq_bulk(q, static_cast<uint32_t>(k));
    return p;
}

// Reads the run of bytes of class mask (at most room) that follows ch and
// then the byte after it, as the usual scanner loop -- sysnext while ch is
// in the class -- reads them one by one, and returns the run's length: ch
// ends as the byte that stopped the run.  When that byte comes by sysnext's
// common path too (it is in the current source and is neither a carriage
// return nor a backslash, nor the rescan text's end), it is counted with the
// run in one addition.  Otherwise the run is taken alone and the byte read
// by sysnext; while the reader's name is not quiet, nothing is taken in bulk
// and the one sysnext reads only the first byte (returns 0), leaving the
// rest to the loop.  With dst, the bytes of the run are copied there (room
// bytes must fit), as sys_run_scan does.
[[gnu::always_inline]] inline int32_t sys_run_next(uint16_t mask, int32_t room, char* dst) {
    if (pushback_n == 0) {
        int32_t k = sys_run_scan(mask, room, dst);
        const uint8_t* p = in_rescan ? p_rescan : in_ptr;
        // In the rescan text the run stops at its NUL at the latest, so p[k]
        // is part of the text.
        if (in_rescan || k < in_count) {
            uint8_t c = p[k];
            if (c != '\r' && c != '\\' && (c != 0 || !in_rescan)) {
                tq_entry* q = sys_run_entry();
                if (q == nullptr) {
                    sysnext();
                    return 0;
                }
                sys_run_take(q, k + 1);
                return k;
            }
        }
        if (k > 0) {
            tq_entry* q = sys_run_entry();
            if (q != nullptr)
                sys_run_take(q, k);
            else
                k = 0;
        }
        sysnext();
        return k;
    }
    sysnext();
    return 0;
}

// The common case of sys_run_next(mask, room, dst) for the identifier bytes
// (SYS_RUN_ID) and copy_file's ordinary characters (SYS_RUN_COPY), taken
// whole: the run stands in the current source and ends there, before room
// (and, for an identifier in the file buffer, sixteen bytes or more before
// the buffer's end), on a byte that comes by sysnext's common path (or, in
// the rescan text, on its end, when the character saved to follow it comes
// next as it stands and stops the run as well), while the source's name ("sysnext_v" or "sysnext") is
// quiet.
// Then the run and that byte are read as sys_run_next reads them, with the
// same count and the same bytes copied to dst (an identifier's in whole
// blocks, as sys_run_scan copies them; room bytes must fit), and the run's
// length is returned; otherwise nothing is read, -1 is returned, and the
// caller reads on the usual way (which stores the same bytes in the same
// places).
[[gnu::always_inline]] inline int32_t sys_block_run(uint16_t mask, int32_t room, char* dst) {
    if (pushback_n != 0) return -1;
    const uint16_t* t = sys_stop.v;
    if (in_rescan != 0) {
        // The text's NUL stops every class, so nothing past it is read: each
        // byte is read only once the one before it is known to be in the run.
        // Four at a time while four fit before room, which is then tested
        // once for them.
        const uint8_t* r = p_rescan;
        int32_t k = 0;
        for (; k + 4 <= room; k += 4) {
            if (t[r[k]] & mask) break;
            dst[k] = static_cast<char>(r[k]);
            if (t[r[k + 1]] & mask) {
                k += 1;
                break;
            }
            dst[k + 1] = static_cast<char>(r[k + 1]);
            if (t[r[k + 2]] & mask) {
                k += 2;
                break;
            }
            dst[k + 2] = static_cast<char>(r[k + 2]);
            if (t[r[k + 3]] & mask) {
                k += 3;
                break;
            }
            dst[k + 3] = static_cast<char>(r[k + 3]);
        }
        if (k + 4 > room) {
            while (k < room && (t[r[k]] & mask) == 0) {
                dst[k] = static_cast<char>(r[k]);
                k++;
            }
        }
        uint8_t c = r[k];
        if (k == room || c == '\r' || c == '\\') return -1;
        tq_entry* q = TQ_ENTRY("TRACEP", "sysnext");
        if (c == 0) {
            // A segment goes on where the text ends: sysnext reads on there.
            if (sys_segments()) return -1;
            // The run ends the text: the byte after it is the one saved to
            // follow the text, delivered by one pass of the same point.  It
            // is taken when it comes as it stands, nothing was read ahead of
            // it and it stops the run too (a name goes on past the text's
            // end into the source).
            if (fpb_ch == -1 || fpb_ch == '\r' || fpb_ch == '\\' || fpb_more_n != 0 ||
                (t[static_cast<uint8_t>(fpb_ch)] & mask) == 0 || !tq_quiet(q))
                return -1;
            p_rescan = r + k + 1;
            in_rescan = 0;
            ch = static_cast<int8_t>(fpb_ch);
            fpb_ch = -1;
            tq_bulk(q, static_cast<uint32_t>(k + 1));
            return k;
        }
        if (!tq_quiet(q)) return -1;
        p_rescan = r + k + 1;
        ch = static_cast<int8_t>(c);
        tq_bulk(q, static_cast<uint32_t>(k + 1));
        return k;
    }
    int32_t lim = room < in_count ? room : in_count;
    uint8_t* p = in_ptr;
    int32_t k = 0;
    if (mask == SYS_RUN_ID) {
        // Most identifiers end in the first block.
        if (lim < 16) return -1;
        int32_t i = sys_block_idstop(p);
        std::memcpy(dst, p, 16);
        k = i;
        while (i == 16) {
            if (k + 16 > lim) return -1;
            i = sys_block_idstop(p + k);
            std::memcpy(dst + k, p + k, 16);
            k += i;
        }
    } else {
        // Runs of ordinary characters are mostly a byte or two: one by one.
        while (k < lim && (t[p[k]] & mask) == 0) {
            dst[k] = static_cast<char>(p[k]);
            k++;
        }
        if (k == lim) return -1;
    }
    uint8_t c = p[k];
    if (c == '\r' || c == '\\') return -1;
    tq_entry* q = TQ_ENTRY("TRACEP", "sysnext_v");
    if (!tq_quiet(q)) return -1;
    in_ptr = p + k + 1;
    in_count = sys_in_narrow(in_count - (k + 1));
    ch = static_cast<int8_t>(c);
    tq_bulk(q, static_cast<uint32_t>(k + 1));
    return k;
}

// sys_run_next without a copy and without a limit.
[[gnu::always_inline]] inline int32_t sys_skip_next(uint16_t mask) {
    return sys_run_next(mask, INT16_MAX, nullptr);
}

// ---- the reader's rules, for scans that find their candidates in bulk ----
//
// A scan that looks ahead in the file buffer on its own (the passes over
// whole skipped lines in scan/skip.cpp) finds the bytes it must look at; what
// the reader makes of each of them is decided here, by the reader's rules,
// and what was passed is taken with sys_take, so that the reader alone
// writes its state.

// 1 when the next bytes come from the file buffer: no push-back is pending
// and no rescan text is being read.
inline bool sys_in_buffer() { return (pushback_n | in_rescan) == 0; }

// 1 when sysnext's common path delivers the byte c as it stands.
constexpr bool sys_plain(uint8_t c) { return c != '\r' && c != '\\'; }

// 1 when the byte c is in the list stops.
template <size_t N>
constexpr bool sys_in_list(const uint8_t (&stops)[N], uint8_t c) {
    for (uint8_t s : stops)
        if (s == c) return true;
    return false;
}

// 1 when the list stops holds every byte sysnext does not deliver as it
// stands, so that a scan stopping at them passes only plain bytes.
template <size_t N>
constexpr bool sys_stops_hold_filtered(const uint8_t (&stops)[N]) {
    for (int c = 0; c < 256; c++)
        if (!sys_plain(static_cast<uint8_t>(c)) && !sys_in_list(stops, static_cast<uint8_t>(c))) return false;
    return true;
}

// What the reader makes of a backslash followed by the byte x in the file
// buffer: a line splice (it drops both and counts the line), a pair (it
// delivers the backslash and pushes x back, to be delivered again by a pass
// of "sysnext", which must be quiet), or a case only its slow path takes.
enum class sys_after_backslash : uint8_t { splice, pair, slow };
inline sys_after_backslash sys_backslash_then(uint8_t x) {
    if (x == '\n') return sys_after_backslash::splice;
    if (!sys_plain(x) || x == static_cast<uint8_t>(END_FILE)) return sys_after_backslash::slow;
    return tq_quiet(TQ_ENTRY("TRACEP", "sysnext")) ? sys_after_backslash::pair
                                                    : sys_after_backslash::slow;
}

// What the reader makes of two backslashes in the file buffer followed by
// the byte y, once the first has been delivered with the second pushed back
// (a pair, above): the second comes out of the push-back and is read as a
// backslash again, so y is read after it and pushed back in turn, to be
// delivered by a further pass of "sysnext".  That is a pair too, when y
// would make one after a single backslash; a y that continues the line now
// joins the second backslash's line, which only the slow path takes.
inline sys_after_backslash sys_backslashes_then(uint8_t y) {
    return sys_backslash_then(y) == sys_after_backslash::pair ? sys_after_backslash::pair
                                                               : sys_after_backslash::slow;
}

// The reader's trace entry for bytes of the file buffer, "sysnext_v".
inline tq_entry* sys_buffer_entry() { return TQ_ENTRY("TRACEP", "sysnext_v"); }

// Takes the next n bytes of the file buffer (n >= 1, all of it there) as
// sysnext takes them one by one, the scanner having found that each comes by
// the common path or by the reader's rule for a backslash: ch becomes the
// last of them, t_line counts the lines the scanner counted among them
// (each with a pass of bump_line, which is the scanner's to count) and the
// splices the reader joined, and the reader's passes are counted -- one of
// "sysnext_v" per byte, one of "sysnext" per pair -- with no ticks taken
// (see tq_bulk_count).  The names must be quiet.
inline void sys_take(int32_t n, uint32_t lines, uint32_t splices, uint32_t pairs) {
    ch = static_cast<int8_t>(in_ptr[n - 1]);
    in_ptr += n;
    in_count = sys_in_narrow(in_count - n);
    t_line = static_cast<int32_t>(static_cast<uint32_t>(t_line) + lines + splices);
    tq_bulk_count(sys_buffer_entry(), static_cast<uint32_t>(n));
    if (pairs != 0) tq_bulk_count(TQ_ENTRY("TRACEP", "sysnext"), pairs);
}

// ---- output (sys/output.cpp) ----
extern sysfile* out_file;
extern uint8_t* out_ptr;
extern sys_out_count out_count;
extern int16_t out_lost;  // 1 once a block of the output could not be written

void sysput_block();  // writes the full buffer
inline void sysput(int8_t c) {
    *out_ptr++ = static_cast<uint8_t>(c);
    if (__builtin_expect(++out_count >= SYS_OUT_BUFSIZE, 0)) sysput_block();
}
// Puts the n bytes (at most 16) at s into the output buffer, which has
// room for more than n: by two loads and two stores that may overlap, each
// within the text and within the buffer.
[[gnu::always_inline]] inline void sysput_stores(const char* s, uint32_t n) {
    if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, s, 8);
        std::memcpy(&b, s + n - 8, 8);
        std::memcpy(out_ptr, &a, 8);
        std::memcpy(out_ptr + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + n - 4, 4);
        std::memcpy(out_ptr, &a, 4);
        std::memcpy(out_ptr + n - 4, &b, 4);
    } else if (n != 0) {
        out_ptr[0] = static_cast<uint8_t>(s[0]);
        if (n > 1) {
            out_ptr[1] = static_cast<uint8_t>(s[1]);
            out_ptr[n - 1] = static_cast<uint8_t>(s[n - 1]);
        }
    }
    out_ptr += n;
    out_count = static_cast<sys_out_count>(out_count + static_cast<int32_t>(n));
}
// Writes the n bytes (at most 8) at s as sysput writes them one at a time:
// at once while they leave the buffer short of full, else byte by byte, so
// that a full buffer is written at the same byte.
[[gnu::always_inline]] inline void sysput_short(const char* s, uint32_t n) {
    if (__builtin_expect(static_cast<int32_t>(n) < SYS_OUT_BUFSIZE - out_count, 1)) {
        sysput_stores(s, n);
        return;
    }
    for (uint32_t i = 0; i < n; i++) sysput(s[i]);
}
// Writes n blanks as sysput(' ') n times would: while they and the next 8
// bytes leave the buffer short of full, 8 at a time (the last store may
// reach past them, into bytes not written yet); else one at a time.
[[gnu::always_inline]] inline void sysput_blanks(int32_t n) {
    if (n <= 0) return;
    if (__builtin_expect(static_cast<int64_t>(n) + 8 < SYS_OUT_BUFSIZE - out_count, 1)) {
        const uint64_t blanks = 0x2020202020202020ull;
        for (int32_t i = 0; i < n; i += 8) std::memcpy(out_ptr + i, &blanks, 8);
        out_ptr += n;
        out_count = static_cast<sys_out_count>(out_count + n);
        return;
    }
    for (; n > 0; n--) sysput(' ');
}
// Reads the run of bytes of class mask that follows ch straight into the
// output buffer, as sys_run_next reads it, and returns its length.  The run
// stops short of the buffer's end, so the next sysput writes the block just
// where one-by-one writing would have.  With sysput_stores, sysput_short and sysput_blanks,
// the only writes to the buffer outside sysput and output.cpp.
[[gnu::always_inline]] inline int32_t sysput_run(uint16_t mask) {
    int32_t room = SYS_OUT_BUFSIZE - 1 - out_count;
    int32_t k = -1;
    if (mask == SYS_RUN_COPY) k = sys_block_run(mask, room, reinterpret_cast<char*>(out_ptr));
    if (k < 0) k = sys_run_next(mask, room, reinterpret_cast<char*>(out_ptr));
    out_ptr += k;
    out_count = sys_out_narrow(out_count + k);
    return k;
}
void syssput(const char* s);
void syssput_n(const char* s, int32_t n);  // a text that may hold NUL bytes, or of known length
void sysnlput();
int16_t syscreat(const char* name);
void sysoclose();
int16_t sysostop();  // from a signal handler: the output closed without waiting

int32_t raw_open(const char* name);
int32_t raw_creat(const char* name);
int32_t raw_read(int32_t handle, uint8_t* buf, sys_bufsize n);
int32_t raw_write(int32_t handle, const uint8_t* buf, sys_bufsize n);
int32_t raw_close(int32_t handle);

// ---- abort, shutdown, date and time (sys/abort.cpp) ----
int16_t syskey();
void sysabort();
[[noreturn]] void sysquit();
void sysend();
const char* sysdate();
const char* systime();

// ---- host layer (sys/host.cpp): the operating system's services ----
// File names keep their backslashes in the program; the host layer turns
// each into '/' when it hands a name to the operating system.
void host_init();                                  // console and keyboard set-up
int32_t host_open(const char* name);               // read-only; -1 if not a readable file
int16_t host_hold(const char* name);               // opens the main input ahead; 1 when held
int32_t host_creat(const char* name);              // the output, under a temporary name if regular
int16_t host_output_done();                        // the output takes its name; 0 when it could not
void host_output_stop();                           // the same from a signal or exit handler
int16_t host_is_console(const char* name);         // 1 when name is the file of descriptor 1 or 2
char* host_name(const char* name);                 // name with '/' for each backslash (malloc'd)
void host_note_open_error(int err);                // why the last open failed, for the next call
int32_t host_read(int32_t fd, uint8_t* buf, sys_bufsize n);         // 0 at end, -1 on error
int32_t host_write(int32_t fd, const uint8_t* buf, sys_bufsize n);  // text mode: LF stored as CR LF
int32_t host_close(int32_t fd);
int16_t host_same_file(const char* a, const char* b);  // 1 when both name one existing file
int16_t host_same_handle(int32_t a, int32_t b);    // 1 when both handles are one file
int16_t host_open_no_handle();                     // the last open failed for want of a descriptor
int16_t host_open_why();                           // why the last host_open failed, below
constexpr int16_t HOST_OPEN_ABSENT = 0;            // no such file
constexpr int16_t HOST_OPEN_NO_HANDLE = 1;         // no descriptor was free
constexpr int16_t HOST_OPEN_DENIED = 2;            // there, but reading it is not permitted
constexpr int16_t HOST_OPEN_NOT_REGULAR = 3;       // there, but a directory, a device, a FIFO
int32_t host_write_now(int32_t fd, const uint8_t* buf, sys_bufsize n);  // from a handler; never waits
int16_t host_key();                                // 0, or the waiting byte (3 for a signal), removed
int16_t host_stop_pending();                       // 1 while a signal waits for a poll
void host_clock(char out[26]);                     // "Www Mmm DD hh:mm:ss YYYY\n"
void host_note_open(const char* name);             // adds an opened input file to VORN_OPENED_FD's list
void* host_alloc(uint32_t size);                   // zero-filled, or nullptr
void host_free(void* p);
const char* host_getenv(const char* name);
[[noreturn]] void host_exit(int status);           // flushes the console, ends the process
int64_t host_stack_room();                         // bytes the stack may still grow below the caller
