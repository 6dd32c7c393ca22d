#include "n05.h"
