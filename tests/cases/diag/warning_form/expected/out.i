a\b
