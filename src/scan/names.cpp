// Printable forms for trace lines: the names of the token codes, and the
// texts of a flag, a token code and the current token.  (Those of a
// character and of a string, which name the marker bytes, stand with the
// byte classes in text/names.cpp.)  Each routine that builds a text returns
// its own static buffer, valid until its next call, or one of the fixed
// names directly; none of them allocates.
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

constexpr int PR_TOK_TEXT_MAX = 194;      // longest id or string pr_tok shows
constexpr int PR_TOK_SIZE = 8 + PR_TOK_TEXT_MAX + 1;  // "string: ", text, NUL
constexpr int PR_NUM_SIZE = 100;          // digits of a number

// "TRUE" or "FALSE", the way trace lines show a flag.
const char* pr_bool(int16_t flag) { return flag ? "TRUE" : "FALSE"; }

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
