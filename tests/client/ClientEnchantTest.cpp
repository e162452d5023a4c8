// Enchanting in the composed client: the enchant tables are read from the
// game folder's scripts once (at start-up, or on the first opening where the
// start-up chain did not run), 0x0B9A opens the window with
// the player's knives at exactly 70 % of the weight, and a success answer
// writes the enchant into the player's item and closes the window.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "shell/Managers.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "ui/enchant/UIEnchantWnd.h"
#include "ui/itemdesc/UIItemCollectionWnd.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

class ClientEnchantTest : public roottest::FieldClientTest {
 protected:
  void AddItem(int index, int32_t id, int count) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.identified = 1;
    item.count = count;
    client.State().Items().inventory.Append(item);
  }
};

TEST_F(ClientEnchantTest, TheServerOpensTheEnchantWindowFromTheScriptsTables) {
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/LuaFiles514/Lua Files/ItemDBNameTbl.lub",
                 "local ids = { Knife = 1201, Red_Potion = 501, Strength1 = 4700 }\n"
                 "function ItemDB_To_ItemID(name) return ids[name] or 0 end\n");
  dir_.WriteFile("data/LuaFiles514/Lua Files/Enchant/EnchantList_f.lub", "-- nothing shared\n");
  dir_.WriteFile("data/LuaFiles514/Lua Files/Enchant/EnchantList.lub",
                 "function CheckFile() return true, 'good' end\n"
                 "function LoadAllData()\n"
                 "  C_AddTargetItem(1, 'Knife') C_SetSlotOrder(1, { 3 })\n"
                 "  C_SetRequire(1, 3, 100, { Red_Potion = 1 }) C_SetEnchant(1, 3, 0, { Strength1 = 1 })\n"
                 "  return true, 'good'\n"
                 "end\n");
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::ItemDBToIDLoad));
  AddItem(5, 1201, 1);
  AddItem(6, 501, 3);
  client.State().Status().money = 99;  // one short of the cost
  client.State().Status().weight = 699;  // just below the 70 % that keeps it shut
  client.State().Status().weightMax = 1000;
  UIWindowMgr& windows = client.WindowManager();
  // struct.pack('<HBII', 0x0B9A, 10, 1, 0)
  Deliver({0x9A, 0x0B, 10, 1, 0, 0, 0, 0, 0, 0, 0});
  auto* enchant = dynamic_cast<UIEnchantWnd*>(windows.GetWindow(WindowId::Enchant));
  ASSERT_NE(enchant, nullptr);
  ASSERT_EQ(enchant->Targets()->Rows().size(), 1u);
  enchant->Targets()->SelectRow(0);
  EXPECT_EQ(enchant->Pane(0)->SelectedSlot(), 3);
  EXPECT_TRUE(enchant->Pane(0)->Button()->IsDisabled()) << "the money is one short of the cost";
  // The cost exactly and the potion exactly: the button works.
  client.State().Status().money = 100;
  for (ITEM_INSTANCE& item : client.State().Items().inventory.Entries())
    if (item.index == 6) item.count = 1;
  enchant->Targets()->SelectRow(0);
  EXPECT_FALSE(enchant->Pane(0)->Button()->IsDisabled());
  // A right click on the target's row describes the player's knife.
  enchant->Targets()->OnRBtnUp(10, 10);
  auto* description = dynamic_cast<UIItemCollectionWnd*>(windows.GetWindow(WindowId::ItemCollection));
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->Item().GetItemId(), 1201);
  windows.DeleteWindow(WindowId::ItemCollection);
  // The button refuses at 70 % by the integer percentage; lighter it sends.
  client.State().Status().weight = 700;
  enchant->Pane(0)->SendMsg(enchant->Pane(0)->Button(), WindowMsg::Command, 179);
  EXPECT_FALSE(enchant->Locked());
  client.State().Status().weight = 600;
  enchant->Pane(0)->SendMsg(enchant->Pane(0)->Button(), WindowMsg::Command, 179);
  EXPECT_TRUE(enchant->Locked());
  // struct.pack('<HII', 0x0B9F, 3857, 4700)
  Deliver({0x9F, 0x0B, 0x11, 0x0F, 0, 0, 0x5C, 0x12, 0, 0});
  EXPECT_EQ(client.State().Items().inventory.Get(5).cards[3], 4700);
  client.WindowManager().OnProcess();
  EXPECT_EQ(windows.GetWindow(WindowId::Enchant), nullptr);
}

// The start-up chain reads the enchant tables once, after the item-db names:
// a list whose check fails says so in its box at start-up, and a later
// opening of the window looks in the tables of the start without running the
// scripts again (the list written since is not read).
TEST_F(ClientEnchantTest, TheTablesAreReadOnceAtStartUp) {
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/LuaFiles514/Lua Files/ItemDBNameTbl.lub",
                 "local ids = { Knife = 1201, Strength1 = 4700 }\n"
                 "function ItemDB_To_ItemID(name) return ids[name] or 0 end\n");
  dir_.WriteFile("data/LuaFiles514/Lua Files/Enchant/EnchantList_f.lub", "-- nothing shared\n");
  auto writeList = [&](const char* check) {
    dir_.WriteFile("data/LuaFiles514/Lua Files/Enchant/EnchantList.lub",
                   std::string("function CheckFile() return ") + check + " end\n" +
                       "function LoadAllData()\n"
                       "  C_AddTargetItem(1, 'Knife') C_SetSlotOrder(1, { 3 }) C_SetEnchant(1, 3, 0, { Strength1 = 1 })\n"
                       "  return true, 'good'\n"
                       "end\n");
  };
  writeList("false, 'the enchant list is out of date'");
  client.State().LoadLuaDataFiles();
  roottest::ClientNullRenderer null(client, 640, 480);
  const ManagerCreationResult started = CreateManagers(client.Managers(), client.GetShell().errorBoxes);
  ASSERT_TRUE(started.ok) << started.text;
  auto enchantBoxes = [&] {
    std::vector<std::string> texts;
    for (const platform::MessageBoxRequest& box : boxes_.Boxes())
      if (box.caption == "CEnchantMgr") texts.push_back(box.text);
    return texts;
  };
  const std::vector<std::string> atStart = {"the enchant list is out of date"};
  EXPECT_EQ(enchantBoxes(), atStart);

  writeList("false, 'read a second time'");
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  AddItem(5, 1201, 1);
  client.State().Status().weight = 100;
  client.State().Status().weightMax = 1000;
  UIWindowMgr& windows = client.WindowManager();
  Deliver({0x9A, 0x0B, 10, 1, 0, 0, 0, 0, 0, 0, 0});
  windows.ProcessInput(client.GetShell().modeContext.mouse);  // a closed window goes
  EXPECT_EQ(windows.GetWindow(WindowId::Enchant), nullptr) << "the list failed its check: enchant 1 is not held";
  EXPECT_EQ(enchantBoxes(), atStart);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
}

// Every close of the enchant window tells the map server (0x0BA0): an
// enchant id the tables do not hold closes it at once, and a new opening at
// 70 % of the weight or more closes the open window instead.
class ClientEnchantLinkTest : public ClientEnchantTest {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    ASSERT_NE(dynamic_cast<CGameMode*>(mode_.get()), nullptr);
    context_.emplace(client.GameContext());
    ASSERT_TRUE(roottest::ConnectMapLink(*context_, server_));
  }
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (mode_) mode_->OnExit();
    if (context_) context_->link.Disconnect();
  }
  // The ids of the two-byte packets the server reads within the time given.
  std::vector<uint16_t> ReceivedIds(int timeoutMs) {
    std::vector<uint16_t> ids;
    for (testsupport::ByteString p = server_.Read(2, timeoutMs); p.size() == 2; p = server_.Read(2, 300))
      ids.push_back(uint16_t(p[0] | p[1] << 8));
    return ids;
  }
  std::unique_ptr<CMode> mode_;
  std::optional<GameModeContext> context_;
  testsupport::FakeServer server_;
};

TEST_F(ClientEnchantLinkTest, EveryCloseOfTheWindowTellsTheServer) {
  UIWindowMgr& windows = client.WindowManager();
  client.State().Status().weightMax = 1000;
  // An id the (empty) tables do not hold.
  client.State().Status().weight = 100;
  Deliver({0x9A, 0x0B, 10, 9, 0, 0, 0, 0, 0, 0, 0});
  windows.ProcessInput(client.GetShell().modeContext.mouse);  // the closed window goes
  EXPECT_EQ(windows.GetWindow(WindowId::Enchant), nullptr);
  EXPECT_EQ(ReceivedIds(2000), std::vector<uint16_t>{0x0BA0});
  // An open window and a new opening at 80 % of the weight.
  ASSERT_NE(windows.MakeWindow(WindowId::Enchant), nullptr);
  client.State().Status().weight = 800;
  Deliver({0x9A, 0x0B, 10, 9, 0, 0, 0, 0, 0, 0, 0});
  windows.ProcessInput(client.GetShell().modeContext.mouse);  // the closed window goes
  EXPECT_EQ(windows.GetWindow(WindowId::Enchant), nullptr);
  EXPECT_EQ(ReceivedIds(2000), std::vector<uint16_t>{0x0BA0});
  // Another kind of window is not the enchant's.
  client.State().Status().weight = 100;
  Deliver({0x9A, 0x0B, 9, 9, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(windows.GetWindow(WindowId::Enchant), nullptr);
  EXPECT_TRUE(ReceivedIds(300).empty());
}

}  // namespace
