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
#if 1#endif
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
#if 1ú"if 1
#if 1
#–f 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#–f 1
#if 1#if 1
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
#endi0f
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
#endif
#endif
#endiv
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
#end{f
#endif
#endif
#endif
#endif
#endif
#endif
