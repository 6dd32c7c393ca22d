  a /* c */ b

x 
/* lead */ y
	// whole line
z /* m
n */
