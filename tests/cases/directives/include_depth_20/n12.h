#include "n13.h"
