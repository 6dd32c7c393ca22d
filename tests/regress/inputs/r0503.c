>Rf T#Rf T
if Ï
