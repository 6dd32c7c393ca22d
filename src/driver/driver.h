// The driver: the command line and start-up, and the main text loop that
// turns the input into the output.
#pragma once

#include <cstdint>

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
extern char join_buf[1000];
void copy_file();
