/* Plain text without directives; its content depends on no header. */
x
