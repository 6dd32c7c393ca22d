/* Passes empty, nested, quoted, commented and multi-line arguments; the inner parentheses make
   (a,b) a single argument. */
#define f(x) [x]
#define two(a,b) <a|b>
f()
f((a,b))
f(a,b)
two(,)
two(1)
f(',' ')' "a,b)")
f(  a   b  )
f(a /* note */ b)
f(1,
2)
x = two(p,
  q) + 1;
