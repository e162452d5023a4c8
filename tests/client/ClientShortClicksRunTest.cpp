// Short clicks in the whole client on the sample world against the local
// server: a press and its release that reach the window in one frame (what a
// key-sender's click or a touchpad tap gives) walk, pick and press a button as
// a held click does.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LocalServerRun.h"
#include "platform/input/EventPump.h"
#include "ui/controls/UIButton.h"
#include "ui/npc/UINpcTalkWnds.h"

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;

bool Recorded(const std::string& path, const std::string& prefix) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(ClientShortClicksRunTest, APressAndItsReleaseInOneFrameWalkPickAndPress) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  const std::string record = dir.Join("record.txt");
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT, {"--record", record});
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  Client client;
  LocalServerRunPerson person(client);
  UIWindowMgr& windows = client.WindowManager();

  // Each case: where the click goes (asked on the main thread; nullopt: not
  // there yet) and the request it must send. The cases follow each other:
  // the Guide's window that the pick opens holds the button.
  struct Case {
    const char* name;
    std::function<std::optional<std::pair<int, int>>()> where;
    std::string sent;
  };
  const Case cases[] = {
      {"a walk click on the ground", [&]() -> std::optional<std::pair<int, int>> {
         return person.ScreenPointOfCell(24, 27);
       }, "map 035F"},
      {"a pick: a click on the Guide", [&]() -> std::optional<std::pair<int, int>> {
         if (person.Game()->World()->player->state != 0) return std::nullopt;  // still walking
         auto [x, y] = person.ScreenPointOfCell(27, 26);
         return std::pair{x, y - 25};
       }, "map 0090"},
      {"a button: the Guide's next", [&]() -> std::optional<std::pair<int, int>> {
         auto* say = dynamic_cast<UISayDialogWnd*>(windows.GetWindow(UISayDialogWnd::kWindowId));
         if (!say || say->Buttons().empty()) return std::nullopt;
         const UIBitmapButton* next = say->Buttons().front();
         int x = 0, y = 0;
         next->GetAbsolutePos(&x, &y);
         return std::pair{x + next->GetWidth() / 2, y + next->GetHeight() / 2};
       }, "map 00B9"},
  };
  std::vector<bool> taken(std::size(cases), false);
  std::string note;

  std::thread personThread([&] {
    auto done = [&](const std::string& text) {
      note = text;
      platform::RequestTermination();
    };
    if (const char* failed = person.EnterTheMap()) return done(failed);
    // The tips window that greets the first entry lies over the map.
    if (!person.CloseTheTipsWindow()) return done("the tips window did not come or did not close");
    person.Frames(20);
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      // A click that comes while the player still turns or the window is
      // still being made is tried again, each time as one frame's pair.
      for (int attempt = 0; attempt < 20 && !taken[i]; ++attempt) {
        person.Frames(10);
        // Moved there, pressed and released before the frame that takes
        // them: the events are queued on the main thread between two frames.
        const bool clicked = person.OnMain([&] {
          const auto point = c.where();
          if (!point || point->first < 0 || point->second < 0) return false;
          const platform::Window& main = *client.GetShell().mainWindow.Window();
          platform::PushScriptedMouse(main, point->first, point->second, 0, false);
          platform::PushScriptedMouse(main, point->first, point->second, 1, true);
          platform::PushScriptedMouse(main, point->first, point->second, 1, false);
          return true;
        }).value_or(false);
        if (!clicked) continue;
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (!(taken[i] = Recorded(record, c.sent)) && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(20ms);
      }
    }
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(note, "");
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_TRUE(taken[i]) << cases[i].name << ": no " << cases[i].sent;
}

}  // namespace
