#deinÿÿ//strCx) #c" 'd' '\" 'dg '\''Jÿÿ'd' '\' 
s\tr(N)
s]"c'b))
