plain + 1 - 2 name 0x1f 9lives   {u v|w}
7 {u|7} 10 nauv {nauv|ID} [X]
a 'c' "s"a / b a \ b a b
deep {p|q}
K {K|K}
a b  {(x, (y))|z} été abc {|} 0x1f+9lives
