// Diagnostics.
//
// A problem is reported where it is found, as one line on standard output
// that begins with the word line and the current line number, right-aligned
// in three places and never cut (warn3_at names an earlier line of the same
// file, for a look-ahead that has read on past it).  In the main input file
// the line has the short form; inside an included file, and before the
// first or after the last input file, the current file's name follows the
// number.  A message comes in one, two or three parts printed without
// separators, so callers put the blanks inside the parts.
//
// Errors and warnings let the run go on; each first polls the keyboard, so
// an operator abort is seen at every diagnostic.  fatal (a fixed limit was
// exceeded, or the source asks to stop) and panic (the program's own data is
// inconsistent) print an opening text and the line with the file name
// always, then, under "dump", the memory total and the statistics report,
// and end the run through the abort clean-up.

#include <cstdio>

#include "support/support.h"
#include "sys/sys.h"

// Prints the "line %3d" head of a diagnostic for line, with the file name
// unless the main input file is being read.
static void diag_head_at(int32_t line) {
    if (t_inlevel == 0)
        printf("line %3d: ", static_cast<int>(line));
    else
        printf("line %3d, %s: ", static_cast<int>(line), t_file);
}

// The body every error and warning shares: the poll for an operator abort,
// the head for line, then the kind's prefix and the message's parts.
static void diag_report(int32_t line, const char* kind, const char* m1, const char* m2,
                        const char* m3) {
    sysabort();
    diag_head_at(line);
    printf("%s%s%s%s\n", kind, m1, m2, m3);
}

constexpr const char* DIAG_ERROR = "";
constexpr const char* DIAG_WARNING = "(Warning) ";

// An error in the source; processing goes on.
void error(const char* m) {
    TICK("error");
    diag_report(t_line, DIAG_ERROR, m, "", "");
}

// An error whose message comes in two parts.
void err2(const char* m1, const char* m2) {
    TICK("err2");
    diag_report(t_line, DIAG_ERROR, m1, m2, "");
}

// An error whose message comes in three parts.
void err3(const char* m1, const char* m2, const char* m3) {
    TICK("err3");
    diag_report(t_line, DIAG_ERROR, m1, m2, m3);
}

// Doubtful but accepted source text.
void warning(const char* m) {
    TICK("warning");
    diag_report(t_line, DIAG_WARNING, m, "", "");
}

// A warning whose message comes in two parts.
void warn2(const char* m1, const char* m2) {
    TICK("warn2");
    diag_report(t_line, DIAG_WARNING, m1, m2, "");
}

// A warning whose message comes in three parts.
void warn3(const char* m1, const char* m2, const char* m3) { warn3_at(t_line, m1, m2, m3); }

// warn3 about an earlier line of the current file than the one the reader is
// on: something whose look-ahead has passed spliced lines.
void warn3_at(int32_t line, const char* m1, const char* m2, const char* m3) {
    TICK("warn3");
    diag_report(line, DIAG_WARNING, m1, m2, m3);
}

// The common end of fatal and panic: the message line, the statistics under
// "dump", and the abort clean-up.
[[noreturn]] static void diag_end(const char* m) {
    printf("line %3d, %s: %s\n", static_cast<int>(t_line), t_file, m);
    if (TRACE("dump")) m_stat();
    if (TRACE("dump")) tq_report();
    sysquit();
}

// A fixed limit was exceeded or the source asks to stop: the run ends.
void fatal(const char* m) {
    printf("\nOh dear.  I can't go on like this...\n\n");
    diag_end(m);
}

// The program's own data is inconsistent: the run ends.
void panic(const char* m) {
    printf("\nOh dear.  There is something wrong with me...\n\n");
    diag_end(m);
}
