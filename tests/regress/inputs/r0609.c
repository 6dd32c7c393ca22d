#iNclude ##if 0
A
#f 1
B#endif
#ildif
sx
F
#^DEEÒE
#elsx
F
#end
#elsx
F
#endip
#elif41
C#e