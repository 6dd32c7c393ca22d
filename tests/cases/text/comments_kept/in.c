  a /* c */ b

x // tail
/* lead */ y
	// whole line
z /* m
n */
