/* Inside the include, both macros refer to this file, so the line number is 1. */
__LINE__ __FILE__
