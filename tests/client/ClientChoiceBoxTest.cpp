// The choice box in the composed client: using an item the package tables
// name as a box opens the choice window on that box instead of using the
// item; a chosen package confirmed goes out as the selection request 0x0BAF
// (the box's inventory index, the account, the box and the package's set).
#include <gtest/gtest.h>

#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "platform/ByteWriter.h"
#include "script/ItemInstance.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/choicebox/CChoicePackageItemBoxWnd.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

class ClientChoiceBoxTest : public roottest::OnConnectedFieldMapTest {
 protected:
  void SetUp() override {
    // Box 12345 holds the packages "Warrior" (set 1) and "Mage" (set 2).
    dir_.WriteFile("data/LuaFiles514/Lua Files/selectpackage/selectpackageitem.lua", R"(
local P = {{12345, 1, 'Warrior'}, {12345, 2, 'Mage'}}
local I = {{12345, 1, 1101, 1, 0, 0, 0}, {12345, 2, 1601, 1, 0, 0, 0}, {12345, 2, 501, 5, 0, 0, 0}}
function querypackageitemboxname(n) local r = P[n] if not r then return 0, 0, '' end return r[1], r[2], r[3] end
function querychoicepackageitemlist(n) local r = I[n] if not r then return 0,0,0,0,0,0,0 end return r[1], r[2], r[3], r[4], r[5], r[6], r[7] end
)");
    EnterConnected();
    client.State().Character().accountId = 2000001;
    ITEM_INSTANCE box;
    box.index = 7;
    box.SetItemId(12345);
    box.identified = 1;
    box.count = 2;
    box.type = 2;
    client.State().Items().inventory.Append(box);
  }
};

}  // namespace

TEST_F(ClientChoiceBoxTest, ABoxOpensTheChoiceAndTheConfirmedPackageIsRequested) {
  UIWindowMgr& windows = client.WindowManager();
  game_->SendMsg(GameModeMsg::UseItem, 7, 0, 0, 0);
  auto* choice = dynamic_cast<CChoicePackageItemBoxWnd*>(windows.GetWindow(CChoicePackageItemBoxWnd::kWindowId));
  ASSERT_NE(choice, nullptr);
  ASSERT_NE(choice->Box(), nullptr);
  EXPECT_TRUE(Sent(2, 300).empty()) << "the box is not used as an item";
  // The second row: "Mage".
  choice->OnLBtnDown(50, CChoicePackageItemBoxWnd::kTop + CChoicePackageItemBoxWnd::kRowStep + 5);
  EXPECT_EQ(choice->Selected(), 1);
  // The question answers at once without a running frame loop (not "no").
  client.GetShell().modes.modeType = -1;
  choice->SendMsg(nullptr, WindowMsg::Command, CChoicePackageItemBoxWnd::kSelectId);
  client.GetShell().modes.modeType = 1;
  std::vector<uint8_t> request;
  platform::ByteWriter w(request);
  w.U16(0x0BAF), w.U16(7), w.U32(2000001), w.U32(12345), w.U32(2);
  EXPECT_EQ(Sent(16), request);
  windows.OnProcess();
  EXPECT_EQ(windows.GetWindow(CChoicePackageItemBoxWnd::kWindowId), nullptr);
}
