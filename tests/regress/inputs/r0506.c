#Xf 1
#if â	#//