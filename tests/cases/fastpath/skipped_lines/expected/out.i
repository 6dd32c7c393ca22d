int first = 2;
int second = 34; int third = 36;
int fourth = 210;
int fifth = 212;
