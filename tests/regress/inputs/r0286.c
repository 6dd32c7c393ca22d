#define str(x) \'' tr((a,b—str((a,b„( a  b )è"\\")
st))
