a 	éb
