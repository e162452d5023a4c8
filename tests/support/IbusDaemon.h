#pragma once
// An IBus daemon of the test's own, for tests that type through the
// desktop's input method: a D-Bus session of its own and a fresh home
// (SessionDaemon), a bus address in the test's folder, on the display DISPLAY
// names when it starts. Like a desktop session's daemon it writes the file
// that tells its address to the programs of that display, under
// ConfigHome(). Ended with its whole process group.
#include <string>

#include "SessionDaemon.h"
#include "TempDir.h"

namespace testsupport {

class IbusDaemon {
 public:
  explicit IbusDaemon(TempDir& dir);
  // Asks the daemon to end (its process group ends after).
  ~IbusDaemon();
  IbusDaemon(const IbusDaemon&) = delete;
  IbusDaemon& operator=(const IbusDaemon&) = delete;

  // Why a test that needs it cannot run here (empty: ibus-daemon,
  // dbus-run-session and the Hangul engine are installed).
  static std::string Missing();
  // Answers on its address.
  bool Ready() const { return ready_; }
  const std::string& Address() const { return address_; }
  // The address of its D-Bus session (a desktop session's programs have one).
  const std::string& SessionBus() const { return sessionBus_; }
  // The XDG_CONFIG_HOME under which its address file lies.
  std::string ConfigHome() const { return session_.ConfigHome(); }
  std::string Log() const { return session_.Log(); }
  // Runs the ibus command on the daemon (bounded), without a display: the
  // command would set the X server's keyboard layout to the engine's.
  bool Ibus(const std::string& args) const;
  // The engine of the daemon's focused context (empty: none).
  std::string Engine() const;
  // Makes the engine the focused context's; false when it did not take.
  bool UseEngine(const std::string& name) const;

 private:
  std::string address_;
  SessionDaemon session_;
  std::string sessionBus_;
  bool ready_ = false;
};

}  // namespace testsupport
