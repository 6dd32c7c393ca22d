shl
shr
mindiv
divzero
wrap
ternary
