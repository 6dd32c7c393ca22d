/* Contains no #include, so this text itself requests no header. */
x
