# 1 "in.c"



1

  s
2

 t
3

  o
4

 o u

  v w
 x
  o
5 o
 tabbed line

    y = [1]
  z;
w -o- [x]
# 35 "in.c"
after_gap 35

int a =
   value;

   two;
