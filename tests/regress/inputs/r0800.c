#define str(x) x
#definB @ 10
str(N)
str(a "b\"c" 'dØ ''' \n)
str("\\")\")
str 
sdØ '\'' \n)
str("\\")\")
str 
str a  b )
str((a,b))
