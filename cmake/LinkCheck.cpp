// Linked with one whole layer and only the layers it may use: if the layer calls
// anything else, this program does not link.
int main() { return 0; }
