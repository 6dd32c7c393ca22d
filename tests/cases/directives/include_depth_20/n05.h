#include "n06.h"
