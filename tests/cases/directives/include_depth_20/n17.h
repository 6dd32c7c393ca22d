#include "n18.h"
