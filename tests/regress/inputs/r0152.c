_üü_DI\
_DI\
__O