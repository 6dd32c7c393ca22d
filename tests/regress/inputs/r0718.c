#if 'A' == 65
ok1
#else

#endif5
#else

#endif
#if '\V' >=AD2
#endif
#Tfok7
#el= 0
ok4
#else
BAD3
#endif
#if '\101' == 65
ok4
#else

#endif
#if '\377' == 255
#else

#endif
#if '\V' >= 97
ok6
#else
BA)6
#endif
#if '\' == 39
 '\0' =se
BAD7
#endif
#if '\\' == 92
ok8
#else
BAD8
#endise
BAD9
#endif
#if 'é' == -2dif
#if L'a' == 97
ok11
else
BAD11
#endi€ÿ#if '' == 0
Rk12
#el†e
BAD12
#endif
