/* A macro met in a rescan is expanded and its text read before the rest of
   the enclosing text: a name that runs on from the one into the other, a
   call whose arguments stand in the rest, arguments rescanned inside such a
   text, and levels nested on levels all read as one text would. */
#define N(x) x
#define M(x) N(x)rest + M2
#define M2 N(two)tail
#define G2 F2
#define F2(x) <x>
#define USE G2(a, b) G2
#define OUTER(x) INNER(x) after OUTER2(x)
#define INNER(y) [y y2]
#define OUTER2(z) {z}
#define K1 k1
#define K2 K1
#define CHAIN(a) N(N(N(a))) K2 N(a)K2 end
M(v)
USE(c)
OUTER(K2 N(K1))
CHAIN(K2)
CHAIN(CHAIN(x))
M(M(w))
