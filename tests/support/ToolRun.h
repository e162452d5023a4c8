#pragma once
// Running one of the project's command-line tools from a test: each argument
// is passed as it is (quoted for the shell), standard output and error are
// caught in files of the test's folder and read back.
#include <string>
#include <vector>

#include "TempDir.h"

namespace testsupport {

struct ToolRun {
  int exitCode = -1;     // -1 when the tool did not exit by itself
  bool crashed = false;  // ended by a signal
  std::string out, err;
};

// Runs program (a path) with args; the program may be a wrapper such as
// "setpriv" whose own arguments lead args.
ToolRun RunTool(const std::string& program, const std::vector<std::string>& args, const TempDir& dir);

// The text in single quotes, safe as one word of a shell command.
std::string ShellQuote(const std::string& s);

// The whole file, or an empty text when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace testsupport
