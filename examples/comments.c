/* Comment options: compare the outputs of
     vorn comments.c comments.i
     vorn comments.c comments.i -n
     vorn comments.c comments.i -x                                    */

/* -n: block comments nest.  Without it the first star-slash ends the
   comment and the declaration is code; with -n the whole line is one
   comment, closed by the last star-slash. */
/* old /* note */ int seen_without_n; // */

/* -x: no "//" comments.  Without it the line ends in a "//" comment and
   the ratio is 10; with -x a "/" is followed by a block comment, and the
   ratio is 10 / 2. */
int ratio = 10 //* the divisor */ 2
    ;
