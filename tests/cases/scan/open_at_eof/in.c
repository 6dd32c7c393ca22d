#include "c.h"
x "abc