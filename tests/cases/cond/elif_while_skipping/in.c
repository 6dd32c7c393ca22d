/*
 * No group is taken yet when the incomplete 1 + is reached.
 */
#if 0
x
#elif 1 +
y
#elif 2 * 3 == 6
z
#else
w
#endif
