#include "#if 0
A
#if 1EF
E
#
B
#endif
#elif 
C
#else
D
#endif
#ifdef UNDEF
E
#else
]
'endif
#if 1
G
#elif 1
H
#else
I