// The macro table: a chained hash table of 101 chains, each opened by a head
// record that holds no macro, and the list of names given with -u.
//
// A name is hashed once per lookup and compared only with the entries of its
// own chain; new entries go directly behind the head, so the newest comes
// first.  An entry owns copies of its name and its encoded replacement text.
//
// The five predefined names are ordinary entries whose nargs is PREDEF_NARGS;
// their text is computed afresh by every lookup (the current line, the
// current file, the clock) and callers see them as object-like macros.
//
// A name on the -u list makes the next definition of that name be dropped
// without a word; the node is unlinked when it has done so.  Since the
// predefined names are entered through mst_enter after the options have been
// read, -u and -d control them as well.
//
// Beside the chains, each chain has an index, one record per chain: a key
// per entry in the chain's order, with the entry's name length and its first
// sixteen bytes packed in two words, and a filter of the chain's names.  The
// lookup walks the keys instead of the list, which keeps its comparisons in a
// few cache lines (only a name longer than sixteen bytes whose packed bytes
// agree is read itself); it finds the same entry and counts the trace passes
// of the str_eq calls the list walk makes.  The filter tells most names that
// are not in the chain from the first two bytes alone.  The index is the
// table's private one, fixed in size and kept in step by mst_enter and
// mst_delete; a chain that outgrows it is walked as a list from then on.
// mst_find_quiet makes the same search for a name inside a text, given its
// length, and hands back the passes instead of counting them, for a caller
// that counts the passes of a whole text at once.
#include "macros/macros.h"

#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"
#include "trace/trace.h"

mst_entry mst_table[MST_CHAINS];
unarg_node* unarg_list;

// Placeholders of the chain heads; searches start behind the head, so these
// are never compared.
static char head_name[] = "<NAME>";
static char head_text[] = "<TEXT>";
static char stdc_text[] = "1";

// ---- the chain index ----

constexpr int MST_KEYS = 96;        // keys a chain's index holds
constexpr int MST_WORD_BYTES = 8;   // name bytes packed in one word of a key
constexpr int MST_KEY_BYTES = 2 * MST_WORD_BYTES;  // name bytes packed in a key
constexpr int MST_BYTE_VALUES = 256;  // values of a name's first byte
constexpr int MST_DIGESTS = 1024;     // values of the digest of two first bytes
constexpr uint32_t MST_DIGEST_MUL = 61;  // the first byte's weight in the digest
constexpr int MST_SET_BITS = 64;      // bits in one word of a filter set
static_assert(MST_KEYS <= INT16_MAX, "a chain's key count is 16 bits");
static_assert(MST_BYTE_VALUES % MST_SET_BITS == 0 && MST_DIGESTS % MST_SET_BITS == 0,
              "the filter sets fill whole words");

// One entry of a chain as the lookup sees it: half a cache line.
struct mst_key {
    uint64_t head[2];  // the name's first bytes, the first lowest, zero beyond its end
    uint64_t len;      // the name's length
    mst_entry* entry;  // the entry itself
};

// Word w (0 or 1) of the first bytes of a name of len bytes, packed as a key
// holds them.
static inline uint64_t key_word(const unsigned char* p, uint64_t len, int w) {
    uint64_t from = static_cast<uint64_t>(MST_WORD_BYTES) * static_cast<unsigned>(w);
    uint64_t h = 0;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (len >= from + MST_WORD_BYTES) {
        std::memcpy(&h, p + from, sizeof h);
        return h;
    }
#endif
    for (uint64_t i = from; i < len && i < from + MST_WORD_BYTES; i++)
        h |= static_cast<uint64_t>(p[i]) << (8 * (i - from));
    return h;
}

// The masks of the packed bytes of a name of n bytes (n up to MST_KEY_BYTES),
// word by word: a key of n bytes is a prefix of a name when the name's packed
// bytes under its masks equal the key's.  The key's bytes beyond its end are
// zero, which never equals a byte of a name, so a name shorter than the key
// fails.
struct mst_masks {
    uint64_t m[MST_KEY_BYTES + 1][2];
};
static constexpr mst_masks mst_make_masks() {
    mst_masks t{};
    for (int n = 0; n <= MST_KEY_BYTES; n++)
        for (int w = 0; w < 2; w++) {
            int bytes = n - MST_WORD_BYTES * w;
            t.m[n][w] = bytes >= MST_WORD_BYTES ? ~uint64_t{0}
                        : bytes <= 0            ? 0
                                                : (uint64_t{1} << (8 * bytes)) - 1;
        }
    return t;
}
static constexpr mst_masks mst_mask = mst_make_masks();

// The index of one chain.  Its keys run oldest first (the list runs newest
// first); an index that overflowed is no longer used.
//
// The filter tells most names that are not in the chain from the first two
// bytes alone: it holds the first byte of every one-byte name, and a digest
// of the first two bytes of every longer one.  A name that is neither in the
// first set nor has its digest in the second has no key that equals it or is
// a prefix of it.  Bits are only ever set, except that a deletion rebuilds
// its chain's filter.  Every quiet lookup reads the filter and most read
// nothing else, so the filters of all chains lie together (19 KB) and the
// keys apart: a run that defines a few names touches a few pages of keys.
struct alignas(64) mst_chain_index {
    int16_t nkeys;     // keys in use
    bool lost;         // the chain outgrew its index
    bool has_empty;    // an empty name is a prefix of all
    uint64_t first[MST_BYTE_VALUES / MST_SET_BITS];
    uint64_t pair[MST_DIGESTS / MST_SET_BITS];
};
static mst_chain_index mst_index[MST_CHAINS];
static mst_key mst_keys[MST_CHAINS][MST_KEYS];

// The keys of a chain's index.
static inline mst_key* keys_of(const mst_chain_index& x) { return mst_keys[&x - mst_index]; }
// Set once any index was written.  Until then the indexes are the zero-filled
// static storage, which is the empty state, and mst_init leaves them alone:
// writing the same zeros would only touch their pages.
static bool mst_index_written = false;

// The version of each chain's keys: a number taken from a clock that only
// goes forward, new whenever a key is added or removed (or the table is
// emptied), so that a remembered walk of the chain is known to be stale.
uint64_t mst_clock;
static uint64_t mst_version[MST_CHAINS];
static inline void chain_changed(int16_t chain) { mst_version[chain] = ++mst_clock; }

// The digest of a name's first two bytes.
static inline uint32_t pair_digest(const char* name) {
    return (static_cast<unsigned char>(name[0]) * MST_DIGEST_MUL +
            static_cast<unsigned char>(name[1])) %
           MST_DIGESTS;
}

// Sets a bit of a filter set.
static inline void bit_set(uint64_t* set, uint32_t i) {
    set[i / MST_SET_BITS] |= uint64_t{1} << (i % MST_SET_BITS);
}

// Tests a bit of a filter set.
static inline bool bit_test(const uint64_t* set, uint32_t i) {
    return (set[i / MST_SET_BITS] >> (i % MST_SET_BITS)) & 1;
}

// Enters a name in a chain's filter.
static void filter_add(mst_chain_index& x, const char* name, uint64_t len) {
    if (len == 0)
        x.has_empty = true;
    else if (len == 1)
        bit_set(x.first, static_cast<unsigned char>(name[0]));
    else
        bit_set(x.pair, pair_digest(name));
}

// Builds a chain's filter afresh from its keys.
static void filter_rebuild(mst_chain_index& x) {
    for (uint64_t& w : x.first) w = 0;
    for (uint64_t& w : x.pair) w = 0;
    x.has_empty = false;
    const mst_key* keys = keys_of(x);
    for (int16_t i = 0; i < x.nkeys; i++) filter_add(x, keys[i].entry->name, keys[i].len);
}

// 0 when the chain certainly holds no name that equals name (of length len)
// or is a prefix of it.
static inline bool filter_maybe(const mst_chain_index& x, const char* name, uint64_t len) {
    if (len == 0 || x.has_empty) return true;
    if (bit_test(x.first, static_cast<unsigned char>(name[0]))) return true;
    return len >= 2 && bit_test(x.pair, pair_digest(name));
}

// Adds the newest entry of a chain to its index.
static void keys_add(mst_chain_index& x, mst_entry* e) {
    mst_index_written = true;
    chain_changed(static_cast<int16_t>(&x - mst_index));
    if (x.lost) return;
    if (x.nkeys >= MST_KEYS) {
        x.lost = true;
        return;
    }
    mst_key* k = &keys_of(x)[x.nkeys++];
    k->entry = e;
    k->len = std::strlen(e->name);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(e->name);
    for (int w = 0; w < 2; w++) k->head[w] = key_word(p, k->len, w);
    filter_add(x, e->name, k->len);
}

// Takes an entry being unlinked from a chain out of its index.
static void keys_remove(mst_chain_index& x, const mst_entry* e) {
    chain_changed(static_cast<int16_t>(&x - mst_index));
    if (x.lost) return;
    int16_t n = x.nkeys;
    mst_key* keys = keys_of(x);
    for (int16_t i = 0; i < n; i++) {
        if (keys[i].entry != e) continue;
        for (int16_t j = i; j + 1 < n; j++) keys[j] = keys[j + 1];
        x.nkeys = static_cast<int16_t>(n - 1);
        filter_rebuild(x);
        return;
    }
}

// Empties the table and the -u list.
void mst_init() {
    TICK("mst_init");
    for (int i = 0; i < MST_CHAINS; i++) {
        mst_table[i].next = nullptr;
        mst_table[i].nargs = 0;
        mst_table[i].name = head_name;
        mst_table[i].text = head_text;
        chain_changed(static_cast<int16_t>(i));
        if (!mst_index_written) continue;
        mst_index[i].nkeys = 0;
        mst_index[i].lost = false;
        filter_rebuild(mst_index[i]);
    }
    mst_index_written = false;
    unarg_list = nullptr;
}

// One look at a name gives what a lookup needs of it: its chain number, its
// length and its first bytes packed as in a key's words.
struct mst_name {
    int16_t chain;
    uint64_t len;
    uint64_t head;   // the first word of its packed bytes
    uint64_t head2;  // the second
};

constexpr int MST_HASH_STEPS = 6;  // four-byte steps between two reductions

// Chain number of a name: v = (v * 3 + byte) mod 101 over its bytes, taken
// as unsigned.  Four bytes make one step, v * 81 + 27 b0 + 9 b1 + 3 b2 + b3,
// and the sum is reduced modulo 101 only after every six steps and at the
// end, which gives the same number: from v < 101, six such steps stay far
// below 2^63.  The name's length is known first, so the steps need no test
// for its end, and the chain of dependent operations is a quarter as long.
// A hash begun over the name's first i bytes goes on from its v (below 101).
static inline int16_t chain_of(const unsigned char* p, uint64_t len, uint64_t v = 0,
                               uint64_t i = 0) {
    int steps = 0;
    for (; i + 4 <= len; i += 4) {
        v = v * 81u + (27u * p[i] + 9u * p[i + 1] + 3u * p[i + 2] + p[i + 3]);
        if (++steps == MST_HASH_STEPS) {
            v %= static_cast<unsigned>(MST_CHAINS);
            steps = 0;
        }
    }
    for (; i < len; i++) v = v * 3u + p[i];
    return static_cast<int16_t>(v % static_cast<unsigned>(MST_CHAINS));
}

// The same chain number sixteen bytes at a time, for a name in a buffer
// that may be read in whole blocks past the name's end.  The sum of the
// steps is the sum of each byte times the power of 3 of the bytes after it,
// so a block of sixteen bytes adds its bytes times fixed weights (those
// powers modulo 101) to the sum so far times 3^16, and the block that holds
// the end adds only the bytes before the NUL, whose weights depend on their
// count; everything is taken modulo 101 at each block.
constexpr uint32_t MST_BLOCK = MST_KEY_BYTES;  // bytes of one block
struct mst_weight_table {
    uint16_t w[MST_BLOCK + 1][MST_BLOCK];  // [bytes before the end][byte]: 0 past them
    uint32_t pow3[MST_BLOCK + 1];          // 3^n modulo 101
};
static constexpr mst_weight_table mst_make_weights() {
    mst_weight_table t{};
    uint32_t p = 1;
    for (uint32_t n = 0; n <= MST_BLOCK; n++) {
        t.pow3[n] = p;
        p = p * 3u % static_cast<unsigned>(MST_CHAINS);
    }
    for (uint32_t n = 0; n <= MST_BLOCK; n++)
        for (uint32_t i = 0; i < n; i++) t.w[n][i] = static_cast<uint16_t>(t.pow3[n - 1 - i]);
    return t;
}
static constexpr mst_weight_table mst_weights = mst_make_weights();
// A block's bytes and weights are multiplied as signed 16-bit lanes, and a
// block's sum and the sum so far times a power fit 32 bits.
static_assert(MST_CHAINS - 1 < 32768, "a weight fits a signed 16-bit lane");
static_assert(uint64_t{MST_BLOCK} * 255u * (MST_CHAINS - 1) + uint64_t{MST_CHAINS} * MST_CHAINS <
                  (uint64_t{1} << 31),
              "a block's step fits 32 bits");

// The sum of the sixteen bytes b times the weights w, with the SSE2 multiply
// and add of 16-bit lanes; without SSE2 the block lookup is not made.
#if VORN_SSE2
static inline uint32_t block_sum(__m128i b, const uint16_t* w) {
    const __m128i zero = _mm_setzero_si128();
    __m128i w0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
    __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8));
    __m128i s = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(b, zero), w0),
                              _mm_madd_epi16(_mm_unpackhi_epi8(b, zero), w1));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(s));
}
#endif

// mst_hash_name's results for a name at the start of a buffer of size
// bytes, read in blocks of sixteen: its length, its chain number by the
// weighted sums, and its packed first bytes from the first block.  0 when
// the name's NUL is not found in the blocks that fit the buffer; then the
// caller looks at the name the usual way.
static inline bool mst_name_blocks(const char* name, int32_t size, mst_name* m) {
#if VORN_SSE2
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    uint32_t v = 0;
    for (int32_t k = 0; k + static_cast<int32_t>(MST_BLOCK) <= size; k += MST_BLOCK) {
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        uint32_t nul = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, _mm_setzero_si128())));
        int32_t z = nul != 0 ? __builtin_ctz(nul) : static_cast<int32_t>(MST_BLOCK);
        v = (v * mst_weights.pow3[z] + block_sum(b, mst_weights.w[z])) %
            static_cast<unsigned>(MST_CHAINS);
        if (z < static_cast<int32_t>(MST_BLOCK)) {
            m->len = static_cast<uint64_t>(k + z);
            m->chain = static_cast<int16_t>(v);
            const uint64_t* mask = mst_mask.m[m->len < MST_KEY_BYTES ? m->len : MST_KEY_BYTES];
            uint64_t h[2];
            std::memcpy(h, p, sizeof h);
            m->head = h[0] & mask[0];
            m->head2 = h[1] & mask[1];
            return true;
        }
    }
#else
    (void)name;
    (void)size;
    (void)m;
#endif
    return false;
}

// The look at a name anywhere, in one pass byte by byte that reads nothing
// past its NUL: its length and its packed bytes, with the sum of its hash
// steps in *v, not yet reduced (sixteen steps stay far below 2^63: 255 *
// 3^16).  Taken over the first sixteen bytes only; false when the name is
// longer, with the packed bytes and *v of those set, and its length not.
static inline bool mst_name_head(const char* name, mst_name* m, uint64_t* v_out) {
    static_assert(MST_KEY_BYTES == 16, "sixteen steps of the hash fit 64 bits unreduced");
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    uint64_t v = 0;
    // Each word is packed in a register of its own, the first eight bytes
    // and then the next.
    uint64_t h0 = 0, h1 = 0;
    bool ended = false;
    uint32_t i = 0;
    for (; i < MST_WORD_BYTES; i++) {
        const uint64_t c = p[i];
        if (c == 0) {
            ended = true;
            break;
        }
        v = v * 3u + c;
        h0 |= c << (8 * i);
    }
    for (; !ended && i < MST_KEY_BYTES; i++) {
        const uint64_t c = p[i];
        if (c == 0) {
            ended = true;
            break;
        }
        v = v * 3u + c;
        h1 |= c << (8 * (i - MST_WORD_BYTES));
    }
    m->len = i;
    m->head = h0;
    m->head2 = h1;
    *v_out = v;
    return ended || p[MST_KEY_BYTES] == 0;
}

// The whole look at a name anywhere: mst_name_head, and for a longer name
// its length found and its hash continued from the sixteenth byte.
static inline void mst_name_bytes(const char* name, mst_name* m) {
    uint64_t v;
    if (mst_name_head(name, m, &v)) {
        m->chain = static_cast<int16_t>(v % static_cast<unsigned>(MST_CHAINS));
        return;
    }
    m->len = MST_KEY_BYTES + std::strlen(name + MST_KEY_BYTES);
    m->chain = chain_of(reinterpret_cast<const unsigned char*>(name), m->len,
                        v % static_cast<unsigned>(MST_CHAINS), MST_KEY_BYTES);
}

// mst_hash's work with the length and the packed first bytes besides; it
// passes mst_hash's trace point, as a call of mst_hash would.  A name in the
// shared token buffer, where most names looked up stand, is read in blocks.
[[gnu::always_inline]] static inline mst_name mst_hash_name(const char* name) {
    STAT("mst_hash");
    mst_name m;
    if (name == t_buf && mst_name_blocks(name, T_BUFSIZE, &m)) return m;
    mst_name_bytes(name, &m);
    return m;
}

// Chain number of a name.
int16_t mst_hash(const char* name) { return mst_hash_name(name).chain; }

// The walk of a list of entries from e while str_eq is quiet: the
// comparisons are made in place and their trace passes counted by
// str_eq_passes; nothing else happens between the passes, so their sum is
// added once.
static mst_entry* list_find_quiet(tq_entry* q, mst_entry* e, const char* name) {
    uint32_t ticks = 0;
    const char first = name[0];
    for (; e != nullptr; e = e->next) {
        const char* s1 = e->name;
        if (*s1 != first) {
            // The first bytes differ (or the entry's name is empty).
            ticks += str_eq_passes(*s1 == '\0');
            continue;
        }
        if (str_eq_in_place(s1, name, &ticks)) break;
    }
    tq_bulk(q, ticks);
    return e;
}

// list_find_quiet over a chain's keys, from the newest: the same entry found,
// the same passes counted.  A key whose name is no longer than the packed
// bytes is compared in one step: its name is a prefix of the name looked up
// when the packed bytes agree over its length; a longer name needs the rest
// compared only when its packed bytes agree.  The passes are added to *ticks
// for the caller to count.
static mst_entry* keys_walk_quiet(const mst_name& m, const char* name, uint32_t* ticks_out) {
    const mst_chain_index& x = mst_index[m.chain];
    const uint64_t len = m.len;
    const uint64_t h0 = m.head;
    const uint64_t h1 = m.head2;
    uint32_t ticks = 0;
    mst_entry* found = nullptr;
    const mst_key* keys = keys_of(x);
    for (int16_t i = static_cast<int16_t>(x.nkeys - 1); i >= 0; i--) {
        const mst_key* k = &keys[i];
        const uint64_t* mask = mst_mask.m[k->len < MST_KEY_BYTES ? k->len : MST_KEY_BYTES];
        bool prefix = (h0 & mask[0]) == k->head[0] && (h1 & mask[1]) == k->head[1];
        if (prefix && k->len > MST_KEY_BYTES) {
            prefix = k->len <= len;
            const char* kname = k->entry->name;
            for (uint64_t j = MST_KEY_BYTES; prefix && j < k->len; j++)
                prefix = kname[j] == name[j];
        }
        ticks += str_eq_passes(prefix);
        if (prefix && k->len == len) {
            found = k->entry;
            break;
        }
    }
    *ticks_out = ticks;
    return found;
}

// What a walk of keys_walk_quiet found and counted, remembered for the name
// it looked for: a name that is looked up again while its chain's keys stay
// as they were is found, and its passes counted, without walking again.  A
// name of up to sixteen bytes is told by its length and packed bytes alone;
// a longer one is remembered only when it was found, and its rest is
// compared with the entry's name.  The slots are a small direct-mapped
// cache, a slot taken over by the last name that came to it.
constexpr int MST_MEMO_BITS = 10;
constexpr int MST_MEMO_SLOTS = 1 << MST_MEMO_BITS;
struct mst_memo_slot {
    uint64_t head[2];
    uint64_t len;
    uint64_t version;  // of the chain's keys when walked; 0 for an empty slot
    mst_entry* found;  // or nullptr
    uint32_t ticks;    // the passes the walk counted
    int16_t chain;
};
static mst_memo_slot mst_memo[MST_MEMO_SLOTS];

// The slot of a name.
static inline mst_memo_slot& memo_slot(const mst_name& m) {
    uint64_t h = (m.head * 0x9E3779B97F4A7C15u) ^ (m.head2 * 0xC2B2AE3D27D4EB4Fu) ^ m.len;
    h *= 0x9E3779B97F4A7C15u;
    return mst_memo[h >> (64 - MST_MEMO_BITS)];
}

// Remembers in slot what a walk for the name m found and counted.
static inline void memo_fill(mst_memo_slot& slot, const mst_name& m, mst_entry* found,
                             uint32_t ticks) {
    slot.head[0] = m.head;
    slot.head[1] = m.head2;
    slot.len = m.len;
    slot.version = mst_version[m.chain];
    slot.found = found;
    slot.ticks = ticks;
    slot.chain = m.chain;
}

// The walk of a whole chain over its keys, first asking the chain's filter:
// when no key can be a prefix of the name, every comparison is unequal, and
// there is nothing to walk.  A walk made before for the same name over the
// same keys is not made again: its passes are counted as it counted them.
// RememberMisses remembers a name of up to sixteen bytes that the filter
// alone tells is not in the chain, too.  The passes are left in *ticks for
// the caller to count; the name need not end in a NUL, its length is m.len.
template <bool RememberMisses>
[[gnu::always_inline]] static inline mst_entry* keys_find_counted(const mst_name& m,
                                                                  const char* name,
                                                                  uint32_t* ticks_out) {
    const mst_chain_index& x = mst_index[m.chain];
    if (!filter_maybe(x, name, m.len)) {
        const uint32_t ticks = str_eq_passes(false) * static_cast<uint32_t>(x.nkeys);
        *ticks_out = ticks;
        if (RememberMisses && m.len <= MST_KEY_BYTES) memo_fill(memo_slot(m), m, nullptr, ticks);
        return nullptr;
    }
    mst_memo_slot& slot = memo_slot(m);
    if (slot.version == mst_version[m.chain] && slot.chain == m.chain && slot.len == m.len &&
        slot.head[0] == m.head && slot.head[1] == m.head2 &&
        (m.len <= MST_KEY_BYTES ||
         std::memcmp(slot.found->name + MST_KEY_BYTES, name + MST_KEY_BYTES,
                     m.len - MST_KEY_BYTES) == 0)) {
        *ticks_out = slot.ticks;
        return slot.found;
    }
    uint32_t ticks = 0;
    mst_entry* e = keys_walk_quiet(m, name, &ticks);
    *ticks_out = ticks;
    if (e != nullptr || m.len <= MST_KEY_BYTES) memo_fill(slot, m, e, ticks);
    return e;
}

// keys_find_counted with its passes counted for str_eq's entry q.
template <bool RememberMisses>
[[gnu::always_inline]] static inline mst_entry* keys_find_quiet(tq_entry* q, const mst_name& m,
                                                                const char* name) {
    uint32_t ticks;
    mst_entry* e = keys_find_counted<RememberMisses>(m, name, &ticks);
    tq_bulk(q, ticks);
    return e;
}

// The chain walk of mst_enter, mst_lookup and mst_delete: the first entry
// named name from the entry from (in the name's chain m) on, or nullptr.  It
// compares with str_eq, or, while str_eq is quiet, in place with the same
// passes counted: over the chain's keys when the walk starts at the chain's
// newest entry and the index holds the chain, over the list otherwise.
template <bool RememberMisses = false>
[[gnu::always_inline]] static inline mst_entry* chain_find(const mst_name& m, const char* name,
                                                           mst_entry* from) {
    if (from == nullptr) return nullptr;  // no comparison, so no pass of str_eq's
    tq_entry* q = TQ_ENTRY("TRACEP", "str_eq");
    if (!tq_quiet(q)) {
        while (from != nullptr && !str_eq(from->name, name)) from = from->next;
        return from;
    }
    if (from == mst_table[m.chain].next && !mst_index[m.chain].lost)
        return keys_find_quiet<RememberMisses>(q, m, name);
    return list_find_quiet(q, from, name);
}

// The hash and the chain walk of mst_lookup.  A name of up to sixteen bytes
// outside the token buffer is first looked for in the memo by its packed
// bytes alone, before its chain number is reduced: a slot whose chain's keys
// are still those it was filled from holds what chain_find would find and
// count now (a change of the chain's list, its index or its filter gives
// the chain a new version).
[[gnu::always_inline]] static inline mst_entry* lookup_find_bytes(const char* name) {
    STAT("mst_hash");
    mst_name m;
    uint64_t v;
    if (mst_name_head(name, &m, &v)) {
        tq_entry* q = TQ_ENTRY("TRACEP", "str_eq");
        if (tq_quiet(q)) {
            const mst_memo_slot& slot = memo_slot(m);
            if (slot.version == mst_version[slot.chain] && slot.len == m.len &&
                slot.head[0] == m.head && slot.head[1] == m.head2) {
                tq_bulk(q, slot.ticks);
                return slot.found;
            }
        }
        m.chain = static_cast<int16_t>(v % static_cast<unsigned>(MST_CHAINS));
    } else {
        m.len = MST_KEY_BYTES + std::strlen(name + MST_KEY_BYTES);
        m.chain = chain_of(reinterpret_cast<const unsigned char*>(name), m.len,
                           v % static_cast<unsigned>(MST_CHAINS), MST_KEY_BYTES);
    }
    return chain_find<true>(m, name, mst_table[m.chain].next);
}

[[gnu::always_inline]] static inline mst_entry* lookup_find(const char* name) {
    if (name == t_buf) {
        const mst_name m = mst_hash_name(name);
        return chain_find(m, name, mst_table[m.chain].next);
    }
    return lookup_find_bytes(name);
}

// The walk of mst_lookup for the name of len bytes at name, which need not
// end in a NUL, made without a trace point: the entry it finds goes to
// *found, and the passes its comparisons would count at str_eq's trace
// points to *passes.  false when it cannot tell them so, for a chain that
// outgrew its index, whose list is compared NUL by NUL: then nothing is set.
bool mst_find_quiet(const char* name, uint32_t len, mst_entry** found, uint32_t* passes) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    mst_name m;
    m.len = len;
    if (len <= MST_KEY_BYTES) {
        // The packed bytes and the unreduced hash in one pass, and the memo
        // asked before the chain number is reduced, as lookup_find_bytes asks.
        uint64_t v = 0;
        uint64_t h0 = 0, h1 = 0;
        const uint32_t first = len < MST_WORD_BYTES ? len : MST_WORD_BYTES;
        for (uint32_t i = 0; i < first; i++) {
            v = v * 3u + p[i];
            h0 |= static_cast<uint64_t>(p[i]) << (8 * i);
        }
        for (uint32_t i = first; i < len; i++) {
            v = v * 3u + p[i];
            h1 |= static_cast<uint64_t>(p[i]) << (8 * (i - MST_WORD_BYTES));
        }
        m.head = h0;
        m.head2 = h1;
        const mst_memo_slot& slot = memo_slot(m);
        if (slot.version == mst_version[slot.chain] && slot.len == m.len &&
            slot.head[0] == m.head && slot.head[1] == m.head2) {
            *found = slot.found;
            *passes = slot.ticks;
            return true;
        }
        m.chain = static_cast<int16_t>(v % static_cast<unsigned>(MST_CHAINS));
    } else {
        m.head = key_word(p, len, 0);
        m.head2 = key_word(p, len, 1);
        m.chain = chain_of(p, len);
    }
    if (mst_table[m.chain].next == nullptr) {
        // No comparison at all; the memo keeps that too, while the chain
        // stays empty.
        if (len <= MST_KEY_BYTES) memo_fill(memo_slot(m), m, nullptr, 0);
        *found = nullptr;
        *passes = 0;
        return true;
    }
    if (mst_index[m.chain].lost) return false;
    *found = keys_find_counted<true>(m, name, passes);
    return true;
}

// true when -u asked to drop this definition of name: its node on the list
// goes, so the next definition is entered.
bool mst_unarg_drops(const char* name) {
    for (unarg_node** link = &unarg_list; *link != nullptr; link = &(*link)->next) {
        if (str_eq((*link)->name, name)) {
            unarg_node* node = *link;
            *link = node->next;
            m_free(node);
            return true;
        }
    }
    return false;
}

// Enters a macro, unless -u asked to drop this definition or the name is
// already defined; an identical redefinition is silent, any other is reported
// and the old definition stays.
void mst_enter(const char* name, const char* text, int16_t nargs) {
    if (TRACEP("mst_enter")) printf("(%s, <%s>, %d)\n", name, pr_str(text), nargs);

    if (mst_unarg_drops(name)) return;

    const mst_name m = mst_hash_name(name);
    const int16_t chain = m.chain;
    mst_entry* head = &mst_table[chain];
    mst_entry* e = chain_find(m, name, head->next);
    if (e != nullptr) {
        if (e->nargs == nargs && str_eq(e->text, text)) return;
        err3("Non-identical redefinition of ", name, " ignored.");
        return;
    }

    e = static_cast<mst_entry*>(m_alloc(sizeof(mst_entry)));
    e->name = str_alloc(name);
    e->text = str_alloc(text);
    e->nargs = nargs;
    e->next = head->next;
    head->next = e;
    keys_add(mst_index[chain], e);
}

constexpr uint32_t FILE_AREA_SIZE = 100;  // the work area of __FILE__'s text

// 1 when the byte at p of the current file's name gets a backslash before
// it in __FILE__'s literal, which then denotes the name as the user wrote
// it.  A name is taken byte for byte, so a double quote and a backslash are
// escaped (the file a\b.c gives "a\\b.c").  The body of a #line literal
// already holds its escape pairs as written and no lone double quote: it is
// taken as it stands, a backslash that ends a body cut short excepted.
static bool file_escaped(const char* p, bool body, bool* pair) {
    *pair = false;
    if (*p != '"' && *p != '\\') return false;
    if (body && *p == '\\' && p[1] != '\0') {
        *pair = true;
        return false;
    }
    return true;
}

// Writes __FILE__'s literal to out, which holds size bytes: a double quote,
// the name with its escapes, a double quote and a NUL.
static void file_literal(char* out, uint32_t size, bool body) {
    uint32_t k = 0;
    out[k++] = '"';
    for (const char* p = t_file; *p != '\0'; p++) {
        bool pair;
        const bool escaped = file_escaped(p, body, &pair);
        if (k + (escaped || pair ? 2u : 1u) + 2u > size) break;
        if (escaped) out[k++] = '\\';
        if (pair) out[k++] = *p++;
        out[k++] = *p;
    }
    out[k++] = '"';
    out[k] = '\0';
}

// Text of __FILE__: a string literal of the current file's name, built in a
// work area; a literal too long for the area gets an allocation of the size
// it needs instead, so no name is too long for it.
static char* file_text() {
    const bool body = in_list != nullptr && in_list->f_name == t_file && in_list->f_name_literal;
    uint32_t n = str_len(t_file);
    for (const char* p = t_file; *p != '\0'; p++) {
        bool pair;
        n += file_escaped(p, body, &pair);
        if (pair) p++;
    }
    if (n + 3 <= FILE_AREA_SIZE) {
        char area[FILE_AREA_SIZE];
        file_literal(area, n + 3, body);
        return str_alloc(area);
    }
    char* s = static_cast<char*>(m_alloc(n + 3));
    file_literal(s, n + 3, body);
    return s;
}

// 1 when a predefined entry's text is its own allocation: the empty text it
// was entered with, or a copy made for __LINE__ or __FILE__.  The other texts
// are constants or belong to the system layer, and are never empty.
static int16_t predef_owns_text(const mst_entry* e) {
    return e->text[0] == '\0' || str_eq(e->name, "__LINE__") || str_eq(e->name, "__FILE__");
}

// Computes the text of a predefined name now.  __LINE__ and __FILE__ get a
// new copy each time; the entry lets go of a text that only it holds.
static void predef_text(mst_entry* e) {
    char* old = predef_owns_text(e) ? e->text : nullptr;
    if (str_eq(e->name, "__LINE__")) {
        char digits[CONV2S_SIZE];
        conv2s(t_line, digits);
        e->text = str_alloc(digits);
    } else if (str_eq(e->name, "__FILE__")) {
        e->text = file_text();
    } else if (str_eq(e->name, "__TIME__")) {
        e->text = const_cast<char*>(systime());
    } else if (str_eq(e->name, "__DATE__")) {
        e->text = const_cast<char*>(sysdate());
    } else if (str_eq(e->name, "__STDC__")) {
        e->text = stdc_text;
    }
    if (old != nullptr && old != e->text) m_free(old);
}

// Finds a macro; a predefined name gets its text computed and is shown to the
// caller as object-like.
int16_t mst_lookup(const char* name, const char** text, int16_t* nargs) {
    if (TRACEP("mst_lookup")) printf("(%s)\n", name);
    mst_entry* e = lookup_find(name);
    if (e == nullptr) {
        if (TRACEP("mst_lookup")) printf("not found\n");
        return 0;
    }
    if (e->nargs == PREDEF_NARGS) predef_text(e);
    if (nargs != nullptr) *nargs = e->nargs < -1 ? static_cast<int16_t>(-1) : e->nargs;
    if (text != nullptr) *text = e->text;
    if (TRACEP("mst_lookup")) printf("found:\n");
    return 1;
}

// Removes every entry of a name (#undef); an undefined name is no error.
// The entry's copies of its name and text go with it.
void mst_delete(const char* name) {
    if (TRACEP("mst_delete")) printf("entry: symbol=<%s>\n", name);
    const mst_name m = mst_hash_name(name);
    mst_entry* prev = &mst_table[m.chain];
    for (mst_entry* e = chain_find(m, name, prev->next); e != nullptr;) {
        if (TRACEP("mst_delete")) printf("deletes\n");
        while (prev->next != e) prev = prev->next;
        mst_entry* rest = e->next;
        prev->next = rest;
        keys_remove(mst_index[m.chain], e);
        if (e->nargs != PREDEF_NARGS || predef_owns_text(e)) m_free(e->text);
        m_free(e->name);
        m_free(e);
        e = chain_find(m, name, rest);
    }
}

// Puts a -u name at the front of the list; the name is a command-line
// argument and lives for the whole run, so it is not copied.
void mst_unarg(const char* name) {
    TICK("mst_unarg");
    unarg_node* node = static_cast<unarg_node*>(m_alloc(sizeof(unarg_node)));
    node->name = name;
    node->next = unarg_list;
    unarg_list = node;
}

// Enters the five predefined names with empty texts.
void mst_predef() {
    mst_enter("__LINE__", "", PREDEF_NARGS);
    mst_enter("__FILE__", "", PREDEF_NARGS);
    mst_enter("__STDC__", "", PREDEF_NARGS);
    mst_enter("__TIME__", "", PREDEF_NARGS);
    mst_enter("__DATE__", "", PREDEF_NARGS);
}
