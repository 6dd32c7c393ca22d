z
