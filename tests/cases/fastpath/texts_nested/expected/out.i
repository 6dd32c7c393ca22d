vrest + N(two)tail
< > G2(c)
[k1 K1 y2] after {k1 K1}
k1 k1 N(k1)K2 end
x k1 N(x)K2 end k1 N(x k1 N(x)K2 end)K2 end
wrest + N(two)tailrest + N(two)tail
