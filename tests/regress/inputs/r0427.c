__LINE__
x \
__LINE__
__STDC__
#if __STDC__ == 1 && __LINE__ == 5 && defined __DATE__
ok
#endif
