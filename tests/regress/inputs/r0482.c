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
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1+++++++++++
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
#if41
#if 1
#if 1
#if 1
#if 1
#if 0
:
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
#†ndif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif#dndif
#endif
#endif
#endif
#endif
#endiz
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif#endif
#endif
#endif
#endif
#endif
