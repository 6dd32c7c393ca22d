1
x 3
1
ok
