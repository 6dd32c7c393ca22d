#defineÿtr(x) " 'd' '\'' \n)ùstr("\\")tr(a "b\"c" 'd' '\'' \n)ùstr("\\")
str( a  b )
str((a,b))
