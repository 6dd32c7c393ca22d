#á>î!
?EB"
wkub"
wkub"
wk
