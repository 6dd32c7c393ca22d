#define f(x) [x]
#define P f
#define Q(a) <a f a>
Array f swap;
f + 1; f/* c */x f /* c */ y
f
#define Y 1
Y;
P b P(2) P
#define Z 2
Z Q(q);
f /* c */ (3) f
(4)
#if f
bad
#else
good
#endif
  f  // a comment
  end f
    # 
x # y
f \
+ __LINE__
f\
- __LINE__
P \
* __LINE__
f /* c */ \
/ __LINE__
