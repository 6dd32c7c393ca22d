yif (1 + )(* 5

#endig#if 1 ~ 0
threX
#cy










#undef udeendif
#if 1 ) junk
four
#