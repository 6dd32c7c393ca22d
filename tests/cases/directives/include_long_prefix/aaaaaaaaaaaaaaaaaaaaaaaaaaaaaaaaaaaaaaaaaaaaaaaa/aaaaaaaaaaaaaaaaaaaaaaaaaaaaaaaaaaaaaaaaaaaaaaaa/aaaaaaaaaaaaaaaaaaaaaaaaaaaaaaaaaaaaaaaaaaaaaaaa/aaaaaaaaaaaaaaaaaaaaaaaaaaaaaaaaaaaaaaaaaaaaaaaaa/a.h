/* Marker absent from the expected output, which shows from195 instead. */
from196
