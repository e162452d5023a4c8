#pragma once

// The program's entry: start-up, the mode runner and shutdown. Returns the exit code.
int TirnavelMain(int argc, char** argv);
