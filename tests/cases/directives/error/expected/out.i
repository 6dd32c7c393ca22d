before
