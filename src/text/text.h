// The text's classes: what each byte of the source is to the reader, the
// scanners and the main loops, kept below them all so that each of them
// reads the same definition.
//
// One class table, text_class, tells of every byte whether it is a letter, a
// digit, a byte that may begin or continue an identifier, or a blank; bytes
// 0x80 to 0xFF are none of these.  The tests is_letter ... is_blank read it,
// and every other table is built from it when compiled: the kinds by which
// the main text loop, the rescan loop, the comment loop and the literal loop
// dispatch (below), the reader's stop table for bulk runs (sys/input.cpp)
// and the block test of identifier bytes (sys/sys.h), which takes its byte
// ranges from the table.  Changing a class is one line of text_class_of, and
// everything that depends on it follows.
//
// Also here, since the kinds and the scanners need them: END_FILE and the
// marker bytes of an encoded replacement text, the printable forms of bytes
// that trace lines show (text/names.cpp, which names those markers), and the
// option flags the scanners read, which main sets.
#pragma once

#include <cstdint>

// ---- marker bytes ----
constexpr int8_t END_FILE = 0x1A;   // ch at the end of every input file
constexpr char ARG = 0x01;          // + argument-number byte: insert the argument
constexpr char POUND = 0x02;        // + argument-number byte: insert it as a literal
constexpr char CONCAT_FLAG = 0x03;  // paste: blanks on both sides disappear
constexpr char EORT = 0x04;         // end of an argument's rescan text
constexpr char EXPAND_OFF = 0x05;   // the identifier behind it is never expanded

// ---- option flags (defined and set in driver/main.cpp) ----
extern int16_t keep_flag;  // -c: comments and white space go to the output
extern int16_t nest_flag;  // -n: block comments nest
extern int16_t slc_flag;   // single-line comments recognised (-x clears)

// ---- the class table ----
constexpr uint8_t TC_LETTER = 0x01;    // A to Z, a to z
constexpr uint8_t TC_DIGIT = 0x02;     // 0 to 9
constexpr uint8_t TC_ID_START = 0x04;  // begins an identifier
constexpr uint8_t TC_ID = 0x08;        // stands in an identifier
constexpr uint8_t TC_BLANK = 0x10;     // white space within a line

// The classes of byte c, one line per group of bytes.
constexpr uint8_t text_class_of(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? TC_LETTER | TC_ID_START | TC_ID
           : c >= '0' && c <= '9'                            ? TC_DIGIT | TC_ID
           : c == '_'                                        ? TC_ID_START | TC_ID
           : c == ' ' || c == '\t' || c == '\v' || c == '\f' ? TC_BLANK
                                                             : 0;
}

struct text_classes {
    uint8_t v[256];
};
constexpr text_classes text_make_classes() {
    text_classes t{};
    for (int c = 0; c < 256; c++) t.v[c] = text_class_of(c);
    return t;
}
inline constexpr text_classes text_class = text_make_classes();

// The tests take a byte, signed or not.
constexpr bool text_is(int c, uint8_t bits) {
    return (text_class.v[static_cast<uint8_t>(c)] & bits) != 0;
}
constexpr bool is_letter(int c) { return text_is(c, TC_LETTER); }
constexpr bool is_digit(int c) { return text_is(c, TC_DIGIT); }
constexpr bool is_idstart(int c) { return text_is(c, TC_ID_START); }
constexpr bool is_idch(int c) { return text_is(c, TC_ID); }
constexpr bool is_blank(int c) { return text_is(c, TC_BLANK); }

// The bytes of a class as ranges of consecutive values, lowest first, for a
// test that takes many bytes at once by comparing each with the ends of a
// few ranges.  n is -1 when the class has more than TEXT_MAX_RANGES ranges.
constexpr int TEXT_MAX_RANGES = 8;
struct text_ranges {
    int n;
    uint8_t lo[TEXT_MAX_RANGES];
    uint8_t hi[TEXT_MAX_RANGES];
};
constexpr text_ranges text_ranges_of(uint8_t bits) {
    text_ranges r{};
    for (int c = 0; c < 256; c++) {
        if (!text_is(c, bits)) continue;
        if (c > 0 && text_is(c - 1, bits)) {
            r.hi[r.n - 1] = static_cast<uint8_t>(c);
            continue;
        }
        if (r.n == TEXT_MAX_RANGES) return text_ranges{-1, {}, {}};
        r.lo[r.n] = static_cast<uint8_t>(c);
        r.hi[r.n] = static_cast<uint8_t>(c);
        r.n++;
    }
    return r;
}

// ---- kinds: what each loop does with a byte ----
//
// Each loop dispatches on the kind of the byte at ch, and the reader's bulk
// runs of the loop's plain bytes stop at every byte of another kind, so the
// loop and its runs follow one definition.

// The kind of every byte under of_kind, built when compiled, for a loop's
// dispatch.
template <class Kind>
struct byte_kinds {
    Kind v[256];
    Kind operator[](int8_t c) const { return v[static_cast<uint8_t>(c)]; }
};
template <class Kind>
constexpr byte_kinds<Kind> make_byte_kinds(Kind (*of_kind)(int)) {
    byte_kinds<Kind> t{};
    for (int c = 0; c < 256; c++) t.v[c] = of_kind(c);
    return t;
}

// The main text loop (driver/copy_file.cpp).
enum class copy_kind : uint8_t {
    ordinary,    // copied as it stands
    ident,       // starts an identifier: perhaps a macro
    newline,     // ends a line: the next may be a directive
    end_file,    // ends the file being read
    hash,        // '#' inside a line
    slash,       // perhaps a comment
    char_lit,    // a character literal
    string_lit,  // a string literal, joined with its neighbours
};
constexpr copy_kind copy_kind_of(int c) {
    return is_idstart(c)                          ? copy_kind::ident
           : c == '\n'                            ? copy_kind::newline
           : c == static_cast<uint8_t>(END_FILE)  ? copy_kind::end_file
           : c == '#'                             ? copy_kind::hash
           : c == '/'                             ? copy_kind::slash
           : c == '\''                            ? copy_kind::char_lit
           : c == '"'                             ? copy_kind::string_lit
                                                  : copy_kind::ordinary;
}

// The reading loop of rescan (macros/expand.cpp).
enum class rescan_kind : uint8_t {
    ordinary,    // copied as it stands
    eort,        // the end of an argument's text
    expand_off,  // a name never to be expanded again follows
    literal,     // a character or string literal
    ident,       // starts an identifier: perhaps a macro
    slash,       // perhaps a comment
};
constexpr rescan_kind rescan_kind_of(int c) {
    return c == static_cast<uint8_t>(EORT)         ? rescan_kind::eort
           : c == static_cast<uint8_t>(EXPAND_OFF) ? rescan_kind::expand_off
           : c == '"' || c == '\''                 ? rescan_kind::literal
           : is_idstart(c)                         ? rescan_kind::ident
           : c == '/'                              ? rescan_kind::slash
                                                   : rescan_kind::ordinary;
}

// A block comment's reading loop (scan/lex.cpp).
enum class comment_kind : uint8_t {
    body,      // a character of the comment's text
    eort,      // the end of a macro argument's text
    end_file,  // the end of the source
    newline,   // a line of the comment ends
    star,      // perhaps the closing pair
    slash,     // perhaps an opening pair
};
constexpr comment_kind comment_kind_of(int c) {
    return c == static_cast<uint8_t>(EORT)        ? comment_kind::eort
           : c == static_cast<uint8_t>(END_FILE)  ? comment_kind::end_file
           : c == '\n'                            ? comment_kind::newline
           : c == '*'                             ? comment_kind::star
           : c == '/'                             ? comment_kind::slash
                                                  : comment_kind::body;
}

// The loop of t_string over a literal's body, delimited by delim (scan/lex.cpp).
enum class literal_kind : uint8_t {
    body,       // stored as it is
    cut,        // the line, the source or a macro argument ends inside it
    backslash,  // an escape pair, or a continued line
    delim,      // the closing quote
};
constexpr literal_kind literal_kind_of(int c, int delim) {
    return c == '\n' || c == static_cast<uint8_t>(END_FILE) || c == static_cast<uint8_t>(EORT)
               ? literal_kind::cut
           : c == '\\'  ? literal_kind::backslash
           : c == delim ? literal_kind::delim
                        : literal_kind::body;
}

// What the rest of a directive line holds for skip_pp (scan/skip.cpp): its
// end, a slash that may open a comment, or text to pass.
constexpr bool pp_rest_stops(int c) {
    return c == '\n' || c == static_cast<uint8_t>(END_FILE) || c == '/';
}

// ---- printable forms of bytes, for trace lines (text/names.cpp) ----
const char* pr_ch(int16_t c);
const char* pr_str(const char* s);
