// The item conversion windows: items moved between the convertible list and
// the choice by their counts, drops from other sources ending the drag, and
// the cancel button sending the refusal with the conversion kind and closing
// both windows.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/conversion/UIItemConversionWnds.h"
#include "fakes/ui/conversion/UIItemConversionWndsFakes.h"

namespace {

using uitest::UiTest;

class FakeConversion : public FakeConversionWindowData {
 public:
  explicit FakeConversion(CClientState& s) : state(s) {}
  CClientState* State() override { return &state; }
  ui::HeldItemFacts Held() override { return held; }
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override {
    held = ui::HeldItemFacts{kind, item.index, count, item.type, item.identified, item.itemIdText};
  }
  CClientState& state;
  ui::HeldItemFacts held;
};

ITEM_INSTANCE Stack(int index, int itemId, int count) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(itemId);
  item.count = count;
  item.identified = 1;
  return item;
}

class ConversionWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterConversionWindows(m.Registry(), &data);
    m.SetLayoutValue("M_ISDRAGALL", 1);
    // The convertible list is made from the inventory.
    auto& shops = h.State().Shops();
    for (const ITEM_INSTANCE& item : {Stack(2, 990, 5), Stack(3, 991, 1)}) {
      h.State().Items().inventory.Add(item);
      shops.npcShopItems.Add(item);
    }
    list = dynamic_cast<UIItemShopWnd2*>(m.MakeWindow(WindowId::ItemShop2));
    choice = dynamic_cast<UIItemSellWnd2*>(m.MakeWindow(WindowId::ItemSell2));
  }
  FakeConversion data{h.State()};
  UIItemShopWnd2* list = nullptr;
  UIItemSellWnd2* choice = nullptr;
};

}  // namespace

TEST_F(ConversionWindowsTest, ItemsMoveBetweenTheListAndTheChoice) {
  ASSERT_NE(list, nullptr);
  ASSERT_NE(choice, nullptr);
  list->SendMsg(nullptr, WindowMsg::ShopMode);
  choice->SendMsg(nullptr, WindowMsg::Rebuild, 2);
  EXPECT_TRUE(list->Converting());
  EXPECT_EQ(choice->Kind(), 2);
  ASSERT_EQ(list->Entries().size(), 2u);
  // Three of the five 990 chosen, then one given back.
  data.held = ui::HeldItemFacts{3, 2, 3, 0, 1, "990"};
  choice->OnDropObject(50, 30, 0);
  EXPECT_EQ(h.State().Shops().npcSellItems.Amount(2), 3);
  ASSERT_EQ(choice->Entries().size(), 1u);
  data.held = ui::HeldItemFacts{5, 2, 1, 0, 1, "990"};
  list->OnDropObject(50, 30, 0);
  EXPECT_EQ(h.State().Shops().npcSellItems.Amount(2), 2);
  // A drop from anywhere else only ends the drag.
  h.Mode().messages.clear();
  data.held = ui::HeldItemFacts{1, 7, 1, 0, 1, "501"};
  choice->OnDropObject(50, 30, 0);
  EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{static_cast<intptr_t>(GameModeMsg::ClearHeldObject)}));
  EXPECT_EQ(choice->Entries().size(), 1u);
}

TEST_F(ConversionWindowsTest, CancelRefusesWithTheKindAndClosesBoth) {
  ASSERT_NE(choice, nullptr);
  choice->SendMsg(nullptr, WindowMsg::Rebuild, 1);
  h.Mode().messages.clear();
  choice->SendMsg(nullptr, WindowMsg::Command, UIItemSellWnd2::kCancel);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, static_cast<intptr_t>(GameModeMsg::CloseNpcSale));
  EXPECT_EQ(h.Mode().messages[0].a, 1);
  EXPECT_EQ(m.GetWindow(WindowId::ItemShop2), nullptr);
  EXPECT_EQ(m.GetWindow(WindowId::ItemSell2), nullptr);
  EXPECT_TRUE(h.State().Shops().npcShopItems.Empty());
}

// The choice's replay state carries the conversion kind, and a played-back
// state reopens the list in conversion mode with that kind.
TEST_F(ConversionWindowsTest, TheChoicesReplayStateCarriesTheKind) {
  ASSERT_NE(choice, nullptr);
  choice->SendMsg(nullptr, WindowMsg::Rebuild, 1);
  const std::vector<uint8_t> state = choice->GetReplayStateBytes();
  // struct.pack('<HI HIi HI', 20800, 0, 20802, 4, 1, 20801, 0)
  EXPECT_EQ(state, (std::vector<uint8_t>{0x40, 0x51, 0, 0, 0, 0, 0x42, 0x51, 4, 0, 0, 0, 1, 0, 0, 0,
                                         0x41, 0x51, 0, 0, 0, 0}));
  m.DeleteWindow(WindowId::ItemShop2);
  h.Frame();
  choice->SendMsg(nullptr, WindowMsg::Rebuild, 2);
  choice->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()));
  EXPECT_EQ(choice->Kind(), 1);
  auto* again = dynamic_cast<UIItemShopWnd2*>(m.GetWindow(WindowId::ItemShop2));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->Converting());
}

// Balloons name the entries with their counts and prices in Reze; with the
// don't-ask option a double click moves an entry to the choice at once.
TEST_F(ConversionWindowsTest, BalloonsAndTheDoubleClickMove) {
  ASSERT_NE(list, nullptr);
  list->SendMsg(nullptr, WindowMsg::ShopMode);
  for (ITEM_INSTANCE& item : h.State().Shops().npcShopItems.Entries()) item.price = 1, item.secondPrice = 2;
  list->SendMsg(nullptr, WindowMsg::Rebuild);
  list->OnMouseHover(45, 17 + 5);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_NE(h.Mode().balloons[0].text.find("5 " + std::string(list->MsgText(588)) + " 1 -> 2 Reze"), std::string::npos)
      << h.Mode().balloons[0].text;
  list->OnLBtnDblClk(45, 17 + 5);
  EXPECT_EQ(h.State().Shops().npcSellItems.Amount(2), 5);
}

// The list's box of the don't-ask option shows once the list converts and
// sets the saved option.
TEST_F(ConversionWindowsTest, TheListsBoxSetsTheDontAskOption) {
  ASSERT_NE(list, nullptr);
  UICheckBox* box = list->DontAskBox();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->IsShown());
  EXPECT_EQ(box->GetState(), 1);  // the saved option is on
  list->SendMsg(nullptr, WindowMsg::ShopMode);
  EXPECT_TRUE(box->IsShown());
  EXPECT_EQ(std::make_pair(box->GetX(), box->GetY()), std::make_pair(12, list->GetHeight() - 20));
  list->SendMsg(box, WindowMsg::Command, UIItemShopWnd2::kDontAskBox, 0);
  EXPECT_EQ(m.GetLayoutValue("M_ISDRAGALL"), 0);
}
