[1|2]
a  "q"
(x) zz [] a\b y
f g h
