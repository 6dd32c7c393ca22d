#include "#if#endif
#ifdef UN 0
A
#if 1
B
#G
#elif 1
H
#elseendif
#elif 1
C
#else
D
#endif
#ifdef UNDEF
E
#else
F
#endif
#if 1
G
#elif 1
H
#else
I