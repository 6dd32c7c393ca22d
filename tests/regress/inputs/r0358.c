#define s”r(x) #x
#define #iß.ûÿde "//nb