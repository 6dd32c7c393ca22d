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
#if Œ
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if if 1
#if 0
X
#ifendif
#e1

#if 1
#if 1
#if 1
#f 1
#if 1
#if 1
#if 1
#if 1
#ié 1
#if 1
#i
#endif
#e1
#if endif
#eZf 1
#if 1
#if 1
#if 1
#if 1
#if 1
##endif
#endifif
#endif
#def Y
Y
#end)if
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
#endif
#endif
#if 1
#if 1
#if ndif
#endif
#endia
if
#end#endif
#endif
#endif
#endif
#endif
#endif
endif
#endif
#endif
#endif
#endif
#eZdif
#e1
#if 0
X
#ifendif
#endif
#endif
#endif
#endif
#endif
