// The tip window of the running client at map entry: it opens on the first
// map of a run when the set-up asks for tips at start-up and the game folder
// has a tip table, and never again on the later maps of that run. The tip of
// the day and the guild tips are read from the game folder's tip files.
#include <gtest/gtest.h>

#include <memory>

#include "FieldMap.h"
#include "ResTestSupport.h"
#include "TempDir.h"
#include "client/Client.h"
#include "client/contents/ClientContents.h"
#include "contents/tipbox/TipBoxMgr.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "state/ClientState.h"
#include "state/StateNotify.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/controls/UITextViewer.h"
#include "ui/guild/UIGuildHelperWnds.h"
#include "ui/tips/UITipOfTheDayWnd.h"

namespace {

constexpr const char* kTipTable =
    "function main()\n"
    "  AddTip(1, 'Walking', 1, '')\n"
    "  AddPage(1, 'Click the ground to walk there.')\n"
    "  return true, 'good'\n"
    "end\n";

// Enters the field map; whether the tip window was open right after the
// entry. The map is left again and an open tip window closed.
bool TipWindowOnEntry(Client& client) {
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  EXPECT_NE(game, nullptr);
  if (!game) return false;
  UIWindowMgr& windows = client.WindowManager();
  const bool open = windows.GetWindow(WindowId::Tipbox) != nullptr;
  if (open) windows.DeleteWindow(WindowId::Tipbox);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
  return open;
}

TEST(ClientTipWindow, TheTipWindowOpensOnTheFirstMapOfARunOnly) {
  struct Case {
    const char* what;
    bool showAtStartup;
    bool tipTable;
    bool firstMap;
  };
  const Case cases[] = {
      {"tips asked for, with a tip table", true, true, true},
      {"tips not asked for", false, true, false},
      {"tips asked for, no tip table in the game folder", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is a run of its own over a folder of its own.
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDir cwd{dir.Path()};
    platform::RecordingMessageBoxSink boxes;
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{&clock};
    roottest::WriteFieldMap(dir);
    if (c.tipTable) dir.WriteFile("System/tipbox.lua", kTipTable);
    Client run{ClientOptions{.nullRenderBackEnd = true}};
    ClientContents* tables = ContentsOf(run.State());
    ASSERT_NE(tables, nullptr);
    tables->Destroy(state::StateManager::TipBox);
    ASSERT_TRUE(tables->Create(state::StateManager::TipBox));
    ASSERT_TRUE(tables->Load(state::StateManager::TipBox));
    ASSERT_EQ(tables->Tips()->Tips().empty(), !c.tipTable);
    run.Setup().showTipsAtStartup = c.showAtStartup ? 1 : 0;
    EXPECT_EQ(TipWindowOnEntry(run), c.firstMap);
    // The next map of the same run shows no tip.
    EXPECT_FALSE(TipWindowOnEntry(run));
  }
}

// Whether a row of the viewer holds the text.
bool ViewerShows(const UITextViewer* viewer, const std::string& text) {
  if (!viewer) return false;
  for (const std::string& row : viewer->Rows())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// The tip of the day (window 38) and the guild tips (window 214) of the
// running client, on the Korean service, read their tips from the game
// folder's "tipOfTheday.txt" and "GuildTip.txt": a "#" ends a tip, a line
// feed a line, a CR LF pair is one line end, text after the last "#" is no tip.
TEST(ClientTipWindow, TheTipWindowsShowTheTipFilesOfTheGameFolder) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  platform::FakeClock clock;
  platform::ScopedClock scopedClock{&clock};
  dir.WriteFile("tipOfTheday.txt", "Walk by a click\r\non the ground#\r\nSit down with Insert#no tip here");
  dir.WriteFile("GuildTip.txt", "Guild line one\nGuild line two#dropped");
  Client run{ClientOptions{.nullRenderBackEnd = true}};
  run.WindowManager().SetScreenSize(800, 600);

  const struct {
    int index;
    std::vector<std::string> shown, notShown;
  } tips[] = {
      {0, {"Walk by a click", "on the ground"}, {"Sit down", "no tip here"}},
      {1, {"Sit down with Insert"}, {"Walk by", "no tip here"}},
  };
  auto* day = dynamic_cast<UITipOfTheDayWnd*>(run.WindowManager().MakeWindow(WindowId::TipOfTheDay));
  ASSERT_NE(day, nullptr);
  for (int step = 0; step < 2; ++step) {
    const auto& tip = tips[day->Index()];
    SCOPED_TRACE(tip.index);
    for (const std::string& text : tip.shown) EXPECT_TRUE(ViewerShows(day->Viewer(), text)) << text;
    for (const std::string& text : tip.notShown) EXPECT_FALSE(ViewerShows(day->Viewer(), text)) << text;
    day->SendMsg(nullptr, WindowMsg::Command, UITipOfTheDayWnd::kNext);
  }

  auto* guild = dynamic_cast<UIGuildTipWnd*>(run.WindowManager().MakeWindow(WindowId::GuildTip));
  ASSERT_NE(guild, nullptr);
  EXPECT_TRUE(ViewerShows(guild->Viewer(), "Guild line one"));
  EXPECT_TRUE(ViewerShows(guild->Viewer(), "Guild line two"));
  EXPECT_FALSE(ViewerShows(guild->Viewer(), "dropped"));
}

// The tip window of the running client places a sprite illustration by the
// size of the sprite's first image, pushed back inside the 240 x 320 area; a
// tip whose sprite the game folder lacks shows the "no image" picture.
TEST(ClientTipWindow, ASpriteIllustrationIsPlacedByItsFirstImage) {
  struct Case {
    const char* what;
    bool spriteFile;
    int kind;
    float x, y, width, height;
  };
  const Case cases[] = {
      // Cell 3 is centred on (200, 70.33): 200 - 50 = 150 reaches 250, so it
      // moves back to 140; 70.33 - 30 stays.
      {"sprite in the game folder", true, 1, 140.0f, 70.33333f - 30.0f, 100.0f, 60.0f},
      {"no sprite file", false, 2, 200.0f, 70.33333f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDir cwd{dir.Path()};
    platform::RecordingMessageBoxSink boxes;
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{&clock};
    dir.WriteFile("System/tipbox.lua",
                  "function main()\n"
                  "  AddTip(1, 'Poring', 1, 'tipporing')\n"
                  "  AddPage(1, 'A pink jelly.')\n"
                  "  AddImgcoord(1, 3, 100)\n"
                  "  return true, 'good'\n"
                  "end\n");
    if (c.spriteFile) {
      restest::SprIndexed first{100, 60, std::vector<uint8_t>(100 * 60, 1), {}};
      restest::SprIndexed second{20, 20, std::vector<uint8_t>(20 * 20, 1), {}};
      dir.WriteFile("data/sprite/tipporing.spr", restest::MakeSpr(0x201, {first, second}, {}, std::vector<uint8_t>(1024, 9)));
    }
    Client run{ClientOptions{.nullRenderBackEnd = true}};
    run.WindowManager().SetScreenSize(800, 600);
    ClientContents* tables = ContentsOf(run.State());
    ASSERT_NE(tables, nullptr);
    tables->Destroy(state::StateManager::TipBox);
    ASSERT_TRUE(tables->Create(state::StateManager::TipBox));
    ASSERT_TRUE(tables->Load(state::StateManager::TipBox));
    ASSERT_NE(run.WindowManager().MakeWindow(WindowId::Tipbox), nullptr);
    const CTipBoxMgr* tips = tables->Tips();
    EXPECT_EQ(tips->current.title, "Poring");
    EXPECT_EQ(tips->imagePath, "sprite\\tipporing.spr");
    EXPECT_EQ(tips->imageKind, c.kind);
    EXPECT_FLOAT_EQ(tips->imageX, c.x);
    EXPECT_FLOAT_EQ(tips->imageY, c.y);
    EXPECT_FLOAT_EQ(tips->imageWidth, c.width);
    EXPECT_FLOAT_EQ(tips->imageHeight, c.height);
  }
}

}  // namespace
