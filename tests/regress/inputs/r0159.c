y /* o










Fpen