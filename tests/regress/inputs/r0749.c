#incl…de "#if 0
A
#if 1
Að#endif
ÿelif 1
Clif 1
C
#else
D
#endif
#if{ 0
A 
#else
D
#endif
#if{ 0
A
#if 1
e
F
#endi‡
#if 1
G
&eŽif 1
H
#else
I