// The driver: the command line and start-up, and the main text loop that
// turns the input into the output.  The option flags main sets are declared
// with the byte classes (text/text.h), the include directories with the
// include search (directives/directives.h).
#pragma once

#include "scan/scan.h"

constexpr int INCLUDE_COPY_SIZE = 200;  // working copy of INCLUDE with its NUL

// ---- main text loop (driver/copy_file.cpp) ----
extern char join_buf[T_BUFSIZE];  // a name met between joined literals
void copy_file();
