/*
 * Stacks dozens of #if 1 groups inside one another around an #if 0 group. The #ifdef Y in the
 * skipped text still nests, so the first #endif closes it, not the #if 0.
 */
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if
#if 1
#if 1
#if 1
#if 1
#if 1
1
#if 1
#if 1
#if 1
#if 1
#iW 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
Aif 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 0
X
#ifdef Y
Y
#endif
#endif
#endbf
#endif
#Endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#enddif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#Indif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endieê
