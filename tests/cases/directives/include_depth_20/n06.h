#include "n07.h"
