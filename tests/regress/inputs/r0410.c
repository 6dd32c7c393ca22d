/*
 * Neither X nor Y is ever defined here, so only the two #ifndef groups hold.
 */
#ifdef X
yes
#endif
#ifndef X
no
#endif
#ifdef X junk after
yes2
#endif
#ifndef Y
y
#endif
#if defined X && !defined(Y)
both
#endif
