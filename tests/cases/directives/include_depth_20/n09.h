#include "n10.h"
