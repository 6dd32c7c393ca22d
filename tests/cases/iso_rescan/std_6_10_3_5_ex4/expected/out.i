# 1 "in.c"
# 10 "in.c"
printf("x" "1" "= %d, x" "2" "= %s", x1, x2);
fputs("strncmp(\"abc\\0d\", \"abc\", '\\4') == 0"
       ": @\n", s);
"vers2.h"
"hello";
"hello" ", world"




char p[] = "x ## y";

int j[] = { 123, 45, 67, 89,
 10, 11, 12, };
# 34 "in.c"
fprintf(stderr, "Flag");
fprintf(stderr, "X = %d\n", x);
puts("The first, second, and third items.");
((x>y)?puts("x>y"): printf("x is %d but y is %d", x, y));




f(0 , a, b, c)
f(0 )
f(0 )
f(0, a , b, c)
f(0, a )
f(0, a )
S foo ;
S bar = { 1, 2 };


e(1) e(1,2) e(1) e(1, 2, 3) e(1,)


a+a

1 X(1) X(1 X(1))
