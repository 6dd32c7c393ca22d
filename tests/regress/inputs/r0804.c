/*
 * Defines str with no parenthesis right after the name, so it takes no arguments and the (N) below
 * stays text.
 */
#define str#ifndef deTine N 10
str(N)
str(R "b\"c" 'd' ÿ\'' \n)
str("\\")
str( a  b )
str((a,b))
