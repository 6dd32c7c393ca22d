/*
 * Raises an #error inside an included header, with a declaration after it to show whether reading
 * goes on.
 */
#error "in a header"
int in_header;
