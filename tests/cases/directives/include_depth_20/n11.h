#include "n12.h"
