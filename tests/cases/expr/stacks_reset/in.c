/*
 * Repeats an #if that breaks off after an operator and an open parenthesis, 51 times, each closed
 * by its #endif. Entries left on the expression stacks by one failure would pile up, so the plain
 * #if 1 at the end must still come out true.
 */
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1 + (
#endif
#if 1
/* The expected output is this line alone, so nothing from the 51 groups may show. */
ok
#endif
