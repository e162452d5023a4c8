// The comparison with the worn item in the composed client: the inventory's
// comparison check box is the switch; while it is on, a clicked item link
// that would replace a worn item opens the comparison window (234) beside
// the item description (12); while it is off, only the description opens.
#include <gtest/gtest.h>

#include "FieldMap.h"
#include "client/Client.h"
#include "script/ItemInstance.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr int kCompareBox = 451;  // the inventory's comparison check box

class ClientItemComparisonTest : public roottest::FieldClientTest {};

TEST_F(ClientItemComparisonTest, TheInventorysCheckBoxSwitchesTheComparison) {
  UIWindowMgr& windows = client.WindowManager();
  ITEM_INSTANCE worn;
  worn.index = 3, worn.count = 1;
  worn.SetItemId(1202);
  worn.location = 2;
  client.State().SetEquipSlotRecord(1, worn);
  ITEM_INSTANCE linked;
  linked.SetItemId(1201);
  linked.location = 2;
  UIWindow* inventory = windows.MakeWindow(WindowId::Item);
  ASSERT_NE(inventory, nullptr);
  const struct {
    int box;
    bool compared;
  } cases[] = {{1, true}, {0, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    windows.DeleteWindow(WindowId::ItemCollection);
    windows.DeleteWindow(WindowId::ItemCollectionComparison);
    inventory->SendMsg(nullptr, WindowMsg::Command, kCompareBox, c.box);
    inventory->SendMsg(nullptr, WindowMsg::LinkClicked, 0, 0, reinterpret_cast<intptr_t>(&linked), 0);
    EXPECT_NE(windows.GetWindow(WindowId::ItemCollection), nullptr);
    EXPECT_EQ(windows.GetWindow(WindowId::ItemCollectionComparison) != nullptr, c.compared);
  }
}

}  // namespace
