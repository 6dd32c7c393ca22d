/* Its one line of text shows that this directory's copy of the header was read. */
from alt
