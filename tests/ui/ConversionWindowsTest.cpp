// The item conversion windows: items moved between the convertible list and
// the choice by their counts, drops from other sources ending the drag, and
// the cancel button sending the refusal with the conversion kind and closing
// both windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "3dlib/text/DC.h"
#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/conversion/UIItemConversionWnds.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/replay/ReplayEvents.h"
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

// The exchange button asks whether the items may be used up: Enter and yes
// convert with the kind, no, Escape and a question already open refuse with
// it, and every answer empties the lists and closes both windows (the
// manager closes nothing while another question is still open).
TEST_F(ConversionWindowsTest, TheExchangeAsksAndEveryAnswerClosesBoth) {
  RegisterMessageBoxes(m.Registry());
  const auto convert = static_cast<intptr_t>(GameModeMsg::SellToNpcBySecondPath);
  const auto refuse = static_cast<intptr_t>(GameModeMsg::CloseNpcSale);
  const struct {
    const char* what;
    std::function<void(uitest::UiHarness&)> answer;  // null: another question is open
    intptr_t sent;
    bool closed;
  } cases[] = {
      {"Enter", [](uitest::UiHarness& harness) { harness.KeyDown(13); }, convert, true},
      {"yes", [this](uitest::UiHarness&) { m.SetModalResult(kAnswerYes); }, convert, true},
      {"no", [this](uitest::UiHarness&) { m.SetModalResult(kAnswerNo); }, refuse, true},
      {"Escape", [](uitest::UiHarness& harness) { harness.KeyDown(27); }, refuse, true},
      {"another question open", nullptr, refuse, false},
  };
  intptr_t kind = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++kind;
    list = dynamic_cast<UIItemShopWnd2*>(m.MakeWindow(WindowId::ItemShop2));
    choice = dynamic_cast<UIItemSellWnd2*>(m.MakeWindow(WindowId::ItemSell2));
    ASSERT_TRUE(list && choice);
    h.State().Shops().npcSellItems.Add(state::ItemKey::Index, Stack(2, 990, 1));
    choice->SendMsg(nullptr, WindowMsg::Rebuild, kind);
    h.Mode().messages.clear();
    std::vector<std::string> asked;
    if (c.answer) {
      h.Script([&asked, this](uitest::UiHarness&) {
        if (auto* box = dynamic_cast<UIMessageBox*>(m.CurrentMessageBox())) asked.push_back(box->DisplayText());
      });
      h.Script(c.answer);
      const std::string question = choice->MsgText(1584);
      choice->SendMsg(nullptr, WindowMsg::Command, UIItemSellWnd2::kExchange);
      EXPECT_EQ(asked, std::vector<std::string>{question});
    } else {
      UIItemSellWnd2* open = choice;
      h.Script([open](uitest::UiHarness& harness) {
        open->SendMsg(nullptr, WindowMsg::Command, UIItemSellWnd2::kExchange);
        harness.KeyDown(13);
      });
      m.ShowMessageBox("Another question", 0, false, false, 0, "Message", 280, 120, 0);
    }
    std::vector<std::pair<intptr_t, intptr_t>> sent;
    for (const auto& message : h.Mode().messages)
      if (message.message == convert || message.message == refuse) sent.emplace_back(message.message, message.a);
    EXPECT_EQ(sent, (std::vector<std::pair<intptr_t, intptr_t>>{{c.sent, kind}}));
    h.Frame();
    EXPECT_EQ(m.GetWindow(WindowId::ItemShop2) == nullptr, c.closed);
    EXPECT_EQ(m.GetWindow(WindowId::ItemSell2) == nullptr, c.closed);
    EXPECT_TRUE(h.State().Shops().npcSellItems.Empty());
  }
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

// The pair opens where the NPC shop and sell windows were last left, at their
// saved sizes; the list's grip sizes it both ways, the choice's its height
// only, in steps of a row, the choice's buttons following its bottom edge.
TEST_F(ConversionWindowsTest, TheSavedLayoutsAndTheGripsSizeThePair) {
  m.DeleteWindow(WindowId::ItemShop2);
  m.DeleteWindow(WindowId::ItemSell2);
  h.Frame();
  for (auto [name, x, y, w, hh] : {std::tuple{"ITEMSHOPWNDINFO", 40, 130, 312, 248},
                                   std::tuple{"ITEMSELLWNDINFO", 330, 140, 280, 216}}) {
    const std::string n = name;
    m.SetLayoutValue(n + ".X", x), m.SetLayoutValue(n + ".Y", y);
    m.SetLayoutValue(n + ".W", w), m.SetLayoutValue(n + ".H", hh);
  }
  list = dynamic_cast<UIItemShopWnd2*>(m.MakeWindow(WindowId::ItemShop2));
  choice = dynamic_cast<UIItemSellWnd2*>(m.MakeWindow(WindowId::ItemSell2));
  ASSERT_TRUE(list && choice);
  auto rect = [](UIWindow* w) { return std::vector<int>{w->GetX(), w->GetY(), w->GetWidth(), w->GetHeight()}; };
  EXPECT_EQ(rect(list), (std::vector<int>{40, 130, 312, 248}));
  EXPECT_EQ(rect(choice), (std::vector<int>{330, 140, 280, 216}));
  EXPECT_EQ(choice->Rows(), (216 - 38) / 32);

  auto button = [&](int id) -> UIWindow* {
    for (UIWindow* child : choice->GetChildren())
      if (child->GetId() == id) return child;
    return nullptr;
  };
  const struct {
    const char* what;
    UIWindow* window;
    int direction, width, height;
    int wantWidth, wantHeight;
  } cases[] = {
      // A height-only grip hands over the window's own width.
      {"the choice's grip", choice, 3, 280, 300, 280, 280},
      {"the choice ignores a corner drag", choice, 7, 312, 152, 280, 280},
      {"the list's grip: both ways", list, 7, 280, 200, 280, 184},
      {"the list ignores a height drag", list, 3, 312, 312, 280, 184},
  };
  for (const auto& c : cases) {
    c.window->SendMsg(nullptr, WindowMsg::Resize, c.direction, c.width, c.height);
    EXPECT_EQ(c.window->GetWidth(), c.wantWidth) << c.what;
    EXPECT_EQ(c.window->GetHeight(), c.wantHeight) << c.what;
  }
  ASSERT_TRUE(button(UIItemSellWnd2::kExchange) && button(UIItemSellWnd2::kCancel));
  EXPECT_EQ(button(UIItemSellWnd2::kExchange)->GetY(), 280 - 24);
  EXPECT_EQ(button(UIItemSellWnd2::kCancel)->GetX(), 280 - 61);
  ASSERT_NE(list->DontAskBox(), nullptr);
  EXPECT_EQ(list->DontAskBox()->GetY(), 184 - 20);
}

// A press on a row's text describes the entry (flag 1) and drags it; a press
// on its icon only drags; while a replay plays back a press only selects.
TEST_F(ConversionWindowsTest, APressBesideTheIconDescribesTheEntry) {
  ASSERT_TRUE(list && choice);
  list->SendMsg(nullptr, WindowMsg::ShopMode);
  h.State().Shops().npcSellItems.Add(state::ItemKey::Index, Stack(3, 991, 1));
  choice->SendMsg(nullptr, WindowMsg::Rebuild, 2);
  std::vector<std::pair<int32_t, intptr_t>> described;  // item index and flag
  Row(WindowId::ItemCollection);
  auto* info = dynamic_cast<uiharness::ProbeWindow*>(m.MakeWindow(WindowId::ItemCollection));
  ASSERT_NE(info, nullptr);
  info->onMessage = [&](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t a2) -> intptr_t {
    if (message == WindowMsg::ShowItem && a1) described.emplace_back(reinterpret_cast<const ITEM_INSTANCE*>(a1)->index, a2);
    return 0;
  };
  const struct {
    const char* what;
    UIWindow* window;
    int x;
    bool playing;
    std::vector<std::pair<int32_t, intptr_t>> described;
    int32_t dragKind, dragCount;
  } cases[] = {
      {"the list's icon", list, 50, false, {}, 3, 5},
      {"the list's text", list, 120, false, {{2, 1}}, 3, 5},
      {"the list during playback", list, 120, true, {}, 0, 0},
      {"the choice's icon", choice, 50, false, {}, 5, 1},
      {"the choice's text", choice, 150, false, {{3, 1}}, 5, 1},
      {"the choice during playback", choice, 150, true, {}, 0, 0},
  };
  for (const auto& c : cases) {
    described.clear();
    data.held = {};
    h.Replay().playing = c.playing;
    c.window->OnLBtnDown(c.x, 17 + 5);
    h.Replay().playing = false;
    EXPECT_EQ(described, c.described) << c.what;
    EXPECT_EQ(data.held.kind, c.dragKind) << c.what;
    EXPECT_EQ(data.held.count, c.dragCount) << c.what;
  }
}

// A double click's move goes into a replay being recorded as an item event
// onto the other window of the pair.
TEST_F(ConversionWindowsTest, ADoubleClickMoveIsRecordedForTheOtherWindow) {
  ASSERT_TRUE(list && choice);
  list->SendMsg(nullptr, WindowMsg::ShopMode);
  h.Replay().recording = true;
  list->OnLBtnDblClk(45, 17 + 5);
  data.held = ui::HeldItemFacts{5, 2, 5, 0, 1, "990"};
  choice->OnLBtnDblClk(45, 17 + 5);
  h.Replay().recording = false;
  ASSERT_EQ(h.Replay().events.size(), 2u);
  std::vector<std::vector<int32_t>> seen;
  for (const auto& [bytes, stamped] : h.Replay().events) {
    const auto event = replay_events::ParseWindowEvent(bytes);
    ASSERT_TRUE(event.has_value());
    EXPECT_TRUE(stamped);
    seen.push_back({event->subType, event->windowId, event->x, event->y});
  }
  EXPECT_EQ(seen, (std::vector<std::vector<int32_t>>{{901, WindowId::ItemSell2, 45, 22}, {901, WindowId::ItemShop2, 45, 22}}));
}

// The conversion pair paints the part row under its list areas' whole rows
// in the panel colour, from the left edge to the right one: the list's area
// ends 46 pixels above the bottom (over the check box's line), the choice's
// 38 (its button bar is drawn over the strip's bottom rows).
TEST_F(ConversionWindowsTest, TheStripUnderTheRowsTakesThePanelColour) {
  PanelChipAndTallBar();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(choice, nullptr);
  list->SendMsg(nullptr, WindowMsg::ShopMode);
  const struct {
    bool choosing;
    int width, height;
  } cases[] = {{false, 280, 120}, {false, 312, 184}, {false, 248, 152}, {true, 280, 120}, {true, 280, 216}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.choosing ? "choice " : "list ") << c.width << " x " << c.height);
    UIGoodsListWnd* w = c.choosing ? static_cast<UIGoodsListWnd*>(choice) : list;
    w->SendMsg(nullptr, WindowMsg::Resize, c.choosing ? 3 : 7, c.width, c.height);
    ASSERT_EQ(w->GetHeight(), c.height);
    w->OnDraw();
    const auto pixel = [w](int x, int y) {
      return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
    };
    const int below = c.choosing ? 38 : 46;
    const int top = 17 + 32 * ((c.height - below) / 32);
    ASSERT_EQ(c.height - below + 17 - top, c.choosing ? 18 : 10);
    const std::vector<int> rows = c.choosing ? std::vector<int>{top + 2, c.height - 28, c.height - 25}
                                             : std::vector<int>{top + 2, top + 6, c.height - 30};
    for (int x : {20, 44, 100, w->GetWidth() - 5})
      for (int y : rows) {
        EXPECT_EQ(pixel(x, y), 0x20CC40u) << x << ", " << y;
      }
    if (c.choosing) {
      EXPECT_EQ(pixel(100, c.height - 22), 0x3050E0u) << "the button bar over the strip";
    }
  }
}
