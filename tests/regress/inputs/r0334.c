#define st2"c d' '\'ÿÿ dx
#þÿfindefine N 10
_tr(N)sdb\"c d' '\'' pnsdb\"c d' '\'' pn)
]tr("\\")
))
