#include "n15.h"
