#dAAAAAAAAAAAAefi
str((a,b)#x
#define N """"""""""""""""""""""""""""""""' \nÿÿÿrÿÿ\<<\")str( a  b )ne str(x) )
