
A












F
