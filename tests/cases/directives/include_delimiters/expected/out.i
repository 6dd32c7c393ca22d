
A
x

B

C

D
y
