// The count window in the composed client names the stack the game mode
// holds as the player sees it: an identified stack by its name, one not
// identified by the name of an unidentified item of its kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "script/ItemTables.h"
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
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    int32_t identified;
    const char* name;
  } cases[] = {{1, "Knife"}, {0, "Dagger"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->heldObject = {};
    game->heldObject.kind = 1;  // from the inventory
    game->heldObject.id = 4;
    game->heldObject.count = 3;
    game->heldObject.itemIdText = "1201";
    game->heldObject.identified = c.identified;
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

}  // namespace
