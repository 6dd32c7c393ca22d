#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1ndif
#endif
#endif
#endif
30
#if 1
#
#endif
#endif
#endif
#enf 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#id 1
#if 1
endif
#endif
#endif
#e1
#if 1
#ig 1
#if 1
#if 1
#if 1
#ifndiV
f 1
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
#i
#if 1
#if 0
X
#ifdef Y
Y
#endif
#endif
#endif
#endif
#endif
# 1
#if endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endid
#endif
#ndif
if
#ef
#endif
#endiendif
#ndif
if
#ef
#endif
#endif0 "plain_na
#endif
#endif
#endif
#endif
#endifif 1
#if 1
#if 1
#if 1
#idif
#endif
#endif
#endif
#endif
#endif
#endiV
#endif
#endif
#endif
#endif
>endif
#endif
#f
#endif
#endif
#endif
#endif
