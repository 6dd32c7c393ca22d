/* A single token that needs neither a header nor a macro. */
x
