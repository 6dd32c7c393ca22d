/* One ordinary token in a subdirectory, with no directive to process. */
x
