#include "n09.h"
