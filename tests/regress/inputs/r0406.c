#liefine k(a b)
#define X # 1#dn#define
#defwne 3x#defink(1(a,) a#define g( )x
#define h(1) x
#define X # 1
#define bs a\b
#define h2(x)) #y
#define k(a b)
#define X # 1
#de [a|b]
#define s(stb(x)  g‹es,#if  zz
Ådefine E
e f,2)
(1) x
#degine X # 1
#deff 