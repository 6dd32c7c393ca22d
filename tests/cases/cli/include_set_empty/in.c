/* The lone token asks for no header and defines no macro. */
x
