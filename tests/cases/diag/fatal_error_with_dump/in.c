/* One token without directives; the expected copy leaves it unchanged. */
x
