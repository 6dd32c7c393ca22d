// Number conversions.
//
// conv2s writes a 32-bit number as decimal text: the digits of its magnitude
// are produced lowest first into a work area that begins with a NUL
// sentinel, the sign goes after them, and the area is copied back to front
// into the caller's, which thus receives the sign, the digits from the
// highest down and the NUL.  The magnitude is taken in unsigned arithmetic,
// so the most negative value converts like any other.
//
// char_value gives the value of the text of a character constant: its first
// character taken as a signed byte, or the value of the escape sequence it
// begins with.  Anything after the first character or escape is ignored.

#include <cstdio>

#include "support/support.h"
#include "trace/trace.h"

// Sign, ten digits and the NUL of the longest 32-bit value.
static_assert(CONV2S_SIZE >= 12, "conv2s needs room for -2147483648 and its NUL");

// Writes the decimal text of n into out.
void conv2s(int32_t n, char* out) {
    TICK("conv2s");
    char work[CONV2S_SIZE + 1];
    int k = 0;
    work[k++] = '\0';
    uint32_t u = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    do {
        work[k++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (n < 0) work[k++] = '-';
    char* o = out;
    while (k > 0) *o++ = work[--k];
    if (TRACE("conv2s")) printf("conv2s returns: %s\n", out);
}

// 1 when c is an octal digit.
static bool is_octal(char c) { return c >= '0' && c <= '7'; }

// The value of the first character or escape sequence of s.
int16_t char_value(const char* s) {
    if (s[0] != '\\') return static_cast<int8_t>(s[0]);
    char c = s[1];
    switch (c) {
    case 'b':  // backspace
        return 8;
    case 'f':  // form feed
        return 12;
    case 'n':  // newline
        return 10;
    case 'r':  // carriage return
        return 13;
    case 't':  // tab
        return 9;
    default:  // octal digits and characters that stand for themselves
        break;
    }
    if (is_octal(c)) {
        // Every octal digit that follows counts, in 16-bit arithmetic.
        uint16_t v = 0;
        for (const char* p = s + 1; is_octal(*p); p++)
            v = static_cast<uint16_t>(v * 8u + static_cast<uint16_t>(*p - '0'));
        return static_cast<int16_t>(v);
    }
    // Any other character stands for itself: \' is 39, \\ is 92, \a is 97.
    return static_cast<int8_t>(c);
}
