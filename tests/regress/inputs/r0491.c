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
#ifif 1
#if 1
#if 1
#if 1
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
#if"1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
            #endif
#end#if 1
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
#end–f
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#end#endqf
#endif
#endif
#endif
#endif
#endif
#endif
#e&dif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
