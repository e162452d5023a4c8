/*
 * Starts a private ibus-daemon on a socket in the test's folder and steers it by running the ibus
 * command against that address. The constructor polls until the command succeeds, and the
 * destructor sends exit only if it ever did.
 */
#include "IbusDaemon.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace testsupport {

using namespace std::chrono_literals;

std::string IbusDaemon::Missing() {
  if (!CommandInstalled("ibus-daemon") || !CommandInstalled("ibus")) return "ibus-daemon is not installed";
  if (!CommandInstalled("dbus-run-session")) return "dbus-run-session is not installed";
  if (!std::filesystem::exists("/usr/share/ibus/component/hangul.xml")) return "the IBus Hangul engine is not installed";
  return std::string();
}

// address_ is declared before session_ because the daemon's argument list is built from it.
IbusDaemon::IbusDaemon(TempDir& dir)
    : address_("unix:path=" + dir.Join("ibus-bus")),
      session_(dir, "ibus",
               {"ibus-daemon", "--xim=false", "--panel=disable", "--replace", "--address=" + address_},
               {"IBUS_ADDRESS", "XMODIFIERS"}) {
  if (!session_.Started()) return;
  // At most 100 rounds with 100 ms pauses; ready_ stays false when none succeeds.
  for (int i = 0; i < 100 && !ready_; ++i) {
    ready_ = Ibus("list-engine");
    if (!ready_) std::this_thread::sleep_for(100ms);
  }
  sessionBus_ = session_.SessionBus();
}

// This body runs before session_ is destroyed, so the daemon gets the request while its session
// still stands.
IbusDaemon::~IbusDaemon() {
  if (ready_) Ibus("exit");
}

// True only for exit status 0; a command stopped by timeout counts as failed.
bool IbusDaemon::Ibus(const std::string& args) const {
  return std::system(
             ("env -u DISPLAY IBUS_ADDRESS='" + address_ + "' timeout 10 ibus " + args + " >/dev/null 2>&1").c_str()) ==
         0;
}

std::string IbusDaemon::Engine() const {
  FILE* out = popen(("env -u DISPLAY IBUS_ADDRESS='" + address_ + "' timeout 10 ibus engine 2>/dev/null").c_str(), "r");
  if (!out) return std::string();
  char line[128] = {};
  const bool read = std::fgets(line, sizeof line, out) != nullptr;
  pclose(out);
  std::string name = read ? line : "";
  while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
  return name;
}

// The command's own status is ignored: reading the engine back decides.
bool IbusDaemon::UseEngine(const std::string& name) const {
  Ibus("engine " + name);
  return Engine() == name;
}

}  // namespace testsupport
