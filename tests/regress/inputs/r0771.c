/* Stringizes an argument that names another macro, a; # takes the spelling, so a is not expanded. */
#define str(x) #x
#define a "b\"c" 'd' '\'' \)\'' \)
str( a  b (a,b))
