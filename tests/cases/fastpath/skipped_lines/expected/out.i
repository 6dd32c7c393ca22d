int first = 2;
int second = 29;
int third = 205;
int fourth = 207;
