#lrds
#define X X cluuie ""ò"inclnclude "ie "ÿÿÿncln
nk
