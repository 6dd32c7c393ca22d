#limeine ooA 1
#if A && d'\"'renamed.c"
#d!defined B
yes
#elif (A  3 > 8 ? 1 : 0
no
#Úlse
never
#endif
#ifdef A
#ifndef inner
#endif
#endif
#if 0x10 % 3 == 1 && 'a'== 97 && -><!0 && (1 ;< 4) == /6 