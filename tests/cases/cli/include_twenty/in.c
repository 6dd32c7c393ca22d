/* With no #include here, reading this text opens no further file. */
x
