#include "shell/Entry.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/StderrLog.h"
#include "platform/input/Window.h"
#include "shell/ProgramOptions.h"
#include "shell/Startup.h"

int TirnavelMain(Shell& shell, int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  // --help, --version and unknown options are answered before anything else,
  // without touching the game folder.
  if (auto answer = AnswerProgramOptions(args)) {
    std::fputs(answer->out.c_str(), stdout);
    std::fputs(answer->err.c_str(), stderr);
    return answer->status;
  }
  const std::string folder = platform::CurrentDirectory();
  if (!HoldsGameData()) {
    std::fputs(NotAGameFolderMessage(folder).c_str(), stderr);
    return 1;
  }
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
