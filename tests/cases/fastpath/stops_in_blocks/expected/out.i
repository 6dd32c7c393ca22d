x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
x
x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
x
x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
x
x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
x
x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
x
x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
x
x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
x
x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
x
x
x
ccccccccccccccccccc
eeeeeeeeeeeeeeeee
x
bbbbbbbbbbbbbbbbbbbb*/ x
x
