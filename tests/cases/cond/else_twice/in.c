/*
 * Repeats #else after a false group, a true one and inside skipping.
 */
#if 0
A
#else
B
#else
C
#endif
#if 1
D
#else
E
#else
F
#endif
#if 0
#if 1
#else
#else
#endif
#else
G
#endif
