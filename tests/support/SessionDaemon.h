#pragma once
// A daemon of the test's own on a D-Bus session of its own (for the services
// it starts, and for its clients to find it on), with a fresh home for its
// settings, in a process group of its own that ends with it. The input-method
// daemons of the tests (IbusDaemon, FcitxDaemon) start through it.
#include <string>
#include <vector>

#include "TempDir.h"

namespace testsupport {

// Whether a command is on the PATH.
bool CommandInstalled(const char* command);

class SessionDaemon {
 public:
  // Starts `command` (its words, run without a shell) under dbus-run-session
  // with HOME and the XDG folders in the test's folder (named after `tag`),
  // without the variables named in `unset`; its output goes to its log.
  SessionDaemon(TempDir& dir, const std::string& tag, const std::vector<std::string>& command,
                const std::vector<std::string>& unset);
  // Ends the daemon's whole process group.
  ~SessionDaemon();
  SessionDaemon(const SessionDaemon&) = delete;
  SessionDaemon& operator=(const SessionDaemon&) = delete;

  bool Started() const { return pid_ > 0; }
  // The address of its D-Bus session (waits for it a while; empty: none).
  std::string SessionBus() const;
  std::string Home() const;
  // The XDG_CONFIG_HOME it runs with.
  std::string ConfigHome() const { return Home() + "/config"; }
  std::string Log() const;

 private:
  TempDir& dir_;
  std::string tag_;
  int pid_ = -1;
};

}  // namespace testsupport
