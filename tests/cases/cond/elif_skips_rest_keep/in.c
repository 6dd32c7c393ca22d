/*
 * Once the first group is taken, the rest of the chain gives no text, so only A and F come out
 * among blank lines.
 */
#if 1
A
#elif 1/0 +
B
#if 1
#else
#endif
#else
C
#elif 1
D
#else
E
#endif
F
