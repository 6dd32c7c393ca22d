before
#error stop /* here */ now
after
