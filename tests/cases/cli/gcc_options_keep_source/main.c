/* X has no definition here, so its value comes from outside. */
int main(void) { return X; }
