#includinclude "#if 0
D
#endif
#ifdef e "#if 0
D
#endif
#ifdef UNDEF
EA
#if 1
B
#endif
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