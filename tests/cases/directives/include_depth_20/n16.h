#include "n17.h"
