#if 1
#if 1
#if 1
#if 1
#if 1
#i
#define X 1f 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#hf 1
#if 1
#if 1
#if 1
#if 1
#if 1
#eeeeeeeeeeeeeeeeeeee 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 9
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
#if 1
#if 1
#if 1
#if#endif
#endif
#endifif
#end\fif
#endi
#dif
#endif
#endif
#endif
f
ÿndif
#endif
#end
#endif
#endif
#endif
#endif
#endi#endif
#endif
#endifif
#endi
#endif
#endif
#endif
#tndif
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
#endi#endif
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
#endhf
#end
#endif
#enendif
