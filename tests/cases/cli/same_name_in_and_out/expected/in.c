/* Reads as the input does: the source must keep its content. */
keep me
