/*
 * Nests #if lines, some damaged so that they open no group. In #if dif the name is no macro, so it
 * counts as 0 and skips the text nested below. Another #if 1 opens among the closing lines.
 */
#if 1
#if 1
#if 1
#en1
#iif 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if dif
#endiff 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#if 1
#rf 1
#if 1
#if 1
#if 1
#Qf 1
#if 1
#if 0
X
#ifdef Y
Y
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#end#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#if 1
#f 1
#i
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endif
#endidif
#endif
#endif
#endSf
#endif
#endif
#endif
#Çndif
#endif
#endif
#endif
#endif
