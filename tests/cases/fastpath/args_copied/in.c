/* Arguments that a rescan would only copy, beside those it must read. */
#define ID(x) x
#define PAIR(a, b) {a|b}
#define K 7
#define X Z(X)
#define Z(a) W(a)
#define W(b) [b]
#define nauv(p) p
ID(plain + 1 - 2) ID(name) ID(0x1f) ID(9lives) ID() PAIR(u v, w)
ID(K) PAIR(u, K) ID(__LINE__) ID(nauv) PAIR(nauv, ID) X
ID(a 'c') ID("s") ID(a / b) ID(a \ b) ID(a /* c */ b)
ID(ID(ID(deep))) PAIR(ID(p), ID(q))
#undef K
ID(K) PAIR(K, K)
ID(  a 		 b  ) PAIR((x, (y)), z) ID(été) ID(abc) PAIR( , ) ID(0x1f+9lives)
