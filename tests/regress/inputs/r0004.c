#include ""
#iÿÿÿÿde "subccccc
#if 0
aaaaaaaaaaaaaaa"
ok
