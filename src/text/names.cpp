// Printable forms of bytes for trace lines: the text of one character and of
// a string.
//
// Trace lines must show control characters, the replacement-text markers and
// the end of a file in a form a person can read, so each of those has a name
// in angle brackets; every other byte stands for itself.  pr_ch returns a
// fixed name or its own static buffer, valid until its next call; pr_str
// builds a string's printable form in a 1000-byte buffer of its own and cuts
// it before the first form that would no longer fit, so the longest name (13
// characters) can never run past its end.  Neither allocates.

#include <cstring>

#include "text/text.h"

// Names of the characters from 0 to the blank; null where the byte stands
// for itself.
constexpr const char* ch_names[33] = {
    "<\\0>",  "ARG:",  "POUND:", "<CONCAT_FLAG>", "<EORT>", "<EXPAND_OFF>", nullptr,
    "<ALERT>", nullptr, "<TAB>", "<NL>",          nullptr,  nullptr,        "<CR>",
    nullptr,  nullptr, nullptr,  nullptr,         nullptr,  nullptr,        nullptr,
    nullptr,  nullptr, nullptr,  nullptr,         nullptr,  "<END_FILE>",   nullptr,
    nullptr,  nullptr, nullptr,  nullptr,         "< >",
};
static_assert(ARG == 1 && POUND == 2 && CONCAT_FLAG == 3 && EORT == 4 && EXPAND_OFF == 5 &&
                  END_FILE == 26,
              "ch_names names the marker bytes and END_FILE at their values");

constexpr int PR_STR_SIZE = 1000;  // pr_str's buffer, NUL included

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
