#include "IbusDaemon.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace testsupport {

using namespace std::chrono_literals;

namespace {
bool Installed(const char* command) {
  return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}
}  // namespace

std::string IbusDaemon::Missing() {
  if (!Installed("ibus-daemon") || !Installed("ibus")) return "ibus-daemon is not installed";
  if (!Installed("dbus-run-session")) return "dbus-run-session is not installed";
  if (!std::filesystem::exists("/usr/share/ibus/component/hangul.xml")) return "the IBus Hangul engine is not installed";
  return std::string();
}

IbusDaemon::IbusDaemon(TempDir& dir) : dir_(dir) {
  address_ = "unix:path=" + dir.Join("ibus-bus");
  const std::string home = dir.Join("ibus-home");
  std::filesystem::create_directories(home);
  const std::string pidFile = dir.Join("ibus.pid");
  const std::string command = "env -u IBUS_ADDRESS -u XMODIFIERS HOME='" + home + "' XDG_CONFIG_HOME='" + home +
                              "/config' XDG_CACHE_HOME='" + home + "/cache' XDG_DATA_HOME='" + home +
                              "/data' setsid sh -c 'echo $$ > \"" + pidFile +
                              "\"; exec dbus-run-session -- sh -c \"echo \\\"\\$DBUS_SESSION_BUS_ADDRESS\\\" > \\\"" +
                              dir.Join("session-bus") +
                              "\\\"; exec ibus-daemon --xim=false --panel=disable --replace --address=" + address_ +
                              "\"' >'" + dir.Join("ibus.log") + "' 2>&1 &";
  if (std::system(command.c_str()) != 0) return;
  for (int i = 0; i < 100 && pid_ <= 0; ++i) {
    std::this_thread::sleep_for(20ms);
    std::ifstream in(pidFile);
    in >> pid_;
  }
  for (int i = 0; i < 100 && !ready_; ++i) {
    ready_ = Ibus("list-engine");
    if (!ready_) std::this_thread::sleep_for(100ms);
  }
  std::ifstream bus(dir.Join("session-bus"));
  std::getline(bus, sessionBus_);
}

IbusDaemon::~IbusDaemon() {
  if (ready_) Ibus("exit");
  if (pid_ > 0) {
    ::kill(-pid_, SIGTERM);
    std::this_thread::sleep_for(200ms);
    ::kill(-pid_, SIGKILL);
  }
}

std::string IbusDaemon::ConfigHome() const { return dir_.Join("ibus-home") + "/config"; }

std::string IbusDaemon::Log() const {
  std::ifstream in(dir_.Join("ibus.log"));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

bool IbusDaemon::UseEngine(const std::string& name) const {
  Ibus("engine " + name);
  return Engine() == name;
}

}  // namespace testsupport
