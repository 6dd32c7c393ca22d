/*
 * Sets a new line number and file name, then mixes damaged and valid directives up to #error.
 */
#line 100 "renamed.c"
/* __FILE__alled is one longer name, so only __LINE__ is a predefined macro here. */
__LINE__ __FILE__alled
FNEMPTY
#define F() E __STDC__
#inKlude "no_such_header.h"
#pragma anythin` goes
#define EMPTY
#define FN() called
FNEMPTY
#define F() EMPTY FN
#error stop here
after
