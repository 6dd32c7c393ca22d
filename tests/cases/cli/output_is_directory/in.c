/* Its expected copy is identical, so the run leaves it alone. */
x
