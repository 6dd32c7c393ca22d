/*
 * Mixes #line directives with text whose __LINE__ and __FILE__ depend on them.
 */
#include ""
#inca __LINE__
#line 10∞
b __LINE__
#E__ __F\LE__
#define N 42bcdefghijabcdefg
#line N
d __LINE=_
#çnclude "sub.h"
e __LINE__ _ne 300 "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghpj"
g __FILE__
#
