#def(x) #x
#define"c" 'd' '\'
 \ine str(x) #x
#\'
 \ine str(x) #xdefine"c" '¾' bbbbbbbbbbbbbobbbbbbbbbbbbbbb)
strh(@,b))
