#include "shell/Entry.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/StderrLog.h"
#include "platform/input/Window.h"
#include "shell/GameFolder.h"
#include "shell/ProgramOptions.h"
#include "shell/Shell.h"
#include "shell/Startup.h"

int TirnavelMain(Shell& shell, int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  // --game-folder names the game folder in the settings and ends.
  if (auto answer = NameGameFolder(shell.env.settings, args)) {
    std::fputs(answer->out.c_str(), stdout);
    std::fputs(answer->err.c_str(), stderr);
    return answer->status;
  }
  // --help, --version and unknown options are answered before anything else,
  // without touching the game folder.
  if (auto answer = AnswerProgramOptions(args)) {
    std::fputs(answer->out.c_str(), stdout);
    std::fputs(answer->err.c_str(), stderr);
    return answer->status;
  }
  // Started outside a game folder (as from the desktop's menu): the game
  // folder the settings name, or the installed sample world.
  if (!HoldsGameData()) {
    if (auto refused = EnterGameFolder(shell.env.settings, args, platform::CurrentDirectory())) return *refused;
  }
  const std::string folder = platform::CurrentDirectory();
  // Everything the client writes goes to the user's own folder; what standard
  // error shows is kept in the run's log file too.
  platform::SetUserFolder(platform::DefaultUserFolder(folder));
  platform::StderrLog log;
  const bool logged = log.Start(platform::DefaultLogFolder());
  std::fprintf(stderr, "tirnavel: game folder %s; writes go to %s; screenshots go to %s/ScreenShot; %s%s\n",
               folder.c_str(), platform::UserFolder().c_str(), platform::UserFolder().c_str(),
               logged ? "log in " : "no log file: cannot write in ",
               logged ? log.Path().c_str() : platform::DefaultLogFolder().c_str());
  int code = ProgramMain(shell, args);
  platform::QuitVideo();
  return code;
}
