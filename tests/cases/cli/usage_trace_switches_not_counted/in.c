/* Only one token; nothing in the text depends on trace names. */
x
