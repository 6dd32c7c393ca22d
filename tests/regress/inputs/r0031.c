/*
 * A # stands between the line number and the file name, which breaks the #line operands.
 */
#line 100#"renamed.c"
/* The minus splits __FIL-__ into separate tokens, so it is not __FILE__. */
__LINE__ __FIL-__ __STDC__
#include "no_such_header.h"
#pragma anything goes
#define EMPTY
#define FN()led
FN() called
FN() EMPTFN()led
FN() called
FN() EM
