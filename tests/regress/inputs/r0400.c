#A


