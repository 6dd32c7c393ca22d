// Memory and strings.
//
// m_alloc hands out zero-filled blocks, every size made even, and counts the
// bytes in m_tot, which only grows: m_free releases a block but leaves the
// total alone, so m_tot tells how much the run asked for in all.  m_area
// hands out a work area of macro expansion in the same way, counted and
// traced alike, but does not clear it.  Neither ever returns an empty
// result; when memory runs out it says so, prints the total (under "m_stat")
// and ends the run on the spot, closing nothing.  m_release gives a block
// back as m_free does but passes no trace point: the input stack releases
// the copies of file names with it, and a message the pieces it was built
// of, bookkeeping that no trace line or count shows.
//
// Strings are NUL-terminated byte strings.  The str_ routines are the plain
// loops, each with trace points so that string traffic can be watched by
// switching their names on; str_alloc and str_mcat make new strings of
// exactly the size they need.  str_cpy and str_cat do no bounds checking:
// the caller guarantees the room.

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "support/support.h"
#include "sys/sys.h"
#include "text/text.h"
#include "trace/trace.h"

#if M_GUARDED
#include <sanitizer/asan_interface.h>
#endif

int32_t m_tot;

// The work areas of macro expansion: every level takes five blocks of
// M_AREA bytes and gives them back when it ends, millions of times in a
// macro-heavy run.  They come from a fixed pool of such blocks, kept apart
// from the host's allocator, and a block given back goes on a stack of free
// blocks to be handed out again: zero-filled anew by m_alloc, as it stands by
// m_area, whose callers write every byte before they read it.  Only the
// source of the bytes changes: the count in m_tot and the trace points are
// those of any other block.  When the pool is used up, blocks of that size
// come from the host like all others; m_free tells a pool block by its
// address.  The pool holds as many blocks as the deepest nesting of
// expansion can hold at once (M_POOL_AREAS), so the host is the way only of
// other users of blocks of that size.  A level takes its blocks with
// m_areas and gives them back with m_free_areas, one call for several, with
// the counts and trace passes of one call each; a level found to need no
// areas at all counts them with m_areas_counted and takes none.
constexpr int M_POOL_BLOCKS = M_POOL_AREAS;
static_assert(M_AREA % 8 == 0 && M_STRIDE > M_AREA, "every block ends in a guard of its own");
alignas(64) unsigned char m_pool[M_POOL_BLOCKS][M_STRIDE];
unsigned char* m_pool_free[M_POOL_BLOCKS];  // the free blocks, a stack
int m_pool_nfree = -1;                       // -1 until the stack is filled
int m_pool_fresh;  // blocks never handed out yet (still zero), at the stack's bottom

// In the sanitizer build a pool block is poisoned while it is free, and the
// bytes behind its M_AREA bytes always are; a block from m_area, from the
// pool or from the host, is handed out unset (m_unset).  A
// read of a freed block, or one that runs past what its user wrote because
// it counted on a NUL left by the zero-fill, is then caught on the spot.
#if M_GUARDED
static inline void m_guard_free(void* p) { ASAN_POISON_MEMORY_REGION(p, M_STRIDE); }
static inline void m_guard_take(void* p) { ASAN_UNPOISON_MEMORY_REGION(p, M_AREA); }
#else
static inline void m_guard_free(void*) {}
static inline void m_guard_take(void*) {}
#endif

// Zero-fills a block through the C library's memset, called rather than
// expanded in line: for a block of this size it uses the widest stores the
// processor has, where the expansion is a slower string instruction.
static void* (*volatile const m_zero)(void*, int, size_t) = std::memset;

// 1 when p is a block of the pool.
static inline bool m_in_pool(const void* p) {
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    uintptr_t lo = reinterpret_cast<uintptr_t>(&m_pool[0][0]);
    return a >= lo && a - lo < sizeof m_pool;
}

// Fills the stack of free pool blocks on the first call, the last block at
// the bottom, so blocks are taken in address order.
static inline void m_pool_fill() {
    if (m_pool_nfree >= 0) return;
    for (int i = 0; i < M_POOL_BLOCKS; i++) {
        m_pool_free[i] = m_pool[M_POOL_BLOCKS - 1 - i];
        m_guard_free(m_pool_free[i]);
    }
    m_pool_nfree = M_POOL_BLOCKS;
    m_pool_fresh = M_POOL_BLOCKS;
}

// A work area from the pool, zero-filled when zero is set, or nullptr when
// none is free.
static inline void* m_pool_take(bool zero) {
    m_pool_fill();
    if (m_pool_nfree == 0) return nullptr;
    unsigned char* p = m_pool_free[--m_pool_nfree];
    m_guard_take(p);
    if (m_pool_nfree < m_pool_fresh)
        m_pool_fresh = m_pool_nfree;  // a fresh block, still all zero
    else if (zero)
        m_zero(p, 0, M_AREA);
    return p;
}

// The work of m_alloc and m_area, with one set of trace points for both:
// a block of at least size bytes (made even), zero-filled when zero is set
// or when it does not come from the pool; ends the run when memory runs out.
[[gnu::always_inline]] static inline void* m_get(uint32_t size, bool zero) {
    if (TRACEP("m_alloc")) printf("(%d): ", static_cast<int>(size));
    uint64_t even = size;
    while (even & 1) even++;
    void* p = even == M_AREA ? m_pool_take(zero) : nullptr;
    if (p == nullptr) p = even <= UINT32_MAX ? host_alloc(static_cast<uint32_t>(even)) : nullptr;
    if (p == nullptr) {
        printf("sorry, out of memory\n");
        m_stat();
        host_exit(1);
    }
    if (!zero) m_unset(p, static_cast<uint32_t>(even));
    m_tot = static_cast<int32_t>(static_cast<uint32_t>(m_tot) + static_cast<uint32_t>(even));
    if (TRACEN("m_alloc")) printf("returns %p\n", p);
    return p;
}

// A new zero-filled block of at least size bytes (made even); ends the run
// when memory runs out.
void* m_alloc(uint32_t size) { return m_get(size, true); }

// A work area of M_AREA bytes, counted, traced and released as a block of
// m_alloc(M_AREA), but whose bytes are not set: the caller writes each byte
// before it reads it.
void* m_area() { return m_get(M_AREA, false); }

// The ways of m_areas and m_free_areas that make the calls one by one, out
// of line, so that the common way saves no registers for calls it never makes.
[[gnu::noinline]] static void m_areas_one_by_one(void** out, int n) {
    for (int i = 0; i < n; i++) out[i] = m_area();
}
[[gnu::noinline]] static void m_free_one_by_one(void* const* p, int n) {
    for (int i = 0; i < n; i++) m_free(p[i]);
}

// n work areas into out[0..n-1], as n calls of m_area in that order would
// hand them out.  While "m_alloc" is quiet and the pool holds them all,
// they are taken at once and the 2 n passes of m_area's trace points (n of
// them counted) and its n additions to m_tot are made as one each.  N is
// the count known when compiled, so that the loops unroll; 0 when it is not.
template <int N>
[[gnu::always_inline]] static inline void m_areas_n(void** __restrict out, int n) {
    if (N > 0) n = N;
    tq_entry* e = TQ_ENTRY("TRACEP", "m_alloc");
    m_pool_fill();
    if (n > m_pool_nfree || !tq_quiet(e)) return m_areas_one_by_one(out, n);
    int top = m_pool_nfree;
    for (int i = 0; i < n; i++) {
        unsigned char* p = m_pool_free[top - 1 - i];
        m_guard_take(p);
        m_unset(p, M_AREA);
        out[i] = p;
    }
    m_pool_nfree = top - n;
    if (m_pool_nfree < m_pool_fresh) m_pool_fresh = m_pool_nfree;
    tq_bulk(e, static_cast<uint32_t>(n));
    m_tot = static_cast<int32_t>(static_cast<uint32_t>(m_tot) + M_AREA * static_cast<uint32_t>(n));
}

void m_areas_any(void** out, int n) { m_areas_n<0>(out, n); }

// Releases n blocks as n calls of m_free in that order would.  While
// "m_free" is quiet and every block is a pool block, they go back at once and
// m_free's n passes are counted as one addition.
template <int N>
[[gnu::always_inline]] static inline void m_free_areas_n(void* const* __restrict p, int n) {
    if (N > 0) n = N;
    tq_entry* e = TQ_ENTRY("TRACEP", "m_free");
    // Every block is in the pool when their offsets from its start, or-ed
    // together, are below its size: an offset past it (or below its start,
    // which wraps round) leaves the or-ed value past it too, and a value past
    // it with every block inside only sends them the slower way.
    const uintptr_t lo = reinterpret_cast<uintptr_t>(&m_pool[0][0]);
    uintptr_t offsets = 0;
    for (int i = 0; i < n; i++) offsets |= reinterpret_cast<uintptr_t>(p[i]) - lo;
    const bool pooled = tq_quiet(e) && m_pool_nfree + n <= M_POOL_BLOCKS && offsets < sizeof m_pool;
    if (!pooled) return m_free_one_by_one(p, n);
    int top = m_pool_nfree;
    for (int i = 0; i < n; i++) {
        m_pool_free[top + i] = static_cast<unsigned char*>(p[i]);
        m_guard_free(p[i]);
    }
    m_pool_nfree = top + n;
    tq_bulk(e, static_cast<uint32_t>(n));
}

void m_free_areas_any(void* const* p, int n) { m_free_areas_n<0>(p, n); }

// The entries of m_alloc and m_free, once their passes have made them.
tq_entry* m_alloc_entry;
tq_entry* m_free_entry;

// Looks the entries of m_alloc and m_free up for m_areas_counted, which
// counts what n areas taken and given back count without taking them:
// m_area's entry point and m_free's are counted, m_area's closing point is
// not, and the bytes go to m_tot as m_area adds them.
bool m_find_entries() {
    if (m_alloc_entry == nullptr) m_alloc_entry = tq_find("m_alloc");
    if (m_free_entry == nullptr) m_free_entry = tq_find("m_free");
    return m_alloc_entry != nullptr && m_free_entry != nullptr;
}

// The work of m_free and m_release: a pool block goes back on the stack of
// free blocks, any other to the host.
static inline void m_give_back(void* p) {
    if (m_in_pool(p)) {
        if (m_pool_nfree < M_POOL_BLOCKS) m_pool_free[m_pool_nfree++] = static_cast<unsigned char*>(p);
        m_guard_free(p);
        return;
    }
    host_free(p);
}

// Releases a block from m_alloc; an empty pointer means broken bookkeeping.
void m_free(void* p) {
    if (TRACEP("m_free")) printf("(%p)\n", p);
    if (p == nullptr) panic("m_free: trying to free a NULL pointer.");
    m_give_back(p);
}

// Releases a block from m_alloc without a trace point; an empty pointer is
// nothing to release.
void m_release(void* p) {
    if (p != nullptr) m_give_back(p);
}

// Prints the total of memory handed out, when "m_stat" is on.
void m_stat() {
    if (TRACEP("m_stat"))
        printf("m_tot: %ld (0x%lx)\n", static_cast<long>(m_tot),
               static_cast<unsigned long>(static_cast<uint32_t>(m_tot)));
}

// A new copy of s.
char* str_alloc(const char* s) {
    TQ_NAME("str_alloc");
    if (TRACEPB(tq_self)) printf("(%s)\n", pr_str(s));
    char* p = static_cast<char*>(m_alloc(str_len(s) + 1));
    str_cpy(p, s);
    RETURN_PTR(tq_self, p);
}

// A new string holding s1 followed by s2.
char* str_mcat(const char* s1, const char* s2) {
    if (TRACEP("str_mcat")) printf("(%s, %s)\n", s1, s2);
    uint32_t l1 = str_len(s1);
    uint32_t l2 = str_len(s2);
    char* p = static_cast<char*>(m_alloc(l1 + l2 + 1));
    str_cpy(p, s1);
    str_cpy(p + l1, s2);
    if (TRACEPN("str_mcat")) printf("returns <%s>\n", p);
    return p;
}

// Copies src with its NUL into dst.
void str_cpy(char* dst, const char* src) {
    if (TRACEP("str_cpy")) printf("(%p, %s)", static_cast<void*>(dst), src);
    char* d = dst;
    while ((*d++ = *src++) != '\0') {
    }
    if (TRACE("str_cpy")) printf(" strlen(s1): %d\n", static_cast<int>(str_len(dst)));
}

// Appends s2 with its NUL to s1 in place.
void str_cat(char* s1, const char* s2) {
    if (TRACEP("str_cat")) printf("(%p, %s)", static_cast<void*>(s1), s2);
    char* d = s1;
    while (*d != '\0') d++;
    uint32_t old_len = static_cast<uint32_t>(d - s1);
    const char* s = s2;
    while ((*d++ = *s++) != '\0') {
    }
    uint32_t add_len = static_cast<uint32_t>(s - s2 - 1);
    if (TRACE("str_cat"))
        printf(" strlen(s1=old_s1+s2): %d=%d+%d\n", static_cast<int>(str_len(s1)),
               static_cast<int>(old_len), static_cast<int>(add_len));
}

// 1 when the strings are equal byte for byte, else 0.  Its trace points and
// str_eq_passes (support.h) go together: a walk that compares in place counts
// by that rule what these points count.
int16_t str_eq(const char* s1, const char* s2) {
    if (TRACEP("str_eq")) printf("(%s, %s)\n", s1, s2);
    while (*s1 != '\0') {
        if (*s1++ != *s2++) {
            if (TRACEP("str_eq")) printf("returns FALSE\n");
            return 0;
        }
    }
    int16_t eq = *s2 == '\0';
    if (TRACEPN("str_eq")) printf("returns %s\n", eq ? "TRUE" : "FALSE");
    return eq;
}

// str_len for a string of known length: its entry point is counted (its
// closing point is not), once a pass has made its entry.
uint32_t str_len_known(const char* s, uint32_t n) {
    static tq_entry* e;
    if (e == nullptr) e = tq_find("str_len");
    if (e == nullptr || !tq_quiet(e)) return str_len(s);
    tq_bulk(e, 1);
    return n;
}

// The number of bytes before the NUL.
uint32_t str_len(const char* s) {
    if (TRACEP("str_len")) printf("(%s)\n", s);
    uint32_t n = static_cast<uint32_t>(std::strlen(s));
    if (TRACEPN("str_len")) printf("returns %d\n", static_cast<int>(n));
    return n;
}
