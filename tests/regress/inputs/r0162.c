y ny
p nt
p /<q
r // tRõt
/“/<q
S // tRõt
/“ead