B
C
D
G
