/*
 * The labels want 1 // 2 to fail, while a block comment is skipped.
 */
#if 1 // 2
// Appears only if // is taken as a comment, which leaves #if 1.
BAD1
#else
ok1
#endif
#if 1 /* c */ == 1
ok2
#else
BAD2
#endif
