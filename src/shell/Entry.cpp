#include "shell/Entry.h"

#include <string>
#include <vector>

#include "platform/input/Window.h"
#include "shell/Startup.h"

int TirnavelMain(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  int code = ProgramMain(args);
  platform::QuitVideo();
  return code;
}
