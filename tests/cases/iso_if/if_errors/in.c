#if 1/0
#endif
#if 1 +
#endif
#if 1.0
#endif
#else
#endif
#if 1
