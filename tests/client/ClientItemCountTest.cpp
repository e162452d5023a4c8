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

}  // namespace
