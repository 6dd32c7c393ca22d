y
