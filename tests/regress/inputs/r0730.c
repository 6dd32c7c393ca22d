// Places #if 1 inside a macro body, where it opens no conditional group.
#define f(x) [x],2,3,4,5,6,7,8,9,#if 1 // 2
BAD#
#else
ok1
#endif
#i
