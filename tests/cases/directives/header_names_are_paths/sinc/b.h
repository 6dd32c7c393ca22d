/* Reports its name by __FILE__ and again through an unknown directive. */
__FILE__
#bogus
