#pragma once
// The running program's own file, and the hand-over of the process to another
// program (the installed sample world's starter, for one).
#include <string>
#include <vector>

namespace platform {

// The folder that holds the running program's file ("" when it cannot be read).
std::string ProgramFolder();

// Paths as a person gives them (on-disk bytes, '/' separated; not the game's
// names): the absolute path of an existing folder with its links resolved
// ("" when there is none), and a move of the current folder into one.
std::string RealFolderPath(const std::string& path);
bool EnterFolder(const std::string& path);

// True when path names a regular file the user may run.
bool IsRunnable(const std::string& path);

// Replaces the process with program, given args (args[0] is the name it is
// started by). The program and what it starts find TIRNAVEL_HANDED_OVER in
// their environment, so that a process handed over once does not hand over
// again. Returns only when the program cannot be started, with the reason.
std::string HandOverTo(const std::string& program, const std::vector<std::string>& args);

// True when this process was started after such a hand-over.
bool HandedOver();

}  // namespace platform
