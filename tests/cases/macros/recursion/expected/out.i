X+1
a+A
a+b
[1]
[[2]]
a a
