#include "n19.h"
