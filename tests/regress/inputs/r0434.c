#define SQ(x) ((x)*(x))
#define CAT(a, b) a ## b
#define STR(x) #x
#define XSTR(x) STR(x)
#define F(a,b,c) [a|b|c]
#define OBJ F(1,
a = SQ(3); b = CAT(x, 1); s = XSTR(SQ(n)) "tail";
c = F((1,2), "a,b", ')') OBJ 2, 3);
d = SQ(SQ(
  4));
#undef SQ
e = SQ(5);
