// The program's entry: the platform layer's start-up calls OwlMain.
int main() { return 0; }
