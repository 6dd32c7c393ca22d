named.h"
#oopndr"
@gçp #es
Ö#p#oops
Ö#p@gçp #endr@gç@gçp #ekdicen