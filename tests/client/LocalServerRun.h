#pragma once
// The whole client run as the program runs it against the project's local
// server (tools/loginserver) in the sample world, and the person who plays
// it from a second thread: what the run tests share.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ScopedEnv.h"
#include "client/Client.h"
#include "LocalLoginServer.h"
#include "SampleWorld.h"
#include "TempDir.h"
#include "VirtualDisplay.h"
#include "3dlib/Renderer.h"
#include "mode/game/GameMode.h"
#include "platform/FileSystem.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "ui/login/UILoginWindows.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/tips/UITipboxWnd.h"
#include "world/view/View.h"
#include "world/view/World.h"

namespace localrun {

using namespace std::chrono_literals;

// An environment variable set for the test and put back afterwards.
using LocalServerRunEnv = testsupport::ScopedEnv;

// The sample world is made once per test program and removed when it ends
// (each test runs as its own program, so a world left behind would fill the
// temporary folder by a dozen megabytes a test).
// Why a run in a real window of the test's X server cannot be had here (""
// when it can): python3 for the local server, xdotool for the X server's own
// input, the X server itself.
inline std::string DesktopRunMissing() {
  if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) return "python3 is not installed";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) return "xdotool is not installed";
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  return display.Ready() ? std::string() : display.Why();
}

inline const std::string& SampleWorld() {
  static testsupport::TempDir dir;
  static const bool made = sampleworld::WriteSampleWorld(dir.Join("game"));
  static const std::string folder = made ? dir.Join("game") : std::string();
  return folder;
}

// The sample's server script with more keys (a JSON text of key-value pairs
// without braces) written into dir as "script.json"; its path.
inline std::string SampleScriptWith(testsupport::TempDir& dir, const std::string& keys) {
  std::ifstream sample(TIRNAVEL_SAMPLE_SCRIPT);
  std::string script((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  const size_t end = script.rfind('}');
  if (end == std::string::npos) return {};
  script.insert(end, ", " + keys);
  dir.WriteFile("script.json", script);
  return dir.Join("script.json");
}

// A headless run in the sample world against the local server with a script:
// the server started as scripts/run.sh starts it (on free ports, writing the
// client-info file naming them), the settings and user folders in dir, no
// display, and the sample world as the current folder (serverArgs go to the
// server too, e.g. "--record FILE"). Started() is false when the server did
// not come up.
class LocalServerRunSetup {
 public:
  LocalServerRunSetup(testsupport::TempDir& dir, const std::string& script, std::vector<std::string> serverArgs = {})
      : clientInfo_(Removed(SampleWorld() + "/data/localserver.xml")),
        server_(TIRNAVEL_LOGINSERVER, 0, WithScript(script, std::move(serverArgs))),
        settings_("TIRNAVEL_SETTINGS", dir.Join("settings.json")),
        userData_("XDG_DATA_HOME", dir.Join("xdg")),
        userState_("XDG_STATE_HOME", dir.Join("xdg-state")),
        video_("SDL_VIDEODRIVER", "offscreen"),
        headless_("TIRNAVEL_HEADLESS", "1"),
        cwd_(SampleWorld()) {
    for (int i = 0; i < 1000 && !std::filesystem::exists(clientInfo_); ++i) std::this_thread::sleep_for(10ms);
  }
  bool Started() const { return std::filesystem::exists(clientInfo_); }

 private:
  static std::vector<std::string> WithScript(const std::string& script, std::vector<std::string> args) {
    args.insert(args.begin(), {"--script", script, "--client-info", SampleWorld()});
    return args;
  }
  static std::string Removed(const std::string& path) {
    std::remove(path.c_str());
    return path;
  }
  // The run's client sends every write to a user folder of its own; the
  // tests after the run write where they stand again.
  platform::ScopedUserFolder userFolder_{platform::UserFolder()};
  std::string clientInfo_;
  testsupport::LocalLoginServer server_;
  LocalServerRunEnv settings_, userData_, userState_, video_, headless_;
  testsupport::ScopedCurrentDir cwd_;
};

// The person at the keyboard: runs work on the client's main thread and
// waits for its answer, and gives the main window input through the platform
// layer.
class LocalServerRunPerson {
 public:
  // The person ends each run by a termination request; the one a run before
  // this one made in the same process is forgotten first.
  explicit LocalServerRunPerson(Client& client) : client_(client) { platform::ClearTerminationRequest(); }

  // Runs f on the main thread at its next frame; nullopt when the client did
  // not get to it within the time.
  template <class F>
  auto OnMain(F f, std::chrono::milliseconds limit = 10s) -> std::optional<decltype(f())> {
    using R = decltype(f());
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(f));
    std::future<R> answer = task->get_future();
    client_.GetShell().mainThread.Post([task] { (*task)(); });
    if (answer.wait_for(limit) != std::future_status::ready) return std::nullopt;
    return answer.get();
  }
  // The frames the renderer has drawn (0 without one; nullopt when the
  // client did not answer).
  std::optional<int32_t> FramesDrawn() {
    return OnMain([this]() -> int32_t {
      CRenderer* renderer = client_.GameContext().world.renderer->Renderer();
      return renderer ? renderer->FrameCount() : 0;
    });
  }
  // Asks the main thread until the question answers true.
  template <class F>
  bool WaitFor(F question, std::chrono::milliseconds limit = 15s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (OnMain(question).value_or(false)) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }
  // Lets a few frames pass.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) OnMain([] { return 0; });
  }
  // Null when the client did not answer in time (a busy main thread, or a
  // run that ended); then the input is not given.
  const platform::Window* MainWindow() {
    return OnMain([this] { return static_cast<const platform::Window*>(client_.GetShell().mainWindow.Window()); },
                  30s)
        .value_or(nullptr);
  }
  void Type(const std::string& text) {
    if (const platform::Window* window = MainWindow()) platform::PushScriptedText(*window, text);
    Frames(2);
  }
  void Press(uint32_t virtualKey) {
    const platform::Window* window = MainWindow();
    if (!window) return;
    platform::PushScriptedKey(*window, virtualKey, true);
    Frames(2);
    platform::PushScriptedKey(*window, virtualKey, false);
    Frames(2);
  }
  void Click(int x, int y) {
    const platform::Window* window = MainWindow();
    if (!window) return;
    platform::PushScriptedMouse(*window, x, y, 0, false);
    Frames(3);
    platform::PushScriptedMouse(*window, x, y, 1, true);
    Frames(3);
    platform::PushScriptedMouse(*window, x, y, 1, false);
    Frames(3);
  }
  // A quick click, as a player clicks a button that may not stay long: the
  // pointer there, pressed and let go a frame apart.
  void QuickClick(int x, int y) {
    const platform::Window* window = MainWindow();
    if (!window) return;
    platform::PushScriptedMouse(*window, x, y, 0, false);
    platform::PushScriptedMouse(*window, x, y, 1, true);
    Frames(1);
    platform::PushScriptedMouse(*window, x, y, 1, false);
    Frames(1);
  }
  bool HasWindow(int id) {
    return WaitFor([this, id] { return client_.WindowManager().GetWindow(id) != nullptr; });
  }
  // The tips window that greets the first entry, over the map, closed with
  // its Close button (at 415, 341 in the window, 58 x 20) as a newcomer
  // closes it; false when it did not come or stayed.
  bool CloseTheTipsWindow() {
    if (!HasWindow(UITipboxWnd::kWindowId)) return false;
    const auto close = OnMain([this]() -> std::pair<int, int> {
      const UIWindow* tips = client_.WindowManager().GetWindow(UITipboxWnd::kWindowId);
      return tips ? std::pair{tips->GetX() + 444, tips->GetY() + 351} : std::pair{-1, -1};
    });
    if (close && close->first >= 0) Click(close->first, close->second);
    return WaitFor([this] { return client_.WindowManager().GetWindow(UITipboxWnd::kWindowId) == nullptr; });
  }
  CGameMode* Game() const { return dynamic_cast<CGameMode*>(client_.GetShell().modes.GetGameMode()); }
  // The login window, reached as a player reaches it: the edition may open
  // on its list of connections first (one line here), which Enter takes.
  bool ReachTheLoginWindow() {
    auto shown = [this](int id) { return client_.WindowManager().GetWindow(id) != nullptr; };
    if (!WaitFor([shown] { return shown(UILoginWnd::kWindowId) || shown(UISelectServerWnd::kWindowId); })) return false;
    if (!OnMain([shown] { return shown(UILoginWnd::kWindowId); }).value_or(false)) Press(platform::VK_RETURN);
    return HasWindow(UILoginWnd::kWindowId);
  }
  // The login road with the keyboard: the account and password, then the one
  // server and the first character, each taken with Enter. Null when the map
  // was entered, else what went wrong.
  const char* LogInToTheMap() {
    if (!ReachTheLoginWindow()) return "no login window";
    Type("alice");
    Press(platform::VK_TAB);
    Type("secret1");
    Press(platform::VK_RETURN);
    if (!HasWindow(UISelectServerWnd::kWindowId)) return "no server list";
    Press(platform::VK_RETURN);
    if (!HasWindow(UINewSelectCharWnd::kWindowId)) return "no character list";
    Press(platform::VK_RETURN);
    return nullptr;
  }
  // The login road, then the wait until the player stands on the map.
  const char* EnterTheMap() {
    if (const char* failed = LogInToTheMap()) return failed;
    if (!WaitFor([this] { return Game() && Game()->World() && Game()->World()->player; })) return "the map was not entered";
    return nullptr;
  }
  // Where the centre of a cell lies on the screen (main thread only).
  std::pair<int, int> ScreenPointOfCell(int cellX, int cellY) {
    CGameMode* game = Game();
    float x = 0, z = 0, sx = -1, sy = -1, rhw = 0;
    game->World()->CellToWorld(cellX, cellY, x, z);
    if (CRenderer* renderer = client_.GameContext().world.renderer->Renderer())
      renderer->ProjectPoint(C3dVector(x, 0.0f, z), game->View()->view, &sx, &sy, &rhw);
    return {static_cast<int>(sx), static_cast<int>(sy)};
  }

 private:
  Client& client_;
};

// Runs the client as a person starts it against the local server (the
// edition token and the account file the setup wrote) until the person's
// thread ends the run, then waits for that thread; the client's exit code.
inline int RunUntilThePersonEnds(Client& client, std::thread& person) {
  char program[] = "tirnavel", edition[] = "1tov1", account[] = "/account:localserver.xml";
  char* argv[] = {program, edition, account, nullptr};
  const int code = client.Run(3, argv);
  person.join();
  return code;
}

}  // namespace localrun
