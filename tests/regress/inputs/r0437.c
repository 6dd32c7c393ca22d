/*
 * Only the first true branch of a chain is kept: in the last one 2 wins, so O appears and P does
 * not.
 */
#if 0
A
#else
B
#endif
#if 1
C
#else
D
#endif
#if 0
E
#elif 1
F
#endif
#if 0
G
#elif 0
H
#else
I
#endif
#if 1
J
#elif (
K
#else
L
#endif
#if 0
M
#elif 0
N
#elif 2
O
#elif 3
P
#endif
end
