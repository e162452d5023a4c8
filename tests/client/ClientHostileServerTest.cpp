// The whole client against a hostile server: the local server
// (tools/loginserver) with --hostile sends escaping names and huge counts on
// the login road, then floods the map with actors, 60 KB whispers, absurd
// font sizes, every packet id with random fields, odd ids and lying counts.
// The client stays on the map and keeps running frames, takes the chat lines
// typed meanwhile with no modal box up (and answers the boxes that are up),
// its memory stays bounded, and a SIGTERM ends it cleanly. The server names
// files the client lacks: the error boxes they raise stay up a while, as a
// person reads them, and meanwhile the frames, the typed lines and the
// connection go on.
// The suite runs it for a few seconds; TIRNAVEL_HOSTILE_SECONDS runs it
// longer, TIRNAVEL_HOSTILE_MUTATE=1 makes the server's hostility the recorded
// sessions mutated packet by packet (--mutate), TIRNAVEL_HOSTILE_SEED=N its
// seed (scripts/streamfuzz.sh runs it so, several sessions in a row).
// A second run floods the map with a crowd of marked actors (--crowd) and
// ends it on SIGTERM with the shutdown's saves written.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <typeinfo>
#include <string>
#include <thread>
#include <vector>

#include "LocalLoginServer.h"
#include "LocalServerRun.h"
#include "platform/MessageBox.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/login/UILoginWindows.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunEnv;
using localrun::LocalServerRunPerson;
using platform::VK_RETURN;
using platform::VK_TAB;

// The resident memory of this process (kB of VmRSS), 0 when unknown.
size_t ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtoull(line.c_str() + 6, nullptr, 10);
  return 0;
}

int HostileSeconds() {
  const char* asked = std::getenv("TIRNAVEL_HOSTILE_SECONDS");
  const int seconds = asked ? std::atoi(asked) : 0;
  return seconds > 0 ? seconds : 6;
}

bool Mutating() {
  const char* mutate = std::getenv("TIRNAVEL_HOSTILE_MUTATE");
  return mutate && std::string(mutate) == "1";
}

// The server's arguments beside its script: --hostile for longer than the
// run, and the mode and seed asked for.
std::vector<std::string> HostileArgs(int seconds) {
  std::vector<std::string> args = {"--hostile", std::to_string(seconds + 30)};
  if (Mutating()) args.push_back("--mutate");
  if (const char* seed = std::getenv("TIRNAVEL_HOSTILE_SEED"); seed && *seed) {
    args.push_back("--seed");
    args.push_back(seed);
  }
  return args;
}

// How many of the map packets the server recorded are chat lines (0x00F3)
// that hold text.
int RecordedChatLines(const std::string& record, const std::string& text) {
  std::string hex;
  for (unsigned char c : text) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", c);
    hex += digits;
  }
  std::ifstream in(record);
  int count = 0;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("map 00F3 ", 0) == 0 && line.find(hex) != std::string::npos) ++count;
  return count;
}

// What the person saw while the server raged.
struct HostileRun {
  bool onTheMap = false;
  int frames = 0;             // questions the main thread answered during the flood
  int stalls = 0;             // questions it left unanswered for two seconds
  int typed = 0;              // chat lines typed during the flood
  int clear = 0;              // of them typed with no modal box up
  int boxesAnswered = 0;      // modal boxes answered before a line was typed
  int framesWhileBoxUp = 0;   // questions answered while a system box was up
  int typedWhileBoxUp = 0;    // chat lines typed while a system box was up
  std::set<std::string> modalWindows;  // the kinds of modal window that held the chat line (a box's text)
  std::set<std::string> notClear;      // why lines typed did not count as typed with no box up
  bool stayedOnTheMap = false;
  size_t settledKb = 0, peakKb = 0;
  std::chrono::steady_clock::duration endedAfter{};
  std::string note;
};

// An open window whose default action Enter runs before the chat line's (an
// NPC's dialog, the quit menu), or null.
UIWindow* EnterTaker(UIWindowMgr& windows) {
  for (int id : {48, 56, 100, 17, 16, 351, 26})
    if (UIWindow* w = windows.GetWindow(id)) return w;
  return nullptr;
}

// A chat line typed as a person types it while the flood opens boxes: a
// modal box that is up is answered first (Enter or Escape, a few at most), and
// the line is typed only with no modal box up (the text and Enter are given
// to the main window together, in the frame that saw no box). The line counts
// as typed with no box up when, a few frames on, still no modal box is up, the
// chat line kept the focus and took the Enter (the line left it): such a line
// must reach the server. (A window with an edit box that the flood opened may
// have taken the keys, or an open window whose default action Enter runs
// before the chat line's, as an NPC's dialog; that line is not counted.)
void TypeChatLine(LocalServerRunPerson& person, UIWindowMgr& windows, const std::string& line, HostileRun& seen) {
  const platform::Window* window = person.MainWindow();
  if (!window) return;
  if (!person.OnMain([&] { return windows.chatInput == 1; }).value_or(false)) person.Press(VK_RETURN);
  auto chatEdit = [&]() -> UIWindow* {
    auto* chat = dynamic_cast<UINewChatWnd*>(windows.GetWindow(WindowId::Chat));
    return chat ? chat->ChatEdit() : nullptr;
  };
  bool typed = false;
  for (int tries = 0; tries < 12 && !typed; ++tries) {
    typed = person.OnMain([&] {
      if (windows.GetModalWindow() || !chatEdit()) return false;
      windows.SetFocusEdit(chatEdit());
      platform::PushScriptedText(*window, line);
      platform::PushScriptedKey(*window, VK_RETURN, true);
      return true;
    }).value_or(false);
    if (!typed) {
      auto modalSerial = [&] {
        return person.OnMain([&] { return windows.GetModalWindow() ? windows.GetModalWindow()->GetSerial() : 0u; })
            .value_or(0u);
      };
      const uint32_t box = modalSerial();
      person.OnMain([&] {
        if (UIWindow* modal = windows.GetModalWindow()) {
          std::string kind = typeid(*modal).name();
          // A message box is told by its text: which of the server's packets raised it.
          if (auto* box = dynamic_cast<UIMessageBox*>(modal)) kind += " \"" + box->DisplayText().substr(0, 80) + "\"";
          seen.modalWindows.insert(kind);
        }
        return 0;
      });
      person.Press(tries % 2 ? platform::VK_ESCAPE : VK_RETURN);
      if (box && modalSerial() != box) ++seen.boxesAnswered;
    }
  }
  if (!typed) {
    const bool edit = person.OnMain([&] { return chatEdit() != nullptr; }).value_or(false);
    seen.notClear.insert(edit ? "a modal window was up each time" : "no chat line to type in");
    return;
  }
  person.Frames(2);
  platform::PushScriptedKey(*window, VK_RETURN, false);
  person.Frames(2);
  const std::string why = person.OnMain([&]() -> std::string {
        auto* edit = dynamic_cast<UIEditCtrl*>(chatEdit());
        if (windows.GetModalWindow()) return std::string("a modal window came up: ") + typeid(*windows.GetModalWindow()).name();
        if (!edit) return "no chat line";
        if (windows.GetFocusEdit() != edit)
          return std::string("the focus went to ") + (windows.GetFocusEdit() ? typeid(*windows.GetFocusEdit()).name() : "nothing");
        if (*edit->GetText()) {
          // The windows whose default action Enter runs before the chat line's.
          std::string open;
          if (UIWindow* taker = EnterTaker(windows)) open = std::string(" ") + typeid(*taker).name();
          return "the text stayed in the chat line (open:" + open + ")";
        }
        return "";
      }).value_or("no answer");
  if (why.empty())
    ++seen.clear;
  else
    seen.notClear.insert(why);
}

}  // namespace

TEST(ClientHostileServerTest, TheClientSurvivesAHostileServerWithBoundedMemoryAndEndsOnSigterm) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string world = localrun::SampleWorld();
  ASSERT_FALSE(world.empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  const std::string clientInfo = world + "/data/localserver.xml";
  std::remove(clientInfo.c_str());
  const int seconds = HostileSeconds();
  std::vector<std::string> serverArgs = {"--script", TIRNAVEL_SAMPLE_SCRIPT, "--client-info", world,
                                         "--record", dir.Join("record.txt")};
  for (const std::string& arg : HostileArgs(seconds)) serverArgs.push_back(arg);
  testsupport::LocalLoginServer server(TIRNAVEL_LOGINSERVER, 0, serverArgs);
  for (int i = 0; i < 1000 && !std::filesystem::exists(clientInfo); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(std::filesystem::exists(clientInfo)) << "the local server did not start";

  LocalServerRunEnv settings("TIRNAVEL_SETTINGS", dir.Join("settings.json"));
  LocalServerRunEnv userData("XDG_DATA_HOME", dir.Join("xdg"));
  LocalServerRunEnv userState("XDG_STATE_HOME", dir.Join("xdg-state"));
  LocalServerRunEnv video("SDL_VIDEODRIVER", "offscreen");
  LocalServerRunEnv headless("TIRNAVEL_HEADLESS", "1");
  testsupport::ScopedCurrentDir cwd(world);
  // A person leaves an error box up for a few seconds before the click (the
  // run's end lets it go); a question is answered at once.
  std::atomic<int> boxes{0};
  std::atomic<bool> holding{true};
  platform::SetMessageBoxSink([&](const platform::MessageBoxRequest& box) {
    ++boxes;
    const auto shown = std::chrono::steady_clock::now();
    while ((box.flags & platform::kMbButtonMask) == platform::kMbOk && holding.load() &&
           std::chrono::steady_clock::now() - shown < 4s)
      std::this_thread::sleep_for(20ms);
    return platform::DefaultAnswer(box.flags);
  });
  Client client;
  LocalServerRunPerson person(client);
  HostileRun seen;

  std::thread personThread([&] {
    auto done = [&](const char* note) {
      seen.note = note;
      platform::RequestTermination();
    };
    if (!person.ReachTheLoginWindow()) return done("no login window");
    person.Type("alice");
    person.Press(VK_TAB);
    person.Type("secret1");
    person.Press(VK_RETURN);
    if (!person.HasWindow(UISelectServerWnd::kWindowId)) return done("no server list");
    person.Press(VK_RETURN);
    if (!person.HasWindow(UINewSelectCharWnd::kWindowId)) return done("no character list");
    person.Press(VK_RETURN);
    seen.onTheMap = person.WaitFor([&] {
      CGameMode* game = person.Game();
      return game && game->World() && game->World()->player;
    });
    if (!seen.onTheMap) return done("the map was not entered");
    // The flood: the main thread is asked a question every 50 ms and a chat
    // line is typed every two seconds from the first second on; the memory is
    // read once the caches have filled (after the first second; in a run of
    // 20 s or more after its first half, as the mutated sessions reach far
    // more windows and pictures, for some 30 s) and at its peak.
    UIWindowMgr& windows = client.WindowManager();
    const auto settleTime = seconds >= 20 ? std::chrono::milliseconds(seconds * 500) : std::chrono::milliseconds(1000);
    const auto start = std::chrono::steady_clock::now();
    auto lastLine = start - 1s;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds)) {
      const bool boxUp = platform::MessageBoxUp();
      if (person.OnMain([] { return 0; }, 2s)) {
        ++seen.frames;
        if (boxUp && platform::MessageBoxUp()) ++seen.framesWhileBoxUp;
      } else {
        ++seen.stalls;
      }
      if (std::chrono::steady_clock::now() - lastLine >= 2s) {
        lastLine = std::chrono::steady_clock::now();
        if (platform::MessageBoxUp()) {
          // Told apart in the server's record: typed while the box is up.
          TypeChatLine(person, windows, "box up " + std::to_string(seen.typedWhileBoxUp), seen);
          ++seen.typedWhileBoxUp;
        } else {
          TypeChatLine(person, windows, "still here " + std::to_string(seen.typed), seen);
        }
        ++seen.typed;
      }
      const size_t kb = ResidentKb();
      if (std::chrono::steady_clock::now() - start < settleTime) seen.settledKb = kb;
      seen.peakKb = std::max(seen.peakKb, kb);
      std::this_thread::sleep_for(50ms);
    }
    seen.stayedOnTheMap = person.OnMain([&] {
      CGameMode* game = person.Game();
      return game && game->World() && game->World()->player;
    }).value_or(false);
    // A SIGTERM while the flood goes on.
    holding.store(false);
    seen.endedAfter = std::chrono::steady_clock::now().time_since_epoch();
    ::kill(::getpid(), SIGTERM);
  });

  char program[] = "tirnavel", edition[] = "1tov1", account[] = "/account:localserver.xml";
  char* argv[] = {program, edition, account, nullptr};
  const int code = client.Run(3, argv);
  const auto ended = std::chrono::steady_clock::now().time_since_epoch();
  personThread.join();
  platform::SetMessageBoxSink(nullptr);
  platform::ClearTerminationRequest();

  EXPECT_EQ(seen.note, "");
  ASSERT_TRUE(seen.onTheMap);
  // It ended cleanly (the main loop took the request; a process still busy a
  // second after the signal would have ended this one with status 143).
  EXPECT_EQ(code, 0);
  const int heardWhileBoxUp = RecordedChatLines(dir.Join("record.txt"), "box up ");
  const int heard = RecordedChatLines(dir.Join("record.txt"), "still here ") + heardWhileBoxUp;
  std::printf("hostile run: %d s, %d answers (%d while a system box was up), %d stalls, %d of %d typed lines heard "
              "(%d of %d typed while a system box was up; %d typed with no modal window up, %d windows answered "
              "first), %zu kB once settled, %zu kB at the peak, %d boxes, ended %lld ms after the signal\n",
              seconds, seen.frames, seen.framesWhileBoxUp, seen.stalls, heard, seen.typed, heardWhileBoxUp,
              seen.typedWhileBoxUp, seen.clear, seen.boxesAnswered, seen.settledKb, seen.peakKb, boxes.load(),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(ended - seen.endedAfter).count()));
  for (const std::string& modal : seen.modalWindows) std::printf("a modal window held the chat line: %s\n", modal.c_str());
  for (const std::string& why : seen.notClear) std::printf("a typed line was not taken: %s\n", why.c_str());
  EXPECT_EQ(seen.stalls, 0);
  EXPECT_GT(seen.settledKb, 0u) << "the memory was not read before the caches settled";
  EXPECT_GT(seen.frames, 0);
  // Input is taken: the lines typed with no modal box up reach the server
  // (the last one may still be on its way when the signal comes). The flood
  // opens no boxes: there every line is typed so. The mutated sessions open
  // box after box: there the boxes are answered.
  EXPECT_GT(seen.typed, 0);
  EXPECT_GE(heard, seen.clear - 1);
  // The boxes the server's missing files raise do not stop the game: frames
  // run and typed lines reach the server while one is up.
  EXPECT_GT(boxes.load(), 0);
  EXPECT_GT(seen.framesWhileBoxUp, 0);
  if (Mutating()) {
    // However the stream is mangled, the player still plays: typed lines
    // reach the server.
    EXPECT_GT(seen.clear + seen.boxesAnswered, 0);
    EXPECT_GT(heard, 0);
  } else {
    EXPECT_GT(seen.clear, 0);
    EXPECT_GE(seen.clear, seen.typed - 1);
    EXPECT_GT(heardWhileBoxUp, 0);
  }
  EXPECT_TRUE(seen.stayedOnTheMap);
  // Bounded memory: the flood repeats itself; what it leaves after the first
  // second does not keep growing (the allowance covers caches still filling
  // and the sanitizer's quarantine of freed blocks).
  EXPECT_LT(seen.peakKb, seen.settledKb + 384 * 1024) << seen.settledKb << " kB -> " << seen.peakKb << " kB";
}

// A map server's crowd: 3,000 actors come into sight with the health-state
// bits that give each three message sprites, walk and come and go in tens of
// thousands of packets, and stay. The client keeps its frames short enough
// for a SIGTERM that comes while the crowd is there to end it as a person's
// close would: the shutdown completes and writes the settings and the window
// layouts (a logic step that looked each sprite's owner up by walking every
// actor ran for seconds, and the termination watch ended the process
// without them, with status 143).
TEST(ClientHostileServerTest, ACrowdOfMarkedActorsEndsOnSigtermWithTheSavesWritten) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string world = localrun::SampleWorld();
  ASSERT_FALSE(world.empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  const std::string clientInfo = world + "/data/localserver.xml";
  std::remove(clientInfo.c_str());
  constexpr int kCrowdPackets = 40000;
  const std::string crowdDone = dir.Join("crowd.done");
  testsupport::LocalLoginServer server(
      TIRNAVEL_LOGINSERVER, 0,
      {"--script", TIRNAVEL_SAMPLE_SCRIPT, "--client-info", world, "--crowd", std::to_string(kCrowdPackets),
       "--crowd-done", crowdDone});
  for (int i = 0; i < 1000 && !std::filesystem::exists(clientInfo); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(std::filesystem::exists(clientInfo)) << "the local server did not start";

  const std::string settingsFile = dir.Join("settings.json");
  LocalServerRunEnv settings("TIRNAVEL_SETTINGS", settingsFile);
  LocalServerRunEnv userData("XDG_DATA_HOME", dir.Join("xdg"));
  LocalServerRunEnv userState("XDG_STATE_HOME", dir.Join("xdg-state"));
  LocalServerRunEnv video("SDL_VIDEODRIVER", "offscreen");
  LocalServerRunEnv headless("TIRNAVEL_HEADLESS", "1");
  testsupport::ScopedCurrentDir cwd(world);
  platform::SetMessageBoxSink([](const platform::MessageBoxRequest& box) { return platform::DefaultAnswer(box.flags); });
  Client client;
  LocalServerRunPerson person(client);
  std::string note;
  size_t actorsAtTheSignal = 0;
  std::filesystem::file_time_type signalled{};

  std::thread personThread([&] {
    auto done = [&](const char* why) {
      note = why;
      platform::RequestTermination();
    };
    if (const char* failed = person.LogInToTheMap()) return done(failed);
    if (!person.WaitFor([&] {
          CGameMode* game = person.Game();
          return game && game->World() && game->World()->player;
        }))
      return done("the map was not entered");
    // The whole crowd was sent, and most of it is in sight.
    for (int i = 0; i < 1200 && !std::filesystem::exists(crowdDone); ++i) std::this_thread::sleep_for(50ms);
    if (!std::filesystem::exists(crowdDone)) return done("the crowd was not sent");
    person.WaitFor(
        [&] {
          CGameMode* game = person.Game();
          actorsAtTheSignal = game && game->World() ? game->World()->actors.size() : 0;
          return actorsAtTheSignal >= 2500;
        },
        60s);
    signalled = std::filesystem::file_time_type::clock::now();
    ::kill(::getpid(), SIGTERM);
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  platform::SetMessageBoxSink(nullptr);
  platform::ClearTerminationRequest();

  EXPECT_EQ(note, "");
  EXPECT_GE(actorsAtTheSignal, 2500u) << "the crowd did not come into sight";
  EXPECT_EQ(code, 0);
  std::ifstream logFile(dir.Join("xdg-state") + "/tirnavel/tirnavel.log");
  const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("tirnavel: shutdown complete"), std::string::npos) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  EXPECT_EQ(log.find("still busy"), std::string::npos);
  // The settings and the window layouts were written by the shutdown.
  ASSERT_TRUE(std::filesystem::exists(settingsFile));
  EXPECT_GE(std::filesystem::last_write_time(settingsFile), signalled);
  std::ifstream saved(settingsFile);
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("UIRectInfo"), std::string::npos);
}
