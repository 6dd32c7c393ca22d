"abcd"
'q
"split"
"end"