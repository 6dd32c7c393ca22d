/* An ordinary letter again, so the text holds no unusual character of its own. */
x
