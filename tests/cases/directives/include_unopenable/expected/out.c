


ok
