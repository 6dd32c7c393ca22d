#if 'A' == 65
ok1
#els 

#endif
#if '\n' == 10
ok2
#else
BAD2
#endif
#if '\0' == 0
ok3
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
#if '\a' == 'é' =1
##eif 1
#b
/\c
a /\b
/\#i#endif
#if ' 1
#if 1<#if 1
#ise
BAD7
#end#if 1
#if 1
#if 1
ok8
#elsdôBAD8
#endif
#if 'ab' == 97
ok9
#else
BAD9
#endif
#if 'é' 
#el#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if#iè#if 1
#if 1
#if 1
#b
/\c
a /\b
/\#if +
if
#if '\\' == 92#if 1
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
"if 1
#if 1
#if 1
#if 1<#if 1
#if 1
#if1
#if 1
#if 1
#if 1
c
a /\b
/\#i#endif
#if ' 1
##if 1
#if 1
#if 1
#if 1
#if 0
X
#ifdef Y
Y
#endif
#endif
#e