// The tirnavel executable: hands the command line to the shell's entry.
#include "shell/Entry.h"

int main(int argc, char** argv) { return TirnavelMain(argc, argv); }
