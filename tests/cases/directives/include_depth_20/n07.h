#include "n08.h"
