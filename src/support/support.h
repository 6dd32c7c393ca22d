// Support: memory, strings, diagnostics and number conversions.
//
// Memory comes from m_alloc, which never returns an empty result: when memory
// runs out the run ends there.  Strings are NUL-terminated byte strings; the
// str_ routines carry trace points so that string traffic can be watched.
// Problems are reported on standard output as one line that begins with the
// word line and the current line number: errors and warnings let the run go
// on; fatal and panic end it with exit status 1 after the abort clean-up.
#pragma once

#include <cstdint>
#include <cstring>

#include "trace/trace.h"

// The sanitizer build guards the memory that the program hands out unset:
// see m_area and m_unset.
#if defined(__SANITIZE_ADDRESS__)
#define M_GUARDED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define M_GUARDED 1
#endif
#endif
#ifndef M_GUARDED
#define M_GUARDED 0
#endif

extern int32_t m_tot;  // bytes handed out by m_alloc since the start

// The size of a work area: of macro expansion, and of every other buffer of
// the text (the token buffer T_BUFSIZE is this size).
constexpr uint32_t M_AREA = 1000;
// Work areas kept in a pool of their own: as many as the deepest expansion
// holds at once, so that no level takes them from the host.  Its memory is
// touched only as deep as a run nests.
constexpr int M_POOL_AREAS = 512;
// What unset memory holds in the sanitizer build: no NUL, no marker byte and
// no source character, and a pointer made of it points nowhere, so a read
// that counted on anything there shows.
constexpr int M_UNSET = 0xbe;

void* m_alloc(uint32_t size);
// A block of M_AREA bytes, counted and traced as m_alloc(M_AREA) and given
// back with m_free, whose bytes are not set: its user writes every byte it
// reads.
void* m_area();
// Declares n bytes at p unset, their user writing each before reading it:
// in the sanitizer build they are filled with M_UNSET, otherwise nothing is
// done.
inline void m_unset(void* p, uint32_t n) {
    if (M_GUARDED) std::memset(p, M_UNSET, n);
}
void m_free(void* p);
// Gives a block back as m_free does, but passes no trace point: for the
// blocks the program lets go of only so that its memory does not grow with
// the input, a release no trace line or count of a run shows (the copies of
// file names nothing refers to any more, the pieces of a message).
void m_release(void* p);
// n work areas at once, and n blocks given back at once: the same as n calls
// of m_area, or of m_free, in the order of the array, with the same trace
// passes and counts, made cheaper for the expansion levels that take several.
// The forms for any count and state are out of line; the common way of a
// count known when compiled is in line in the caller (see support/mem.cpp).
void m_areas_any(void** out, int n);
void m_free_areas_any(void* const* p, int n);

// The pool of work areas (support/mem.cpp): M_POOL_AREAS blocks, a stack of
// the free ones, its height (-1 until it is first filled) and the height
// below which the blocks were never handed out.
constexpr uint32_t M_STRIDE = (M_AREA + 15) / 16 * 16;  // blocks keep the host's alignment
extern unsigned char m_pool[M_POOL_AREAS][M_STRIDE];
extern unsigned char* m_pool_free[M_POOL_AREAS];
extern int m_pool_nfree;
extern int m_pool_fresh;

// The common way of m_areas for N areas: while "m_alloc" is quiet and the
// filled pool holds them, they are taken from the top of the stack, and the
// N passes and additions to m_tot are made as one each; otherwise, and in
// the sanitizer build, which guards every block, the way for any count.  A
// caller that knows "m_alloc" quiet gives its entry as known.
template <int N>
[[gnu::always_inline]] inline void m_areas_fixed(void** __restrict out, tq_entry* known = nullptr) {
    tq_entry* e = known != nullptr ? known : TQ_ENTRY("TRACEP", "m_alloc");
    const int top = m_pool_nfree;
    if (M_GUARDED || top < N || (known == nullptr && !tq_quiet(e))) return m_areas_any(out, N);
    for (int i = 0; i < N; i++) out[i] = m_pool_free[top - 1 - i];
    m_pool_nfree = top - N;
    if (top - N < m_pool_fresh) m_pool_fresh = top - N;
    tq_bulk(e, static_cast<uint32_t>(N));
    m_tot = static_cast<int32_t>(static_cast<uint32_t>(m_tot) + M_AREA * static_cast<uint32_t>(N));
}

// The common way of m_free_areas for N blocks: while "m_free" is quiet and
// every block is a pool block, they go back on the stack at once and the N
// passes are counted as one addition.  Every block is in the pool when their
// offsets from its start, or-ed together, are below its size.  A caller
// that knows "m_free" quiet gives its entry as known.
template <int N>
[[gnu::always_inline]] inline void m_free_areas_fixed(void* const* __restrict p,
                                                      tq_entry* known = nullptr) {
    tq_entry* e = known != nullptr ? known : TQ_ENTRY("TRACEP", "m_free");
    const uintptr_t lo = reinterpret_cast<uintptr_t>(&m_pool[0][0]);
    uintptr_t offsets = 0;
    for (int i = 0; i < N; i++) offsets |= reinterpret_cast<uintptr_t>(p[i]) - lo;
    const int top = m_pool_nfree;
    if (M_GUARDED || (known == nullptr && !tq_quiet(e)) || top + N > M_POOL_AREAS ||
        offsets >= sizeof m_pool)
        return m_free_areas_any(p, N);
    for (int i = 0; i < N; i++) m_pool_free[top + i] = static_cast<unsigned char*>(p[i]);
    m_pool_nfree = top + N;
    tq_bulk(e, static_cast<uint32_t>(N));
}

inline void m_areas(void** out, int n) {
    if (n == 2)
        m_areas_fixed<2>(out);
    else if (n == 3)
        m_areas_fixed<3>(out);
    else
        m_areas_any(out, n);
}
inline void m_free_areas(void* const* p, int n) {
    if (n == 2)
        m_free_areas_fixed<2>(p);
    else if (n == 3)
        m_free_areas_fixed<3>(p);
    else
        m_free_areas_any(p, n);
}
// Counts what n calls of m_area, and n of m_free for the same blocks, would
// count -- the passes of m_alloc and m_free and the bytes in m_tot -- for a
// level that finds it needs no areas; false, with nothing counted, unless
// both names are quiet.
extern tq_entry* m_alloc_entry;  // "m_alloc", once a pass has made it
extern tq_entry* m_free_entry;   // "m_free", likewise
bool m_find_entries();
inline bool m_areas_counted(int n) {
    if (__builtin_expect(m_alloc_entry == nullptr || m_free_entry == nullptr, 0) && !m_find_entries())
        return false;
    if (!tq_quiet(m_alloc_entry) || !tq_quiet(m_free_entry)) return false;
    tq_bulk_count(m_alloc_entry, static_cast<uint32_t>(n));
    tq_bulk(m_free_entry, static_cast<uint32_t>(n));
    m_tot = static_cast<int32_t>(static_cast<uint32_t>(m_tot) + M_AREA * static_cast<uint32_t>(n));
    return true;
}
void m_stat();

char* str_alloc(const char* s);
char* str_mcat(const char* s1, const char* s2);
void str_cpy(char* dst, const char* src);
void str_cat(char* s1, const char* s2);
int16_t str_eq(const char* s1, const char* s2);
// The passes str_eq counts at its trace points in one call, for a walk that
// makes str_eq's comparisons in place while "str_eq" is quiet and adds their
// count at once: a call passes its entry point, then either meets an unequal
// byte before s1 ends and passes its "returns FALSE" point, or reaches the end
// of s1 and passes only its closing point, which is not counted.  s1_ended
// tells which.  It changes with str_eq's trace points.
constexpr uint32_t str_eq_passes(bool s1_ended) { return s1_ended ? 1u : 2u; }
// str_eq's answer for s1 and s2 compared in place, the passes it would have
// counted added to *passes: one comparison of a walk that stands in for
// str_eq while "str_eq" is quiet.
inline bool str_eq_in_place(const char* s1, const char* s2, uint32_t* passes) {
    while (*s1 != '\0' && *s1 == *s2) {
        s1++;
        s2++;
    }
    *passes += str_eq_passes(*s1 == '\0');
    return *s1 == '\0' && *s2 == '\0';
}
uint32_t str_len(const char* s);
// str_len of a string whose length n its caller knows: while "str_len" is
// quiet its pass is counted and n returned, otherwise str_len itself.
uint32_t str_len_known(const char* s, uint32_t n);

void error(const char* m);
void err2(const char* m1, const char* m2);
void err3(const char* m1, const char* m2, const char* m3);
void warning(const char* m);
void warn2(const char* m1, const char* m2);
void warn3(const char* m1, const char* m2, const char* m3);
void warn3_at(int32_t line, const char* m1, const char* m2, const char* m3);
[[noreturn]] void fatal(const char* m);
[[noreturn]] void panic(const char* m);

// Decimal text of a line number or count; out holds at least CONV2S_SIZE bytes.
constexpr int CONV2S_SIZE = 12;
void conv2s(int32_t n, char* out);
// Value of the first character or escape sequence of a character-constant text.
int16_t char_value(const char* s);
