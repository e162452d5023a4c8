#pragma once
// The program's life: start-up in its fixed order, the mode runner, and the
// shutdown in its fixed order.
#include <string>
#include <vector>

class Shell;

// Runs the program with its arguments (without the program name); returns the
// exit code: 0 after a normal run, 1 after every start-up that ends on an
// error (a missing start-up file, no edition token, the crash report or the
// sound system, the window, the render system, the managers or the network). Everything is reached through
// the shell and its environment.
int ProgramMain(Shell& shell, const std::vector<std::string>& args);

// Starting other programs (the setup program, the launcher) is not done on
// this system: false, with a message on the terminal.
bool RunProgram(const std::string& programFile);
// The AI-folder swap ("AI_patch" becomes "AI", the old one "AI_backup"), then
// the launcher swap; true when a new launcher was started (never here: the
// launcher is not replaced or started on this system).
bool ApplyLauncherUpdate(const std::string& launcherFile, const std::string& newLauncherFile);
// True when the last rename succeeded (or nothing was to be swapped: false).
bool SwapPatchedAIFolder();
// The login mode's start sub-mode for a language type, server type and replay flag.
int ChooseLoginStartSubMode(int languageType, int serverType, bool replay);
