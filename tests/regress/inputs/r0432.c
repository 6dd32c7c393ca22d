a
#include "a.h
#include <a b.h>
#include "a*.h"
#include 123
#include "no1.h"
b
#include "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.h"
#include "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.h"
#include <no2.h>