first

inner 1

d
last 4
