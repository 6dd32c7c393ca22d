/* Same text as the input: the source is to remain intact. */
x
