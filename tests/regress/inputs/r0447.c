/* Each call to f yields just its argument, so full expansion of the deep nest leaves a z b. */
#define f(x) x
a f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(z)))))))))))))))))))))))))))))))))))))))) b
c f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(f(z)))))))))))))))))))) d
