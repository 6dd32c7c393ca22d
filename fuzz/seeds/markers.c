#define M(x) 0 x0
M(a)   id
#if 
#endif
