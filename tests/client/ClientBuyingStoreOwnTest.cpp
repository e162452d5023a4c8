// The player's own buying store in the running client: the wanted goods
// fill the own shop list and open its window with the money limit; the
// refusals of the opening say their lines; the store's end closes the window; a sale to another store is
// said with its total and leaves the inventory.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

struct Packet {
  std::vector<uint8_t> bytes;
  Packet(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Packet& At(size_t offset, int64_t value, int width) {
    if (bytes.size() < offset + size_t(width)) bytes.resize(offset + size_t(width), 0);
    for (int i = 0; i < width; ++i) bytes[offset + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
  std::vector<uint8_t> Sized() {
    At(2, int64_t(bytes.size()), 2);
    return bytes;
  }
};

class ClientBuyingStoreOwnTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    roottest::LoadMessageTexts(client, {{1741, "(cannot open)"},
                                        {1742, "(over by %d)"},
                                        {1743, "(money spent)"},
                                        {1746, "sold %s x%d for %d"},
                                        {1797, "(not here)"},
                                        {3229, "(not now)"}});
    EnterField();
  }
  std::string NewBoxText() {
    std::string text;
    for (UIWindow* w : client.WindowManager().Windows())
      if (auto* box = dynamic_cast<UIMessageBox*>(w); box && seen_.insert(box).second) text = box->DisplayText();
    return text;
  }
  std::set<UIMessageBox*> seen_;
};

}  // namespace

TEST_F(ClientBuyingStoreOwnTest, TheWantedGoodsOpenTheStoreAndItsAnswersSayTheirLines) {
  CClientState& state = client.State();
  UIWindowMgr& windows = client.WindowManager();
  // The wanted goods: two entries of 11 bytes (price, count, type, item id).
  Packet list(0x0813, 12);
  list.At(8, 50000, 4);
  list.At(12, 120, 4).At(16, 30, 2).At(18, 0, 1).At(19, 909, 4);
  list.At(23, 300, 4).At(27, 5, 2).At(29, 3, 1).At(30, 7001, 4);
  Deliver(list.Sized());
  const state::ItemListRecord& mine = state.Shops().myShopItems;
  ASSERT_EQ(mine.Count(), 2);
  EXPECT_EQ(mine.At(0).index, 1);
  EXPECT_EQ(mine.At(0).GetItemId(), 909);
  EXPECT_EQ(mine.At(0).count, 30);
  EXPECT_EQ(mine.At(0).price, 120);
  EXPECT_EQ(mine.At(1).index, 2);
  EXPECT_EQ(mine.At(1).type, 3);
  EXPECT_NE(windows.GetWindow(WindowId::BuyingStoreItemMyShop), nullptr);
  EXPECT_TRUE(state.Vending().ownShopOpen);
  // The store ends with its line: its window goes.
  Deliver(Packet(0x081A, 4).At(2, 3, 2).bytes);
  EXPECT_EQ(windows.RecentChatLines().back().text, "(money spent)");
  EXPECT_EQ(windows.GetWindow(WindowId::BuyingStoreItemMyShop), nullptr);

  // The opening's refusals (the weight refusal's box is modal: its text is
  // the class test's).
  struct Case {
    int result;
    const char* line;  // "" none
    const char* box;   // "" none
  };
  state.Status().weight = 500;
  state.Status().weightMax = 600;
  const Case cases[] = {
      {1, "(cannot open)", ""}, {9, "(not here)", ""}, {10, "(not now)", ""}, {3, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    windows.ChatLine("(before)");
    NewBoxText();
    Deliver(Packet(0x0812, 8).At(2, c.result, 2).At(4, 3000, 4).bytes);
    const UIWindowMgr::RecentChatLine& last = windows.RecentChatLines().back();
    EXPECT_EQ(last.text, c.line[0] ? c.line : "(before)");
    if (c.line[0]) { EXPECT_EQ(last.colour, 0x0000FFu); }
    EXPECT_EQ(NewBoxText(), c.box);
  }

  // A sale to another player's store: the line with its total, the count off.
  ITEM_INSTANCE held;
  held.index = 9, held.count = 10, held.identified = 1, held.type = 3;
  held.SetItemId(909);
  state.Items().inventory.Append(held);
  Deliver(Packet(0x081C, 10).At(2, 9, 2).At(4, 4, 2).At(6, 120, 4).bytes);
  const UIWindowMgr::RecentChatLine& sold = windows.RecentChatLines().back();
  EXPECT_NE(sold.text.find(" x4 for 480"), std::string::npos) << sold.text;
  EXPECT_EQ(sold.colour, 0xFFFF64u);
  EXPECT_EQ(state.Items().inventory.Get(9).count, 6);
}

// The wanted goods' list (0x0813) says the set-up window's buy list unless a
// message box is up, by a set-up window made for it when none is open; in
// every case the set-up windows close and the own store's window opens.
TEST_F(ClientBuyingStoreOwnTest, TheBuyListIsSaidByASetUpMadeForItUnlessABoxIsUp) {
  UIWindowMgr& windows = client.WindowManager();
  client.State().Status().money = 7000;
  struct Case {
    bool setupOpen, boxUp, said;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, true}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "set-up " << c.setupOpen << ", box " << c.boxUp);
    windows.DeleteWindow(WindowId::BuyingStoreItemMyShop);
    if (c.setupOpen) {
      ASSERT_NE(windows.MakeWindow(WindowId::BuyingStoreMake), nullptr);
    }
    if (c.boxUp) windows.ShowNotice("(a notice)", "");
    windows.ChatLine("(before)");
    const size_t before = windows.RecentChatLines().size();
    Packet list(0x0813, 12);
    list.At(8, 50000, 4);
    list.At(12, 120, 4).At(16, 30, 2).At(18, 0, 1).At(19, 909, 4);
    Deliver(list.Sized());
    const auto& lines = windows.RecentChatLines();
    if (c.said) {
      // The set-up list is empty: the frame, the purse and the closing frame.
      ASSERT_EQ(lines.size(), before + 3);
      EXPECT_NE(lines[before].text.find("BUY LIST"), std::string::npos) << lines[before].text;
      EXPECT_NE(lines[before + 1].text.find("Current Reze : 7,000 Z"), std::string::npos) << lines[before + 1].text;
      EXPECT_EQ(lines[before + 2].colour, 0x96FFFFu);
    } else {
      EXPECT_EQ(lines.size(), before);
    }
    EXPECT_EQ(windows.GetWindow(WindowId::BuyingStoreMake), nullptr);
    EXPECT_EQ(windows.GetWindow(WindowId::BuyingStoreMirrorItem), nullptr);
    EXPECT_NE(windows.GetWindow(WindowId::BuyingStoreItemMyShop), nullptr);
    std::vector<UIWindow*> boxes;
    for (UIWindow* w : windows.Windows())
      if (dynamic_cast<UIMessageBox*>(w)) boxes.push_back(w);
    for (UIWindow* box : boxes) windows.RemoveWindow(box);
    ASSERT_EQ(windows.NoticesUp(), 0u);
  }
}
