// Expansion: an identifier that names a macro becomes its full expansion,
// which is handed back to the reader so that the main text loop reads it as
// if it stood in the source.
//
// outer_expand is the entry for identifiers met outside an expansion.  expand
// makes the first-level expansion of one macro: it has the arguments read and
// macro-expanded (aparse, aexpand) and substitute builds the text from the
// encoded replacement, doing the work of # and ##.  rescan then reads that
// text again through the reader and expands the macros found in it.  A macro
// found in a rescan is expanded into an area of its own and rescanned
// together with the rest of the enclosing text, so a call in an expansion may
// take its arguments from the source that follows, and the enclosing level
// ends when the nested one returns.  The one-by-one way copies the two
// together into one area; the quiet form leaves the rest where it lies, as a
// segment the reader reads on in once the nested text has ended.
//
// The disable list holds the names of the macros whose expansions are being
// rescanned.  Since a nested rescan takes over the rest of the enclosing text,
// every macro expanded so far in one outer expansion stays disabled to its
// end: a disabled name is written behind EXPAND_OFF, and an identifier behind
// EXPAND_OFF is never looked up again.  So #define A a with #define M A+A
// turns M into a+A.  The list has 100 places, one per active rescan, and the
// nesting is bounded there: a rescan that would begin with the list full is
// refused with a message, its expansion is empty, and every further rescan of
// the same outer expansion is refused silently, so chains of any length and
// cycles longer than the list end at once.  The tracing library's entry/exit
// stack bounds the nesting too: a rescan holds one frame there, a nested
// argument three (rescan, expand, aexpand), and a rescan does not begin when
// the frames of one more level would not fit.  So does the machine's stack:
// the bytes it may still grow by at start-up give the number of rescans that
// fit in it, which under the usual limits is more than the list holds.
//
// Most arguments of a call name no macro, and their rescan would only copy
// them: x_copy_arg copies such an argument as it stands and counts at once
// the trace passes that rescan would have made one by one, while every name
// it counts is quiet; any argument it cannot vouch for is rescanned.  What
// it finds in a short argument is remembered with the macro table's change
// count, since nested levels hand the same arguments on and on.
//
// The lengths of what a level writes travel with it instead of being
// measured again: aexpand hands substitute the length of every expanded
// argument, and a rescan leaves the length of its output (x_rescan_len) for
// the level that called it, unless a NUL read from the source or inside a
// literal stands in it, which ends the output early for whoever measures
// it: then it is measured, as before.
//
// The disable-list search counts, per digest of a pair of first bytes, the
// places whose names begin so: a name whose pair no place has is on no
// place and begins none, and its search is counted without a walk.
//
// Every level calls a few routines that call no others on their common
// way: t_id for each name (x_id), skip_ws where the "(" of a call follows at
// once, is_disabled, and substitute for a text without #.  While a routine's
// name is quiet a pass of it only counts and pushes and pops its frame, so
// there its work is done in line and the pass counted alone; whatever would
// print, report or need more takes the routine itself.  The expansion of an
// object-like macro is such a level as a whole: expand and aexpand have no
// arguments to handle, so x_expand substitutes its text in line and counts
// their passes and the areas they would take.
//
// The routines of a level (rescan and its loop, expand, and call parsing's
// aparse and aexpand) are written once and instantiated twice: the
// one-by-one way, and a quiet form that an outer expansion takes once every
// name whose passes the form counts itself has its entry and is quiet
// (x_quiet_ready; a quiet name stays so for the run).  The quiet form passes
// the routines' entries and exits through the trace library's quiet calls,
// which keep the entry/exit stack as a pass keeps it, counts their other
// points and those of the fast paths above without asking whether the names
// are quiet, and so counts exactly what the one-by-one way counts.  While
// any of those names is loud, for one the oracle holds off, every
// expansion takes the one-by-one way.
//
// Every work area is checked on every append.  A text that stops being read
// before its end (too long, nested too deeply, a stray EORT byte) is dropped
// with whatever the reader had read ahead of it, and the reading goes on
// with the character that followed the macro call.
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

constexpr int X_AREA = T_BUFSIZE;  // every work area of this file
static_assert(X_AREA == M_AREA, "the work areas come from m_area");
// Every active rescan holds three areas and every active expand two; the
// disable list bounds the rescans, and each expand but the outermost waits
// in an argument's rescan.  The pool holds them all.
static_assert(3 * X_NAMES_SIZE + 2 * (X_NAMES_SIZE + 1) <= M_POOL_AREAS,
              "the deepest expansion takes its areas from the pool");
// substitute writes at most room less this reserve, and gives up at once
// when what is left is below its smallest working limit.
constexpr int SUBST_RESERVE = 4;
constexpr int SUBST_MIN_LIMIT = 10;
// Frames a rescan may need above its own before the next rescan checks the
// bound: expand, aparse, a1parse and a lexical routine, and a spare one.
constexpr int X_FRAME_RESERVE = 6;
static_assert(X_FRAME_RESERVE < TQ_STACK_SIZE, "the entry/exit stack must hold a level");

// The machine's stack bounds the nesting as well.  One more active rescan
// takes at most X_LEVEL_STACK bytes of it: a nested argument's (rescan,
// rescan_loop, rescan_ident, expand, aexpand) measured 1,328 bytes in the
// optimised build and 3,232 in the sanitizer build, where the checks widen
// every frame; a macro's name in a rescan takes less.  X_STACK_RESERVE is
// the stack the rest of a run needs besides its rescans: the routines from
// the start-up's measurement down to the outermost rescan (at most an #if
// expression of 49 parentheses around it), and below the innermost one a
// call being read, a message printed with the statistics report of a fatal
// error, or a long trace line; measured up to 10 KB and 24 KB.  The level
// carries a margin of a third or more, the reserve of about half again.  A
// build made without optimisation counts as a sanitizer build.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define X_STACK_WIDE 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
#define X_STACK_WIDE 1
#endif
#if defined(X_STACK_WIDE)
constexpr int64_t X_LEVEL_STACK = 4608;
constexpr int64_t X_STACK_RESERVE = 36 * 1024;
#else
constexpr int64_t X_LEVEL_STACK = 1792;
constexpr int64_t X_STACK_RESERVE = 16 * 1024;
#endif
// The default limit of 8 MB allows far more levels than the disable list
// holds, so there the other bounds decide, as they would without this one.
static_assert(((int64_t{8} << 20) - 64 * 1024 - X_STACK_RESERVE) / X_LEVEL_STACK > X_NAMES_SIZE,
              "the default stack must not bound the nesting");
static int16_t x_stack_levels = X_NAMES_SIZE;  // rescans that may be active at once

char macro_buf[X_AREA];
const char* x_names[X_NAMES_SIZE];
int16_t x_count;

// The quiet search compares packed names: a name's first X_KEY_BYTES bytes
// in one word, zero beyond its end, and its length, X_KEY_BYTES + 1 for any
// longer.  The keys of the list's places are made when a search first needs
// them; the places below x_keyed have theirs, and since a place's name stays
// as it is while it is on the list, they hold until it is taken off.
constexpr int X_KEY_BYTES = 8;
static uint64_t x_heads[X_NAMES_SIZE];
static uint8_t x_lens[X_NAMES_SIZE];
static int16_t x_keyed;

// The places whose names begin with a pair of bytes, by a digest of the
// pair: a name of two bytes or more that no place's first two bytes match
// equals no place and begins none, so its search looks at every place and
// finds nothing without comparing.  Kept by every push and pop.
constexpr int X_PAIR_DIGESTS = 256;
static uint8_t x_pairs[X_PAIR_DIGESTS];
static_assert(X_NAMES_SIZE < 256, "a digest's count of places fits a byte");
static inline uint32_t x_pair_digest(const char* s) {
    return (static_cast<unsigned char>(s[0]) * 31u + static_cast<unsigned char>(s[1])) %
           X_PAIR_DIGESTS;
}
// The digest each place was counted under, or -1 for an empty name, so that
// taking a place off does not read its name again: by then the name's bytes
// have mostly left the nearest cache.
static int16_t x_place_pairs[X_NAMES_SIZE];


static char outer_name[T_BUFSIZE];  // outer_expand's copy of the identifier
static char outer_area[X_AREA];     // outer_expand's first-level expansion
static char pound_area[X_AREA];     // substitute's copy of a literal being stringized
static char outer_back[WS_KEEP_SIZE];  // white space given back after a name without a call
static int16_t x_too_deep;          // the nesting bound was met in this outer expansion
static int32_t x_subst_len;         // the length of what substitute wrote last
static int32_t x_text_n = -1;       // the length of the text of the next rescan, -1 if not known
// The length of what the last rescan wrote, and whether a NUL may stand
// inside a rescan's output since x_out_nul was last cleared: a NUL read from
// the source, or one inside a literal, ends the output early for whoever
// measures it, so the length is measured then.
static int32_t x_out_len;
static bool x_out_nul;

x_quiet_names xq;
bool x_quiet_calls;
static bool x_quiet_on;  // every name of xq but those of call parsing is made and quiet

// Fills slot with the entry of name once a pass has made it; true when that
// entry is quiet.
static bool x_quiet_entry(tq_entry*& slot, const char* name) {
    if (slot == nullptr) slot = tq_find(name);
    return slot != nullptr && tq_quiet(slot);
}

// 1 when an outer expansion may take the quiet form: every name of xq (but
// those of call parsing, which x_quiet_calls tells) has its entry, and it is
// quiet.  A quiet name stays quiet, so once this holds it holds for the rest
// of the run and is not asked again.
static bool x_quiet_ready() {
    if (__builtin_expect(x_quiet_on && x_quiet_calls, 1)) return true;
    if (!x_quiet_on) {
        x_quiet_on = x_quiet_entry(xq.rescan, "rescan") && x_quiet_entry(xq.expand, "expand") &&
                     x_quiet_entry(xq.aexpand, "aexpand") &&
                     x_quiet_entry(xq.substitute, "substitute") &&
                     x_quiet_entry(xq.disable_name, "disable_name") &&
                     x_quiet_entry(xq.enable_name, "enable_name") &&
                     x_quiet_entry(xq.is_disabled, "is_disabled") &&
                     x_quiet_entry(xq.t_id, "t_id") &&
                     x_quiet_entry(xq.mst_lookup, "mst_lookup") &&
                     x_quiet_entry(xq.mst_hash, "mst_hash") &&
                     x_quiet_entry(xq.str_eq, "str_eq") &&
                     x_quiet_entry(xq.sysnext, "sysnext") &&
                     x_quiet_entry(xq.m_alloc, "m_alloc") && x_quiet_entry(xq.m_free, "m_free");
        if (!x_quiet_on) return false;
    }
    x_quiet_calls = x_quiet_entry(xq.aparse, "aparse") && x_quiet_entry(xq.a1parse, "a1parse") &&
                    x_quiet_entry(xq.str_len, "str_len");
    return true;
}


// Length of a text; the work areas' bookkeeping, without trace traffic.
static int32_t text_len(const char* s) { return static_cast<int32_t>(std::strlen(s)); }

// Reports an expansion error about name: "Macro expansion for " name what.
static void x_report(const char* name, const char* what) {
    char msg[T_BUFSIZE + 100];
    int32_t len = 0;
    const char* parts[3] = {"Macro expansion for ", name, what};
    for (const char* p : parts)
        while (*p && len + 1 < static_cast<int32_t>(sizeof msg)) msg[len++] = *p++;
    msg[len] = '\0';
    error(msg);
}

// Reports an expansion that does not fit its area.
void x_too_long(const char* name) {
    x_report(name, " is too long...\nExpansion set to empty string");
}

// The entry of name in slot, once a pass has made it; nullptr before.
static inline tq_entry* x_entry(tq_entry*& slot, const char* name) {
    if (__builtin_expect(slot == nullptr, 0)) slot = tq_find(name);
    return slot;
}

// 1 when a pass of the entry e, which pushes a frame, would only count it
// and push and pop the frame: e exists and is quiet, and the entry/exit
// stack has room for the frame.
static inline bool x_quiet_frame(tq_entry* e) {
    return e != nullptr && tq_quiet(e) && tq_depth < TQ_STACK_SIZE;
}

// The search for the "(" of a call after a function-like macro's name:
// skip_ws(1), with what it passes kept to be given back when no call
// follows.  When "(" stands under ch already, skip_ws only passes its entry
// point and returns, keeping nothing: then that pass is counted, without the
// push and pop of its frame, while its name is quiet.
static tq_entry* x_skip_ws_entry;
static inline void x_find_paren() {
    if (ch == '(' && x_quiet_frame(x_entry(x_skip_ws_entry, "skip_ws"))) {
        tq_bulk(x_skip_ws_entry, 1);
        return;
    }
    ws_keep_start();
    skip_ws(1);
    ws_keep_stop();
}

static int16_t is_disabled_quiet(tq_entry* v, tq_entry* q, const char* name);

// is_disabled for a name met in a rescan: while its name, its comparisons'
// and str_eq's are quiet, the search is made without the push and pop of its
// frame, and its entry pass counted; otherwise is_disabled itself.
static tq_entry* x_disabled_entry;
template <bool Q>
static inline int16_t x_disabled(const char* name) {
    if (Q ? (x_disabled_entry = xq.is_disabled, tq_depth < TQ_STACK_SIZE)
          : x_quiet_frame(x_entry(x_disabled_entry, "is_disabled"))) {
        if (x_count == 0) {
            tq_bulk(x_disabled_entry, 1);
            return 0;
        }
        // The entries in the order is_disabled makes them.
        tq_entry* v = TQ_ENTRY("TRACEP", "is_disabled_v");
        tq_entry* q = Q ? xq.str_eq : TQ_ENTRY("TRACEP", "str_eq");
        if (tq_quiet(v) && (Q || tq_quiet(q))) {
            tq_bulk_count(x_disabled_entry, 1);
            return is_disabled_quiet(v, q, name);
        }
    }
    return is_disabled(name);
}

template <bool Q>
static inline void x_substitute(const char* name, int16_t nargs, const char* text, char** args,
                                char* out, int16_t room, const int16_t* lens = nullptr);
template <bool Q>
static void expand_t(const char* name, int16_t nargs, const char* text, char* out, int16_t room);

template <bool PlainOnly>
static inline int32_t subst_work(int16_t nargs, const char* text, char** args, char* out,
                                 int16_t room, const int16_t* lens = nullptr);

// expand for an object-like macro: it has no arguments to read or expand,
// so its two work areas go unused and the levels of expand, aexpand and
// substitute only pass their trace points.  While their names, m_alloc's
// and m_free's are quiet, the entry/exit stack has room for their frames
// and the text holds no # and fits, the text is substituted in line and
// those passes counted (expand's and aexpand's entries, substitute's two,
// and the areas taken and given back); otherwise expand itself.
static tq_entry* x_expand_entry;
static tq_entry* x_aexpand_entry;
static tq_entry* x_subst_entry;
template <bool Q>
static inline void x_expand(const char* name, int16_t nargs, const char* text, char* out,
                            int16_t room) {
    if (nargs == -1 && tq_depth < TQ_STACK_SIZE - 2 &&
        (Q || (x_quiet_frame(x_entry(x_expand_entry, "expand")) &&
               x_quiet_frame(x_entry(x_aexpand_entry, "aexpand")) &&
               x_quiet_frame(x_entry(x_subst_entry, "substitute"))))) {
        const int32_t len = subst_work<true>(nargs, text, nullptr, out, room);
        if (len >= 0 && m_areas_counted(2)) {
            out[len] = '\0';
            x_subst_len = len;
            // m_areas_counted has taken the ticks.
            tq_bulk_count(Q ? xq.expand : x_expand_entry, 1);
            tq_bulk_count(Q ? xq.aexpand : x_aexpand_entry, 1);
            tq_bulk_count(Q ? xq.substitute : x_subst_entry, 2);
            return;
        }
    }
    expand_t<Q>(name, nargs, text, out, room);
}

// Expands an identifier met outside an expansion; 1 when its expansion now
// stands in the input with ch on its first character.
int16_t outer_expand(const char* id, int16_t began_in_rescan) {
    TQ_NAME("outer_expand");
    if (TRACEPB(tq_self)) printf("(%s)\n", id);
    const char* text = nullptr;
    int16_t nargs = -1;
    if (in_rescan || began_in_rescan || !mst_lookup(id, &text, &nargs))
        RETURN_BOOL(tq_self, 0);
    if (nargs >= 0) {
        // No call: what was passed looking for "(" stands in the text again,
        // and the warning names the line the name began on.
        x_find_paren();
        if (ch != '(') {
            ws_give_back(outer_back, sizeof outer_back);
            warn3_at(t_id_line, "Function-like macro, ", id, "appears without arguments.");
            sys_give_back(outer_back);
            RETURN_BOOL(tq_self, 0);
        }
    }

    // The disable list keeps a pointer to the name, so it gets a copy that
    // nothing else writes while the expansion is made.
    int32_t n = 0;
    while (id[n] && n < T_BUFSIZE - 1) {
        outer_name[n] = id[n];
        n++;
    }
    outer_name[n] = '\0';
    x_too_deep = 0;
    if (x_quiet_ready()) {
        x_expand<true>(outer_name, nargs, text, outer_area, X_AREA);
        sysfpb(ch);
        sys_clear_text();
        rescan_t<true>(outer_name, outer_area, macro_buf, X_AREA, 0);
    } else {
        x_expand<false>(outer_name, nargs, text, outer_area, X_AREA);
        sysfpb(ch);
        sys_clear_text();
        rescan_t<false>(outer_name, outer_area, macro_buf, X_AREA, 0);
    }
    // A text read to its end has given back the stored character, and ch is
    // what followed it.  A text left before its end has not: the stored
    // character is the one after the call, and ch belongs to the dropped text.
    if (sys_fpb_delivered()) sysfpb(ch);

    if (TRACEP(tq_self)) printf("macro1: %s\n", pr_str(macro_buf));
    // The bytes before the first marker stay where they are.
    static constexpr char markers[] = {EORT, EXPAND_OFF, '\0'};
    int32_t to = static_cast<int32_t>(std::strcspn(macro_buf, markers));
    for (int32_t from = to; macro_buf[from]; from++)
        if (macro_buf[from] != EORT && macro_buf[from] != EXPAND_OFF) macro_buf[to++] = macro_buf[from];
    macro_buf[to] = '\0';
    if (TRACEP(tq_self)) printf("macro2: %s\n", pr_str(macro_buf));

    if (in_rescan) warning("outer_expand: Can't happen.");
    sys_begin_text(macro_buf);
    sysnext();
    RETURN_BOOL(tq_self, 1);
}

// First-level expansion of one macro into out: arguments read and expanded,
// then substituted.
void expand(const char* name, int16_t nargs, const char* text, char* out, int16_t room) {
    expand_t<false>(name, nargs, text, out, room);
}

template <bool Q>
static void expand_t(const char* name, int16_t nargs, const char* text, char* out, int16_t room) {
    TQ_NAME("expand");
    // pr_str builds its text with pr_ch, so ch's printable form is taken after it.
    if (X_ENTER(Q, xq.expand)) {
        printf("(%s, %d, <%s>, %p, %d) ch: ", name, nargs, pr_str(text), static_cast<void*>(out), room);
        printf("%s\n", pr_ch(ch));
    }
    // Neither area is cleared: every argument is read or rescanned into it
    // with its NUL before the tables point to it, and only those are read.
    void* areas[2];
    if (Q)
        m_areas_fixed<2>(areas, xq.m_alloc);
    else
        m_areas(areas, 2);
    char* raw = static_cast<char*>(areas[0]);
    char* expanded = static_cast<char*>(areas[1]);
    // Nor are the tables: aparse sets an entry for every argument it counts
    // and aexpand one for every argument it rescans, and only those are read
    // (by aexpand and substitute, which stop at nargs, -1 after a faulty call).
    char* raw_table[MAX_NARGS];
    char* expanded_table[MAX_NARGS];
    int16_t expanded_lens[MAX_NARGS];  // set with expanded_table
    m_unset(raw_table, sizeof raw_table);
    m_unset(expanded_table, sizeof expanded_table);
    // The quiet form reads the call one by one until call parsing's names
    // have been passed.
    if (Q && x_quiet_calls)
        aparse_t<true>(name, &nargs, raw, raw_table);
    else
        aparse_t<false>(name, &nargs, raw, raw_table);
    aexpand_t<Q>(name, nargs, raw_table, expanded, expanded_table, expanded_lens);
    x_substitute<Q>(name, nargs, text, expanded_table, out, room, expanded_lens);
    if (Q)
        m_free_areas_fixed<2>(areas, xq.m_free);
    else
        m_free_areas(areas, 2);
    X_RETURN(Q, xq.expand);
}

static_assert(ARG > 0 && POUND > 0 && ARG < CONCAT_FLAG && POUND < CONCAT_FLAG,
              "substitute tells its markers from other bytes by one comparison");

// Number of the argument a marker refers to, or -1 when it refers to none
// of the call's arguments (out of range, or the marker ends the text).
static int16_t arg_number(const unsigned char* t, int16_t nargs) {
    if (t[1] == '\0') return -1;
    int16_t n = static_cast<int16_t>(t[1] - '0');
    return n >= 0 && n < nargs && n < MAX_NARGS ? n : static_cast<int16_t>(-1);
}

// The work of substitute: writes the expansion of an encoded text with the
// expanded arguments to out and returns its length, or -1 when it does not
// fit (every byte written counts against room less 4); a reference to no
// argument gives one blank.  PlainOnly gives up on a text with a # at its
// first one and returns -2, having changed nothing but bytes of out.  lens,
// when not null, holds the arguments' lengths, which are then not measured.
template <bool PlainOnly>
static inline int32_t subst_work(int16_t nargs, const char* text, char** args, char* out,
                                 int16_t room, const int16_t* lens) {
    const int32_t limit = room - SUBST_RESERVE;
    int32_t len = 0;
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text);

    // Writes one byte; false when the limit is reached.
    auto emit = [&](char c) {
        if (len >= limit) return false;
        out[len++] = c;
        return true;
    };

    bool fits = limit >= SUBST_MIN_LIMIT;
    while (fits && *t) {
        if (len >= limit) {
            fits = false;
            break;
        }
        // Most bytes stand for themselves: they are told from the markers,
        // which are the lowest bytes after NUL, first, and copied.
        if (__builtin_expect(*t > static_cast<unsigned char>(CONCAT_FLAG), 1)) {
            out[len++] = static_cast<char>(*t++);
            continue;
        }
        switch (*t) {
        // An argument, as expanded.
        case static_cast<unsigned char>(ARG): {
            int16_t n = arg_number(t, nargs);
            t += t[1] ? 2 : 1;
            if (n < 0) {
                emit(' ');
                break;
            }
            const int32_t alen = lens != nullptr ? lens[n] : text_len(args[n]);
            if (len + alen >= limit) {
                fits = false;
                break;
            }
            std::memcpy(out + len, args[n], static_cast<size_t>(alen));
            len += alen;
            break;
        }
        // An argument as a string literal: its literals get a backslash
        // before every backslash and double quote.
        case static_cast<unsigned char>(POUND): {
            if (PlainOnly) return -2;
            int16_t n = arg_number(t, nargs);
            t += t[1] ? 2 : 1;
            if (n < 0) {
                emit(' ');
                break;
            }
            const char* a = args[n];
            fits = emit('"');
            while (fits && *a) {
                if (*a != '"' && *a != '\'') {
                    fits = emit(*a++);
                    continue;
                }
                // The literal is read no further than the argument's end.
                int32_t rest = text_len(a);
                int16_t size = static_cast<int16_t>(rest + 1 < X_AREA ? rest + 1 : X_AREA);
                int32_t used = in_string(a, pound_area, size);
                if (used < 1) used = 1;
                if (used > rest) used = rest;
                for (const char* p = pound_area; fits && *p; p++) {
                    if (*p == '\\' || *p == '"') fits = emit('\\');
                    if (fits) fits = emit(*p);
                }
                a += used;
            }
            if (fits) fits = emit('"');
            break;
        }
        // Paste: the blanks on both sides disappear.
        case static_cast<unsigned char>(CONCAT_FLAG):
            while (len > 0 && is_blank(out[len - 1])) len--;
            t++;
            while (is_blank(*t)) t++;
            break;
        // Any other byte stands for itself.
        default:
            out[len++] = static_cast<char>(*t++);
            break;
        }
    }
    return fits ? len : -1;
}

// Builds the expansion of an encoded text with the expanded arguments; every
// byte written counts against room less 4.  A reference to no argument gives
// one blank.
void substitute(const char* name, int16_t nargs, const char* text, char** args, char* out,
                int16_t room) {
    TQ_NAME("substitute");
    if (TRACEPB(tq_self))
        printf("(%s, %d, <%s>, %p, %p, %d)\n", name, nargs, pr_str(text), static_cast<void*>(args),
               static_cast<void*>(out), room);
    const int32_t len = subst_work<false>(nargs, text, args, out, room);
    if (len < 0) {
        x_too_long(name);
        out[0] = '\0';
        x_subst_len = 0;
        RETURN_VOID(tq_self);
    }
    out[len] = '\0';
    x_subst_len = len;
    if (TRACEP(tq_self)) printf("count: %d, out: <%s>\n", static_cast<int>(len), pr_str(out));
    RETURN_VOID(tq_self);
}

// substitute for expand: a text without # that fits is substituted without
// the push and pop of substitute's frame, its two passes counted, while its
// name is quiet; otherwise substitute itself.
template <bool Q>
static inline void x_substitute(const char* name, int16_t nargs, const char* text, char** args,
                                char* out, int16_t room, const int16_t* lens) {
    if (Q ? tq_depth < TQ_STACK_SIZE : x_quiet_frame(x_entry(x_subst_entry, "substitute"))) {
        const int32_t len = subst_work<true>(nargs, text, args, out, room, lens);
        if (len >= 0) {
            out[len] = '\0';
            x_subst_len = len;
            tq_bulk(Q ? xq.substitute : x_subst_entry, 2);
            return;
        }
    }
    substitute(name, nargs, text, args, out, room);
}

// The kind of every byte, for the dispatch of rescan_loop.
static constexpr byte_kinds<rescan_kind> rescan_kinds = make_byte_kinds(rescan_kind_of);

// The identifier at ch in a rescan, written behind out[*plen]: copied, or
// expanded, its expansion and the rest of this text then read by a nested
// rescan that writes behind it and leaves the text finished.  false when the
// output would not fit.
template <bool Q>
static bool rescan_ident(char* out, int16_t room, int16_t arg_mode, char* nested, char* id,
                         int32_t* plen) {
    int32_t len = *plen;
    // The output always keeps a byte for its NUL.
    auto fits = [&](int32_t n) { return len + n <= room - 1; };

    x_id(id, T_BUFSIZE);
    int32_t idlen = t_length;
    const char* mtext = nullptr;
    int16_t mnargs = -1;
    int16_t is_macro = mst_lookup(id, &mtext, &mnargs);
    int16_t off = is_macro && x_disabled<Q>(id);
    int16_t no_call = 0;
    int32_t name_line = 0;  // the line the name was read on, for the warning
    if (is_macro && !off && mnargs >= 0) {
        name_line = t_line;
        x_find_paren();
        no_call = ch != '(';
        if (no_call) is_macro = 0;
    }
    if (!is_macro || off) {
        // A name without a call is followed by what was passed looking for
        // "(": the text's blanks, or the source's white space when the search
        // ran past the text's end.
        const bool fit = fits(idlen + off);
        if (fit) {
            if (off) out[len++] = EXPAND_OFF;
            std::memcpy(out + len, id, static_cast<size_t>(idlen));
            len += idlen;
            if (no_call) len += ws_give_back(out + len, room - len);
        }
        if (no_call && ch != EORT && !arg_mode)
            warn3_at(name_line, "Function-like macro ", id, " appears without arguments.");
        *plen = len;
        return fit;
    }

    out[len] = '\0';
    x_expand<Q>(id, mnargs, mtext, nested, X_AREA);
    // The expansion holds no NUL of its own, so its length is substitute's.
    int32_t n = x_subst_len;
    if (in_rescan) {
        // ch, then what was read ahead of it, follow the expansion.
        int16_t ahead[PUSHBACK_DEPTH];
        int16_t na = sys_save_pushback(ahead);
        if (n + 2 + na <= X_AREA) {
            // Any read-ahead, and a NUL, leave the length to be counted.
            int32_t known = ch != 0 && na == 0 ? n + 1 : -1;
            nested[n++] = ch;
            for (int16_t i = na; i > 0; i--) nested[n++] = static_cast<char>(ahead[i - 1]);
            nested[n] = '\0';
            n = known;
        }
    } else {
        sysfpb(ch);
    }
    if (Q ? (tq_bulk(xq.rescan, 1), false) : TRACEP("rescan"))
        printf("recursive call. ch: %s\n", pr_ch(ch));
    x_text_n = n;
    rescan_t<Q>(id, nested, out + len, static_cast<int16_t>(room - len), 0);
    const int32_t written = x_rescan_len();
    *plen = len + (written >= 0 ? written : text_len(out + len));
    return true;
}

// The reading loop of rescan; 0 when the text was read, 1 when the output
// would not fit.  *plen is the output length so far.
template <bool Q>
static int16_t rescan_loop(char* out, int16_t room, int16_t arg_mode, char* nested, char* id,
                           int32_t* plen) {
    int32_t len = *plen;
    bool fit = true;
    // The output always keeps a byte for its NUL.
    auto fits = [&](int32_t n) { return len + n <= room - 1; };

    while (fit && in_rescan) {
        const rescan_kind kind = rescan_kinds[ch];
        // The end of an argument's text.
        if (kind == rescan_kind::eort) break;
        switch (kind) {
        case rescan_kind::eort:
            break;
        // A name never to be expanded again: marker and name are copied.
        case rescan_kind::expand_off:
            if (!(fit = fits(1))) break;
            out[len++] = ch;
            sysnext();
            if (is_idch(ch)) {
                if (!(fit = fits(1))) break;
                x_id(out + len, static_cast<int16_t>(room - len));
                len += t_length;
            }
            break;
        // A literal is copied whole.
        case rescan_kind::literal:
            if (!(fit = fits(1))) break;
            t_string(out + len, static_cast<int16_t>(room - len), 1);
            if (std::memchr(out + len, '\0', static_cast<size_t>(t_length)) != nullptr)
                x_out_nul = true;
            len += t_length;
            break;
        // An identifier: perhaps a macro to expand.
        case rescan_kind::ident:
            fit = rescan_ident<Q>(out, room, arg_mode, nested, id, &len);
            break;
        // A comment is dropped; a lone slash is copied.
        case rescan_kind::slash:
            if (slash_opens(false) == slash_open::block)
                skip_comment();
            else if ((fit = fits(1)))
                out[len++] = '/';
            break;
        // Any other character is copied, and with it the run of such
        // characters that follows, as many as fit, as this loop would copy
        // them one by one (it passes no trace point of its own).
        case rescan_kind::ordinary:
            if (!(fit = fits(1))) break;
            if (ch == '\0') x_out_nul = true;
            out[len++] = ch;
            len += sys_run_next(SYS_RUN_RESCAN, room - 1 - len, out + len);
            break;
        }
    }
    *plen = len;
    return fit ? 0 : 1;
}

// The text a rescan reads: in argument mode the argument followed by EORT,
// copied into combined; otherwise the text itself, or, inside a text still
// being read, the text followed by the rest of that one, copied into
// combined.  nullptr when the copy would not fit.  n is the text's length,
// or -1 when it is not known.
static const char* rescan_text(const char* text, int32_t n, int16_t room, int16_t arg_mode,
                               char* combined) {
    if (!arg_mode && !in_rescan) return text;
    if (n < 0) n = text_len(text);
    if (arg_mode) {
        if (n + 2 > X_AREA) return nullptr;
        std::memcpy(combined, text, static_cast<size_t>(n));
        combined[n] = EORT;
        combined[n + 1] = '\0';
        return combined;
    }
    const int32_t r = sys_text_rest_len();
    if (n + r >= room) return nullptr;
    std::memcpy(combined, text, static_cast<size_t>(n));
    sys_copy_rest(combined + n);
    return combined;
}

// The work of disable_name, in line in rescan.
template <bool Q = false>
[[gnu::always_inline]] static inline void x_disable(const char* name) {
    if (Q ? (tq_bulk(xq.disable_name, 1), false) : TRACEP("disable_name")) printf("(%s)\n", name);
    if (x_count < X_NAMES_SIZE) {
        int16_t d = -1;
        if (name[0] != '\0') {
            d = static_cast<int16_t>(x_pair_digest(name));
            x_pairs[d]++;
        }
        x_place_pairs[x_count] = d;
        x_names[x_count++] = name;
    }
}

// The work of enable_name, in line in rescan.
template <bool Q = false>
[[gnu::always_inline]] static inline void x_enable() {
    if (Q)
        tq_bulk(xq.enable_name, 1);
    else
        TICK("enable_name");
    if (x_count <= 0) panic("enable_name: Can't happen.");
    x_count--;
    if (x_place_pairs[x_count] >= 0) x_pairs[x_place_pairs[x_count]]--;
    if (x_keyed > x_count) x_keyed = x_count;
}

// Reads a text again and writes it to out with its macros expanded.  In
// argument mode the text is an argument: it is read followed by EORT and the
// reader's rescan state is given back afterwards.  Otherwise the text is read
// followed by whatever comes after it: the rest of an enclosing text that is
// still being read, or the input.
template <bool Q>
void rescan_t(const char* name, const char* text, char* out, int16_t room, int16_t arg_mode) {
    TQ_NAME("rescan");
    // The length of the text, when the caller knew it.
    const int32_t n = x_text_n;
    x_text_n = -1;

    // pr_str builds its text with pr_ch, so ch's printable form is taken after it.
    if (X_ENTER(Q, xq.rescan)) {
        printf("(%s, <%s>, %p, %d, %s) ch: ", name, pr_str(text), static_cast<void*>(out), room,
               pr_bool(arg_mode));
        printf("%s\n", pr_ch(ch));
    }

    // The nesting bound: no rescan begins with the disable list full or the
    // machine's stack without room for one more (x_stack_levels is at most
    // the list's size), or when the tracing library's entry/exit stack could
    // not hold the frames that one more level pushes below it.
    if (x_count >= x_stack_levels || tq_depth > TQ_STACK_SIZE - X_FRAME_RESERVE || x_too_deep) {
        if (!x_too_deep) x_report(name, " is nested too deeply...\nExpansion set to empty string");
        x_too_deep = 1;
        if (room > 0) out[0] = '\0';
        x_out_len = 0;
        if (!arg_mode) sys_drop_text();
        X_RETURN(Q, xq.rescan);
    }

    // None of the areas is cleared: the text is copied into combined with
    // its NUL before it is read, t_id writes each identifier with its NUL,
    // and expand writes the nested expansion whole, NUL included.
    void* areas[3];
    if (Q)
        m_areas_fixed<3>(areas, xq.m_alloc);
    else
        m_areas(areas, 3);
    char* combined = static_cast<char*>(areas[0]);
    char* nested = static_cast<char*>(areas[1]);
    char* id = static_cast<char*>(areas[2]);
    // An argument is read before whatever the reader had pushed back, and
    // the reader goes back to where it was afterwards.
    sys_reader_mark mark;
    if (arg_mode) sys_mark_reader(&mark);
    // The text this rescan reads; none when it does not fit.  The quiet form
    // reads a nested text where it stands, with the rest of the enclosing
    // one waiting behind it as a segment of the reader, instead of copying
    // the two together.
    const char* start;
    int32_t rest = -1;  // the length of the enclosing text's rest, when it waits as a segment
    // A rescan that is not an argument's pushes at most one segment, and
    // such rescans nest no deeper than the disable list has places, so the
    // segments never run out (were they to, copying the rest below would
    // leave them on the reader to be read again).
    static_assert(X_NAMES_SIZE <= SYS_SEGMENTS, "every nested rescan finds a segment free");
    if (Q && !arg_mode && in_rescan && sys_seg_n < SYS_SEGMENTS) {
        rest = text_len(sys_text_rest());
        const int32_t tn = n < 0 ? text_len(text) : n;
        start = tn + sys_text_rest_len(rest) >= room ? nullptr : text;
    } else {
        start = rescan_text(text, n, room, arg_mode, combined);
    }
    int16_t too_long = start == nullptr;
    int32_t len = 0;
    int16_t disabled = 0;
    // Whether a NUL stands in this output is told apart from the enclosing
    // rescan's, which learns it when this one has ended.
    const bool nul_before = x_out_nul;
    x_out_nul = false;

    if (!too_long) {
        if (rest >= 0)
            sys_push_text(start, rest);
        else
            sys_begin_text(start);
        if (X_POINT(Q, xq.rescan))
            printf("p_rescan: strlen: %d, <%s>\n", static_cast<int>(text_len(start)), pr_str(start));
        x_disable<Q>(name);
        disabled = 1;
        sysnext();
        too_long = rescan_loop<Q>(out, room, arg_mode, nested, id, &len);
    }

    if (too_long) {
        x_too_long(name);
        len = 0;
        x_out_nul = false;
    }
    out[len] = '\0';
    x_out_len = x_out_nul ? -1 : len;
    x_out_nul = x_out_nul || nul_before;
    if (X_POINT(Q, xq.rescan)) printf("out: <%s>\n", pr_str(out));
    if (disabled) x_enable<Q>();
    if (arg_mode) {
        sys_back_to_mark(&mark);
    } else {
        sys_drop_text();
    }
    if (Q)
        m_free_areas_fixed<3>(areas, xq.m_free);
    else
        m_free_areas(areas, 3);
    X_RETURN(Q, xq.rescan);
}
template void rescan_t<false>(const char*, const char*, char*, int16_t, int16_t);
template void rescan_t<true>(const char*, const char*, char*, int16_t, int16_t);

int32_t x_rescan_len() { return x_out_len; }

// ---- an argument that holds no macro name ----
//
// Most arguments name no macro: the rescan of aexpand then only copies them.
// Such an argument is copied as it stands, and the trace passes its rescan
// would make one by one are counted in one addition per name: rescan's three
// points, m_alloc and m_free for its three work areas (and their bytes in
// m_tot), disable_name and enable_name, one pass of the reader for every byte
// and for the EORT behind them, and for every identifier t_id and the
// passes of mst_lookup (its entry and "not found", mst_hash, and str_eq's
// passes over the name's chain, as mst_find_quiet counts them).  That holds
// while every one of these names is quiet, and only for the bytes the rescan
// would copy without a decision and the identifiers it would read and find
// no macro in, behind EXPAND_OFF too; the text and its copy must fit their
// areas with a byte to spare.  Anything else -- a macro name, a literal, a
// slash, a byte the reader treats apart, a name not passed yet, the nesting
// bound -- takes the rescan.

// What the copy does with a byte of an argument.
enum class arg_byte : uint8_t {
    plain,  // copied by the rescan and read by the reader's common path
    ident,  // starts an identifier, to be looked up
    off,    // EXPAND_OFF: the identifier after it is copied unlooked
    end,    // the NUL that ends the text
    other,  // anything else: the rescan decides
};
constexpr arg_byte arg_byte_of(int c) {
    return c == 0                                           ? arg_byte::end
           : !sys_plain(static_cast<uint8_t>(c))              ? arg_byte::other
           : rescan_kind_of(c) == rescan_kind::ordinary     ? arg_byte::plain
           : rescan_kind_of(c) == rescan_kind::ident        ? arg_byte::ident
           : rescan_kind_of(c) == rescan_kind::expand_off   ? arg_byte::off
                                                            : arg_byte::other;
}
static constexpr byte_kinds<arg_byte> arg_bytes = make_byte_kinds(arg_byte_of);

// The trace entries the copy counts, each once a pass has made it.
namespace {
tq_entry* copy_rescan;
tq_entry* copy_disable;
tq_entry* copy_enable;
tq_entry* copy_reader;
tq_entry* copy_t_id;
tq_entry* copy_lookup;
tq_entry* copy_hash;
tq_entry* copy_str_eq;

// The entry of name in slot, once a pass has made it; nullptr before.
tq_entry* copy_entry(tq_entry*& slot, const char* name) {
    if (__builtin_expect(slot == nullptr, 0)) slot = tq_find(name);
    return slot;
}

// 1 when the entry exists and a pass of it would only count.
inline bool copy_quiet(tq_entry* e) { return e != nullptr && tq_quiet(e); }
}  // namespace

// What the copy finds in an argument: its length, the names t_id reads
// and those looked up among them, with the passes of str_eq's points, and
// the length of the last name (t_length after it); ok is false when the
// argument holds more than plain bytes and names of no macro.
struct x_arg_scan {
    bool ok;
    int32_t n;
    uint32_t names;
    uint32_t looked;
    uint32_t eq_passes;
    int32_t last_len;
};

// Scans an argument to its end.
static void x_arg_scan_text(const char* text, x_arg_scan* a) {
    int32_t n = 0;
    *a = {false, 0, 0, 0, 0, 0};
    for (;;) {
        const arg_byte kind = arg_bytes[static_cast<int8_t>(text[n])];
        if (kind == arg_byte::plain) {
            n++;
            continue;
        }
        if (kind == arg_byte::end) break;
        if (kind == arg_byte::other) return;
        bool look = true;
        if (kind == arg_byte::off) {
            n++;
            if (!is_idch(text[n])) continue;
            look = false;
        }
        const int32_t from = n;
        while (is_idch(text[n])) n++;
        a->names++;
        a->last_len = n - from;
        if (look) {
            mst_entry* e;
            uint32_t passes;
            if (!mst_find_quiet(text + from, static_cast<uint32_t>(n - from), &e, &passes) ||
                e != nullptr)
                return;
            a->looked++;
            a->eq_passes += passes;
        }
    }
    a->ok = true;
    a->n = n;
}

// The scans of short arguments, remembered: the same argument over the same
// macro table scans the same, so an argument of up to X_ARG_MEMO_BYTES bytes is
// told by its packed bytes and the table's change count (mst_changes).  A
// direct-mapped cache, a slot taken over by the last argument that came to
// it.
constexpr int X_ARG_MEMO_BITS = 11;
constexpr uint32_t X_ARG_MEMO_BYTES = 16;  // the two words of a slot's key
struct x_arg_memo_slot {
    uint64_t head[2];
    uint64_t changes;  // mst_changes() when scanned; 0 for an empty slot
    uint32_t len;
    x_arg_scan scan;
};
static x_arg_memo_slot x_arg_memo[1 << X_ARG_MEMO_BITS];

// The scan of an argument, from the memo when it is short and there (then
// *a points to the memo's copy, else it is made in *own); true when it may
// be copied.
static inline bool x_arg_scanned(const char* text, x_arg_scan* own, const x_arg_scan** a) {
    // The first eight bytes in one word, the next eight in the other, each
    // packed in a register of its own.
    uint64_t h[2] = {0, 0};
    uint32_t k = 0;
    for (; k < 8 && text[k] != '\0'; k++)
        h[0] |= static_cast<uint64_t>(static_cast<unsigned char>(text[k])) << (8 * k);
    if (k == 8)
        for (; k < X_ARG_MEMO_BYTES && text[k] != '\0'; k++)
            h[1] |= static_cast<uint64_t>(static_cast<unsigned char>(text[k])) << (8 * (k - 8));
    if (k == X_ARG_MEMO_BYTES && text[k] != '\0') k++;
    if (k > X_ARG_MEMO_BYTES) {
        x_arg_scan_text(text, own);
        *a = own;
        return own->ok;
    }
    uint64_t x = (h[0] * 0x9E3779B97F4A7C15u) ^ (h[1] * 0xC2B2AE3D27D4EB4Fu) ^ k;
    x *= 0x9E3779B97F4A7C15u;
    x_arg_memo_slot& slot = x_arg_memo[x >> (64 - X_ARG_MEMO_BITS)];
    const uint64_t changes = mst_changes();
    if (slot.changes != changes || slot.len != k || slot.head[0] != h[0] || slot.head[1] != h[1]) {
        x_arg_scan_text(text, &slot.scan);
        slot.head[0] = h[0];
        slot.head[1] = h[1];
        slot.len = k;
        slot.changes = changes;
    }
    *a = &slot.scan;
    return slot.scan.ok;
}

// Copies an argument to out (room bytes) as its rescan in aexpand would
// write it, counts the rescan's passes and returns the copy's length; -1
// when it holds more than plain bytes and names of no macro, or cannot be
// copied so: then nothing is done.
template <bool Q>
int32_t x_copy_arg(const char* text, char* out, int16_t room) {
    if (x_count >= x_stack_levels || tq_depth > TQ_STACK_SIZE - X_FRAME_RESERVE || x_too_deep)
        return -1;
    // The quiet form knows the entries it counts made and quiet.
    if (!Q && (!copy_quiet(copy_entry(copy_rescan, "rescan")) ||
               !copy_quiet(copy_entry(copy_disable, "disable_name")) ||
               !copy_quiet(copy_entry(copy_enable, "enable_name")) ||
               !copy_quiet(copy_entry(copy_reader, "sysnext"))))
        return -1;
    // The text, EORT and a NUL fit the combined area, the copy and its NUL
    // the output with a byte to spare (so that no name read into it is too
    // long).
    const int32_t limit = (room < X_AREA ? room : X_AREA) - 2;
    x_arg_scan own;
    const x_arg_scan* a;
    if (!x_arg_scanned(text, &own, &a) || a->n > limit) return -1;
    const int32_t n = a->n;
    const uint32_t names = a->names;
    const uint32_t looked = a->looked;
    const uint32_t eq_passes = a->eq_passes;
    const int32_t last_len = a->last_len;
    if (!Q && names > 0 && !copy_quiet(copy_entry(copy_t_id, "t_id"))) return -1;
    if (!Q && looked > 0 &&
        (!copy_quiet(copy_entry(copy_lookup, "mst_lookup")) ||
         !copy_quiet(copy_entry(copy_hash, "mst_hash")) ||
         !copy_quiet(copy_entry(copy_str_eq, "str_eq"))))
        return -1;
    if (!m_areas_counted(3)) return -1;

    std::memcpy(out, text, static_cast<size_t>(n) + 1);
    // rescan's entry, "p_rescan" and "out" points; m_areas_counted has
    // taken the ticks.
    tq_bulk_count(Q ? xq.rescan : copy_rescan, 3);
    tq_bulk_count(Q ? xq.disable_name : copy_disable, 1);
    tq_bulk_count(Q ? xq.enable_name : copy_enable, 1);
    tq_bulk_count(Q ? xq.sysnext : copy_reader, static_cast<uint32_t>(n) + 1);
    if (names > 0) {
        tq_bulk_count(Q ? xq.t_id : copy_t_id, names);
        t_length = static_cast<int16_t>(last_len);
    }
    if (looked > 0) {
        // mst_lookup's entry and "not found" points.
        tq_bulk_count(Q ? xq.mst_lookup : copy_lookup, 2 * looked);
        tq_bulk_count(Q ? xq.mst_hash : copy_hash, looked);
        tq_bulk_count(Q ? xq.str_eq : copy_str_eq, eq_passes);
    }
    // The rescan ends on the EORT behind the text.
    ch = EORT;
    return n;
}
template int32_t x_copy_arg<false>(const char*, char*, int16_t);
template int32_t x_copy_arg<true>(const char*, char*, int16_t);

// Sets the number of rescans that may be active at once from the bytes the
// stack may still grow at start-up; never more than the disable list holds.
void x_stack_bound(int64_t room) {
    int64_t levels = room > X_STACK_RESERVE ? (room - X_STACK_RESERVE) / X_LEVEL_STACK : 0;
    x_stack_levels = static_cast<int16_t>(levels < X_NAMES_SIZE ? levels : X_NAMES_SIZE);
}

// Puts a name on top of the disable list; a full list takes no more.
void disable_name(const char* name) { x_disable(name); }

// Takes the top name off the disable list.
void enable_name() { x_enable(); }

// The packed first bytes of s and its length, at most X_KEY_BYTES + 1.
static inline uint64_t x_pack(const char* s, uint8_t* len) {
    uint64_t h = 0;
    int n = 0;
    for (; n < X_KEY_BYTES && s[n] != '\0'; n++)
        h |= static_cast<uint64_t>(static_cast<unsigned char>(s[n])) << (8 * n);
    *len = static_cast<uint8_t>(n < X_KEY_BYTES || s[n] == '\0' ? n : X_KEY_BYTES + 1);
    return h;
}

// The low n bytes of a packed word, n up to X_KEY_BYTES.
static inline uint64_t x_mask(int n) {
    return n >= X_KEY_BYTES ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1;
}

// The walk of is_disabled_quiet over packed names, for a name of nlen bytes
// (at most X_KEY_BYTES) packed in nhead: the places looked at, and among
// them those whose name name is a prefix of, are counted, and the passes
// follow from the two counts.  The places still without keys get theirs.
static int16_t x_walk_packed(uint64_t nhead, uint8_t nlen, uint32_t* looked, uint32_t* ticks) {
    for (; x_keyed < x_count; x_keyed++) x_heads[x_keyed] = x_pack(x_names[x_keyed], &x_lens[x_keyed]);
    const uint64_t mask = x_mask(nlen);
    int32_t i = x_count - 1;
    uint32_t prefixes = 0;
    int16_t found = 0;
#if VORN_SSE2
    // The places above the first one that begins with the name are passed
    // over four at a time: a word equals nhead where both its halves do.
    // From the block that holds it on, the loop below looks at each place.
    const __m128i vmask = _mm_set1_epi64x(static_cast<long long>(mask));
    const __m128i vhead = _mm_set1_epi64x(static_cast<long long>(nhead));
    while (i >= 3) {
        __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x_heads + i - 3));
        __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x_heads + i - 1));
        __m128i elo = _mm_cmpeq_epi32(_mm_and_si128(lo, vmask), vhead);
        __m128i ehi = _mm_cmpeq_epi32(_mm_and_si128(hi, vmask), vhead);
        __m128i e = _mm_or_si128(_mm_and_si128(elo, _mm_shuffle_epi32(elo, 0xB1)),
                                 _mm_and_si128(ehi, _mm_shuffle_epi32(ehi, 0xB1)));
        if (_mm_movemask_epi8(e) != 0) break;
        i -= 4;
    }
#endif
    for (; i >= 0; i--) {
        if ((x_heads[i] & mask) != nhead) continue;
        prefixes++;
        if (x_lens[i] == nlen) {
            found = 1;
            break;
        }
    }
    *looked = static_cast<uint32_t>(found ? x_count - i : x_count);
    *ticks = (*looked - prefixes) * str_eq_passes(false) + prefixes * str_eq_passes(true);
    return found;
}

// Places on the list above which the packed walk pays for the packing.
constexpr int16_t X_PACKED_FROM = 4;

// The search of is_disabled while "is_disabled_v" and "str_eq" are both
// quiet: the comparisons are made in place, and the passes of the loop's
// trace point and of str_eq, one per place looked at and str_eq_passes per
// comparison, are added once each, in the order the loop first makes them.
// str_eq(name, x) reads name to its end exactly when name is a prefix of x,
// which for a name of at most X_KEY_BYTES bytes the packed words tell on a
// longer list; a short list, or a longer name, is compared byte by byte.
// A name of two bytes or more whose pair of first bytes no place has (see
// x_pairs) is found nowhere and begins no place's name: every place is
// looked at, every comparison unequal at once or later.
static int16_t is_disabled_quiet(tq_entry* v, tq_entry* q, const char* name) {
    uint32_t looked = 0;
    uint32_t ticks = 0;
    int16_t found = 0;
    bool walked = false;
    if (name[0] != '\0' && name[1] != '\0' && x_pairs[x_pair_digest(name)] == 0) {
        looked = static_cast<uint32_t>(x_count);
        ticks = looked * str_eq_passes(false);
        walked = true;
    }
    if (!walked && x_count > X_PACKED_FROM) {
        uint8_t nlen;
        const uint64_t nhead = x_pack(name, &nlen);
        if (nlen <= X_KEY_BYTES) {
            found = x_walk_packed(nhead, nlen, &looked, &ticks);
            walked = true;
        }
    }
    for (int16_t i = static_cast<int16_t>(x_count - 1); !walked && i >= 0; i--) {
        const char* s1 = name;
        const char* s2 = x_names[i];
        looked++;
        while (*s1 != '\0' && *s1 == *s2) {
            s1++;
            s2++;
        }
        ticks += str_eq_passes(*s1 == '\0');
        if (*s1 == '\0' && *s2 == '\0') {
            found = 1;
            break;
        }
    }
    tq_bulk(v, looked);
    tq_bulk(q, ticks);
    return found;
}

// 1 when a name is on the disable list, searched from the top down.
int16_t is_disabled(const char* name) {
    TQ_NAME("is_disabled");
    if (TRACEPB(tq_self)) printf("(%s), x_count: %d\n", name, x_count);
    if (x_count > 0) {
        // The entries in the order the loop's first pass would make them.
        tq_entry* v = TQ_ENTRY("TRACEP", "is_disabled_v");
        tq_entry* q = TQ_ENTRY("TRACEP", "str_eq");
        if (tq_quiet(v) && tq_quiet(q)) RETURN_BOOL(tq_self, is_disabled_quiet(v, q, name));
    }
    for (int16_t i = static_cast<int16_t>(x_count - 1); i >= 0; i--) {
        if (TRACEP("is_disabled_v")) printf("compare: <%s> <%s>\n", name, x_names[i]);
        if (str_eq(name, x_names[i])) RETURN_BOOL(tq_self, 1);
    }
    RETURN_BOOL(tq_self, 0);
}
