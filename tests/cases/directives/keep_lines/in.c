/* Mixes directives with text: A becomes 1, then stays A after #undef. */
#define A 1
/* c */ #define B 2
#pragma x
#
A B
#undef A
#include "a.h"
A
