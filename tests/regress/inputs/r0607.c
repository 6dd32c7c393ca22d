#include "'
#inca _XÌINE__
#00 "nDw.c" junk
c __LNE__ __FILE__
#define N INE__ __FILE__
#define N 42
#line N
d __LIN4__
#in"abcdefghijabcdofghihijabcdefgE__
#line =00 clude "sub.#ifdef h"
e __LINE__ __FILh##00 "nDw.c" junk
cinclude <ijabcdefgILE__
#