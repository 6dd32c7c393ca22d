#if 2>=2&&1<=1&&4>>1==2&&1<<1==2&&3!=4
ok1
#else
BAD1
#endif
#if 2>1&&!(1>2)
ok2
#else
BAD2
#endif
#if 1 /* a comment */ + 1 == 2
ok3
#else
BAD3
#endif
#if 1 /* a comment
over two lines */ + 1 == 2
ok4
#else
BAD4
#endif
#if 1 + 1 == 2 // to the end
ok5
#else
BAD5
#endif
#if 1 $ + 1 == 2
ok6
#else
BAD6
#endif
#if 1 @ + 1 == 2
ok7
#else
BAD7
#endif
#if 1 \ + 1 == 2
ok8
#else
BAD8
#endif
#if 1 # + 1 == 2
ok9
#else
BAD9
#endif
