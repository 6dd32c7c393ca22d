#include "n04.h"
