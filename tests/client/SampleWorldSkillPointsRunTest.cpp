// The skill points of the sample world's player in the whole client run
// against the local server: Alt+S shows the Novice's tree, a click on a skill
// plans a level (a skill that needs another plans both), Apply with Enter on
// its question sends the raises, and the server's answers raise the skills
// and leave the points that were not spent.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LocalServerRun.h"
#include "mode/game/GameMode.h"
#include "platform/MessageBox.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/skills/UINewSkillListWnd.h"
#include "world/view/World.h"

namespace {

using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;
using namespace std::chrono_literals;

struct Case {
  const char* what;
  int cell;  // the clicked cell of the first page
  // The skills' levels planned by the click, and after the server's answers.
  std::vector<std::pair<int32_t, int32_t>> planned, raised;
  int pointsLeft;
};

// Strike (cell 1, level 3) takes one of the two points; Spark (cell 3, level
// 0) needs Ward (level 1) at level 2, so its click spends both.
const Case kCases[] = {
    {"Strike", 1, {{5, 4}}, {{5, 4}, {6, 1}}, 1},
    {"Spark", 3, {{6, 2}, {7, 1}}, {{6, 2}, {7, 1}, {5, 3}}, 0},
};

struct Seen {
  bool planning = false;
  int pointsPlanned = -1, pointsLeft = -1;
  std::vector<std::pair<int32_t, int32_t>> plan, levels;
};

TEST(SampleWorldSkillPointsRunTest, AClickPlansAndApplyRaisesTheSkills) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ASSERT_FALSE(localrun::SampleWorld().empty()) << "the sample world could not be made";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
    ASSERT_TRUE(run.Started()) << "the local server did not start";
    Client client;
    LocalServerRunPerson person(client);
    UIWindowMgr& windows = client.WindowManager();
    std::string note;
    Seen seen;
    auto skills = [&] { return dynamic_cast<UINewSkillListWnd*>(windows.GetWindow(UINewSkillListWnd::kWindowId)); };
    auto levels = [&](const std::vector<std::pair<int32_t, int32_t>>& wanted) {
      std::vector<std::pair<int32_t, int32_t>> got;
      UINewSkillListWnd* wnd = skills();
      for (const auto& [id, level] : wanted)
        for (int cell = 0; wnd && cell < UINewSkillListWnd::kTreeColumns * 2; ++cell)
          if (wnd->CellSkill(cell).skillId == id) got.emplace_back(id, wnd->CellSkill(cell).level);
      return got;
    };

    std::thread personThread([&] {
      auto done = [&](const char* text) {
        note = text;
        platform::RequestTermination();
      };
      if (const char* failed = person.EnterTheMap()) return done(failed);
      if (!person.CloseTheTipsWindow()) return done("the tips window did not come or did not close");
      person.Frames(10);
      const platform::Window& main = *person.MainWindow();
      platform::PushScriptedKey(main, platform::VK_MENU, true);
      person.Frames(2);
      platform::PushScriptedKey(main, uint32_t('S'), true);
      platform::PushScriptedText(main, "s");
      person.Frames(2);
      platform::PushScriptedKey(main, uint32_t('S'), false);
      platform::PushScriptedKey(main, platform::VK_MENU, false);
      if (!person.WaitFor([&] { return skills() != nullptr; }, 5s)) return done("Alt+S opened no skill window");
      person.Frames(5);
      // The clicked cell's middle, and Apply's, on the screen.
      const auto points = person.OnMain([&]() -> std::pair<std::pair<int, int>, std::pair<int, int>> {
        UINewSkillListWnd* wnd = skills();
        int x = 0, y = 0;
        wnd->GetAbsolutePos(&x, &y);
        std::pair<int, int> cell{-1, -1};
        for (int cy = 20; cy < 120 && cell.first < 0; ++cy)
          for (int cx = 76; cx < 560 && cell.first < 0; ++cx)
            if (wnd->HitTestCell(cx, cy) == c.cell && wnd->HitTestCell(cx + 12, cy + 7) == c.cell)
              cell = {x + cx + 6, y + cy + 3};
        return {cell, {x + wnd->GetWidth() - 100 + 20, y + wnd->GetHeight() - 27 + 8}};
      });
      if (!points || points->first.first < 0) return done("no point of the cell");
      person.Click(points->first.first, points->first.second);
      person.Frames(5);
      person.OnMain([&] {
        UINewSkillListWnd* wnd = skills();
        seen.planning = wnd->Planning();
        seen.pointsPlanned = wnd->RemainingPoints();
        for (const auto& [id, level] : c.planned) seen.plan.emplace_back(id, wnd->PlannedLevel(id));
        return 0;
      });
      // Apply asks first: its box's loop runs the frames but not the
      // person's errands, so the click and Enter go in by themselves.
      platform::PushScriptedMouse(main, points->second.first, points->second.second, 0, false);
      std::this_thread::sleep_for(100ms);
      platform::PushScriptedMouse(main, points->second.first, points->second.second, 1, true);
      std::this_thread::sleep_for(100ms);
      platform::PushScriptedMouse(main, points->second.first, points->second.second, 1, false);
      std::this_thread::sleep_for(400ms);
      platform::PushScriptedKey(main, platform::VK_RETURN, true);
      std::this_thread::sleep_for(150ms);
      platform::PushScriptedKey(main, platform::VK_RETURN, false);
      person.WaitFor([&] { return levels(c.raised) == c.raised; }, 5s);
      person.OnMain([&] {
        seen.levels = levels(c.raised);
        seen.pointsLeft = skills()->RemainingPoints();
        return 0;
      });
      done("");
    });

    const int code = localrun::RunUntilThePersonEnds(client, personThread);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(note, "");
    EXPECT_TRUE(seen.planning) << "the click planned nothing";
    EXPECT_EQ(seen.plan, c.planned);
    EXPECT_EQ(seen.pointsPlanned, c.pointsLeft) << "the points left while planning";
    EXPECT_EQ(seen.levels, c.raised) << "the levels after the server's answers";
    EXPECT_EQ(seen.pointsLeft, c.pointsLeft) << "the points after the server's answers";
  }
}

}  // namespace
