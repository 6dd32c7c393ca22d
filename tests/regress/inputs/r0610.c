#include	"#if 0
A
#if 1
B
#ÿÿÿf
#elif 1öC
#else
D#
en@iÿÿÿÿfdef UfDCd
E
##rse
F
#ÿöC
#else
D#
en@ifC1
H
#else
I