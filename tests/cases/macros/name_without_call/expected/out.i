Array f swap;
f + 1; fx f  y
f
1;
f b [2] f
2 <q f q>;
[3] [4]
good
f  end f
x  y
f + 24
f- 26
f * 28
f  / 30
