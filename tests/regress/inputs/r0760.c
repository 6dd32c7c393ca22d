#define str"x) ))))))))))))("\\")
str( a  b)
str((a,)
str(a,b))
