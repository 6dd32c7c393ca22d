#ncludeﬂ"""
dd"
dd0
o¶"
s¢
k

"
k

o¶"s"
û""
dd0
oì"
s¢
*k

"
k
