// Refining and grade enchanting in the composed client: the server opens the
// refining window, its answer and result reach the window and the player's
// item; the grade answer fills an open grade-enchant window; a dragged
// target let go in the game view empties its window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/refine/UIGradeEnchantWnd.h"
#include "ui/refine/UIRefiningWnd.h"
#include "ui/refine/UIRezaveBoxWnd.h"
#include "script/LuaBridge.h"

namespace {

class ClientRefineTest : public roottest::FieldClientTest {
 protected:
  void AddItem(int index, int32_t id, int count) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.identified = 1;
    item.count = count;
    item.refine = 4;
    client.State().Items().inventory.Append(item);
  }
};

TEST_F(ClientRefineTest, TheServerOpensTheRefiningWindowAndItsAnswersReachIt) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  AddItem(5, 1201, 1);
  AddItem(20, 984, 2);
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  Deliver({0xA0, 0x0A});
  auto* refining = dynamic_cast<UIRefiningWnd*>(windows.GetWindow(WindowId::Refining));
  ASSERT_NE(refining, nullptr);
  // struct.pack('<HHhBIBI', 0x0AA2, 16, 5, 0, 984, 60, 1000)
  Deliver({0xA2, 0x0A, 16, 0, 5, 0, 0, 0xD8, 0x03, 0, 0, 60, 0xE8, 0x03, 0, 0});
  EXPECT_EQ(refining->State(), 1);
  ASSERT_EQ(refining->Materials().size(), 1u);
  EXPECT_EQ(refining->Materials()[0].cost, 1000u);
  // struct.pack('<HHHH', 0x0188, 0, 5, 5): the level is written, the animation starts.
  Deliver({0x88, 0x01, 0, 0, 5, 0, 5, 0});
  EXPECT_EQ(refining->State(), 2);
  EXPECT_EQ(client.State().Items().inventory.Get(5).refine, 5);
  // A dragged target let go in the game view (no window under the point)
  // empties the window.
  CGameMode* game = dynamic_cast<CGameMode*>(mode.get());
  game->heldObject.kind = UIRefiningWnd::kDragKind;
  game->heldObject.id = 5;
  ASSERT_EQ(windows.HitTestWindows(790, 590), nullptr);
  game->SendMsg(GameModeMsg::DropHeldObject, 790, 590, 0, 0);
  EXPECT_EQ(refining->State(), 0);
  // So does one let go over the inventory window.
  Deliver({0xA2, 0x0A, 16, 0, 5, 0, 0, 0xD8, 0x03, 0, 0, 60, 0xE8, 0x03, 0, 0});
  ASSERT_EQ(refining->State(), 1);
  UIWindow* inventory = windows.MakeWindow(WindowId::Item);
  ASSERT_NE(inventory, nullptr);
  game->heldObject.kind = UIRefiningWnd::kDragKind;
  game->heldObject.id = 5;
  inventory->OnDropObject(10, 30, reinterpret_cast<intptr_t>(&game->heldObject));
  EXPECT_EQ(refining->State(), 0);
  windows.DeleteWindow(WindowId::Refining);
}

TEST_F(ClientRefineTest, TheGradeAnswerFillsTheOpenGradeWindow) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  AddItem(5, 1201, 1);
  UIWindowMgr& windows = client.WindowManager();
  auto* grade = dynamic_cast<UIGradeEnchantWnd*>(windows.MakeWindow(WindowId::GradeEnchant));
  ASSERT_NE(grade, nullptr);
  std::vector<uint8_t> p = {0x5A, 0x0B, 51, 0, 5, 0, 80, 0, 0, 0};
  p.resize(34, 0);
  // One material: struct.pack('<IiiiB', 6000, 1, 100, 0, 1)
  for (uint8_t b : {0x70, 0x17, 0, 0, 1, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 1}) p.push_back(b);
  Deliver(p);
  EXPECT_EQ(grade->State(), 1);
  EXPECT_EQ(grade->Target().index, 5);
  // struct.pack('<HHHi', 0x0B5D, 5, 2, 0): the result is shown.
  Deliver({0x5D, 0x0B, 5, 0, 2, 0, 0, 0, 0, 0});
  EXPECT_EQ(grade->State(), 2);
  windows.DeleteWindow(WindowId::GradeEnchant);
}

// The grade answer writes the new grade into the player's item for a success
// (the refine level then drops to 0) and for a lowered grade (the refine level
// stays); a failure, a destroyed or a protected item leaves it as it was. An
// item the server will not grade is said in the chat.
TEST_F(ClientRefineTest, TheGradeAnswerChangesTheItemOnlyForSuccessAndLowering) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  roottest::LoadMessageTexts(client, {{3720, "(not for grading)"}});
  AddItem(5, 1201, 1);
  struct Case {
    int32_t result;
    int16_t grade;
    int32_t refine;
  };
  const Case cases[] = {{0, 3, 0}, {1, 1, 7}, {2, 3, 7}, {3, 1, 7}, {4, 1, 7}, {5, 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    ITEM_INSTANCE item = client.State().Items().inventory.Get(5);
    item.grade = 1;
    item.refine = 7;
    client.State().Items().inventory.Set(item, false);
    // struct.pack('<HHHi', 0x0B5D, 5, 3, result)
    Deliver({0x5D, 0x0B, 5, 0, 3, 0, uint8_t(c.result), 0, 0, 0});
    EXPECT_EQ(client.State().Items().inventory.Get(5).grade, c.grade);
    EXPECT_EQ(client.State().Items().inventory.Get(5).refine, c.refine);
  }
  // struct.pack('<HHh', 0x0B5A, 34, -1) and the rest of the 34 bytes.
  std::vector<uint8_t> refused = {0x5A, 0x0B, 34, 0, 0xFF, 0xFF};
  refused.resize(34, 0);
  Deliver(refused);
  const auto& lines = client.WindowManager().RecentChatLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "(not for grading)");
  EXPECT_EQ(lines.back().colour, 0x62B0FFu);
}

}  // namespace

namespace {

class ClientSynthesisBoxTest : public roottest::FieldClientTest {};

TEST_F(ClientSynthesisBoxTest, TheBoxTableComesFromTheScripts) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  // The test client loads no data scripts: a script layer of the test's own.
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge =
        std::make_unique<script::CLuaBridge>(nullptr, &client.State().Services().Scripts());
    client.State().m_luaBridge->Open();
  }
  script::CLuaBridge* bridge = client.State().m_luaBridge.get();
  std::string error;
  ASSERT_TRUE(bridge->RunChunk("tblRezaveDdukddakBox = {\n"
                               "  set_resource_item_list = function(box) add_ingredient(7010, 3) add_ingredient(7011, 1) end,\n"
                               "  get_min_need_refine = function(box) return 2 end,\n"
                               "  get_max_need_refine = function(box) return 9 end,\n"
                               "  get_need_item_count = function(box) return 4 end,\n"
                               "  get_need_source_string = function(box) return 'Shadow gear' end,\n"
                               "}\n",
                               "box table", &error))
      << error;
  ITEM_INSTANCE gems;
  gems.index = 8;
  gems.SetItemId(7010);
  gems.identified = 1;
  gems.count = 6;
  client.State().Items().inventory.Append(gems);
  // struct.pack('<HI', 0x0A4E, 12345)
  Deliver({0x4E, 0x0A, 0x39, 0x30, 0, 0});
  auto* box = dynamic_cast<UIRezaveBoxWnd*>(client.WindowManager().GetWindow(WindowId::RezaveBox));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Needed(), 4);
  EXPECT_EQ(box->Source(), "Shadow gear");
  EXPECT_EQ(box->List()->Resources(), (std::vector<std::pair<int32_t, int32_t>>{{7010, 3}, {7011, 1}}));
  ASSERT_EQ(box->List()->Rows().size(), 1u);
  EXPECT_EQ(box->List()->Rows()[0].item.index, 8);
  client.WindowManager().DeleteWindow(WindowId::RezaveBox);
}

}  // namespace

// The refining window on the wire: an item dropped on the window asks for its
// materials (0x0AA1 with the index), and both Cancel and the close button tell
// the server the window closed (0x0AA4).
class ClientRefineWireTest : public roottest::OnConnectedFieldMapTest {};

TEST_F(ClientRefineWireTest, TheTargetAsksForItsMaterialsAndEveryCloseTellsTheServer) {
  EnterConnected();
  ITEM_INSTANCE item;
  item.index = 5;
  item.SetItemId(1201);
  item.identified = 1;
  item.count = 1;
  client.State().Items().inventory.Append(item);
  UIWindowMgr& windows = client.WindowManager();
  for (int control : {UIRefiningWnd::kCancelId, UIRefiningWnd::kCloseId}) {
    SCOPED_TRACE(control);
    Deliver({0xA0, 0x0A});
    auto* refining = dynamic_cast<UIRefiningWnd*>(windows.GetWindow(WindowId::Refining));
    ASSERT_NE(refining, nullptr);
    game_->heldObject.kind = 1;  // an item taken from the inventory
    game_->heldObject.id = 5;
    refining->OnDropObject(130, 220, reinterpret_cast<intptr_t>(&game_->heldObject));
    EXPECT_EQ(Sent(4), (std::vector<uint8_t>{0xA1, 0x0A, 5, 0}));
    refining->SendMsg(nullptr, WindowMsg::Command, control);
    EXPECT_EQ(Sent(2), (std::vector<uint8_t>{0xA4, 0x0A}));
    windows.OnProcess();
    EXPECT_EQ(windows.GetWindow(WindowId::Refining), nullptr);
  }
}
