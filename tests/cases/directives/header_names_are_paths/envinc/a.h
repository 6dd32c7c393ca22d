/* Shows the header's reported name, then triggers an unknown directive. */
__FILE__
#bogus
