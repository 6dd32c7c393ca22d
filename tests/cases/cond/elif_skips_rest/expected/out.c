A
F
