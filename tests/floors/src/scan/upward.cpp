// A scanner that reads a flag from the driver: the tie check_floors must refuse.
#include "driver/driver.h"
#include "text/text.h"
