u  w
x  y
