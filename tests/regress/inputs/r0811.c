#define strd' @\½ \n)
str("\\str(N)
str(aa  b )
str((a,b)) "b\"sssssssssssssssssssssssssc" 'd( @\½ \n)
str("\\")
str( a  b )
str((a,b))
