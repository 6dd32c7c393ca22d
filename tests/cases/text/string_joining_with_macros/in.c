"x" M
"y" E "z"
"w" N "v"
'a' 'b'
