#include "platform/StderrLog.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

// The sanitizers' hook run after a report, before the process ends (there
// only in a sanitizer build).
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace platform {
namespace {

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0 && fd >= 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= size_t(n);
  }
}

// The running log, for FlushStderrLog, and how many flushes are using it: a
// flush from another thread (the termination watch's) takes the log while the
// main thread may be stopping it, and Stop waits for such a flush to end
// before it closes the descriptors and the log goes.
std::atomic<StderrLog*> g_running{nullptr};
std::atomic<int> g_flushes{0};

std::string LogName(const std::string& folder, int index) {
  return folder + "/tirnavel.log" + (index ? "." + std::to_string(index) : std::string());
}

// tirnavel.log becomes tirnavel.log.1, .1 becomes .2, ...; the oldest goes.
void MoveLogsUp(const std::string& folder) {
  std::error_code ec;
  std::filesystem::remove(LogName(folder, StderrLog::kKeptLogs - 1), ec);
  for (int i = StderrLog::kKeptLogs - 2; i >= 0; --i) std::filesystem::rename(LogName(folder, i), LogName(folder, i + 1), ec);
}

}  // namespace

std::string DefaultLogFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') return std::string(state) + "/tirnavel";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state/tirnavel";
  return "/tmp/tirnavel";
}

StderrLog::~StderrLog() { Stop(); }

bool StderrLog::OpenFresh() {
  MoveLogsUp(folder_);
  file_ = ::open(LogName(folder_, 0).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  written_ = 0;
  return file_ >= 0;
}

bool StderrLog::Start(const std::string& folder, uint64_t maxBytes) {
  if (Running()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  folder_ = folder;
  maxBytes_ = maxBytes;
  if (!OpenFresh()) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    ::close(file_);
    file_ = -1;
    return false;
  }
  std::fflush(stderr);
  terminal_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  stopFd_ = ::eventfd(0, EFD_CLOEXEC);
  // Standard error becomes the pipe's writing end (without close-on-exec: a
  // program started from here writes into the log too).
  if (terminal_ < 0 || stopFd_ < 0 || ::dup2(fds[1], STDERR_FILENO) < 0) {
    for (int fd : {fds[0], fds[1], terminal_, stopFd_, file_})
      if (fd >= 0) ::close(fd);
    terminal_ = stopFd_ = file_ = -1;
    return false;
  }
  ::close(fds[1]);
  pipeRead_ = fds[0];
  // A description of its own, so that not blocking is its alone.
  drainRead_ = ::open(("/proc/self/fd/" + std::to_string(pipeRead_)).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  path_ = LogName(folder_, 0);
  thread_ = std::thread([this] { Copy(); });
  if (drainRead_ >= 0) {
    g_running.store(this);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(&FlushStderrLog);
  }
  return true;
}

void FlushStderrLog() {
  struct Using {
    Using() { g_flushes.fetch_add(1); }
    ~Using() { g_flushes.fetch_sub(1); }
  } using_;
  StderrLog* log = g_running.exchange(nullptr);
  if (!log || log->drainRead_ < 0) return;
  // The copy stops taking from the pipe; a piece it has taken is written
  // first (waited for a second at most), so that the lines stay in order.
  log->flushing_.store(true);
  for (int waited = 0; log->copying_.load() && waited < 1000; ++waited) {
    const timespec millisecond{0, 1000000};
    ::nanosleep(&millisecond, nullptr);
  }
  char buffer[4096];
  for (ssize_t n; (n = ::read(log->drainRead_, buffer, sizeof buffer)) > 0;) {
    WriteAll(log->terminal_, buffer, size_t(n));
    WriteAll(log->file_, buffer, size_t(n));
  }
  // What is written after goes to the terminal alone (the pipe has no reader now).
  ::dup2(log->terminal_, STDERR_FILENO);
}

void StderrLog::Copy() {
  char buffer[4096];
  for (;;) {
    pollfd fds[2] = {{pipeRead_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    const bool stopping = (fds[1].revents & POLLIN) != 0;
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      copying_.store(true);
      if (flushing_.load()) {
        copying_.store(false);
        return;  // FlushStderrLog takes the rest
      }
      const ssize_t n = ::read(pipeRead_, buffer, sizeof buffer);
      struct Done {
        std::atomic<bool>& copying;
        ~Done() { copying.store(false); }
      } done{copying_};
      if (n > 0) {
        WriteAll(terminal_, buffer, size_t(n));
        if (written_ + uint64_t(n) > maxBytes_ && written_ > 0) {
          ::close(file_);
          OpenFresh();
        }
        WriteAll(file_, buffer, size_t(n));
        written_ += uint64_t(n);
        continue;
      }
      if (n == 0) return;  // every writer is gone
    }
    if (stopping) {
      // What is still in the pipe is copied before the copy ends.
      ::fcntl(pipeRead_, F_SETFL, O_NONBLOCK);
      for (ssize_t n; (n = ::read(pipeRead_, buffer, sizeof buffer)) > 0;) {
        WriteAll(terminal_, buffer, size_t(n));
        WriteAll(file_, buffer, size_t(n));
      }
      return;
    }
  }
}

void StderrLog::Stop() {
  if (!Running()) return;
  StderrLog* self = this;
  g_running.compare_exchange_strong(self, nullptr);
  // A flush that took the log first ends before the log is taken apart (one
  // that comes now finds no log).
  while (g_flushes.load() > 0) {
    const timespec millisecond{0, 1000000};
    ::nanosleep(&millisecond, nullptr);
  }
  std::fflush(stderr);
  // Standard error is the terminal again; then the copy takes what is left.
  ::dup2(terminal_, STDERR_FILENO);
  const uint64_t one = 1;
  WriteAll(stopFd_, reinterpret_cast<const char*>(&one), sizeof one);
  thread_.join();
  for (int* fd : {&pipeRead_, &drainRead_, &stopFd_, &file_, &terminal_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  path_.clear();
}

}  // namespace platform
