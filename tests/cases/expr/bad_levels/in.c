/*
 * Four malformed #if expressions in a row; the expected output holds only the last group's text.
 */
#if (1 + ) * 5
one
#endif
#if 1 ! 2
two
#endif
#if 1 ~ 0
three
#endif
#if 1 ) junk
four
#endif
