int a;









int b;
