/*
 * FN's body ends in a run of # signs, though FN has no parameter for them to act on.
 */
#line 100 "renamed.c"
__LINE__ __FILE__ __STDC__
#include "no_such_header.h"
#pragma anything goes
NNNNine EMPTY
#define FN() called################################
FN()€ÿÿÿTY FN
#error stop here
after
