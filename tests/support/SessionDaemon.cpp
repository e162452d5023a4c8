/*
 * Runs a command in a D-Bus session of its own by way of a generated shell script, and later ends
 * it by signalling its process group. The constructor writes the script, launches it in the
 * background and polls a pid file; the pid read there decides what Started, SessionBus and the
 * destructor do. The bus address and the log travel through files in the TempDir, which is held by
 * reference and so must outlive the object.
 */
#include "SessionDaemon.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace testsupport {

using namespace std::chrono_literals;

namespace {
// A word for sh, in single quotes.
std::string Quoted(const std::string& word) {
  std::string out = "'";
  // A quote inside the word closes the quoting, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

bool CommandInstalled(const char* command) {
  return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

SessionDaemon::SessionDaemon(TempDir& dir, const std::string& tag, const std::vector<std::string>& command,
                             const std::vector<std::string>& unset)
    : dir_(dir), tag_(tag) {
  const std::string home = Home();
  std::filesystem::create_directories(home + "/config");
  // The session's own script writes the bus address, then becomes the daemon.
  std::string inner = "#!/bin/sh\necho \"$DBUS_SESSION_BUS_ADDRESS\" > " + Quoted(dir.Join(tag + "-session-bus")) +
                      "\nexec";
  for (const std::string& word : command) inner += " " + Quoted(word);
  dir.WriteFile(tag + "-session.sh", inner + "\n");
  std::string environment = "env";
  // env takes its -u options ahead of the assignments, so the removals go in first.
  for (const std::string& name : unset) environment += " -u " + name;
  environment += " HOME=" + Quoted(home) + " XDG_CONFIG_HOME=" + Quoted(home + "/config") +
                 " XDG_CACHE_HOME=" + Quoted(home + "/cache") + " XDG_DATA_HOME=" + Quoted(home + "/data");
  const std::string pidFile = dir.Join(tag + ".pid");
  // setsid makes the inner sh the leader of a new group, and exec keeps its pid, so the number in
  // the pid file is also the group id that the destructor negates.
  const std::string line = environment + " setsid sh -c " +
                           Quoted("echo $$ > " + Quoted(pidFile) + "; exec dbus-run-session -- sh " +
                                  Quoted(dir.Join(tag + "-session.sh"))) +
                           " >" + Quoted(dir.Join(tag + ".log")) + " 2>&1 &";
  // With the trailing & a zero status says just that the launch was made; the pid file shows that
  // the inner shell ran.
  if (std::system(line.c_str()) != 0) return;
  // At most 100 rounds of 20 ms, about 2 s. A missing or still empty file leaves pid_ at zero or
  // below, which means another round.
  for (int i = 0; i < 100 && pid_ <= 0; ++i) {
    std::this_thread::sleep_for(20ms);
    std::ifstream in(pidFile);
    in >> pid_;
  }
}

SessionDaemon::~SessionDaemon() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);
  // Time for the group to end by itself before SIGKILL takes what is left.
  std::this_thread::sleep_for(200ms);
  ::kill(-pid_, SIGKILL);
}

std::string SessionDaemon::SessionBus() const {
  std::string address;
  for (int i = 0; i < 100 && address.empty() && pid_ > 0; ++i) {
    std::ifstream bus(dir_.Join(tag_ + "-session-bus"));
    std::getline(bus, address);
    if (address.empty()) std::this_thread::sleep_for(20ms);
  }
  return address;
}

std::string SessionDaemon::Home() const { return dir_.Join(tag_ + "-home"); }

std::string SessionDaemon::Log() const {
  std::ifstream in(dir_.Join(tag_ + ".log"));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
