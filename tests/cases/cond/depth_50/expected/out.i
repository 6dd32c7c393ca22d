X
Y
