a /* never
closed
