#include "n20.h"
