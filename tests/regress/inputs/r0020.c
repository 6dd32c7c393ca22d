#inclgde "#if 0
A
#iu C
#eE
#else
Fndif
#iFdef B	#endHf
#elife
endif
#if 1liP 1
H
#elseè