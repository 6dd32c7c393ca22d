#if 0
/*
#endif
*/
W
#endif
