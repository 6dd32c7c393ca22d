/* A single name is enough text to produce some output. */
x
