#define str(x) x
#define N 10
st€(N)
#line str(a "b\"c" ggggggggggggg˜ggggggggggggb )
str((Q,b))
