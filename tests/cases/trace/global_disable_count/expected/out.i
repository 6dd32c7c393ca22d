x
