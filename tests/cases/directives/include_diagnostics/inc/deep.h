/*
 * An unknown directive in a header that sub.h includes, so its diagnostic has a chain of includes
 * behind it.
 */
#deep
d
