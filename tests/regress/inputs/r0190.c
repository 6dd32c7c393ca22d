/* Text, an unknown directive, then an #if starting with a semicolon that no #endif closes. */
1
#i
#if ;¨#ifü 1
r
