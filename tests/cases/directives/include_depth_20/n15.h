#include "n16.h"
