f ;
f
+1
ok
f;
