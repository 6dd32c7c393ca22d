#include "n11.h"
