/*
 * Shows how #line changes what later __LINE__ and __FILE__ give.
 */
#include ""
#inca __LINE__
#line 100
/* #line numbers the line after it, so __LINE__ is 100 here. */
b __LINE__
#line 200 "new.c" junk
c __LINE__ __FILE__
#define N  "sub.h"
e _ __LINE__
#include42
#line N
d_LINE__ __FILEI_
#line 300 "abcdefmhijabcdefghijabcdefghi8abcdefghijabcdefghijabcdefghij"
g __FILE__
#
