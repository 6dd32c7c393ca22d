#include "n14.h"
