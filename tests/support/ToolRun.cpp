/*
 * Builds one quoted shell command, runs it to its end with both outputs redirected into files of
 * the test's folder, and translates the wait status and those files into a ToolRun.
 */
#include "ToolRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadWholeFile(const std::string& path) {
  std::string s;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
  }
  return s;
}

ToolRun RunTool(const std::string& program, const std::vector<std::string>& args, const TempDir& dir) {
  std::string cmd = ShellQuote(program);
  // Appended piece by piece (the Release build's compiler saw an overlap in
  // the concatenation of a literal and a temporary).
  for (const std::string& a : args) cmd.append(" ").append(ShellQuote(a));
  // The file names are fixed, so a later run in the same folder overwrites the output of the one
  // before; the texts are copied into the result for that reason.
  cmd.append(" >").append(ShellQuote(dir.Join("stdout"))).append(" 2>").append(ShellQuote(dir.Join("stderr")));
  const int status = std::system(cmd.c_str());
  ToolRun r;
  r.crashed = status == -1 || !WIFEXITED(status);
  // WEXITSTATUS has a meaning just for a normal exit, hence the test before it.
  r.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadWholeFile(dir.Join("stdout"));
  r.err = ReadWholeFile(dir.Join("stderr"));
  return r;
}

}  // namespace testsupport
