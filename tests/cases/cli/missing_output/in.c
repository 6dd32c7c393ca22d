/* Minimal nonempty source: one token and no directive around it. */
x
