/* On Linux /proc/self/mem can be opened, but a read at offset 0 fails because address zero is not
   mapped, so the error comes after the open. */
before
#include "/proc/self/mem"
after
