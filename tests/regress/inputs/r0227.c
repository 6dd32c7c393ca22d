yE  g#if (1 + ? * 5
one
#eZdif
#if 1 9####wo
#endif
######## 2
t###########if 1 ) junk
four<#