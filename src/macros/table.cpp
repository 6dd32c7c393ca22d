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
#include "macros/macros.h"

#include <cstdio>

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

// Empties the table and the -u list.
void mst_init() {
    TICK("mst_init");
    for (int i = 0; i < MST_CHAINS; i++) {
        mst_table[i].next = nullptr;
        mst_table[i].nargs = 0;
        mst_table[i].name = head_name;
        mst_table[i].text = head_text;
    }
    unarg_list = nullptr;
}

// Chain number of a name: v = (v * 3 + byte) mod 101 over its bytes, taken
// as unsigned; the value never exceeds 555.
int16_t mst_hash(const char* name) {
    STAT("mst_hash");
    uint16_t v = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; p++)
        v = static_cast<uint16_t>((v * 3u + *p) % static_cast<unsigned>(MST_CHAINS));
    return static_cast<int16_t>(v);
}

// Enters a macro, unless -u asked to drop this definition or the name is
// already defined; an identical redefinition is silent, any other is reported
// and the old definition stays.
void mst_enter(const char* name, const char* text, int16_t nargs) {
    if (TRACEP("mst_enter")) printf("(%s, <%s>, %d)\n", name, pr_str(text), nargs);

    for (unarg_node** link = &unarg_list; *link != nullptr; link = &(*link)->next) {
        if (str_eq((*link)->name, name)) {
            unarg_node* node = *link;
            *link = node->next;
            m_free(node);
            return;
        }
    }

    mst_entry* head = &mst_table[mst_hash(name)];
    for (mst_entry* e = head->next; e != nullptr; e = e->next) {
        if (str_eq(e->name, name)) {
            if (e->nargs == nargs && str_eq(e->text, text)) return;
            err3("Non-identical redefinition of ", name, " ignored.");
            return;
        }
    }

    mst_entry* e = static_cast<mst_entry*>(m_alloc(sizeof(mst_entry)));
    e->name = str_alloc(name);
    e->text = str_alloc(text);
    e->nargs = nargs;
    e->next = head->next;
    head->next = e;
}

// Text of __FILE__: the current file's name between double quotes.  It is
// built at the size the name needs, so no name is too long for it.
static char* file_text() {
    uint32_t n = str_len(t_file);
    if (n + 3 <= 100) {
        char area[100];
        area[0] = '"';
        for (uint32_t i = 0; i < n; i++) area[i + 1] = t_file[i];
        area[n + 1] = '"';
        area[n + 2] = '\0';
        return str_alloc(area);
    }
    char* s = static_cast<char*>(m_alloc(n + 3));
    s[0] = '"';
    for (uint32_t i = 0; i < n; i++) s[i + 1] = t_file[i];
    s[n + 1] = '"';
    s[n + 2] = '\0';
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
    mst_entry* e = mst_table[mst_hash(name)].next;
    while (e != nullptr && !str_eq(e->name, name)) e = e->next;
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
    mst_entry* prev = &mst_table[mst_hash(name)];
    while (prev->next != nullptr) {
        mst_entry* e = prev->next;
        if (!str_eq(e->name, name)) {
            prev = e;
            continue;
        }
        if (TRACEP("mst_delete")) printf("deletes\n");
        prev->next = e->next;
        if (e->nargs != PREDEF_NARGS || predef_owns_text(e)) m_free(e->text);
        m_free(e->name);
        m_free(e);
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
