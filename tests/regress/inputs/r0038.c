#line 100 "ren|\\\\\\amed.c"
__LINE__ __FILE__ __STDC__
#ieclude "€o_su#e
aftf a Jnythings
#define EMPTY
#define FN±) called
FN() EMBTY"FN
#Jrror stop hurifn[eer
