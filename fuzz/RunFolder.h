#pragma once
// The folders a fuzz target's process works in, made so that none outlives
// its process however it ends.
//
// A process removes its own folders when it exits, but a process that stops
// on a finding (an abort), on a timeout or an out-of-memory cut, or is killed,
// runs no exit code: its folder stayed, and a client target's holds a sample
// world of 79 MB (the crash minimizer runs a process for each step, and their
// folders filled the disk). So every run's folder lies in one parent folder
// and is held by its process with a lock on the folder itself (flock), which
// the kernel lets go whenever the process ends, however it ends. Each process
// that makes a folder first removes every folder there that nobody holds: a
// folder is left behind only until the next process starts, and no folder of
// a process still running is ever taken (a lock says more than a process id,
// which another process may have taken since). The parent folder is kept apart
// from the older folders beside it, which no lock guards.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fuzz {

// The parent folder of the runs' folders: under $TMPDIR (or /tmp), one for
// each user (another user's folders could not be removed).
inline std::string RunFoldersParent() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/tirnavel-fuzz-runs-" + std::to_string(::getuid());
}

namespace detail {
// Whether the descriptor is still the folder at 'path' (not removed since it
// was opened, nor put in another's place).
inline bool IsFolderAt(int fd, const std::string& path) {
  struct stat opened{}, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}
}  // namespace detail

// Removes every folder in 'parent' that no process holds. A folder just made
// and not yet held may be taken too: its maker sees it gone and makes another
// (MakeRunFolder).
inline void SweepRunFolders(const std::string& parent) {
  std::error_code error;
  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) folders.push_back(entry.path().string());
  for (const std::string& folder : folders) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // Held for as long as the removal takes: a maker waiting for the lock
    // then finds its folder gone.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && detail::IsFolderAt(fd, folder)) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
    ::close(fd);
  }
}

// A new folder in 'parent' (made if missing) named from 'prefix', held by
// this process until it ends (the descriptor is left open, closed on exec);
// first the folders of the processes that are gone are removed. Empty when no
// folder could be made.
inline std::string MakeRunFolder(const std::string& parent, const std::string& prefix) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The parent may have been removed by a process that just ended.
    if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return {};
    SweepRunFolders(parent);
    std::string pattern = parent + "/" + prefix + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) continue;
    const int fd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX) == 0 && detail::IsFolderAt(fd, pattern)) return pattern;
    ::close(fd);  // taken by another process's sweep before it was held
  }
  return {};
}

}  // namespace fuzz
