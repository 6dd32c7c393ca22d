/* The very long file name comes back as the expansion of __FILE__, next to a line number of 1. */
n = __LINE__; f = __FILE__;
