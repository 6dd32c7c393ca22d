a /* never
closed
