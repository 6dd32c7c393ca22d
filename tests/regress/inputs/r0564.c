#include ""
#//"include__bAdddddddddddddddddddddddddddddddTE__ "s/*fub"
ok: