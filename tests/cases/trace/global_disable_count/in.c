/* A minimal line of text, with no macro to look up successfully from this input. */
x
