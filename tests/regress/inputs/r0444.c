  #  define A 1
/* c */ # /* d */ define /* e */ B 2
	#	define	C	3
#define/**/D 4
/* two
lines */ #define E 5
A B C D E
#  include /* c */ "a.h" /* trailing */
__LINE__
