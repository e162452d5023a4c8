// The count window in the composed client names the stack the game mode
// holds as the player sees it: an identified stack by its name, one not
// identified by the name of an unidentified item of its kind. During a
// replay's playback the recorded confirmation ends the replayed drag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/GameMode.h"
#include "replay/ReplayMgr.h"
#include "script/ItemTables.h"
#include "shell/WindowMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

class ClientItemCountTest : public roottest::FieldClientTest {};

TEST_F(ClientItemCountTest, TheHeldStackIsNamedAsThePlayerSeesIt) {
  ItemTables& tables = client.State().m_itemTables;
  ITEM_DESC& desc = tables.Items()[1201];
  desc.identifiedName = "Knife";
  desc.unidentifiedName = "Dagger";
  tables.Items()[1202].identifiedName = "Guard";
  client.State().Items().equipSlots[5].itemIdText = "1202";
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  // An object held from an equipment window (kinds 2 and 24) is named by the
  // item in the slot of its second drag value, not by the text it carries.
  const struct {
    int32_t kind;
    int32_t identified;
    const char* name;
  } cases[] = {{1, 1, "Knife"}, {1, 0, "Dagger"}, {2, 1, "Guard"}, {24, 1, "Guard"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->heldObject = {};
    game->heldObject.kind = c.kind;
    game->heldObject.id = 4;
    game->heldObject.count = 3;
    game->heldObject.itemIdText = "1201";
    game->heldObject.identified = c.identified;
    game->heldObject.dragValue2 = 5;
    ASSERT_TRUE(AskItemCount(&windows, 0));
    auto* count = dynamic_cast<UIItemDropCntWnd*>(windows.GetWindow(WindowId::ItemDropCount));
    ASSERT_NE(count, nullptr);
    ASSERT_NE(count->NameLabel(), nullptr);
    EXPECT_EQ(count->NameLabel()->FullText(), c.name);
    count->SetShow(false);
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
}

// A replayed drop that window 15 takes leaves the game mode waiting (its
// drop-allowed flag set), so mode message 18 keeps the held object. The
// recorded confirmation (a2 = 100) ends the wait: the window's message 18
// then lets the held object go. A confirmation that was not recorded leaves
// the wait to the replay.
TEST_F(ClientItemCountTest, AReplayedConfirmationEndsTheReplayedDrag) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  replay::ReplayMgr& replay = client.Replay().Mgr();
  const struct {
    intptr_t a2;
    int32_t heldAfter;
    int32_t allowedAfter;
  } cases[] = {{100, 0, 0}, {0, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a2);
    replay.SetState(replay::kPlaying);
    game->heldObject = {};
    game->heldObject.kind = 1;
    game->heldObject.id = 4;
    game->heldObject.count = 3;
    game->heldObject.itemIdText = "1201";
    game->requestState.dropAllowed = 1;
    ASSERT_TRUE(AskItemCount(&windows, 0));
    UIWindow* count = windows.GetWindow(WindowId::ItemDropCount);
    ASSERT_NE(count, nullptr);
    count->SendMsg(nullptr, WindowMsg::Command, 179, c.a2, 3, 7);
    EXPECT_EQ(game->heldObject.kind, c.heldAfter);
    EXPECT_EQ(game->requestState.dropAllowed, c.allowedAfter);
    replay.SetState(replay::kIdle);
    game->SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
    count->SetShow(false);
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
}

}  // namespace
