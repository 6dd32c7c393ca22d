/* One token, with no macro defined or used by a directive. */
x
