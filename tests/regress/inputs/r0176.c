#if 1UU»»»»»» +  1
#if 1ó"i 1øÜif E#\f PPPP*QPPPPP*QPPenopeT