#define str(x)#x
#def\' \nb
st" ' ÿÿÿ\' \n)
str("")
s|r( õ  b )
str((a,)9)
