# 1 "in.c"


a+a

[[1]] [f](2)


enum { e_one, e_two, e_three, };


const char *names[] = { "one", "two", "three", };


2*9*h

self+1


ind1 x ind2 x

rec(rec(1) 1) rec(1) 1



[3] [4]



42
