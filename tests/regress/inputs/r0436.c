/* block */ int a = 1; // line comment
char *s = "one" "two" L"wide";
char c = '\n', d = '\'', e = '\\';
float f = 1.5e+3; long l = 0x7fffffffL;
/* /* nested? */ */
x = a /**/ + \
b;
