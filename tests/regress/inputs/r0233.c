yif
#if€1 ) #endE  g#if (1 + ) * 5
one
f 1 ~ 0
three
#endif
#if€1 ) #endif
#if 1 ! 2
two
#endu›e "f 1 ~ 0
three
#endif
#if€1 ) junk
four
#