C
F
G
J
