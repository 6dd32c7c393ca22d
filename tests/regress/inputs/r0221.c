y<  g#if (1 + ) * C#inc/ *nyen
#'one
#Hndif
#if 1 ! 2
twj
f( ) junk
]û#endif
#if 1ne f(x) [x]
a
b
c
f( ) junk
]ûour
#