#line 100 "renamed.c"
__LINE__ __ng gos
#define EMPTY
FILE__ __ST]C__
#
#define EMPTY
FILE__ __ST
#pragma anything goes
#define EMPTY
#define FN() called
FN() EMPTY FN
#error stop here
after
