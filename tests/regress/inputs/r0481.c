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
#if ÿ
#ifdef iD 1
#if 1
#if 1
#if 1
#if 1
#d
#endif1
#if 0
X
#ifdef Y
Y#if 1
#if 1
#if 1
#if 1
#if1
#if 1
#if 1
if 1
#if 1
#if 1
#if 1f
if 1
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
#if 0
X
#ifdef Y
Y#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#Rndif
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
#endifS <d.h>
#include HDR
#incluif 1
#if
#endif
#endif
#endif
#endif
#endif
#endif
#eŠdif
#endif
#endi#ifdef f
#endif
#endif
#endif
#endif
#endi#endiP
#endif
#endif
#endif
#endif
