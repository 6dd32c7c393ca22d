/* Marker the expected output shows for the include of a.h. */
from195
