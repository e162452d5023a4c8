/*
 * Carries out a file replacement as a sequence of Begin, writes and Commit on one AtomicFile.
 * Begin settles the real target and opens a new temporary file beside it, and the writes fill that
 * file. Commit makes it durable and renames it into place. A failed write is remembered in failed_
 * and error_, so that Commit reports it and refuses to rename. A non-empty temp_ means there is a
 * file for Abandon to delete, which the destructor relies on. The observer and the name counter
 * are shared by the whole process.
 */
#include "platform/AtomicFile.h"
#include "platform/FileCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform {
namespace {

std::atomic<AtomicWriteObserver*> g_observer{nullptr};
// Keeps the names of simultaneous replacements in one process apart. Only uniqueness counts, so
// relaxed ordering is enough.
std::atomic<uint32_t> g_tempCounter{0};

// Contents go to the disk in pieces of this size; the observer hears of each.
constexpr size_t kWritePiece = 64 * 1024;

void Notify(AtomicWriteStep step, const std::string& target) {
  if (AtomicWriteObserver* observer = g_observer.load(std::memory_order_acquire)) observer->OnStep(step, target);
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A rename is on the disk once its folder is flushed. Some file systems cannot
// flush a folder; the rename has happened all the same.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// "<digits>-<digits>": the process id of a temporary file's name.
bool ParseTempMiddle(std::string_view middle, long& pid) {
  size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 >= middle.size()) return false;
  for (size_t i = 0; i < middle.size(); ++i)
    if (i != dash && (middle[i] < '0' || middle[i] > '9')) return false;
  // Nine digits at most keep the number within a 32-bit long.
  if (dash > 9) return false;
  pid = std::strtol(std::string(middle.substr(0, dash)).c_str(), nullptr, 10);
  // Zero must not get through, because kill would take it as the caller's own process group.
  return pid > 0;
}

}  // namespace

AtomicWriteObserver* SetAtomicWriteObserver(AtomicWriteObserver* observer) {
  return g_observer.exchange(observer, std::memory_order_acq_rel);
}

void RemoveStaleAtomicTemps(const std::string& targetPath) {
  const std::string folder = FolderOf(targetPath);
  const std::string prefix = BaseOf(targetPath) + ".";
  const std::string_view suffix = ".tmp";
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  const long self = static_cast<long>(::getpid());
  while (dirent* e = ::readdir(d)) {
    std::string_view name(e->d_name);
    // The length test keeps prefix and suffix from overlapping and the subtraction below from
    // wrapping: for target "a", the name "a.tmp" is too short to match.
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
      continue;
    long pid = 0;
    if (!ParseTempMiddle(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), pid)) continue;
    if (pid == self) continue;  // another replacement of this process may be under way
    // Signal 0 only probes. ESRCH alone proves that the process is gone; a refusal such as EPERM
    // means it exists under another user.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // its process still runs
    const std::string path = folder + "/" + std::string(name);
    ::unlink(path.c_str());
  }
  ::closedir(d);
}

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Begin(std::string_view name, NameSource source) {
  Abandon();
  std::optional<std::string> target = ResolveForReplace(name, source);
  if (!target) return false;
  struct stat st;
  // lstat looks at the link itself, where stat would follow it and hide it.
  const bool exists = ::lstat(target->c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    // The link stays a link: its target is what gets replaced.
    char real[PATH_MAX];
    // Fails for a link whose target does not exist, so Begin refuses such a link.
    if (!::realpath(target->c_str(), real)) return false;
    *target = real;
    if (::stat(target->c_str(), &st) != 0) return false;
  }
  if (exists && !S_ISREG(st.st_mode)) return false;
  // Runs after the link is resolved, so that it searches the folder where the temporary files
  // really are.
  RemoveStaleAtomicTemps(*target);

  for (int attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
    temp_ = *target + "." + std::to_string(::getpid()) + "-" +
            std::to_string(g_tempCounter.fetch_add(1, std::memory_order_relaxed)) + ".tmp";
    // Only a name already taken is worth another try, for instance a leftover from an earlier
    // process with the same id, which the cleanup above skips.
    if (!file_.OpenResolved(temp_, FileHandle::Mode::CreateNew) && errno != EEXIST) break;
  }
  if (!file_.IsOpen()) {
    ReportFailedWrite(name, *target, errno);
    temp_.clear();
    return false;
  }
  if (exists) ::fchmod(file_.Descriptor(), st.st_mode & 07777);  // the new file keeps the old one's permissions
  name_ = std::string(name);
  target_ = std::move(*target);
  written_ = 0;
  failed_ = false;
  Notify(AtomicWriteStep::kTempCreated, target_);
  return true;
}

bool AtomicFile::WriteAt(uint64_t offset, const void* data, size_t length) {
  if (!file_.IsOpen() || failed_) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  // The body runs once even for length 0, so the observer still gets a kWriting step. A length of
  // 150000 goes out as 65536, 65536 and 18928 bytes.
  do {
    const size_t piece = std::min(kWritePiece, length - done);
    if (piece && !file_.WriteAt(offset + done, bytes + done, piece)) {
      failed_ = true;
      error_ = errno;
      return false;
    }
    done += piece;
    Notify(AtomicWriteStep::kWriting, target_);
  } while (done < length);
  // Tracks the furthest end, so a Write after WriteAt continues behind the highest byte written
  // and an earlier patch does not move it back.
  written_ = std::max(written_, offset + length);
  return true;
}

bool AtomicFile::Write(const void* data, size_t length) { return WriteAt(written_, data, length); }

bool AtomicFile::Commit() {
  if (!file_.IsOpen()) return false;
  if (failed_) {
    ReportFailedWrite(name_, target_, error_);
    Abandon();
    return false;
  }
  Notify(AtomicWriteStep::kWritten, target_);
  // The flush must precede the rename; otherwise a power loss could leave the new name pointing at
  // incomplete contents.
  if (!file_.Sync()) {
    ReportFailedWrite(name_, target_, errno);
    Abandon();
    return false;
  }
  Notify(AtomicWriteStep::kTempSynced, target_);
  file_.Close();
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    // errno is passed on before Abandon, whose own system calls may change it.
    ReportFailedWrite(name_, target_, errno);
    Abandon();
    return false;
  }
  // The temporary name no longer exists, so Abandon must have nothing left to unlink.
  temp_.clear();
  ForgetMissingFilesAt(target_);
  Notify(AtomicWriteStep::kRenamed, target_);
  SyncFolder(FolderOf(target_));
  Notify(AtomicWriteStep::kFolderSynced, target_);
  return true;
}

void AtomicFile::Abandon() {
  file_.Close();
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  failed_ = false;
  written_ = 0;
}

bool WriteFileAtomic(std::string_view name, const void* data, size_t length, NameSource source) {
  AtomicFile file;
  static const uint8_t kNothing = 0;
  // A null data pointer is fine for length 0, as kNothing stands in. If a step fails, the
  // destructor removes the temporary file.
  return file.Begin(name, source) && file.Write(length ? data : &kNothing, length) && file.Commit();
}

}  // namespace platform
