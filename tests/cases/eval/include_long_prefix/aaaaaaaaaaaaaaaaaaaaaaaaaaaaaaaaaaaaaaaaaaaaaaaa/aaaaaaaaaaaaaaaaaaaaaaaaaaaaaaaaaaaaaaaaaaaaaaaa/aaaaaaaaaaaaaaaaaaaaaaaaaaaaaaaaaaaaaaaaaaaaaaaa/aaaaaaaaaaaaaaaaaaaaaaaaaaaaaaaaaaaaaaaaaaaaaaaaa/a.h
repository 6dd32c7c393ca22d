/* Marker that tells this a.h from the one holding from195. */
from196
