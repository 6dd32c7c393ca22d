/* Empty arguments give paddings, which have no text: sixteen copies a
   level multiply them without adding a byte, until one array holds too
   many tokens. */
#define g(x) x x x x x x x x x x x x x x x x
before
g(g(g(g(g(g(g(g()))))))) not written
after
