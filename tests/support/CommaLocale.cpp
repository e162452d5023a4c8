/*
 * Switches LC_NUMERIC by trial: a candidate is set, then asked for its decimal point, and the
 * first one with a comma stays. Only when no installed candidate fits does it build a locale and
 * point LOCPATH at the folder. The destructor undoes both changes from the saved values, the
 * environment only if it was touched.
 */
#include "CommaLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"

extern char** environ;

namespace testsupport {

namespace {

constexpr const char* kInstalledCandidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                                                "fr_FR"};
constexpr const char* kCompiledName = "tvcomma";
constexpr const char* kNumericSource =
    "LC_NUMERIC\n"
    "decimal_point \",\"\n"
    "thousands_sep \".\"\n"
    "grouping 3;3\n"
    "END LC_NUMERIC\n";

// Starts args[0] directly, without a shell or a PATH search, so it must be a full path. False
// means that the program could not be started or that a signal ended it; a non-zero exit code
// still gives true.
bool RunQuiet(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // localedef reports warnings for the categories the source leaves out; the
  // locale is usable when its numeric file was written.
  return WIFEXITED(status);
}

}  // namespace

ScopedCommaNumericLocale::ScopedCommaNumericLocale() {
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string this one returned.
  previous_ = current ? current : "C";
  for (const char* name : kInstalledCandidates)
    if (TryLocale(name)) return;
  if (CompileLocale() && TryLocale(kCompiledName)) return;
  // A candidate refused for its decimal point has already been set by TryLocale, so the saved
  // locale must go back here too.
  std::setlocale(LC_NUMERIC, previous_.c_str());
}

ScopedCommaNumericLocale::~ScopedCommaNumericLocale() {
  std::setlocale(LC_NUMERIC, previous_.c_str());
  if (changedLocPath_) {
    if (hadLocPath_) setenv("LOCPATH", previousLocPath_.c_str(), 1);
    else unsetenv("LOCPATH");
  }
}

bool ScopedCommaNumericLocale::TryLocale(const char* name) {
  if (!std::setlocale(LC_NUMERIC, name)) return false;
  const std::lconv* conv = std::localeconv();
  if (!conv || std::strcmp(conv->decimal_point, ",") != 0) return false;
  active_ = true;
  name_ = name;
  return true;
}

bool ScopedCommaNumericLocale::CompileLocale() {
  const char* localedef = "/usr/bin/localedef";
  if (access(localedef, X_OK) != 0) return false;
  folder_ = std::make_unique<TempDir>();
  folder_->WriteFile("numeric.src", kNumericSource);
  std::string target = folder_->Join(kCompiledName);
  if (!RunQuiet({localedef, "-c", "-i", folder_->Join("numeric.src"), "-f", "ANSI_X3.4-1968", target})) return false;
  if (access((target + "/LC_NUMERIC").c_str(), R_OK) != 0) return false;
  // An unset LOCPATH and an empty one are different states, so a flag is kept beside the text.
  const char* old = std::getenv("LOCPATH");
  hadLocPath_ = old != nullptr;
  if (old) previousLocPath_ = old;
  setenv("LOCPATH", folder_->Path().c_str(), 1);
  changedLocPath_ = true;
  return true;
}

}  // namespace testsupport
