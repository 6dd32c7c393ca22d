char d[] = "Tue Nov 14 2023";
char t[] = "22:13:20";
