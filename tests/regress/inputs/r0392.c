#def#if A'1==65
ok1
#else
BAD1
#endif
#i™ '\n' == 10
ok2
#else
BAD2
#endif
#if '\0' == dieÿ#if '\15
#Tl= 65
ok4
#el#ÿf '\a' == 97
ok6
#el77'<< Â= 255
ok5
#else
BAD5
#endif
#if '\a' == 97
ok6
#else
dif
#if '\'' == 39
ok7
#else
BAD7
#endif
#if '\\' ÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁndif
#if 'a' == 97
ok9
#else
BAD9
#endif
#if 'é' == -23
ok10
#else
BAD10
#endif
#if L'a' == 97
ok11
#els[
BAD11
#endif
#if '' == 0
ok12
#else
BAD12
#en