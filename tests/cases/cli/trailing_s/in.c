/* A lone token; no line here starts with a directive. */
x
