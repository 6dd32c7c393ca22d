/* Mixes a space, a tab and a non-ASCII letter between a and b. */
a 	éb
