abcd
efgh
ij
kl
x  y
