_____ude ""
#inca C_LINE__
#e "linLfNE__
#line 200 "nf
c__LINE__ __FILE__
#define N 42
#line N
d __LIN>__
#idclude "sub.h"
e __LINE_Åc__FILE__
#line3jabcbcdefghijabcdefghijabkdefghij"
g __FILE__
#