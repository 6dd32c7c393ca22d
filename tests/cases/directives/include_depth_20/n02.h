#include "n03.h"
