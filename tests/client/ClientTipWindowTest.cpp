// The tip window of the running client at map entry: it opens on the first
// map of a run when the set-up asks for tips at start-up and the game folder
// has a tip table, and never again on the later maps of that run.
#include <gtest/gtest.h>

#include <memory>

#include "FieldMap.h"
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
    Client run{ClientOptions{.realRenderSystem = true, .nullRenderBackEnd = true}};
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

}  // namespace
