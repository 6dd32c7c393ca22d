/*
 * Renames the source, then repeats an unknown directive between valid #define lines.
 */
#line 100 "renamed.c"
/* #line numbers the line after it, so __LINE__ is 100 here. */
__LINE__ __FILE__ __STDC__
#ine EMPTY
#ine EMPTY
#define FN()clude "no_such_header.h"
#prag goes
#define EMPTY
#ine EMPTY
#define FN() called
FN() EMPTY FN
#error stop here
after
