// The count entry window: the purposes' rules and what a confirmed count does.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "harness/UiHarness.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "fakes/ui/items/UIItemDropCntWndFakes.h"

namespace {

using uitest::UiTest;

// Tests a typed count at two levels. The table feeds purposes and numbers straight to
// ui::DecideCount, with no window involved. The fixture tests then select a purpose on a real
// UIItemDropCntWnd, confirm a text and look at what comes out: TakeHeld messages reaching a probe
// window, mode messages, chat lines and message boxes. The window and the probe share one fake
// data object, so a count written by the confirm is what the probe reads when it is told to take
// the item.
TEST(ItemCountRules, EachPurposeChecksTheTypedCount) {
  struct Case {
    const char* what;
    int purpose;
    // In the barter and expanded purchase rows an available of -1 means no stock limit, while 0
    // means the good is no longer offered. So 500 of -1 stays 500, 50 of 40 becomes 40, and 9 of 0
    // falls back to the held 3.
    int32_t typed, held, available;
    // pass hands the count on to another window, ground drops it on the floor; no row sets both.
    bool pass, ground;
    int32_t count;
    // A message does not by itself mean refusal: 40000 bought passes as 30000 with 1704, while 100
    // for the cash cart gets 1704 and does not pass. 0 is no message.
    int message;
  };
  const Case cases[] = {
      {"5 of 3 on the ground drops nothing", 0, 5, 3, 0, false, false, 0, 0},
      {"3 of 3 on the ground drops 3", 0, 3, 3, 0, false, true, 3, 0},
      {"0 on the ground drops nothing", 0, 0, 3, 0, false, false, 0, 0},
      {"storage deposit of 0 moves one", 7, 0, 5, 5, true, false, 1, 0},
      {"storage deposit above the stack moves the stack", 7, 9, 5, 5, true, false, 5, 0},
      {"storage deposit of an item no longer held moves nothing", 7, 3, 5, 0, false, false, 0, 0},
      {"sale of 0 moves nothing", 2, 0, 20, 20, false, false, 0, 0},
      {"sale above the shop entry is cut to it", 2, 30, 20, 15, true, false, 15, 0},
      {"sale of an entry gone from the shop list moves nothing", 2, 3, 20, 0, false, false, 0, 0},
      {"storage withdrawal of 0 moves nothing", 6, 0, 5, 5, false, false, 0, 0},
      {"purchase of 40000 gives 30000 and the limit message", 1, 40000, 1, 0, true, false, 30000, 1704},
      {"purchase of 30000 names the limit too", 1, 30000, 1, 0, true, false, 30000, 1704},
      {"purchase of 29999 passes quietly", 1, 29999, 1, 0, true, false, 29999, 0},
      {"purchase of 0 ends the drag", 1, 0, 1, 0, false, false, 0, 0},
      {"cash cart of 100 is refused", 19, 100, 1, 0, false, false, 0, 1704},
      {"cash cart of 99 passes", 19, 99, 1, 0, true, false, 99, 0},
      {"barter purchase above 30000 is refused", 24, 30001, 1, -1, false, false, 0, 807},
      {"barter purchase of an unlimited entry", 24, 500, 1, -1, true, false, 500, 0},
      {"barter purchase above the market's stock is cut to it", 24, 50, 1, 40, true, false, 40, 0},
      {"barter purchase within the stock is taken as typed", 24, 25, 1, 40, true, false, 25, 0},
      {"barter purchase of 0 ends the drag", 24, 0, 1, 40, false, false, 0, 0},
      {"barter purchase of a good no longer offered keeps the held count", 24, 9, 3, 0, true, false, 3, 0},
      {"expanded purchase above the stock is cut to it", 26, 7, 1, 5, true, false, 5, 0},
      {"expanded purchase above 30000 is refused", 26, 30001, 1, 5, false, false, 0, 807},
      {"expanded purchase of an unlimited entry", 26, 30000, 1, -1, true, false, 30000, 0},
      {"barter give-back is cut to the chosen count", 23, 9, 9, 4, true, false, 4, 0},
      {"barter give-back of a good no longer chosen ends the drag", 25, 3, 3, 0, false, false, 0, 0},
      {"purpose 14 confirms nothing", 14, 5, 5, 5, false, false, 0, 0},
      {"unknown purposes confirm nothing", 27, 5, 5, 5, false, false, 0, 0},
      {"negative purposes confirm nothing", -1, 5, 5, 5, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    const ui::CountOutcome out = ui::DecideCount(c.purpose, c.typed, c.held, c.available);
    EXPECT_EQ(out.pass, c.pass) << c.what;
    EXPECT_EQ(out.ground, c.ground) << c.what;
    // When nothing passes or drops, the outcome's count is left unchecked, so the 0 in those rows
    // is only a filler.
    if (c.pass || c.ground) {
      EXPECT_EQ(out.count, c.count) << c.what;
    }
    EXPECT_EQ(out.message, c.message) << c.what;
  }
}

// Held() returns a copy, so a changed count reaches later readers only through SetHeldCount, which
// writes the same held record the tests inspect.
class FakeCountData : public ui::FakeItemCountData {
 public:
  ui::HeldItemFacts Held() override { return held; }
  void SetHeldCount(int32_t count) override { held.count = count; }
  // Only a sale (purpose 2) has a limit of its own here; other purposes are limited by the current
  // held count.
  int32_t Available(int purpose, const ui::HeldItemFacts&) override { return purpose == 2 ? shopCount : held.count; }
  ui::HeldItemFacts held;
  // Until a test sets this, a sale behaves as if the entry had gone from the shop list and moves
  // nothing.
  int32_t shopCount = 0;
};

class ItemCountWindowTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  // A stand-in for the window the purpose passes the count to, noting its messages 38.
  void Target(int id) {
    uiharness::ProbeWindow* w = Open(id);
    // The assertion returns from this helper only; the calling test carries on after the failure
    // is reported.
    ASSERT_NE(w, nullptr);
    w->onMessage = [this](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
      // The held count is sampled when the message arrives, so the tests also prove that the
      // window stores the decided count before it sends TakeHeld.
      if (message == WindowMsg::TakeHeld) taken.push_back({int(a1), data.held.count});
      return 0;
    };
  }
  // The held item is filled in before Select, because the field starts with its count. Mode
  // messages are cleared last, so later checks see only what the confirm posts.
  UIItemDropCntWnd* Count(int purpose, int32_t held) {
    data.held.kind = 1;
    data.held.index = 7;
    data.held.count = held;
    data.held.itemIdText = "501";
    auto* wnd = Open(new UIItemDropCntWnd(data), 182, 46);
    wnd->SendMsg(nullptr, WindowMsg::Select, purpose);
    h.Mode().messages.clear();
    return wnd;
  }
  FakeCountData data;
  std::vector<std::pair<int, int32_t>> taken;  // (a1, the held count then)
};

TEST_F(ItemCountWindowTest, PurchaseCapsTheCountAndSaysSo) {
  Target(23);
  UIItemDropCntWnd* wnd = Count(1, 1);
  EXPECT_EQ(std::string(wnd->Field()->GetText()), "1");  // the held count to start with
  wnd->Confirm("40000");
  ASSERT_EQ(taken.size(), 1u);
  // 40000 was typed, but the held count is already cut to 30000 when the target is told.
  EXPECT_EQ(taken[0], std::make_pair(0, int32_t(30000)));
  ASSERT_FALSE(m.RecentChatLines().empty());
  EXPECT_NE(m.RecentChatLines().back().text.find("30000"), std::string::npos);
  EXPECT_EQ(m.RecentChatLines().back().colour, 0xFFu);
  EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{18});  // the drag ends
  EXPECT_FALSE(wnd->IsShown());
}

TEST_F(ItemCountWindowTest, GroundSaleAndEmptyField) {
  Target(24);
  UIItemDropCntWnd* ground = Count(0, 3);
  ground->Confirm("5");
  EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{18});  // nothing dropped
  h.Mode().messages.clear();
  // The first confirm ended the drag, so the purpose is selected again for a second entry. This
  // comes after the clear, so the two messages expected below leave no room for one from Select.
  ground->SendMsg(nullptr, WindowMsg::Select, 0);
  ground->Confirm("3");
  ASSERT_EQ(h.Mode().messages.size(), 2u);
  EXPECT_EQ(h.Mode().messages[0].message, 21);
  EXPECT_EQ(h.Mode().messages[0].a, 3);

  UIItemDropCntWnd* sale = Count(2, 20);
  // Must be set before the sale of 30: the digits of "30abc" give 30, which is cut to these 15,
  // not to the 20 held.
  data.shopCount = 15;
  sale->Confirm("0");
  EXPECT_TRUE(taken.empty());
  sale->SendMsg(nullptr, WindowMsg::Select, 2);
  sale->Confirm("30abc");  // the digits count
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].second, 15);

  h.Mode().messages.clear();
  sale->Confirm("");  // an empty field ignores OK
  // Not even 18 is posted, whereas a typed 0 ends the drag.
  EXPECT_TRUE(h.Mode().messages.empty());
}

}  // namespace

namespace {

// A cart item for the inventory (purpose 6) is not passed on while a vending
// shop is being set up; a storage item is.
TEST_F(ItemCountWindowTest, CartItemsStayWhileAShopIsSetUp) {
  Target(WindowId::Item);
  Open(WindowId::MerchantShopMake);
  for (const auto& [kind, passed] : std::initializer_list<std::pair<int32_t, bool>>{{9, false}, {6, true}}) {
    taken.clear();
    UIItemDropCntWnd* wnd = Count(6, 4);
    // Count() resets the kind to 1, so the kind under test has to be set after it and before the
    // confirm.
    data.held.kind = kind;
    // 2 is within the 4 held, so the limit cannot be what stops the cart item.
    wnd->Confirm("2");
    EXPECT_EQ(taken.size(), passed ? 1u : 0u) << kind;
  }
}

}  // namespace

namespace {

// The cash shop's cart takes fewer than 100 of a good: 100 or more is refused
// in a modal box (the limit named, no buttons, the usual caption and size)
// while nothing reaches the shop, and the drag then ends; 99 is passed on.
TEST_F(ItemCountWindowTest, TheCashCartLimitIsAModalBox) {
  uiharness::RegisterHarnessWindows(m);
  Target(WindowId::CashShop);
  struct Case {
    const char* typed;
    bool refused;
  };
  for (const Case c : {Case{"100", true}, Case{"99", false}}) {
    SCOPED_TRACE(c.typed);
    taken.clear();
    UIItemDropCntWnd* wnd = Count(19, 1);
    char expected[256];
    std::snprintf(expected, sizeof expected, wnd->MsgText(1704), 100);
    std::vector<MessageBoxSpec> asked;
    // Starts at a value the script cannot produce, so the later check for 0 also proves that the
    // script ran while the box was up.
    size_t takenWhileAsked = 99;
    if (c.refused)
      h.Script([&](uiharness::UiHarness& harness) {
        // A box of another type would leave asked empty and fail the size check below.
        if (auto* box = dynamic_cast<uiharness::HarnessMessageBox*>(harness.Mgr().CurrentMessageBox()))
          asked.push_back(box->Spec());
        takenWhileAsked = taken.size();
        // Answers the box, so that the modal wait inside Confirm ends.
        harness.Mgr().SetModalResult(180);
      });
    wnd->Confirm(c.typed);
    if (c.refused) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_TRUE(asked[0].modal);
      EXPECT_EQ(asked[0].text, expected);
      EXPECT_EQ(asked[0].buttons, 1);
      EXPECT_EQ(asked[0].caption, "메시지");
      EXPECT_EQ(std::make_pair(asked[0].width, asked[0].height), std::make_pair(280, 120));
      EXPECT_EQ(takenWhileAsked, 0u);
      EXPECT_TRUE(taken.empty());
    } else {
      EXPECT_TRUE(asked.empty());
      ASSERT_EQ(taken.size(), 1u);
      EXPECT_EQ(taken[0].second, 99);
    }
    EXPECT_EQ(m.MessageBoxStackSize(), 0u);
    EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{18});  // the drag ends
    EXPECT_FALSE(wnd->IsShown());
    m.RemoveAllWindows();
    // RemoveAllWindows took the probe too, so the next round needs a new one.
    Target(WindowId::CashShop);
  }
}

}  // namespace
