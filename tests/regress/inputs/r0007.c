/* Non-ASCII bytes run between letters without a blank, which tests where a name ends. */
JJ€ÿÿÿJJok
