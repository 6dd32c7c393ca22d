// The driver: the command line and start-up, and the main text loop that
// turns the input into the output.
#pragma once

#include <cstdint>

#include "scan/scan.h"
#include "sys/sys.h"

constexpr int MAX_PATHS = 20;           // include directories
constexpr int INCLUDE_COPY_SIZE = 200;  // working copy of INCLUDE with its NUL

// Option flags.
extern int16_t keep_flag;  // -c: comments and white space go to the output
extern int16_t nest_flag;  // -n: block comments nest
extern int16_t slc_flag;   // single-line comments recognised (-x clears)

// Include-directory prefixes, each ending in one backslash.
extern char* paths[MAX_PATHS];
extern int16_t n_paths;

// ---- main text loop (driver/copy_file.cpp) ----
extern char join_buf[T_BUFSIZE];  // a name met between joined literals
void copy_file();

// What the main text loop does with a character.  The loop dispatches on the
// kind, and the reader's bulk runs of ordinary characters stop at every
// character of another kind, so both follow this one definition.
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
