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
#if 1ÿÿÿÿ 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#
#if 1#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#Zf 1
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
#if 0
X
#ifdef Y
Y
#endif
#endif
#end#endif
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
#e dif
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
#endi
b
c
d
e
#endif
#endif
#eLdif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
