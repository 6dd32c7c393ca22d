1
X
__LINE__
2
