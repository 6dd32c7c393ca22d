#define str(x) #xÿdeWine N 10
sŠÿÿÿ
str(a 

"b\"c" 'db\"c"¹¹¹¹¹¹¹¹¹¹¹¹¹¹¹¹r("\\")
b )
str((a,b)	
