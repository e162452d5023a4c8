/*
 * Locates the running program through /proc, checks paths, and replaces the process with execv.
 * The hand-over mark is an environment variable set just before that call, so the new program
 * inherits it. When execv fails, the mark is removed again and this process goes on.
 */
#include "platform/Program.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr const char* kHandedOver = "TIRNAVEL_HANDED_OVER";

}  // namespace

std::string ProgramFolder() {
  char self[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return {};
  std::string path(self, static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // For "/x" the slash is at 0, and cutting there would give "", the failure answer.
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string RealFolderPath(const std::string& path) {
  char real[PATH_MAX];
  struct stat st {};
  if (!::realpath(path.c_str(), real) || ::stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return real;
}

bool EnterFolder(const std::string& path) { return ::chdir(path.c_str()) == 0; }

bool IsRunnable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string HandOverTo(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::vector<std::string> copies = args;
  // These pointers lead into copies, which must stay unchanged until execv.
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::setenv(kHandedOver, "1", 1);
  ::execv(program.c_str(), argv.data());
  // Saved first, since unsetenv may overwrite errno.
  const int error = errno;
  ::unsetenv(kHandedOver);
  return std::strerror(error);
}

bool HandedOver() {
  const char* value = std::getenv(kHandedOver);
  return value && *value;
}

}  // namespace platform
