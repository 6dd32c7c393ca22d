// The driver's header of the fixture.
#include "scan/scan.h"
