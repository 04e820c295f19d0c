// A program entry point that does nothing and exits with status 0.
int WinMainPlaceholder();
int main() { return 0; }
