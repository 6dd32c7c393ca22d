/* The only character besides the line end is an ordinary letter. */
x
