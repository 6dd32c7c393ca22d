#include __TIME__
#include "d.h"
