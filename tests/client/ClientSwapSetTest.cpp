// The swap set in the composed client: the server's confirmations keep the
// client state's two swap arrays, a list after login rebuilds them, and each
// change is told in the chat window.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "shell/Mode.h"
#include "client/Client.h"
#include "state/ClientState.h"
#include "state/items/EquipSlots.h"
#include "ui/controls/UIListBox.h"
#include "ui/items/UIEquipWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/itemdesc/UIItemCollectionWnd.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/swapset/UISwapEquipmentWnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& p, size_t at, uint64_t v, int width) {
  if (p.size() < at + width) p.resize(at + width, 0);
  for (int i = 0; i < width; ++i) p[at + i] = uint8_t(v >> (8 * i));
}

// 0x0A98 and 0x0A9A: index, location, result.
Bytes Change(uint16_t id, uint16_t index, uint32_t location, uint16_t result) {
  Bytes p;
  Put(p, 0, id, 2), Put(p, 2, index, 2), Put(p, 4, location, 4), Put(p, 8, result, 2);
  return p;
}

// 0x0A9B: the whole set, (index, location) per entry.
Bytes List(std::initializer_list<std::pair<uint16_t, uint32_t>> entries) {
  Bytes p;
  Put(p, 0, 0x0A9B, 2);
  size_t at = 4;
  for (const auto& [index, location] : entries) Put(p, at, index, 2), Put(p, at + 2, location, 4), at += 6;
  p.resize(at);
  Put(p, 2, p.size(), 2);
  return p;
}

constexpr uint32_t kHead = 0x0100, kGarmentHead = 0x0400;  // a normal and a special place

class ClientSwapSetTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    // A message table with the swap set's texts (an empty table's lines are not shown).
    std::vector<std::string> texts(3200);
    texts[3009] = "not now", texts[3033] = "cannot go in", texts[3143] = " went in", texts[3144] = " came out";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    client.State().MsgStrings().LoadText(table);
    for (auto [index, location] : {std::pair{5, kHead}, std::pair{6, kGarmentHead}}) {
      ITEM_INSTANCE item;
      item.index = index;
      item.SetItemId(2200 + index);
      item.count = 1;
      item.location = int32_t(location);
      client.State().Items().inventory.Add(item);
    }
  }
  // The index held at the first slot of a location, in its array.
  int Held(uint32_t location) {
    const int slot = GetEquipSlotsForLocation(int32_t(location)).first;
    return IsSpecialEquipLocation(int32_t(location)) ? client.State().GetSwapSetSpecialItem(slot).index
                                                     : client.State().GetSwapSetItem(slot).index;
  }
  std::string LastLine() {
    const auto& lines = client.WindowManager().RecentChatLines();
    return lines.empty() ? std::string() : lines.back().text;
  }
};

}  // namespace

TEST_F(ClientSwapSetTest, ConfirmationsKeepBothArraysAndTellEachChange) {
  ASSERT_TRUE(IsSpecialEquipLocation(int32_t(kGarmentHead)));
  ASSERT_FALSE(IsSpecialEquipLocation(int32_t(kHead)));
  const std::string notNow = client.State().MsgStrings().Text(3009),
                    cannot = client.State().MsgStrings().Text(3033);
  std::string name5, name6, unknown;
  client.State().Items().inventory.Get(5).GetDisplayName(client.State().m_itemTables, name5);
  client.State().Items().inventory.Get(6).GetDisplayName(client.State().m_itemTables, name6);
  ITEM_INSTANCE().GetDisplayName(client.State().m_itemTables, unknown);
  struct Case {
    const char* what;
    Bytes packet;
    int head, garment;
    std::string line;  // empty: no line
  };
  const Case cases[] = {
      {"refused now", Change(0x0A98, 5, kHead, 3), 0, 0, notNow},
      {"refused", Change(0x0A98, 5, kHead, 1), 0, 0, cannot},
      {"put in, normal place", Change(0x0A98, 5, kHead, 0), 5, 0, name5 + " went in"},
      {"put in, special place", Change(0x0A98, 6, kGarmentHead, 0), 5, 6, name6 + " went in"},
      {"an item the client does not hold empties the place", Change(0x0A98, 9, kHead, 0), 0, 6,
       unknown + " went in"},
      {"refused removal still takes it out", Change(0x0A9A, 5, kHead, 1), 0, 6, notNow},
      {"taken out", Change(0x0A9A, 6, kGarmentHead, 0), 0, 0, name6 + " came out"},
      {"the whole set stops at a missing item", List({{6, kGarmentHead}, {9, kHead}, {5, kHead}}), 0, 6, ""},
      {"cleared", Bytes{0xC8, 0x0A}, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = client.WindowManager().RecentChatLines().size();
    Deliver(c.packet);
    EXPECT_EQ(Held(kHead), c.head);
    EXPECT_EQ(Held(kGarmentHead), c.garment);
    if (c.line.empty())
      EXPECT_EQ(client.WindowManager().RecentChatLines().size(), before);
    else
      EXPECT_EQ(LastLine(), c.line);
  }
}

// The equipment window's swap panel in the running client: opened by the
// swap-set button the window grows to hold it, so that its own buttons are
// within reach of the mouse; a change of the set draws it again; the window
// made anew (its record kept the grown height) opens with it; the title tab
// closes it and the slot tabs bring it back; its cancel button closes it for
// good, and the window shrinks back each time.
TEST_F(ClientSwapSetTest, TheSwapPanelGrowsTheEquipmentWindowAndStaysOpenUntilCancelled) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  UIWindowMgr& windows = client.WindowManager();
  auto child = [](UIWindow* parent, int id) -> UIWindow* {
    for (UIWindow* c : parent->GetChildren())
      if (c->GetId() == id) return c;
    return nullptr;
  };
  UIWindow* equipment = windows.MakeWindow(WindowId::Equipment);
  ASSERT_NE(equipment, nullptr);
  ASSERT_EQ(equipment->GetHeight(), 187);
  auto* view = dynamic_cast<UIEquipWnd*>(equipment);
  ASSERT_NE(view, nullptr);
  UIWindow* button = child(equipment, UIEquipWnd::kSwapSet);
  ASSERT_NE(button, nullptr);
  auto panel = [&] { return dynamic_cast<UISwapEquipmentWnd*>(child(equipment, UISwapEquipmentWnd::kPanelId)); };
  // Where the panel's cancel button lies on the screen, and what the mouse finds there.
  auto cancelHit = [&]() -> UIWindow* {
    UIWindow* cancel = child(panel(), UISwapEquipmentWnd::kCancelButton);
    if (!cancel) return nullptr;
    int x = 0, y = 0;
    cancel->GetAbsolutePos(&x, &y);
    return windows.HitTestWindows(x + 2, y + 2) == cancel ? cancel : nullptr;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool shown;
    int height, flag;
  };
  const Step steps[] = {
      {"the swap-set button opens it", [&] { equipment->SendMsg(button, WindowMsg::Command, UIEquipWnd::kSwapSet); },
       true, 345, 1},
      {"a window made anew opens with it",
       [&] {
         windows.RemoveWindow(equipment);
         equipment = windows.MakeWindow(WindowId::Equipment);
         button = child(equipment, UIEquipWnd::kSwapSet);
       },
       true, 345, 1},
      {"the title tab closes it", [&] { equipment->SendMsg(nullptr, WindowMsg::TabChanged, UIEquipWnd::kTitles); },
       false, 187, 1},
      {"the special tab brings it back with the special set",
       [&] { equipment->SendMsg(nullptr, WindowMsg::TabChanged, UIEquipWnd::kSpecial); }, true, 345, 1},
      {"its cancel button closes it",
       [&] { panel()->SendMsg(nullptr, WindowMsg::Command, UISwapEquipmentWnd::kCancelButton); }, false, 187, 0},
      {"the normal tab leaves it closed",
       [&] { equipment->SendMsg(nullptr, WindowMsg::TabChanged, UIEquipWnd::kNormal); }, false, 187, 0},
      {"a window made anew opens without it",
       [&] {
         windows.RemoveWindow(equipment);
         equipment = windows.MakeWindow(WindowId::Equipment);
         button = child(equipment, UIEquipWnd::kSwapSet);
       },
       false, 187, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    ASSERT_NE(equipment, nullptr);
    view = dynamic_cast<UIEquipWnd*>(equipment);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SwapPanelShown(), s.shown);
    EXPECT_EQ(equipment->GetHeight(), s.height);
    EXPECT_EQ(client.State().Items().swapPanelFlag, s.flag);
    if (s.shown) {
      ASSERT_NE(panel(), nullptr);
      EXPECT_EQ(std::make_pair(panel()->GetX(), panel()->GetY()), std::make_pair(0, 167));
      EXPECT_NE(cancelHit(), nullptr) << "the cancel button is within the mouse's reach";
    }
  }
  // The set's special tab shows the special set; a change of the set draws the open panel again.
  equipment->SendMsg(button, WindowMsg::Command, UIEquipWnd::kSwapSet);
  equipment->SendMsg(nullptr, WindowMsg::TabChanged, UIEquipWnd::kSpecial);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->GetMode(), UISwapEquipmentWnd::kCostumeSet);
  equipment->SendMsg(nullptr, WindowMsg::TabChanged, UIEquipWnd::kNormal);
  EXPECT_EQ(panel()->GetMode(), UISwapEquipmentWnd::kNormalSet);
  equipment->Render(true);
  ASSERT_FALSE(panel()->IsDirty());
  Deliver(Change(0x0A98, 5, kHead, 0));
  EXPECT_TRUE(panel()->IsDirty());
}

// A change of the set draws only the equipment window's swap panel again: on
// the title tab the player's chosen title row stays chosen, whether the panel
// was never made or was made and is hidden there; a made panel is drawn again.
TEST_F(ClientSwapSetTest, AChangeOfTheSetLeavesTheTitleListAsThePlayerLeftIt) {
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  UIWindowMgr& windows = client.WindowManager();
  for (const bool panelMade : {false, true}) {
    SCOPED_TRACE(panelMade ? "panel made" : "no panel");
    auto* equipment = dynamic_cast<UIEquipWnd*>(windows.MakeWindow(WindowId::Equipment));
    ASSERT_NE(equipment, nullptr);
    if (panelMade) equipment->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kSwapSet);
    equipment->SendMsg(nullptr, WindowMsg::TabChanged, UIEquipWnd::kTitles);
    UISwapEquipmentWnd* panel = nullptr;
    for (UIWindow* c : equipment->GetChildren())
      if (c->GetId() == UISwapEquipmentWnd::kPanelId) panel = dynamic_cast<UISwapEquipmentWnd*>(c);
    ASSERT_EQ(panel != nullptr, panelMade);
    UIListBoxTitle* titles = equipment->TitleList();
    ASSERT_NE(titles, nullptr);
    ASSERT_GT(titles->RowCount(), 0);
    titles->selected = 0;
    // The hidden panel is drawn by hand to see it marked again.
    equipment->Render(true);
    if (panel) {
      panel->Render(true);
      ASSERT_FALSE(panel->IsDirty());
    }
    for (const Bytes& packet : {Change(0x0A98, 5, kHead, 0), Change(0x0A9A, 5, kHead, 0)}) {
      Deliver(packet);
      EXPECT_EQ(titles->GetSelected(), 0);
    }
    EXPECT_EQ(Held(kHead), 0);
    if (panel) {
      EXPECT_TRUE(panel->IsDirty());
    }
    windows.DeleteWindow(WindowId::Equipment);
    windows.OnProcess();
  }
}

// A record of the set under the mouse is named in the mode's balloon by its
// count and options, at the start of its row; the right button opens its
// description.
TEST_F(ClientSwapSetTest, TheSetsRecordIsNamedOnHoverAndDescribedOnTheRightButton) {
  roottest::WriteFieldMap(dir_);
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  roottest::LoadMessageTexts(client, {{183, "%s : %d ea"}, {2551, "%s [%d options] : %d ea"}, {2600, "%s [%d options]"}},
                             3200);
  UIWindowMgr& windows = client.WindowManager();
  Deliver(Change(0x0A98, 5, kHead, 0));
  const int slot = GetEquipSlotsForLocation(int32_t(kHead)).first;
  ASSERT_EQ(slot, 8) << "the upper headgear, first row on the left";
  ASSERT_EQ(client.State().GetSwapSetItem(slot).index, 5);
  UIWindow* equipment = windows.MakeWindow(WindowId::Equipment);
  ASSERT_NE(equipment, nullptr);
  equipment->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kSwapSet);
  UISwapEquipmentWnd* panel = nullptr;
  for (UIWindow* c : equipment->GetChildren())
    if (c->GetId() == UISwapEquipmentWnd::kPanelId) panel = dynamic_cast<UISwapEquipmentWnd*>(c);
  ASSERT_NE(panel, nullptr);
  int px = 0, py = 0;
  panel->GetAbsolutePos(&px, &py);
  auto balloon = [&]() -> UITransBalloonText* {
    for (UIWindow* w : windows.Windows())
      if (auto* b = dynamic_cast<UITransBalloonText*>(w)) return b;
    return nullptr;
  };

  const struct {
    int32_t count, options;
    const char* tail;  // what follows the name ("" the name alone)
  } cases[] = {{1, 0, ""}, {1, 2, " [2 options]"}, {3, 0, " : 3 ea"}, {3, 2, " [2 options] : 3 ea"}};
  std::string name;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    client.State().Items().swapSet[size_t(slot)].count = c.count;
    client.State().Items().swapSet[size_t(slot)].optionCount = c.options;
    panel->OnMouseHover(20, 40);
    UITransBalloonText* shown = balloon();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Lines().size(), 1u);
    const std::string line = shown->Lines()[0];
    if (name.empty()) name = line;
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(line, name + c.tail);
    // At the left column, 19 pixels above the row's top (22).
    EXPECT_EQ(shown->GetX(), px + 6);
    EXPECT_EQ(shown->GetY(), py + 22 - 19);
  }

  ASSERT_EQ(windows.GetWindow(WindowId::ItemCollection), nullptr);
  panel->OnRBtnDown(20, 40);
  auto* description = dynamic_cast<UIItemCollectionWnd*>(windows.GetWindow(WindowId::ItemCollection));
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->Item().index, 5);
  EXPECT_EQ(description->Item().GetItemId(), 2205);
}
