/* Innermost of twenty headers: it includes nothing, so nesting stops here. */
deep
