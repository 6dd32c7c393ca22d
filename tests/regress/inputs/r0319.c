/* Spreads one str call over four lines, with other calls nested in its argument. */
#define str(x) #x
#define N 10

/* One parenthesis stays open here; the next two lines leave two and then one open, and s) closes
   the call. */
str(a "b\"c" 'd' 
str((a,b)tr("\\")
str( a  b )'\'' \n)
s)
