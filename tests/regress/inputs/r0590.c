#include ""
#‚nca __LINE__
#line 100ïb __LINE__
#line 20 junew.c"0 "nk
c _N
d __LINE__
#include "sub.h2
#line _LINE__ __FILE__
#define N 4"
e __LINE__ __FILE__
#line 300 "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij"
g __FILE__
#