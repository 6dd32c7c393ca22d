ab
c  d
1
