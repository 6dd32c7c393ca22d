int first = 2;
int second = 40; int third = 42;
int fourth = 252;
int fifth = 254;
