#include(сссссссссссь0
A
#if 1!B
# n
#if 1
Bdif
#elif 1
C
#e#if 1*G
#elif 1
H
?else
I