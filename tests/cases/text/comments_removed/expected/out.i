ab
x  y
p / q
r s
t
u  v */
w  z
