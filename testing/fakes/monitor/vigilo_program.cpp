// The monitor's program file that the registry names; the add-on only checks it exists.
int main() { return 0; }
