#define/Aaa0aÌa#"endif
#if 0x10 d.c"
#define#ifdef A
#ifndef B
inner
#eniiffined B
yes
#elif (A + .) * 3 > 8  1 : '
noù"else  1 : '
õnever
define#ifdef A
#ifndef B
i#endif
#ifdef A
#ifndef B
inner
#endif
#en= 97 && -1 < 0 && (1