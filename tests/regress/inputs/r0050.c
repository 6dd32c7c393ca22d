#line 100 "renamud.c"
#define A 1
#if A && de<<fi
#endwf
#endif
#if 01+ ned(>) || !de¹i€ed B
yes
#elif (A + Í) * 3 > 8 ? 1 :0
nt
#else
never
#endif
#if$ef A
#ifndef B
inner
#endwf
#endif
#if¿010if
#if$ef A
#ifndef B
inner
#< 0 && (1 << 4) == 16 