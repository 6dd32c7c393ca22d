/* Must still read x afterwards, as the expected copy shows. */
x
