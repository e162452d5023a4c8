#pragma once
// The run's log file: a copy of everything written to standard error (the
// program's lines, the message boxes' echoes, the libraries' own messages),
// kept in $XDG_STATE_HOME/tirnavel/tirnavel.log. Each start moves the logs of
// the runs before one place up (tirnavel.log.1 ... tirnavel.log.4, the oldest
// dropped); a run whose log grows past the size limit moves on to a fresh file
// the same way. Standard error itself still shows everything.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace platform {

// $XDG_STATE_HOME/tirnavel ($HOME/.local/state/tirnavel when it is not set).
std::string DefaultLogFolder();

// Copies what waits in the running log's pipe to the terminal and the log
// file at once, on the calling thread. For the ways the process ends without
// returning (a crash report, the termination watch, a sanitizer's report):
// what they wrote last would otherwise go with the pipe. Async-signal-safe;
// nothing when no log runs.
void FlushStderrLog();

class StderrLog {
 public:
  static constexpr int kKeptLogs = 5;                       // tirnavel.log and four older ones
  static constexpr uint64_t kMaxLogBytes = uint64_t(16) << 20;

  StderrLog() = default;
  ~StderrLog();
  StderrLog(const StderrLog&) = delete;
  StderrLog& operator=(const StderrLog&) = delete;

  // Starts the copy into folder/tirnavel.log (the folder is made when
  // missing; older logs move up first). False, with standard error left as it
  // was, when the folder or the file cannot be made.
  bool Start(const std::string& folder, uint64_t maxBytes = kMaxLogBytes);
  // Copies what is still on its way and gives standard error back. Also done
  // by the destructor.
  void Stop();
  bool Running() const { return thread_.joinable(); }
  // The log file's path ("" when not running).
  const std::string& Path() const { return path_; }

 private:
  friend void FlushStderrLog();
  void Copy();
  bool OpenFresh();

  std::string folder_, path_;
  uint64_t maxBytes_ = kMaxLogBytes;
  uint64_t written_ = 0;
  int terminal_ = -1;  // standard error as it was
  int pipeRead_ = -1;
  int drainRead_ = -1;  // the pipe's reading end again, not blocking (FlushStderrLog)
  std::atomic<bool> copying_{false};   // the copy holds a piece it took from the pipe
  std::atomic<bool> flushing_{false};  // FlushStderrLog takes over from the copy
  int stopFd_ = -1;    // an event that ends the copy
  int file_ = -1;
  std::thread thread_;
};

}  // namespace platform
