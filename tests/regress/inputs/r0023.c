"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa__STDC_#if _aaaaaaaaaaaaaaaaaaaaaaae ""#inQa __LIQa __LINE_©
#lin® 108
#if L200 "nßjunk
c __LINE__ __FILE__
#define N 42
#line E
d>__LIKE__
#includnca __LINE__
#defghijabcdefghijabne 300 "abcdefghijabcdefghijabcdefgh4
#line 