ab and more
line two
