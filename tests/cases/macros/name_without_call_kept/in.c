#define f(x) [x]
#define P f
f /* c */ x
  P
#define Y 1
Y f // end
  f
  /* two
     lines */ y P /* c */
(1)
