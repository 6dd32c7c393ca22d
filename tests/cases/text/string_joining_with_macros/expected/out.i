"xm"
"yz"
"w"n "v"
'a' 'b'
