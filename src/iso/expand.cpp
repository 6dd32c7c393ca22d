// The ISO mode's expander.
//
// Tokens come from a stack of contexts and, under the stack, from the lexer.
// A context is a token array being read: a replacement list after its
// arguments went in (its macro is disabled while the context is on the
// stack), a padding given back, or a barrier -- an argument being expanded
// on its own, or a directive's line -- whose end reads as the end of the
// input, so that nothing beyond it is taken.  A context whose tokens are all
// read is taken off when the next token is asked for, and gives a padding
// token then, so that what follows is kept apart from the expansion.
//
// iso_expand reads tokens and writes each to the writer, or to an array
// when it expands an argument or a directive's line.  A name whose macro is
// disabled is marked never to be replaced again, and the mark goes with the
// token wherever it is copied.  For a function-like macro the next token
// that is not a padding must be '(', else the name stands as it is and that
// token is given back.  The arguments are read without expansion; where a
// parameter stands in the replacement list without # or ## beside it, the
// argument is expanded completely on its own first (by iso_expand, one level
// deeper, over a barrier), each argument at most once.  The list is then
// built: parameters replaced, # making string literals, paddings at the
// edges of each inserted argument, empty arguments beside ## as
// placemarkers, __VA_OPT__ kept or dropped, and a comma pasted to
// __VA_ARGS__ (, ## __VA_ARGS__) dropped when the variable arguments are
// empty; then every ##
// pastes its two neighbours into one token.  The result goes on the stack
// as the macro's context, and a padding that stands for the macro's name is
// written, so the expansion takes the name's white space.
//
// At the outer level, while nothing is on the stack, the lexer reads and
// writes runs of tokens that are no macro's name in bulk (iso_plain_run);
// the token that ends a run comes here one by one.  Likewise the tokens of
// the context on top up to the next name that expands: at the outer level
// written with the passes of iso_write counted at once (write_quiet), in an
// argument's expansion appended to its array (copy_plain); the name that
// stops them is not looked up again.  An argument in which no name expands
// is expanded at once, with no context of its own (plain_arg), and a call's
// arguments are read where they lie in the context on top; tokens go from
// one array into another in runs.
//
// The nesting of argument expansions is bounded (the entry/exit stack and
// the machine stack each take a frame per level); beyond it the argument is
// empty, with the message of an expansion nested too deeply.  Every level
// has work arrays of its own that are kept for the next call at that level.
#include <cstdio>
#include <cstring>

#include "iso/iso.h"
#include "macros/macros.h"
#include "support/support.h"
#include "sys/sys.h"

int32_t iso_xline = 1;
int32_t iso_xcol = 1;

namespace {

struct context {
    iso_tok* toks;
    uint32_t n;
    uint32_t i;
    iso_macro* m;     // disabled while the context is on the stack
    uint8_t barrier;  // its end reads as the end of the input
};

context* cstack;
int32_t cdepth;
int32_t ccap;
int32_t last_src;  // the context the last token came from, -1 for the lexer
int16_t level;     // nesting of iso_expand
int16_t max_level = ISO_MAX_NEST;
int16_t too_deep_said;
int32_t counter;   // __COUNTER__

// The work arrays of one level of iso_expand.
struct level_work {
    iso_tvec args;                       // the arguments as read, one after another
    uint32_t astart[ISO_MAX_PARAMS + 1];
    uint32_t alen[ISO_MAX_PARAMS + 1];
    iso_tvec xargs;                      // arguments expanded on their own
    uint32_t xstart[ISO_MAX_PARAMS + 1];
    uint32_t xlen[ISO_MAX_PARAMS + 1];
    uint8_t xdone[ISO_MAX_PARAMS + 1];
    uint8_t var_absent;                  // a variadic call left out the variable arguments
    iso_tvec out;                        // the replacement list being built
};
level_work work[ISO_MAX_NEST + 2];
iso_text strbuf;

iso_tok padding(const iso_tok* src) {
    iso_tok p = {"", 0, IK_PADDING, 0, 0, 0, 0};
    if (src != nullptr) p.flags = static_cast<uint8_t>(TF_PADSRC | (src->flags & TF_WHITE));
    return p;
}

inline void emit(iso_tvec* out, const iso_tok& t) {
    if (out != nullptr)
        iso_tvec_push(out, t);
    else
        iso_write(t);
}

// Pushes a context of n tokens.
int16_t push(iso_tok* toks, uint32_t n, iso_macro* m, uint8_t barrier) {
    TQ_NAME("iso_push");
    TICKB(tq_self);
    if (cdepth >= ISO_MAX_CONTEXTS) {
        x_too_long(m != nullptr ? m->name : "<NO_NAME>");
        RETURN_INT(tq_self, 0);
    }
    if (cdepth == ccap) iso_grow(cstack, cdepth, ccap, 64);
    context& c = cstack[cdepth++];
    c.toks = toks;
    c.n = n;
    c.i = 0;
    c.m = m;
    c.barrier = barrier;
    if (m != nullptr) m->active++;
    RETURN_INT(tq_self, 1);
}

void pop() {
    context& c = cstack[--cdepth];
    if (c.m != nullptr) c.m->active--;
}

// The next token, not expanded.
void next(iso_tok* t) {
    for (;;) {
        if (cdepth == 0) {
            last_src = -1;
            iso_lex(t);
            return;
        }
        context& c = cstack[cdepth - 1];
        if (c.i < c.n) {
            *t = c.toks[c.i++];
            last_src = cdepth - 1;
            return;
        }
        if (c.barrier) {
            *t = padding(nullptr);
            t->kind = IK_END;
            return;
        }
        pop();
        if (iso_in_directive) continue;
        *t = padding(nullptr);
        return;
    }
}

// The token last read comes again.
void unread(const iso_tok& t) {
    if (t.kind == IK_END) return;
    if (last_src >= 0)
        cstack[last_src].i--;
    else
        iso_unlex(t);
}

// The next token that is not a padding; the paddings passed are merged
// into *pad as the writer would merge them.
void next_solid(iso_tok* t, iso_tok* pad, bool* have_pad) {
    for (;;) {
        next(t);
        if (t->kind != IK_PADDING) return;
        if (!*have_pad || (!(pad->flags & TF_WHITE) && !(t->flags & TF_PADSRC))) {
            *pad = *t;
            *have_pad = true;
        }
    }
}

// A token of the given kind and text, the text copied into the arena.
iso_tok made(uint8_t kind, const char* s, uint32_t n, uint8_t flags) {
    char* p = iso_alloc(n + 1);
    std::memcpy(p, s, n);
    p[n] = '\0';
    iso_tok t = {p, n, kind, flags, 0, 0, 0};
    return t;
}

// The text of a builtin name: its line, file, count, date or time.
void builtin(const iso_macro* m, const iso_tok& name, iso_tok* out) {
    TQ_NAME("iso_builtin");
    if (TRACEPB(tq_self)) printf("(%s)\n", m->name);
    uint8_t flags = name.flags & TF_WHITE;
    char digits[24];
    iso_tok t;
    switch (m->builtin) {
    case ISO_B_LINE: {
        int32_t line = (name.flags & TF_SRC) ? name.line : iso_xline;
        int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(line));
        t = made(IK_NUMBER, digits, static_cast<uint32_t>(n), flags);
        break;
    }
    case ISO_B_COUNTER: {
        int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(counter++));
        t = made(IK_NUMBER, digits, static_cast<uint32_t>(n), flags);
        break;
    }
    case ISO_B_FILE: {
        // A name #line gave as a literal keeps its escapes; any other has
        // a backslash put before each '"' and '\'.
        const bool body = in_list != nullptr && in_list->f_name == t_file && in_list->f_name_literal;
        strbuf.n = 0;
        iso_text_ch(&strbuf, '"');
        for (const char* p = t_file; *p != '\0'; p++) {
            if (body && *p == '\\' && p[1] != '\0') {
                iso_text_ch(&strbuf, *p++);
            } else if (*p == '"' || *p == '\\') {
                iso_text_ch(&strbuf, '\\');
            }
            iso_text_ch(&strbuf, *p);
        }
        iso_text_ch(&strbuf, '"');
        t = made(IK_STRING, strbuf.s, strbuf.n, flags);
        break;
    }
    case ISO_B_DATE:
    default: {
        const char* s = m->builtin == ISO_B_DATE ? sysdate() : systime();
        t = made(IK_STRING, s, static_cast<uint32_t>(std::strlen(s)), flags);
        break;
    }
    }
    *out = t;
    RETURN_VOID(tq_self);
}


// Reads the arguments of a call of m after its '(' into the work w of its
// level; 1 when they fit m's parameters.  A call that does not fit is reported
// and its tokens are dropped; so is one the input ends inside (-1).
int16_t collect(const iso_macro* m, level_work& w) {
    TQ_NAME("iso_collect");
    if (TRACEPB(tq_self)) printf("(%s)\n", m->name);
    w.args.n = 0;
    w.args.bytes = 0;
    int32_t nargs = 0;
    w.astart[0] = 0;
    int32_t paren = 0;
    int16_t saved = iso_parsing_args;
    iso_parsing_args = 2;
    int32_t line = t_line;
    int16_t result = 1;
    // The tokens of the context on top are read where they lie, as next
    // would read them: those of rc from run[ri] to run[rn], its place
    // written back before anything else reads the stack.  Any other token
    // comes through next.
    context* rc = nullptr;
    const iso_tok* run = nullptr;
    uint32_t ri = 0, rn = 0;
    for (;;) {
        iso_tok held;
        const iso_tok* tp = &held;
        if (ri < rn) {
            tp = &run[ri++];
        } else {
            if (rc != nullptr) {
                rc->i = ri;
                rc = nullptr;
            }
            if (cdepth > 0 && cstack[cdepth - 1].i < cstack[cdepth - 1].n) {
                rc = &cstack[cdepth - 1];
                run = rc->toks;
                ri = rc->i;
                rn = rc->n;
                last_src = cdepth - 1;
                tp = &run[ri++];
            } else {
                next(&held);
            }
        }
        const iso_tok& t = *tp;
        bool disabled = false;  // a name whose macro is disabled: marked in the copy
        if (t.kind == IK_END) {
            warn3_at(line, "Unterminated call of macro ", m->name, ".");
            result = -1;
            break;
        }
        if (t.kind == IK_PADDING) {
            // Paddings at the start of an argument mean nothing.
            if (w.args.n == w.astart[nargs]) continue;
        } else if (iso_punct(t, '(')) {
            paren++;
        } else if (iso_punct(t, ')')) {
            if (paren == 0) break;
            paren--;
        } else if (iso_punct(t, ',') && paren == 0 &&
                   !(m->variadic && nargs + 1 >= m->nparams)) {
            // A new argument; paddings at the end of the last one go.
            while (w.args.n > w.astart[nargs] && w.args.v[w.args.n - 1].kind == IK_PADDING) w.args.n--;
            w.alen[nargs] = w.args.n - w.astart[nargs];
            if (nargs < ISO_MAX_PARAMS) nargs++;
            w.astart[nargs] = w.args.n;
            continue;
        } else if (t.kind == IK_NAME && !(t.flags & TF_NOEXPAND)) {
            iso_macro* d = iso_find(t.text, t.len);
            disabled = d != nullptr && d->active > 0;
        }
        iso_tvec_push(&w.args, t);
        if (__builtin_expect(disabled, 0)) w.args.v[w.args.n - 1].flags |= TF_NOEXPAND;
        if (w.args.bytes > ISO_TEXT_MAX) {
            char digits[CONV2S_SIZE];
            conv2s(line, digits);
            char* head = str_mcat("Macro arg starting at line ", digits);
            char* message = str_mcat(head, " is too long.");
            fatal(message);
        }
    }
    if (rc != nullptr) rc->i = ri;
    iso_parsing_args = saved;
    if (result < 0) RETURN_INT(tq_self, -1);
    while (w.args.n > w.astart[nargs] && w.args.v[w.args.n - 1].kind == IK_PADDING) w.args.n--;
    w.alen[nargs] = w.args.n - w.astart[nargs];
    nargs++;
    // F() of a macro of no parameters has none; of a variadic macro that
    // has only the variable ones, an empty one.
    if (m->nparams == 0 && nargs == 1 && w.alen[0] == 0) nargs = 0;
    w.var_absent = 0;
    if (m->variadic && nargs == m->nparams - 1) {
        w.var_absent = 1;
        w.astart[nargs] = w.args.n;
        w.alen[nargs] = 0;
        nargs++;
    }
    if (nargs != m->nparams) {
        char digits[CONV2S_SIZE];
        conv2s(m->nparams, digits);
        char* head = str_mcat(m->name, " requires ");
        char* message = str_mcat(head, digits);
        err3("Call to macro ", message, " arguments.");
        m_release(head);
        m_release(message);
        RETURN_INT(tq_self, 0);
    }
    for (int i = 0; i < nargs; i++) w.xdone[i] = 0;
    RETURN_INT(tq_self, 1);
}

// One by one, argument j of level w is expanded over a barrier context of
// its own: a pass of iso_push, then iso_expand, whose bulk step appends the
// argument's tokens to w.xargs, a name whose macro is disabled marked never
// to be replaced, until a name that expands.  When no name of the argument
// expands, plain_arg does that at once and counts the two routines' passes:
// 1 when it did, 0 (nothing done) when the argument or the state of the run
// asks for the one-by-one way -- a name that expands, no room for the
// tokens without growing the array (iso_tvec_grow passes a trace point),
// a context stack that is full or would grow, or a name it counts that is
// not quiet.
int16_t plain_arg(level_work& w, int j) {
    const uint32_t n = w.alen[j];
    iso_tvec& x = w.xargs;
    if (x.cap - x.n < n || cdepth >= ISO_MAX_CONTEXTS || cdepth == ccap || !tq_bulk_frames()) return 0;
    tq_entry* push_e = TQ_ENTRY("TICKB", "iso_push");
    tq_entry* expand_e = TQ_ENTRY("TRACEPB", "iso_expand");
    if (!tq_quiet(push_e) || !tq_quiet(expand_e)) return 0;
    iso_tok* to = x.v + x.n;
    if (n == 1)
        to[0] = w.args.v[w.astart[j]];
    else if (n > 1)
        std::memcpy(static_cast<void*>(to), w.args.v + w.astart[j], n * sizeof(iso_tok));
    uint32_t bytes = 0;
    for (uint32_t i = 0; i < n; i++) {
        iso_tok& t = to[i];
        bytes += t.len;
        if (t.kind != IK_NAME) {
            if (t.kind == IK_END) return 0;
            continue;
        }
        if (t.flags & TF_NOEXPAND) continue;
        iso_macro* m = iso_find(t.text, t.len);
        if (m == nullptr) continue;
        if (m->active == 0) return 0;
        t.flags |= TF_NOEXPAND;
    }
    x.n += n;
    x.bytes += bytes;
    if (n > 0) last_src = cdepth;  // the context the tokens came from
    tq_bulk_count(push_e, 1);
    tq_bulk_count(expand_e, 1);
    tq_bulk_charge(expand_e);
    return 1;
}

// Argument j of level w expanded on its own (once); the tokens are in
// w.xargs from *first, *count of them.
void expanded(level_work& w, int j, const char* name, uint32_t* first, uint32_t* count) {
    // A pass that pushes no frame: the nesting of expansions costs one frame
    // a level, that of iso_expand.
    if (TRACEP("iso_expand_arg")) printf("(%s, %d)\n", name, j);
    if (!w.xdone[j]) {
        w.xdone[j] = 1;
        w.xstart[j] = w.xargs.n;
        if (iso_nest_room(name) && !plain_arg(w, j)) {
            if (push(w.args.v + w.astart[j], w.alen[j], nullptr, 1)) {
                iso_expand(&w.xargs, 0);
                pop();
            }
        }
        w.xlen[j] = w.xargs.n - w.xstart[j];
    }
    *first = w.xstart[j];
    *count = w.xlen[j];
}

// The string literal that spells the n tokens at a (# applied).
void stringify(const iso_tok* a, uint32_t n, iso_tok* out) {
    TQ_NAME("iso_stringify");
    TICKB(tq_self);
    strbuf.n = 0;
    iso_text_ch(&strbuf, '"');
    int source = 0;  // as the writer merges paddings
    bool any = false;
    for (uint32_t i = 0; i < n; i++) {
        const iso_tok& t = a[i];
        if (t.kind == IK_PADDING) {
            int ps = (t.flags & TF_PADSRC) ? ((t.flags & TF_WHITE) ? 2 : 1) : 0;
            if (source == 0 || (source == 1 && ps == 0)) source = ps;
            continue;
        }
        if (t.kind == IK_PLACEMARKER) continue;
        if (any) {
            int src = source != 0 ? source : ((t.flags & TF_WHITE) ? 2 : 1);
            if (src == 2) iso_text_ch(&strbuf, ' ');
        }
        source = 0;
        any = true;
        bool escape = t.kind == IK_STRING || t.kind == IK_CHAR;
        for (uint32_t k = 0; k < t.len; k++) {
            char c = t.text[k];
            if (escape && (c == '"' || c == '\\')) iso_text_ch(&strbuf, '\\');
            iso_text_ch(&strbuf, c);
        }
    }
    uint32_t slashes = 0;
    while (slashes + 1 < strbuf.n && strbuf.s[strbuf.n - 1 - slashes] == '\\') slashes++;
    if (slashes % 2 == 1) {
        warning("Invalid string literal, the final '\\' is dropped.");
        strbuf.n--;
    }
    iso_text_ch(&strbuf, '"');
    *out = made(IK_STRING, strbuf.s, strbuf.n, 0);
    RETURN_VOID(tq_self);
}

// lhs ## rhs; 1 when the two make one token, now in *lhs.
int16_t paste(iso_tok* lhs, const iso_tok& rhs) {
    TQ_NAME("iso_paste");
    TICKB(tq_self);
    uint8_t white = lhs->flags & TF_WHITE;
    if (lhs->kind == IK_PLACEMARKER) {
        *lhs = rhs;
        lhs->flags = static_cast<uint8_t>((lhs->flags & ~TF_WHITE) | white);
        RETURN_INT(tq_self, 1);
    }
    if (rhs.kind == IK_PLACEMARKER) {
        lhs->flags = static_cast<uint8_t>((lhs->flags & ~TF_PASTE) | (rhs.flags & TF_PASTE));
        RETURN_INT(tq_self, 1);
    }
    uint32_t n = lhs->len + rhs.len;
    char* p = iso_alloc(n + 1);
    std::memcpy(p, lhs->text, lhs->len);
    std::memcpy(p + lhs->len, rhs.text, rhs.len);
    p[n] = '\0';
    uint8_t kind;
    if (iso_scan_token(p, n, &kind) != n) {
        char* a = str_mcat("Pasting \"", lhs->text);
        char* b = str_mcat(a, "\" and \"");
        char* c = str_mcat(b, rhs.text);
        err2(c, "\" does not give a valid preprocessing token.");
        m_release(a);
        m_release(b);
        m_release(c);
        RETURN_INT(tq_self, 0);
    }
    iso_tok t = {p, n, kind, static_cast<uint8_t>(white | (rhs.flags & TF_PASTE)), 0, 0, 0};
    *lhs = t;
    RETURN_INT(tq_self, 1);
}

// Copies an inserted token into the list: it now stands where the
// expansion does.
inline void put_copy(iso_tvec* out, iso_tok t) {
    t.flags &= static_cast<uint8_t>(~(TF_SRC | TF_BOL));
    t.line = 0;
    iso_tvec_push(out, t);
}

// Builds the replacement list of m (its arguments in the work of its level)
// in w.out, pastes done; empty, with the message, when it is too long.
void substitute(const iso_macro* m, level_work& w) {
    if (TRACEP("iso_substitute")) printf("(%s)\n", m->name);  // no frame: see expanded
    iso_tvec& out = w.out;
    out.n = 0;
    out.bytes = 0;
    const iso_tok* b = m->body;
    const uint32_t nb = m->nbody;
    const int var = m->variadic ? m->nparams - 1 : -1;
    int vo_depth = -1;   // inside __VA_OPT__( ... ): the parentheses open
    bool vo_skip = false;
    uint32_t vo_start = 0;
    int vo_present = -1;  // the variable arguments expand to tokens: unknown yet
    // The flags of every token put in, and whether a placemarker was: with
    // no ## left to do and no placemarker, the last pass has nothing to do.
    uint8_t seen = 0;
    auto add = [&](const iso_tok& t) {
        seen |= t.kind == IK_PLACEMARKER ? TF_PASTE : t.flags;
        iso_tvec_push(&out, t);
    };
    auto add_copy = [&](const iso_tok& t) {
        seen |= t.flags;
        put_copy(&out, t);
    };
    // A token of the list itself, which stands where the expansion does
    // already (its block keeps no line of its own).
    auto add_body = [&](const iso_tok& t) {
        seen |= t.flags;
        iso_tvec_push(&out, t);
    };
    // add_copy for each of n tokens: the array grown first as the pushes
    // one by one would grow it.
    auto add_copies = [&](const iso_tok* from, uint32_t n) {
        if (n <= 1) {
            if (n == 1) add_copy(from[0]);
            return;
        }
        iso_tvec_append(&out, from, n);
        uint8_t flags = 0;
        for (iso_tok* to = out.v + out.n - n; to < out.v + out.n; to++) {
            flags |= to->flags;
            to->flags &= static_cast<uint8_t>(~(TF_SRC | TF_BOL));
            to->line = 0;
        }
        seen |= flags;
    };
    for (uint32_t k = 0; k < nb; k++) {
        const iso_tok& bt = b[k];
        if (vo_depth >= 0) {
            if (iso_punct(bt, '(')) vo_depth++;
            if (iso_punct(bt, ')') && --vo_depth == 0) {
                vo_depth = -1;
                if (bt.flags & TF_PASTE) {
                    // Its last token pastes with what follows; nothing, a
                    // placemarker.
                    while (out.n > vo_start && out.v[out.n - 1].kind == IK_PADDING &&
                           !(out.v[out.n - 1].flags & TF_PADSRC))
                        out.n--;
                    if (out.n > vo_start && out.v[out.n - 1].kind != IK_PADDING) {
                        out.v[out.n - 1].flags |= TF_PASTE;
                        seen |= TF_PASTE;
                    } else {
                        iso_tok pm = {"", 0, IK_PLACEMARKER, TF_PASTE, 0, 0, 0};
                        add(pm);
                    }
                } else {
                    add(padding(nullptr));
                }
                continue;
            }
            if (vo_skip) continue;
        }
        if (bt.kind == IK_VAOPT) {
            if (k + 1 < nb && iso_punct(b[k + 1], '(')) {
                if (vo_present < 0) {
                    uint32_t f, c;
                    expanded(w, var, m->name, &f, &c);
                    vo_present = 0;
                    for (uint32_t i = 0; i < c; i++)
                        if (w.xargs.v[f + i].kind != IK_PADDING) vo_present = 1;
                }
                vo_depth = 1;
                vo_skip = vo_present == 0;
                if (k > 0 && !(b[k - 1].flags & TF_PASTE)) add(padding(&bt));
                vo_start = out.n;
                k++;
                continue;
            }
            add_body(bt);
            continue;
        }
        if (bt.kind != IK_PARAM) {
            add_body(bt);
            continue;
        }
        const int j = bt.arg;
        const bool after_paste = k > 0 && (b[k - 1].flags & TF_PASTE);
        if (bt.flags & TF_STRINGIFY) {
            if (k > 0 && !after_paste) add(padding(&bt));
            iso_tok s;
            stringify(w.args.v + w.astart[j], w.alen[j], &s);
            s.flags = static_cast<uint8_t>(bt.flags & (TF_WHITE | TF_PASTE));
            add(s);
            if (!(bt.flags & TF_PASTE)) add(padding(nullptr));
            continue;
        }
        // , ## __VA_ARGS__: the comma goes when the call leaves the variable
        // arguments out, and pastes nothing when it does not.
        if (j == var && after_paste && iso_punct(b[k - 1], ',')) {
            uint32_t last = out.n;
            while (last > 0 && out.v[last - 1].kind == IK_PADDING) last--;
            if (w.var_absent) {
                if (last > 0 && iso_punct(out.v[last - 1], ',')) out.n = last - 1;
                continue;
            }
            if (last > 0) out.v[last - 1].flags &= static_cast<uint8_t>(~TF_PASTE);
            for (uint32_t i = 0; i < w.alen[j]; i++) add_copy(w.args.v[w.astart[j] + i]);
            if (!(bt.flags & TF_PASTE)) add(padding(nullptr));
            continue;
        }
        const bool raw = (bt.flags & TF_PASTE) || after_paste;
        const iso_tok* from;
        uint32_t count;
        if (raw) {
            from = w.args.v + w.astart[j];
            count = w.alen[j];
        } else {
            uint32_t first;
            expanded(w, j, m->name, &first, &count);
            from = w.xargs.v + first;
        }
        if (k > 0 && !after_paste) add(padding(&bt));
        if (count == 0 && raw) {
            iso_tok pm = {"", 0, IK_PLACEMARKER, static_cast<uint8_t>(bt.flags & TF_PASTE), 0, 0, 0};
            add(pm);
        } else {
            add_copies(from, count);
            if ((bt.flags & TF_PASTE) && count > 0) {
                out.v[out.n - 1].flags |= TF_PASTE;
                seen |= TF_PASTE;
            }
        }
        if (!(bt.flags & TF_PASTE)) add(padding(nullptr));
    }
    // The pastes, in place, then the placemarkers go.
    if ((seen & TF_PASTE) == 0) {
        if (out.bytes > ISO_TEXT_MAX) {
            x_too_long(m->name);
            out.n = 0;
        }
        return;
    }
    uint32_t wr = 0;
    for (uint32_t r = 0; r < out.n; r++) {
        iso_tok t = out.v[r];
        if (wr > 0 && (out.v[wr - 1].flags & TF_PASTE)) {
            if (t.kind == IK_PADDING) continue;
            iso_tok lhs = out.v[wr - 1];
            if (paste(&lhs, t)) {
                out.v[wr - 1] = lhs;
                continue;
            }
            out.v[wr - 1].flags &= static_cast<uint8_t>(~TF_PASTE);
        }
        out.v[wr++] = t;
    }
    uint32_t keep = 0;
    for (uint32_t r = 0; r < wr; r++)
        if (out.v[r].kind != IK_PLACEMARKER) out.v[keep++] = out.v[r];
    out.n = keep;
    if (out.bytes > ISO_TEXT_MAX) {
        x_too_long(m->name);
        out.n = 0;
    }
}

// Expands the macro m named by the token name: 1 when its expansion now
// stands on the stack (a padding for the name written to out), 0 when the
// name stands as it is (a function-like macro without its '(').
int16_t enter(iso_macro* m, const iso_tok& name, iso_tvec* out) {
    if (TRACEP("iso_enter_macro")) printf("(%s)\n", m->name);  // no frame: see expanded
    if (cdepth == 0 && out == nullptr && (name.flags & TF_SRC)) {
        iso_xline = name.line;
        iso_xcol = name.col;
    }
    level_work& w = work[level];
    if (m->builtin) {
        iso_tok t;
        builtin(m, name, &t);
        iso_tok* p = reinterpret_cast<iso_tok*>(iso_alloc(sizeof(iso_tok)));
        *p = t;
        if (push(p, 1, nullptr, 0)) emit(out, padding(&name));
        return 1;
    }
    if (m->nparams >= 0) {
        int16_t saved = iso_parsing_args;
        iso_parsing_args = 1;
        iso_tok t, pad;
        bool have_pad = false;
        next_solid(&t, &pad, &have_pad);
        iso_parsing_args = saved;
        if (!iso_punct(t, '(')) {
            unread(t);
            if (have_pad) {
                iso_tok* p = reinterpret_cast<iso_tok*>(iso_alloc(sizeof(iso_tok)));
                *p = pad;
                push(p, 1, nullptr, 0);
            }
            return 0;
        }
        w.xargs.n = 0;
        w.xargs.bytes = 0;
        int16_t r = collect(m, w);
        if (r < 0) return 0;
        if (r == 0) {
            // A call that does not fit: its tokens are dropped.
            emit(out, name);
            return 1;
        }
    }
    substitute(m, w);
    iso_tok* toks = reinterpret_cast<iso_tok*>(iso_alloc(static_cast<uint32_t>(w.out.n * sizeof(iso_tok))));
    if (w.out.n > 0) std::memcpy(toks, w.out.v, w.out.n * sizeof(iso_tok));
    if (push(toks, w.out.n, m, 0)) emit(out, padding(&name));
    return 1;
}

// The operand of defined: 1 when it names a macro.
void defined_op(iso_tok* result) {
    TQ_NAME("iso_defined");
    TICKB(tq_self);
    iso_tok t, pad;
    bool have_pad = false;
    next_solid(&t, &pad, &have_pad);
    bool paren = iso_punct(t, '(');
    if (paren) next_solid(&t, &pad, &have_pad);
    int16_t value = 0;
    if (t.kind != IK_NAME) {
        error(paren ? "Id expected after '('." : "Id or '(' expected after 'defined'.");
        unread(t);
    } else {
        value = iso_find(t.text, t.len) != nullptr || iso_is(t, "__has_include") ||
                iso_is(t, "__has_include_next");
        if (paren) {
            next_solid(&t, &pad, &have_pad);
            if (!iso_punct(t, ')')) {
                error("Missing ')' after 'defined'.");
                unread(t);
            }
        }
    }
    *result = made(IK_NUMBER, value ? "1" : "0", 1, TF_WHITE);
    RETURN_VOID(tq_self);
}

// __has_include ( name ) and __has_include_next: 1 when the file is found.
void has_include_op(bool next_dir, iso_tok* result) {
    TQ_NAME("iso_has_include_op");
    TICKB(tq_self);
    iso_tok t, pad;
    bool have_pad = false;
    int16_t value = 0;
    next_solid(&t, &pad, &have_pad);
    if (!iso_punct(t, '(')) {
        error("Missing '(' after __has_include.");
        unread(t);
    } else {
        next_solid(&t, &pad, &have_pad);
        strbuf.n = 0;
        iso_text_add(&strbuf, "", 0);
        char delim = 0;
        if (t.kind == IK_STRING && t.text[0] == '"' && t.len >= 2) {
            iso_text_add(&strbuf, t.text + 1, t.len - 2);
            delim = '"';
            next_solid(&t, &pad, &have_pad);
        } else if (iso_punct(t, '<')) {
            for (;;) {
                next(&t);
                if (t.kind == IK_END || iso_punct(t, '>')) break;
                if (t.kind == IK_PADDING) continue;
                if ((t.flags & TF_WHITE) && strbuf.n > 0) iso_text_ch(&strbuf, ' ');
                iso_text_add(&strbuf, t.text, t.len);
            }
            delim = '>';
            next_solid(&t, &pad, &have_pad);
        }
        if (delim == 0 || !iso_punct(t, ')')) {
            error("Bad operand of __has_include.");
            if (t.kind == IK_END) unread(t);
        } else {
            value = iso_has_include(strbuf.s, delim, next_dir);
        }
    }
    *result = made(IK_NUMBER, value ? "1" : "0", 1, TF_WHITE);
    RETURN_VOID(tq_self);
}

// The compiler's own queries that a preprocessor cannot answer for it; a
// compiler's headers call some of them without asking whether they exist.
// The query's name, or nullptr.
const char* query_name(const iso_tok& t) {
    static const char* const names[] = {"__has_feature",   "__has_extension",          "__has_builtin",
                                        "__has_attribute", "__has_c_attribute",        "__has_cpp_attribute",
                                        "__has_warning",   "__has_declspec_attribute", "__building_module"};
    if (t.len < 13 || t.text[0] != '_') return nullptr;
    for (const char* n : names)
        if (iso_is(t, n)) return n;
    return nullptr;
}

// A call of such a query in #if is 0: "not known", the answer that leaves a
// header on its plain path.  The operand is passed over to the matching
// ')'.  0 when no '(' follows, and the name then stands as it is.
int16_t query_op(const char* name, iso_tok* result) {
    TQ_NAME("iso_query_op");
    TICKB(tq_self);
    iso_tok t, pad;
    bool have_pad = false;
    next_solid(&t, &pad, &have_pad);
    if (!iso_punct(t, '(')) {
        unread(t);
        RETURN_INT(tq_self, 0);
    }
    for (int32_t depth = 1; depth > 0;) {
        next(&t);
        if (t.kind == IK_END) {
            err3("Missing ')' after ", name, ".");
            break;
        }
        if (iso_punct(t, '(')) depth++;
        else if (iso_punct(t, ')')) depth--;
    }
    *result = made(IK_NUMBER, "0", 1, TF_WHITE);
    RETURN_INT(tq_self, 1);
}

// _Pragma ( string ): the pragma the string spells; 0 when the operand is
// no string literal in parentheses.
int16_t pragma_op(const iso_tok& name) {
    TQ_NAME("iso_pragma_op");
    TICKB(tq_self);
    iso_tok t, pad, s;
    bool have_pad = false;
    next_solid(&t, &pad, &have_pad);
    if (!iso_punct(t, '(')) {
        unread(t);
        error("_Pragma takes a parenthesized string literal.");
        RETURN_INT(tq_self, 0);
    }
    next_solid(&s, &pad, &have_pad);
    next_solid(&t, &pad, &have_pad);
    if (s.kind != IK_STRING || !iso_punct(t, ')')) {
        error("_Pragma takes a parenthesized string literal.");
        RETURN_INT(tq_self, 0);
    }
    // The string without its prefix and quotes, \" and \\ undone.
    uint32_t k = 0;
    while (k < s.len && s.text[k] != '"') k++;
    strbuf.n = 0;
    iso_text_add(&strbuf, "", 0);
    for (k++; k + 1 < s.len; k++) {
        if (s.text[k] == '\\' && (s.text[k + 1] == '"' || s.text[k + 1] == '\\')) k++;
        iso_text_ch(&strbuf, s.text[k]);
    }
    int32_t line = (name.flags & TF_SRC) ? name.line : iso_xline;
    iso_do_pragma(strbuf.s, strbuf.n, line, 1);
    RETURN_INT(tq_self, 1);
}

}  // namespace

// 1 when one more level of nested expansion fits; the first time it does
// not, says so for name.
int16_t iso_nest_room(const char* name) {
    if (level + 1 <= max_level && tq_depth < ISO_STACK_FRAMES) return 1;
    if (!too_deep_said) {
        char* m = str_mcat("Macro expansion for ", name);
        char* text = str_mcat(m, " is nested too deeply...\nExpansion set to empty string");
        error(text);
        m_release(m);
        m_release(text);
    }
    too_deep_said = 1;
    return 0;
}

// Pushes the n tokens of a directive's line as a barrier context.
void iso_push_line(iso_tok* toks, uint32_t n) { push(toks, n, nullptr, 1); }

// Takes the barrier a directive's line was read through off the stack.
void iso_pop_line() {
    if (cdepth > 0 && cstack[cdepth - 1].barrier) pop();
}

// Gives the arena back when nothing is held: no context on the stack and no
// token given back to the lexer.
namespace {

// The name a bulk step below stopped at, which is the token next reads
// next, and its macro: the lookup is not made again.
const char* stop_text;
uint32_t stop_len;
iso_macro* stop_macro;

inline void stopped_at(const iso_tok& t, iso_macro* m) {
    stop_text = t.text;
    stop_len = t.len;
    stop_macro = m;
}

// At the outer level, one by one, each token of the expansion on top of the
// stack is read by next and, when it is no name that expands nor _Pragma,
// written by a pass of iso_write.  write_quiet writes such tokens from
// where the context stands on, as far as they go on the output's current
// line, with iso_write's passes counted at once (iso_write_quiet), and
// leaves the context where next would have; the token that stops it comes
// one by one.  It waits while a name it would count is not quiet.  Ticks
// that come meanwhile are charged as at an exit of iso_write.
void write_quiet() {
    context& c = cstack[cdepth - 1];
    if (c.i >= c.n || c.barrier || !tq_bulk_frames()) return;
    tq_entry* write_e = TQ_ENTRY("TICKB", "iso_write");
    if (write_e->loud || !iso_plain_ready()) return;
    iso_macro* m = nullptr;
    bool named = false;
    uint32_t k = iso_write_quiet(c.toks + c.i, c.n - c.i, &m, &named);
    if (named) stopped_at(c.toks[c.i + k], m);
    if (k == 0) return;
    tq_bulk_count(write_e, k);
    c.i += k;
    last_src = cdepth - 1;
    tq_bulk_charge(write_e);
}

// Inside an argument's expansion (out an array), one by one, each token of
// the context on top of the stack is read by next and, when it is no name
// that expands, appended to out, a name whose macro is disabled marked never
// to be replaced.  copy_plain appends such tokens at once, in runs between
// the disabled names, passing no trace point, and leaves the context where
// next would have.
void copy_plain(iso_tvec* out) {
    context& c = cstack[cdepth - 1];
    const iso_tok* v = c.toks;
    const uint32_t n = c.n;
    uint32_t i = c.i;
    uint32_t from = i;  // the first token not appended yet
    for (; i < n; i++) {
        const iso_tok& t = v[i];
        if (t.kind != IK_NAME) {
            if (t.kind == IK_END) break;
            continue;
        }
        if (t.flags & TF_NOEXPAND) continue;
        iso_macro* m = iso_find(t.text, t.len);
        if (m == nullptr) continue;  // stands as it is
        if (m->active == 0) {
            stopped_at(t, m);
            break;
        }
        iso_tvec_append(out, v + from, i + 1 - from);
        out->v[out->n - 1].flags |= TF_NOEXPAND;
        from = i + 1;
    }
    if (i == c.i) return;
    iso_tvec_append(out, v + from, i - from);
    c.i = i;
    last_src = cdepth - 1;
}

}  // namespace

void iso_quiet_point() {
    if (cdepth != 0 || iso_lex_holding() || level > 1) return;
    static const iso_mark empty = {0, 0};
    iso_arena_release(empty);
    iso_reap();
    too_deep_said = 0;
}

// Reads tokens and expands them to out (the writer when null) until the end
// of the barrier context on top, or of the input.  In if_mode, defined and
// __has_include are carried out, a compiler's query such as __has_feature
// that is no macro is 0, and _Pragma is left alone.
void iso_expand(iso_tvec* out, int16_t if_mode) {
    TQ_NAME("iso_expand");
    if (TRACEPB(tq_self)) printf("level %d\n", static_cast<int>(level));
    if (level == 0) {
        // The machine stack bounds the nesting as the entry/exit stack does.
        int64_t room = host_stack_room();
        int64_t levels = (room - 48 * 1024) / 2048;
        if (levels < max_level) max_level = static_cast<int16_t>(levels < 1 ? 1 : levels);
    }
    level++;
    for (;;) {
        // At the outer level, runs of tokens that are not macros' names are
        // read and written in bulk; the token after a run comes one by one.
        if (out == nullptr && cdepth == 0 && iso_plain_run() && iso_arena_bytes() >= ISO_QUIET_BYTES) iso_quiet_point();
        // And the tokens of an expansion or an argument, up to the next that
        // may expand.
        if (cdepth > 0 && !if_mode) {
            if (out == nullptr)
                write_quiet();
            else
                copy_plain(out);
        }
        iso_tok t;
        next(&t);
        // The macro of the name a bulk step stopped at, found there.
        bool known = false;
        if (stop_text != nullptr) {
            known = t.text == stop_text && t.len == stop_len;
            stop_text = nullptr;
        }
        if (t.kind == IK_END) break;
        if (t.kind == IK_NAME && !(t.flags & TF_NOEXPAND)) {
            if (if_mode) {
                if (iso_is(t, "defined")) {
                    iso_tok r;
                    defined_op(&r);
                    emit(out, r);
                    continue;
                }
                if (iso_is(t, "__has_include") || iso_is(t, "__has_include_next")) {
                    iso_tok r;
                    has_include_op(t.len > 13, &r);
                    emit(out, r);
                    continue;
                }
            }
            iso_macro* m = known ? stop_macro : iso_find(t.text, t.len);
            if (m != nullptr) {
                if (m->active > 0) {
                    t.flags |= TF_NOEXPAND;
                } else if (enter(m, t, out)) {
                    continue;
                }
            } else if (!if_mode && out == nullptr && iso_is(t, "_Pragma")) {
                if (pragma_op(t)) continue;
            } else if (if_mode && query_name(t) != nullptr) {
                iso_tok r;
                if (query_op(query_name(t), &r)) {
                    emit(out, r);
                    continue;
                }
            }
        }
        emit(out, t);
        if (out == nullptr && cdepth == 0 && (iso_arena_bytes() >= ISO_QUIET_BYTES)) iso_quiet_point();
    }
    level--;
    RETURN_VOID(tq_self);
}
