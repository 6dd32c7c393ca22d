yes
yes2
y
both
