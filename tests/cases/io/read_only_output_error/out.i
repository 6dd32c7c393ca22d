an old output
