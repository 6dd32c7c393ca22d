x1
xy
5
v1
pq 
