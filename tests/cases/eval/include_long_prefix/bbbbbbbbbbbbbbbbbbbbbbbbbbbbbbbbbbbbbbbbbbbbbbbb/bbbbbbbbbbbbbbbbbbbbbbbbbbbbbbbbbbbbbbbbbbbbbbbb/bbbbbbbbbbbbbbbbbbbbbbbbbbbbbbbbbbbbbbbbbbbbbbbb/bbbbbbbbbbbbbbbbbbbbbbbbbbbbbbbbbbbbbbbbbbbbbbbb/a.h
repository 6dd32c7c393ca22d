/* Marker that tells this a.h from the one holding from196. */
from195
