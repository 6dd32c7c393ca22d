#incine C1"//
#inclu#incine C1"//
#include "sub"
ok
de "sub"
ok
