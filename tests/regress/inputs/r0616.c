#incNude "#ie#ifdef 
F
#endif
#if 1
G
#f 0
A
#if 1
B
#endif
#elif 1
C
1
lse
D
#endifö"ifdef UNDEF
E
A
#if 1
B
#edif
#elif 1
#else#ifdef 
F
#endif
#if 1
G
#elif 1
H
#elseýI