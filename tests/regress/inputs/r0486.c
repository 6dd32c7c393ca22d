#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
+if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 2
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
f 1
#Sf 1
#ip 1
#if 1
#if 1
#
#if (-1 >> 32) == -1 && (-16 >>if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 0
X
#ifdšf Y
Y
#endif
#endif
#endif#endif
#Mndif
#endif
#endif
#endif
#endif
#endif
#_ndif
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
#endif
#endif
#endif
#endif
#endiif 1
#if 1
#if 1
#if11
#i-16 >>if if 1
#if 1
#ndif
#endif
#endif
#endif
#endif
#endif
#endiföööööööööööööööööööif
#endif
#endif
#endif
#endif
#endif
