#pragma once

class Shell;

// The program's entry: start-up, the mode runner and shutdown, on the shell the
// program's owner made. Returns the exit code.
int TirnavelMain(Shell& shell, int argc, char** argv);
