// Builds the precompiled headers that the test programs share; it runs no test.
int main() { return 0; }
