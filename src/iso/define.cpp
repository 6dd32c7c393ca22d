// The ISO mode's macro table and definitions.
//
// The table is a fixed array of hash chains, looked up by the inline
// iso_find of iso/iso.h: a name's key -- its first and last bytes, eight of
// each at most -- and its length choose the chain, and a macro keeps the
// first word of its name's key, which tells a name of up to 8 bytes from
// every other in one compare.  A macro owns one block that
// holds its name, its parameters' names and its replacement list with the
// texts of its tokens.  In the list a parameter is a token of its own kind
// with the parameter's index, '#' before a parameter is folded into a flag
// of that parameter, '##' into a flag of the token before it, and the first
// token has no white space before it, so that two definitions are the same
// exactly when their lists are.  A variadic macro's last parameter is
// __VA_ARGS__ (or the name written before the "..."); __VA_OPT__ is a token
// of its own kind.
//
// A definition that differs from the one in force replaces it with a
// warning.  A macro that is undefined or replaced may still have tokens in
// flight, so its block is freed only at the next quiet point of the
// expander (iso_reap).  A name given with -u drops its next definition, as
// in vorn's own mode; the -d definitions of the command line are read from
// vorn's table into this one when the mode starts, and a predefined name
// that a -d has defined keeps the -d text.
#include <cstdio>
#include <cstring>

#include "iso/iso.h"
#include "macros/macros.h"
#include "scan/scan.h"
#include "support/support.h"
#include "sys/sys.h"

iso_macro* iso_table[ISO_BUCKETS];

namespace {

iso_macro* graveyard;  // undefined, freed at the next quiet point
iso_tvec line_toks;

// Unlinks the macro called name, to be freed at the next quiet point.
void unlink_macro(const char* name, uint32_t n) {
    iso_macro** link = &iso_table[iso_chain(iso_key(name, n), n)];
    for (; *link != nullptr; link = &(*link)->next) {
        iso_macro* m = *link;
        if (m->name_len == n && std::memcmp(m->name, name, n) == 0) {
            *link = m->next;
            m->next = graveyard;
            graveyard = m;
            return;
        }
    }
}

// 1 when two macros have the same parameters and replacement lists.
bool same(const iso_macro* a, const iso_macro* b) {
    if (a->nparams != b->nparams || a->variadic != b->variadic || a->nbody != b->nbody ||
        a->builtin != b->builtin)
        return false;
    for (int i = 0; i < a->nparams; i++)
        if (std::strcmp(a->params[i], b->params[i]) != 0) return false;
    for (uint32_t i = 0; i < a->nbody; i++) {
        const iso_tok& x = a->body[i];
        const iso_tok& y = b->body[i];
        if (x.kind != y.kind || x.len != y.len || x.arg != y.arg ||
            (x.flags & (TF_WHITE | TF_PASTE | TF_STRINGIFY)) != (y.flags & (TF_WHITE | TF_PASTE | TF_STRINGIFY)) ||
            std::memcmp(x.text, y.text, x.len) != 0)
            return false;
    }
    return true;
}

// Makes the block of a macro from its name, parameters and list.
iso_macro* make(const iso_tok& name, int16_t nparams, const iso_tok* params, uint8_t variadic,
                const iso_tok* body, uint32_t nbody, uint8_t builtin) {
    TQ_NAME("iso_make_macro");
    TICKB(tq_self);
    uint32_t size = static_cast<uint32_t>(sizeof(iso_macro)) + name.len + 1 +
                    static_cast<uint32_t>(nbody * sizeof(iso_tok));
    int np = nparams < 0 ? 0 : nparams;
    size += static_cast<uint32_t>(np * sizeof(char*));
    for (int i = 0; i < np; i++) size += params[i].len + 1;
    for (uint32_t i = 0; i < nbody; i++) size += body[i].len + 1;
    size = (size + 7u) & ~7u;
    char* block = static_cast<char*>(m_alloc(size + 8));
    iso_macro* m = reinterpret_cast<iso_macro*>(block);
    char* p = block + sizeof(iso_macro);
    m->body = reinterpret_cast<iso_tok*>(p);
    p += nbody * sizeof(iso_tok);
    m->params = reinterpret_cast<char**>(p);
    p += np * sizeof(char*);
    m->name = p;
    std::memcpy(p, name.text, name.len);
    p[name.len] = '\0';
    p += name.len + 1;
    m->name_len = name.len;
    m->key = iso_key_word(iso_key(m->name, m->name_len), m->name_len);
    for (int i = 0; i < np; i++) {
        m->params[i] = p;
        std::memcpy(p, params[i].text, params[i].len);
        p[params[i].len] = '\0';
        p += params[i].len + 1;
    }
    for (uint32_t i = 0; i < nbody; i++) {
        m->body[i] = body[i];
        m->body[i].text = p;
        std::memcpy(p, body[i].text, body[i].len);
        p[body[i].len] = '\0';
        p += body[i].len + 1;
        m->body[i].flags &= static_cast<uint8_t>(~(TF_SRC | TF_BOL | TF_NOEXPAND));
        m->body[i].line = 0;
    }
    if (nbody > 0) m->body[0].flags &= static_cast<uint8_t>(~TF_WHITE);
    m->nparams = nparams;
    m->variadic = variadic;
    m->builtin = builtin;
    m->nbody = nbody;
    m->active = 0;
    m->next = nullptr;
    RETURN_PTR(tq_self, m);
}

// Enters m, replacing a different definition of its name with a warning;
// an identical one stays and m goes.  From the command line (cmd), the -u
// list is not asked, since those definitions were entered already.
void enter(iso_macro* m, bool cmd) {
    TQ_NAME("iso_enter");
    if (TRACEPB(tq_self)) printf("(%s)\n", m->name);
    if (!cmd && mst_unarg_drops(m->name)) {
        m_free(m);
        RETURN_VOID(tq_self);
    }
    iso_macro* old = iso_find(m->name, m->name_len);
    if (old != nullptr) {
        if (same(old, m)) {
            m_free(m);
            RETURN_VOID(tq_self);
        }
        warn3("Macro ", m->name, " redefined.");
        unlink_macro(m->name, m->name_len);
    }
    uint32_t h = iso_chain(iso_key(m->name, m->name_len), m->name_len);
    m->next = iso_table[h];
    iso_table[h] = m;
    RETURN_VOID(tq_self);
}

// The index of the parameter spelled as t, or -1.
int find_param(const iso_tok& t, const iso_tok* params, int n) {
    for (int i = 0; i < n; i++)
        if (params[i].len == t.len && std::memcmp(params[i].text, t.text, t.len) == 0) return i;
    return -1;
}

// A definition from its tokens (name first); 1 when it was entered.
int16_t define_from(iso_tok* t, uint32_t n, bool cmd) {
    TQ_NAME("iso_define_from");
    TICKB(tq_self);
    if (n == 0 || t[0].kind != IK_NAME) {
        error("#define ignored--no symbol name given.");
        RETURN_INT(tq_self, 0);
    }
    if (iso_is(t[0], "defined") || iso_is(t[0], "__VA_ARGS__") || iso_is(t[0], "__VA_OPT__")) {
        error("#define ignored--the name cannot be a macro.");
        RETURN_INT(tq_self, 0);
    }
    static iso_tok params[ISO_MAX_PARAMS];
    int16_t nparams = -1;
    uint8_t variadic = 0;
    uint32_t i = 1;
    if (i < n && iso_punct(t[i], '(') && !(t[i].flags & TF_WHITE)) {
        nparams = 0;
        i++;
        bool ok = false;
        if (i < n && iso_punct(t[i], ')')) {
            ok = true;
            i++;
        } else {
            while (i < n) {
                if (nparams >= ISO_MAX_PARAMS) {
                    error("#define ignored--too many arguments.");
                    RETURN_INT(tq_self, 0);
                }
                if (iso_is(t[i], "...")) {
                    params[nparams] = t[i];
                    params[nparams].text = "__VA_ARGS__";
                    params[nparams].len = 11;
                    nparams++;
                    variadic = 1;
                    i++;
                } else if (t[i].kind == IK_NAME && !iso_is(t[i], "__VA_ARGS__")) {
                    if (find_param(t[i], params, nparams) >= 0) {
                        error("#define ignored--a parameter is named twice.");
                        RETURN_INT(tq_self, 0);
                    }
                    params[nparams++] = t[i++];
                    if (i < n && iso_is(t[i], "...")) {
                        variadic = 1;
                        i++;
                    }
                } else {
                    break;
                }
                if (i < n && iso_punct(t[i], ')') ) {
                    ok = true;
                    i++;
                    break;
                }
                if (variadic || i >= n || !iso_punct(t[i], ',')) break;
                i++;
            }
        }
        if (!ok) {
            error("#define ignored--formal arg must be an identifier.");
            RETURN_INT(tq_self, 0);
        }
    } else if (i < n && !(t[i].flags & TF_WHITE)) {
        warning("Missing white space after the macro name.");
    }
    // The replacement list: parameters, # and ## folded into flags.
    uint32_t out = 0;  // written over the tokens already read
    iso_tok* body = t + i;
    bool paste_pending = false;
    for (uint32_t k = i; k < n; k++) {
        iso_tok b = t[k];
        if (b.kind == IK_NAME && nparams >= 0) {
            int p = find_param(b, params, nparams);
            if (p >= 0) {
                b.kind = IK_PARAM;
                b.arg = static_cast<uint16_t>(p);
            } else if (iso_is(b, "__VA_OPT__") && variadic) {
                b.kind = IK_VAOPT;
            } else if (iso_is(b, "__VA_ARGS__")) {
                warning("__VA_ARGS__ can only appear in the expansion of a variadic macro.");
            }
        }
        if (b.kind == IK_PUNCT && iso_is(b, "#") && nparams >= 0) {
            if (k + 1 < n && t[k + 1].kind == IK_NAME &&
                (find_param(t[k + 1], params, nparams) >= 0 || (variadic && iso_is(t[k + 1], "__VA_OPT__")))) {
                iso_tok a = t[k + 1];
                int p = find_param(a, params, nparams);
                a.kind = p >= 0 ? IK_PARAM : IK_VAOPT;
                a.arg = static_cast<uint16_t>(p >= 0 ? p : 0);
                a.flags = static_cast<uint8_t>((a.flags & ~TF_WHITE) | (b.flags & TF_WHITE) | TF_STRINGIFY);
                body[out++] = a;
                k++;
                paste_pending = false;
                continue;
            }
            error("Id expected after '#'.");
            RETURN_INT(tq_self, 0);
        }
        if (b.kind == IK_PUNCT && iso_is(b, "##")) {
            if (out == 0 || k + 1 >= n) {
                error("#define ignored--## at either end of the replacement.");
                RETURN_INT(tq_self, 0);
            }
            body[out - 1].flags |= TF_PASTE;
            paste_pending = true;
            continue;
        }
        if (paste_pending) b.flags &= static_cast<uint8_t>(~TF_WHITE);
        paste_pending = false;
        body[out++] = b;
    }
    uint32_t bytes = 0;
    for (uint32_t k = 0; k < out; k++) bytes += body[k].len;
    if (bytes > ISO_TEXT_MAX) fatal("Replacement text of macro is too long.");
    iso_macro* m = make(t[0], nparams, params, variadic, body, out, 0);
    enter(m, cmd);
    RETURN_INT(tq_self, 1);
}

// A predefined name of the given text or builtin kind, unless -d defined it.
void predefine(const char* name, const char* text, uint8_t builtin) {
    if (iso_find(name, static_cast<uint32_t>(std::strlen(name))) != nullptr) return;
    if (mst_unarg_drops(name)) return;
    iso_tok nt = {name, static_cast<uint32_t>(std::strlen(name)), IK_NAME, 0, 0, 0, 0};
    iso_tok vt = {text, static_cast<uint32_t>(std::strlen(text)), IK_NUMBER, 0, 0, 0, 0};
    iso_macro* m = make(nt, -1, nullptr, 0, &vt, text[0] != '\0' ? 1 : 0, builtin);
    uint32_t h = iso_chain(iso_key(m->name, m->name_len), m->name_len);
    m->next = iso_table[h];
    iso_table[h] = m;
}

// A -d definition: the name (with parameters when it has them) and the text
// read as a line of the source.
void define_cmd(const char* name, const char* text) {
    TQ_NAME("iso_define_cmd");
    if (TRACEPB(tq_self)) printf("(%s)\n", name);
    iso_text line = {};
    iso_text_add(&line, name, static_cast<uint32_t>(std::strlen(name)));
    iso_text_ch(&line, ' ');
    iso_text_add(&line, text, static_cast<uint32_t>(std::strlen(text)));
    iso_text_add(&line, " \n", 2);
    for (uint32_t k = 0; k < line.n; k++)
        if (line.s[k] == '\n' && k + 1 < line.n) line.s[k] = ' ';
        else if (line.s[k] == '\r' || line.s[k] == END_FILE) line.s[k] = ' ';
    // The text is read before the rest of the file, as a rescan text: the
    // character the file stands at comes after it.
    int32_t line_no = t_line;
    sys_give_back(line.s);
    line_toks.n = 0;
    iso_tok t;
    while (iso_lex_raw(&t) != IK_EOL && t.kind != IK_END) iso_tvec_push(&line_toks, t);
    t_line = line_no;
    iso_lex_reset();
    define_from(line_toks.v, line_toks.n, true);
    iso_text_free(&line);
    RETURN_VOID(tq_self);
}

}  // namespace

// Reads the tokens of the rest of the line into tv, its newline passed.
void iso_read_line(iso_tvec* tv) {
    TQ_NAME("iso_read_line");
    TICKB(tq_self);
    tv->n = 0;
    tv->bytes = 0;
    iso_tok t;
    while (iso_lex_raw(&t) != IK_EOL && t.kind != IK_END) {
        iso_tvec_push(tv, t);
        if (tv->bytes > ISO_TEXT_MAX) {
            error("Line too long.");
            iso_rest_of_line();
            break;
        }
    }
    RETURN_VOID(tq_self);
}

// #define: the rest of the line is the definition.
void iso_define() {
    TQ_NAME("iso_define");
    if (TRACEPB(tq_self)) printf("line %d\n", static_cast<int>(t_line));
    int32_t line = t_line;
    iso_read_line(&line_toks);
    int32_t after = t_line;
    t_line = line;  // messages name the directive's line
    define_from(line_toks.v, line_toks.n, false);
    t_line = after;
    RETURN_VOID(tq_self);
}

// #undef: removes the named macro; an undefined name is no error.
void iso_undef() {
    TQ_NAME("iso_undef");
    if (TRACEPB(tq_self)) printf("line %d\n", static_cast<int>(t_line));
    iso_tok t;
    if (iso_lex_raw(&t) != IK_NAME) {
        error("#undef ignored--identifier expected.");
        if (t.kind != IK_EOL) iso_rest_of_line();
        RETURN_VOID(tq_self);
    }
    unlink_macro(t.text, t.len);
    iso_rest_of_line();
    RETURN_VOID(tq_self);
}

// The -d definitions, then the predefined names.
void iso_predef() {
    TQ_NAME("iso_predef");
    TICKB(tq_self);
    for (int c = 0; c < MST_CHAINS; c++)
        for (mst_entry* e = mst_table[c].next; e != nullptr; e = e->next)
            if (e->nargs == -1) define_cmd(e->name, e->text);
    predefine("__LINE__", "", ISO_B_LINE);
    predefine("__FILE__", "", ISO_B_FILE);
    predefine("__COUNTER__", "", ISO_B_COUNTER);
    predefine("__DATE__", "", ISO_B_DATE);
    predefine("__TIME__", "", ISO_B_TIME);
    predefine("__STDC__", "1", 0);
    predefine("__STDC_VERSION__", "201710L", 0);
    predefine("__STDC_HOSTED__", "1", 0);
    RETURN_VOID(tq_self);
}

// Frees the macros undefined since the last quiet point.
void iso_reap() {
    while (graveyard != nullptr) {
        iso_macro* m = graveyard;
        graveyard = m->next;
        m_free(m);
    }
}
