#include "n02.h"
