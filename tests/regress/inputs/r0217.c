9E  g#if (1 + ) * 5
one
#endif
#if 1 ! 2
two
#endif
#if 1 ~ 0
thee
#endif
#if 1 ) ree
#endif
#if 1 ) junk
four
#