#define str( a  b K
str((r( a  b K
s#inclu@e "))a *("\r((a,b))
