#fif 11
#error (11
#inccl