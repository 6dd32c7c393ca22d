  a/* c */b

x /* multi
line */ y
p / q
r // tail
s
/* lead */ t
u /* a /* b */ v */
w # z
