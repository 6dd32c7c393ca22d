/*
 * #line gets a name instead of digits, and no macro defined above could supply a number.
 */
#line e EMPTY
#define FN() c__ __FILE__ __S\DC__
#include "no_such_header.h"
#pragma anything goes
#defin100 "renamed.c"
/* __LINEalled is a different name from __LINE__, so it stays as text. */
__LINEalled
FN() EMPTY FN
#error stop here
after
