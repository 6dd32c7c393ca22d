y /* oend
of
#ifdef
?ife
endpen