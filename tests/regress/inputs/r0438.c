/*
 * Conditionals inside the false group only count for nesting, so just OK and after remain.
 */
#if 0
#if 1
X
#else
Y
#endif
  #ifdef Q
#elif 1
  #else
#endif
Z
#else
OK
  #endif
after
