/* Neither X nor Y is defined here; definitions come from outside. */
X Y
