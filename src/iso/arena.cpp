// The ISO mode's memory: an arena for token texts and token arrays, and
// growable arrays of tokens and of bytes.
//
// The arena hands out memory from chunks of 64 KB by bumping a pointer (the
// inline path in iso.h, which keeps the last chunk's free part); a request
// larger than a quarter of a chunk gets a chunk of its own size.  A
// mark names the point reached, and releasing to a mark gives back
// everything handed out after it: the chunks past it go on a short list of
// spares (the standard ones) or back to the allocator, so a run that
// releases at every quiet point keeps a few chunks, however long its input.
// Growable arrays double their block when it is full.
#include <cstdio>
#include <cstring>

#include "iso/iso.h"
#include "support/support.h"

namespace {

constexpr uint32_t CHUNK = 64u << 10;
constexpr int SPARES = 4;

struct chunk {
    char* p;
    uint32_t size;
    uint32_t used;
};

chunk* chunks;        // the chunks in use, oldest first; the last one's used is kept in iso_free_n
int32_t n_chunks;
int32_t cap_chunks;
char* spares[SPARES];  // standard chunks kept for reuse
int n_spares;

// Writes the last chunk's use back from the inline path's state.
void sync_last() {
    if (n_chunks > 0) chunks[n_chunks - 1].used = chunks[n_chunks - 1].size - iso_free_n;
}

// The inline path hands out the rest of the last chunk.
void point_at_last() {
    if (n_chunks == 0) {
        iso_free_p = nullptr;
        iso_free_n = 0;
        iso_last_size = 0;
        iso_base_bytes = 0;
        return;
    }
    chunk& c = chunks[n_chunks - 1];
    iso_free_p = c.p + c.used;
    iso_free_n = c.size - c.used;
    iso_last_size = c.size;
    iso_base_bytes = 0;
    for (int32_t i = 0; i + 1 < n_chunks; i++) iso_base_bytes += chunks[i].used;
}

// A chunk of size bytes, a spare one when it is of the standard size.
char* chunk_new(uint32_t size) {
    TQ_NAME("iso_chunk_new");
    if (TRACEPB(tq_self)) printf("(%u)\n", static_cast<unsigned>(size));
    if (size == CHUNK && n_spares > 0) RETURN_PTR(tq_self, spares[--n_spares]);
    RETURN_PTR(tq_self, static_cast<char*>(m_alloc(size)));
}

// Adds a chunk of size bytes at the end of the list.
void chunk_add(uint32_t size) {
    TQ_NAME("iso_chunk_add");
    TICKB(tq_self);
    if (n_chunks == cap_chunks) iso_grow(chunks, n_chunks, cap_chunks, 16);
    chunks[n_chunks].p = chunk_new(size);
    chunks[n_chunks].size = size;
    chunks[n_chunks].used = 0;
    n_chunks++;
    RETURN_VOID(tq_self);
}

}  // namespace

char* iso_free_p;
uint32_t iso_free_n;
uint32_t iso_last_size;
uint32_t iso_base_bytes;

// n bytes (a multiple of 8) from a new chunk: the last one has too few left.
char* iso_alloc_chunk(uint32_t n) {
    sync_last();
    if (n_chunks > 0) iso_base_bytes += chunks[n_chunks - 1].used;
    chunk_add(n > CHUNK / 4 ? n : CHUNK);
    chunk& c = chunks[n_chunks - 1];
    iso_last_size = c.size;
    iso_free_p = c.p + n;
    iso_free_n = c.size - n;
    return c.p;
}

// The point the arena has reached.
iso_mark iso_arena_mark() {
    sync_last();
    iso_mark m;
    m.chunk = n_chunks;
    m.used = n_chunks > 0 ? chunks[n_chunks - 1].used : 0;
    return m;
}

// Gives back everything handed out after the mark m.
void iso_arena_release(iso_mark m) {
    TQ_NAME("iso_arena_release");
    TICKB(tq_self);
    sync_last();
    while (n_chunks > m.chunk) {
        chunk& c = chunks[n_chunks - 1];
        if (c.size == CHUNK && n_spares < SPARES)
            spares[n_spares++] = c.p;
        else
            m_free(c.p);
        n_chunks--;
    }
    if (n_chunks > 0 && n_chunks == m.chunk) chunks[n_chunks - 1].used = m.used;
    point_at_last();
    RETURN_VOID(tq_self);
}

// Doubles the block of a full array; an array of ISO_TOKENS_MAX tokens
// ends the run.
static_assert(uint64_t{ISO_TOKENS_MAX} * sizeof(iso_tok) <= UINT32_MAX, "a full array's block fits m_alloc");
void iso_tvec_grow(iso_tvec* tv) {
    TQ_NAME("iso_tvec_grow");
    if (TRACEPB(tq_self)) printf("(%u)\n", static_cast<unsigned>(tv->cap));
    if (tv->cap >= ISO_TOKENS_MAX) fatal("Too many tokens in one expansion.");
    uint32_t cap = tv->cap == 0 ? 16 : tv->cap * 2;
    iso_tok* bigger = static_cast<iso_tok*>(m_alloc(cap * static_cast<uint32_t>(sizeof(iso_tok))));
    if (tv->n > 0) std::memcpy(bigger, tv->v, tv->n * sizeof(iso_tok));
    if (tv->v != nullptr) m_free(tv->v);
    tv->v = bigger;
    tv->cap = cap;
    RETURN_VOID(tq_self);
}

// Makes room in a text for need bytes in all.
static void text_grow(iso_text* tx, uint32_t need) {
    TQ_NAME("iso_text_grow");
    if (TRACEPB(tq_self)) printf("(%u)\n", static_cast<unsigned>(need));
    uint32_t cap = tx->cap == 0 ? 256 : tx->cap;
    while (cap < need) cap *= 2;
    char* bigger = static_cast<char*>(m_alloc(cap));
    if (tx->n > 0) std::memcpy(bigger, tx->s, tx->n);
    if (tx->s != nullptr) m_free(tx->s);
    tx->s = bigger;
    tx->cap = cap;
    RETURN_VOID(tq_self);
}

// Makes room for n more bytes and the NUL behind them.
void iso_text_reserve(iso_text* tx, uint32_t n) {
    if (tx->n + n + 1 > tx->cap) text_grow(tx, tx->n + n + 1);
}

// Appends n bytes and keeps a NUL behind them.
void iso_text_add(iso_text* tx, const char* p, uint32_t n) {
    if (tx->n + n + 1 > tx->cap) text_grow(tx, tx->n + n + 1);
    if (n > 0) std::memcpy(tx->s + tx->n, p, n);
    tx->n += n;
    tx->s[tx->n] = '\0';
}

void iso_text_free(iso_text* tx) {
    if (tx->s != nullptr) m_free(tx->s);
    tx->s = nullptr;
    tx->n = tx->cap = 0;
}
