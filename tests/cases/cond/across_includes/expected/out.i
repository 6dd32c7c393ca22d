
one

two

three
