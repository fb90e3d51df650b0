// The program's entry: the platform layer's start-up calls OwlMain.
int OwlMain(int argc, char* argv[]) {
    (void)argc;
    (void)argv;
    return 0;
}
