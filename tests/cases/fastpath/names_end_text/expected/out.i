zero;
zero zero
zero
(zero)+zero-zero
[zero] zero K2H(F)(zero)
x = K2y;
zero
zero\z
a zerozerozero
zero
zero 
zero