/* The expected copy holds this same token, so it must survive. */
x
