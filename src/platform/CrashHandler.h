#pragma once
// The crash report of the process. Once installed, a fatal signal (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT) or a C++ exception that nothing catches
// writes a text report -- the program and its build, the signal and the fault
// address, the call stack with module names and offsets, the registers, the
// top of the stack and the notes the program keeps while it runs -- to a file
// and to standard error, and the process then ends with the signal's own
// status.
//
// The handler runs inside the signal: it uses only async-signal-safe calls
// (the report folder is opened at install time, every buffer is allocated at
// install time, nothing goes through malloc or stdio). The notes are fixed
// storage the program writes as it goes; the handler only reads them.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What the program notes for the crash report while it runs.
class CrashNotes {
 public:
  static constexpr int kLaunchHistory = 32;
  static constexpr size_t kTextSize = 64;

  // An effect was launched: the id goes to position 0 and the values at
  // positions 0 to 6 move to 1 to 7 (the value at 7 is dropped; 8 to 31 are
  // never written).
  void PushEffectLaunch(int32_t effectId);
  int32_t LaunchAt(int position) const;
  // The last source place reached before a risky call: a file name with static
  // lifetime (a literal) and a line.
  void MarkSource(const char* file, int32_t line);
  // The player's displayed job name.
  void SetJob(std::string_view job);
  // While a game mode runs: its map and the player's position; an empty map
  // name when no game mode runs.
  void SetPlace(std::string_view map, int32_t x, int32_t y);

  // Read by the report (any thread, also inside the signal handler).
  const char* SourceFile() const { return sourceFile_.load(std::memory_order_relaxed); }
  int32_t SourceLine() const { return sourceLine_.load(std::memory_order_relaxed); }
  const char* Job() const { return job_; }
  const char* Map() const { return map_; }
  int32_t X() const { return x_.load(std::memory_order_relaxed); }
  int32_t Y() const { return y_.load(std::memory_order_relaxed); }

 private:
  std::atomic<int32_t> launches_[kLaunchHistory] = {};
  std::atomic<const char*> sourceFile_{nullptr};
  std::atomic<int32_t> sourceLine_{0};
  // Always NUL-terminated at their last byte, so a torn read stays in bounds.
  char job_[kTextSize] = {};
  char map_[kTextSize] = {};
  std::atomic<int32_t> x_{0};
  std::atomic<int32_t> y_{0};
};

struct CrashHandlerSetup {
  // The folder the report goes to (it must exist) and the report's file name
  // inside it (a plain name, no folders).
  std::string folder;
  std::string fileName;
  // The program's path and its build (version and time) for the report's head.
  std::string programPath;
  std::string buildText;
  // Also write the report to standard error.
  bool toStderr = true;
};

class CrashHandler {
 public:
  CrashHandler();
  ~CrashHandler();  // removes the handler when it is the installed one
  CrashHandler(const CrashHandler&) = delete;
  CrashHandler& operator=(const CrashHandler&) = delete;

  // Installs the signal handlers and the handler of uncaught exceptions.
  // False when another crash handler of the process is installed, the file
  // name is not a plain name, or the folder cannot be opened.
  bool Install(const CrashHandlerSetup& setup);
  // Puts back the signal actions and the exception handler found at install.
  void Remove();
  bool Installed() const;

  CrashNotes& Notes() { return notes_; }

  // The handler's storage (allocated at install time).
  struct State;

 private:
  CrashNotes notes_;
  std::unique_ptr<State> state_;
};

// The path of the running program (its link in /proc), or empty.
std::string ProgramPath();
// The program file's modification time in seconds since 1970 (0 when unknown):
// the time it was linked.
int64_t ProgramFileTime();

}  // namespace platform
