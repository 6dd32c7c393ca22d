x  y;
X+1 end ;
