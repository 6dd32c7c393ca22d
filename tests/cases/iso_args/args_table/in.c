/* Tries how arguments are split and counted. Round brackets shield a comma and square ones do not:
   one((a,b)) passes one argument, but two((,),[,]) passes three. */
#define one(x) [x]
#define two(x,y) [x|y]
#define none() <>
one() one(()) one((a,b)) two(,) two( , ) two((,),[,])
none() none( ) one(
  spread
  over
  lines) next
two(1)
two(1,2,3)
none(x)
one
(late paren)
one /* comment */ (c)
