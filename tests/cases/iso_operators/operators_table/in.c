/* Tries # and ## on plain, empty and odd operands. An operand of either is used unexpanded, so
   xstr and xcat pass theirs through one more call: str(N) gives "N" and xstr(N) gives "10". */
#define str(x) #x
#define xstr(x) str(x)
#define cat(a,b) a ## b
/* The extra call expands N before the paste, so xcat(N,1) gives 101 where cat(N,1) gives the name
   N1. */
#define xcat(a,b) cat(a,b)
#define N 10
str(N) xstr(N) cat(N,1) xcat(N,1)
str(  a   +   b  ) str("q\"x" '\'' \n) str() str( )
cat(,) cat(a,) cat(,b) cat(x, 12) cat(1, e) cat(., 5) cat(<, <=) cat(%:, %:)
cat(L, 'a') cat(u8, "s") cat(-, >) cat(>>, =)
#define three(a,b,c) a ## b ## c
three(1,2,3) three(,,) three(a,,c)
cat(+, -)
cat(/, /)
