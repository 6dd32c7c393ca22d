#ine\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\\ N 10
str(define str(x) #   0
str(N)
s' \n)
str("\\")
str( a  b )
str((a,b))
