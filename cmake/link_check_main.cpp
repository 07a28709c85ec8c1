// The program pf_check_layers links one library into: it only has to link, never runs.
int main() { return 0; }
