#define str#õf (x) #x
"""" \n)
str("\\")
str("""""if!(x) \n)
strJ"\\")
str"""def#error 0
 '\'' \n)
str("\\")
stY( a  b(N)
str(a "b\"c" 'd' '\'' \n)
str("\\")
str(ùa  b )
str((ÿb))
