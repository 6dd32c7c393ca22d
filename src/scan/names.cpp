// Printable forms for trace lines: the names of the token codes, and the
// texts of a flag, a character, a string, a token code and the current token.
//
// Trace lines must show control characters, the replacement-text markers and
// the end of a file in a form a person can read, so each of those has a name
// in angle brackets; every other byte stands for itself.  Each routine that
// builds a text returns its own static buffer, valid until its next call, or
// one of the fixed names directly; none of them allocates.  A string's
// printable form is built in a 1000-byte buffer and cut before the first form
// that would no longer fit, so the longest name (13 characters) can never run
// past its end.
//
// The shared scanner state (t_buf, t_length, t_value, token) is defined here,
// beside the routine that prints it, so that the printable forms stand on
// their own.

#include <cstdio>
#include <cstring>

#include "scan/scan.h"
#include "sys/sys.h"

char t_buf[T_BUFSIZE];
int16_t t_length;
int32_t t_id_line;
int32_t t_value;
int16_t token;

// The printed name of every token code, indexed by the code.
const char* const tok_names[LAST_TOK + 1] = {
    "<NULL>",       "<ERROR>",   "auto",     "char",    "const",    "double",
    "extern",       "float",     "int",      "long",    "register", "short",
    "static",       "typedef",   "signed",   "struct",  "union",    "unsigned",
    "void",         "volatile",  "break",    "case",    "continue", "default",
    "do",           "else",      "enum",     "for",     "goto",     "if",
    "return",       "switch",    "while",    "entry",   "sizeof",   ",",
    "<newline>",    ";",         "[",        "{",       "(",        "]",
    "}",            ")",         ":",        "?",       "ARRAY",    "->",
    ".",            "&&",        "||",       ",",       "=",        "&=",
    "/=",           "<<=",       "-=",       "%=",      "|=",       "+=",
    ">>=",          "*=",        "^=",       "&",       "|",        "+",
    "*",            "^",         "/",        "<<",      "-",        "%",
    ">>",           "==",        ">=",       ">",       "<=",       "<",
    "!=",           "--",        "++",       "!",       "~",        "(cast)",
    "post--",       "post++",    "pre--",    "pre++",   "&",        "-",
    "+",            "*",         "call",     "character", "EOP",    "identifier",
    "integer",      "float",     "long integer", "string", "...",   "label",
};

// Names of the characters from 0 to the blank; null where the byte stands
// for itself.
constexpr const char* ch_names[33] = {
    "<\\0>",  "ARG:",  "POUND:", "<CONCAT_FLAG>", "<EORT>", "<EXPAND_OFF>", nullptr,
    "<ALERT>", nullptr, "<TAB>", "<NL>",          nullptr,  nullptr,        "<CR>",
    nullptr,  nullptr, nullptr,  nullptr,         nullptr,  nullptr,        nullptr,
    nullptr,  nullptr, nullptr,  nullptr,         nullptr,  "<END_FILE>",   nullptr,
    nullptr,  nullptr, nullptr,  nullptr,         "< >",
};

constexpr int PR_STR_SIZE = 1000;         // pr_str's buffer, NUL included
constexpr int PR_TOK_TEXT_MAX = 194;      // longest id or string pr_tok shows
constexpr int PR_TOK_SIZE = 8 + PR_TOK_TEXT_MAX + 1;  // "string: ", text, NUL
constexpr int PR_NUM_SIZE = 100;          // digits of a number

// "TRUE" or "FALSE", the way trace lines show a flag.
const char* pr_bool(int16_t flag) { return flag ? "TRUE" : "FALSE"; }

// The name of a special character, or a one-character text holding it.
const char* pr_ch(int16_t c) {
    static char one[2];
    uint16_t u = static_cast<uint16_t>(c);
    if (u <= 32 && ch_names[u] != nullptr) return ch_names[u];
    one[0] = static_cast<char>(c);
    one[1] = '\0';
    return one;
}

// The printable forms of a text's characters run together, cut at 999
// characters, in the middle of a form where it falls there.
const char* pr_str(const char* s) {
    static char buf[PR_STR_SIZE];
    size_t n = 0;
    for (; *s != '\0' && n < PR_STR_SIZE - 1; s++) {
        const char* form = pr_ch(static_cast<int8_t>(*s));
        size_t len = std::strlen(form);
        if (len > PR_STR_SIZE - 1 - n) len = PR_STR_SIZE - 1 - n;
        std::memcpy(buf + n, form, len);
        n += len;
    }
    buf[n] = '\0';
    return buf;
}

// The name of a token code, or "BAD TOKEN" outside the table.
const char* pr_code(int16_t code) {
    if (code < 0 || code > LAST_TOK) return "BAD TOKEN";
    return tok_names[code];
}

// Builds prefix followed by the text of t_buf, ending the run when the text
// is too long to be shown (the scanner never makes such a token in a sane
// state, so the run cannot be trusted to go on).
static const char* pr_text(char* out, const char* prefix, const char* complaint) {
    if (t_length > PR_TOK_TEXT_MAX) {
        std::printf(complaint, t_buf);
        host_exit(1);
    }
    size_t p = std::strlen(prefix);
    std::memcpy(out, prefix, p);
    size_t n = 0;
    while (n < PR_TOK_TEXT_MAX && t_buf[n] != '\0') {
        out[p + n] = t_buf[n];
        n++;
    }
    out[p + n] = '\0';
    return out;
}

// The printable form of the current token: its text or value for an
// identifier, a string and an integer, otherwise the code's name.
const char* pr_tok() {
    static char buf[PR_TOK_SIZE];
    static char digits[PR_NUM_SIZE];
    switch (token) {
    // An identifier shows its text.
    case ID_TOK:
        return pr_text(buf, "id: ", "pr_tok:  bad id: %s\n");
    // A string literal shows its text between the quotes.
    case STRING_TOK:
        return pr_text(buf, "string: ", "pr_tok:  bad string: %s\n");
    // An integer constant shows its value.
    case INT_TOK:
        std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(t_value));
        std::snprintf(buf, sizeof buf, "integer: %s", digits);
        return buf;
    // Every other code shows its name; codes out of the table are bad.
    default:
        if (token < 0 || token >= LAST_TOK) return "BAD TOKEN";
        return tok_names[token];
    }
}
