// The shop windows as a player meets them: prices typed with commas and the
// questions they raise, the set-up's OK, the own shop's countdown and its
// close that opens the log in place, log names asked once and never for id
// 0, picks counted against what their own index holds, and a purchase confirmation
// that shows what is charged; shops placed on a chosen cell and withdrawn;
// replay states written and played back.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "3dlib/text/DC.h"
#include "TagFixtures.h"
#include "UiFixture.h"
#include "ui/replay/ReplayEvents.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/vending/UIVendingWnds.h"
#include "ui/vending/VendingRules.h"
#include "ui/vending/VendingWndKit.h"
#include "fakes/ui/vending/VendingWindowPortsFakes.h"

namespace {

using uitest::UiTest;

class FakeVending : public ui::FakeVendingData {
 public:
  explicit FakeVending(CClientState& state) : state_(state) {}
  CClientState& State() override { return state_; }
  ui::HeldItemFacts Held() override { return held; }
  void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) override {
    held = {kind, item.index, count, item.type, item.identified, item.itemIdText};
  }
  std::optional<std::string> PlayerName(int32_t charId) override {
    ++nameAsks[charId];
    const auto it = names.find(charId);
    return it == names.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  uint32_t Now() override { return now; }
  void SaveShop(int mode) override { saved.push_back(mode); }
  ui::HeldItemFacts held;
  std::map<int32_t, std::string> names;
  std::map<int32_t, int> nameAsks;
  uint32_t now = 5000000;
  std::vector<int> saved;

 private:
  CClientState& state_;
};

ITEM_INSTANCE Item(int32_t index, int32_t id, int32_t count, int32_t price = 0) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.count = count;
  item.identified = 1;
  item.price = item.secondPrice = price;
  return item;
}

class VendingWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterMessageBoxes(m.Registry());
    RegisterVendingWindows(m.Registry(), &data);
    h.State().Vending() = {};
    h.State().Shops().ClearOtherShop();
    h.State().Shops().myShopItems.Clear();
  }
  // A bottom bar's left piece of one colour (name "btnbar_left2.bmp" and the like).
  void BarPiece(const std::string& name, uint32_t colour, int width = 8) {
    h.Resources().bitmaps["유저인터페이스\\basic_interface\\" + name] =
        std::make_shared<uiharness::SyntheticBitmap>(width, 21, [colour](int, int) { return colour; });
  }
  template <class W>
  W* Make(int id) {
    return dynamic_cast<W*>(m.MakeWindow(id));
  }
  std::vector<std::string> ChatTexts() {
    std::vector<std::string> out;
    for (const auto& line : m.RecentChatLines()) out.push_back(line.text);
    return out;
  }
  // Each box is answered with Enter (its default button: OK, or yes).
  void AnswerBoxes(int n) {
    for (int i = 0; i < n; ++i) h.Script([](uitest::UiHarness& harness) { harness.KeyDown(13); });
  }
  FakeVending data{h.State()};
};

}  // namespace

TEST_F(VendingWindowsTest, PricesAreTypedWithCommasAndHeldAtABillion) {
  h.State().Vending().vendingSlots = 3;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  ASSERT_NE(w, nullptr);
  h.State().Shops().buyingStoreItems.Append(Item(2, 1201, 1));
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  // Rows without an entry keep locked edits.
  EXPECT_EQ(w->PriceEdit(0)->disabled, 0);
  EXPECT_EQ(w->PriceEdit(1)->disabled, 1);
  UIEditCtrl* price = w->PriceEdit(0);
  m.SetFocusEdit(price);
  w->OnProcess();  // the focus came to the edit
  price->SetText("1234567");
  w->OnProcess();
  EXPECT_STREQ(price->GetText(), "1,234,567");
  AnswerBoxes(3);
  price->SetText("12a");
  w->OnProcess();
  EXPECT_STREQ(price->GetText(), "1,234,567");
  h.Frame();
  m.SetFocusEdit(price);
  price->SetText("1500000000");
  w->OnProcess();
  EXPECT_STREQ(price->GetText(), "1,000,000,000");
}

// With the safety option on, leaving a price at or above the value of
// message 2476 asks first; an unanswered question puts "0" back.
TEST_F(VendingWindowsTest, TheSafetyQuestionTakesItsThresholdFromItsMessage) {
  for (const bool low : {false, true}) {
    SCOPED_TRACE(low);
    std::optional<uitest::ScopedMessages> texts;
    if (low) texts.emplace(h.State().MsgStrings(), std::map<int, std::string>{{2476, "5000"}, {2474, "100000"}});
    h.State().Vending().vendingSlots = 3;
    h.State().Vending().safety = true;
    h.State().Shops().buyingStoreItems.Clear();
    auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
    ASSERT_NE(w, nullptr);
    h.State().Shops().buyingStoreItems.Append(Item(2, 1201, 1));
    w->SendMsg(nullptr, WindowMsg::Rebuild);
    std::vector<std::string> boxes;
    m.Registry().constructors.messageBox = [&](UIWindowMgr&, const MessageBoxSpec& spec) -> UIWindow* {
      boxes.push_back(spec.text);
      return nullptr;
    };
    UIEditCtrl* price = w->PriceEdit(0);
    m.SetFocusEdit(price);
    w->OnProcess();
    price->SetText("6000");
    w->OnProcess();
    m.SetFocusEdit(nullptr);
    w->OnProcess();
    EXPECT_EQ(boxes.size(), low ? 1u : 0u);
    EXPECT_STREQ(price->GetText(), low ? "0" : "6,000");
    m.RemoveAllWindows();
    RegisterMessageBoxes(m.Registry());
  }
}

// Alt + right press sends a set-up entry whole back to the source window.
TEST_F(VendingWindowsTest, AltRightPressSendsASetUpEntryBackToItsSource) {
  h.State().Vending().vendingSlots = 3;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(m.GetWindow(WindowId::MerchantMirrorItem), nullptr);
  h.State().Shops().buyingStoreItems.Append(Item(2, 1201, 3));
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  h.Keyboard().held.insert(18);
  w->OnRBtnDown(10, 54);
  h.Keyboard().held.clear();
  EXPECT_EQ(data.Held().kind, 10);
  EXPECT_EQ(data.Held().count, 3);
  EXPECT_TRUE(h.State().Shops().buyingStoreItems.Empty());
  // The source window names the entry and sends it whole into the set-up.
  auto* source = dynamic_cast<UIMerchantMirrorItemWnd*>(m.GetWindow(WindowId::MerchantMirrorItem));
  ASSERT_NE(source, nullptr);
  source->SendMsg(nullptr, WindowMsg::Rebuild);
  ASSERT_FALSE(source->Entries().empty());
  source->OnMouseHover(45, 17 + 5);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, data.DisplayName(source->Entries()[0]) + " 3 " + source->MsgText(588));
  h.Keyboard().held.insert(18);
  source->OnRBtnDown(45, 17 + 5);
  h.Keyboard().held.clear();
  EXPECT_EQ(data.Held().kind, 11);
  EXPECT_EQ(h.State().Shops().buyingStoreItems.Count(), 1);
}

// The source window beside the set-up draws its bottom bar in the second
// style and keeps its scroll bar under the title bar, made and resized.
TEST_F(VendingWindowsTest, TheSourceWindowsBarStyleAndScrollBarPlace) {
  BarPiece("btnbar_left.bmp", 0xFF00FF00u);
  BarPiece("btnbar_left2.bmp", 0xFFFF0000u);
  h.State().Vending().vendingSlots = 3;
  ASSERT_NE(Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake), nullptr);
  auto* source = dynamic_cast<UIMerchantMirrorItemWnd*>(m.GetWindow(WindowId::MerchantMirrorItem));
  ASSERT_NE(source, nullptr);
  source->Invalidate();
  source->OnDraw();
  EXPECT_EQ(source->GetSurface()->GetPixels()[size_t(source->GetHeight() - 5) * size_t(source->GetWidth()) + 2] &
                0xFFFFFF,
            0xFF0000u);
  const auto scrollBar = [source]() -> UIWindow* {
    for (UIWindow* child : source->GetChildren())
      if (dynamic_cast<UIScrollBar*>(child)) return child;
    return nullptr;
  };
  ASSERT_NE(scrollBar(), nullptr);
  EXPECT_EQ(scrollBar()->GetY(), 14);
  EXPECT_EQ(scrollBar()->GetX(), source->GetWidth() - 15);
  source->SendMsg(nullptr, WindowMsg::Resize, 7, 312, 184);
  ASSERT_EQ(source->GetWidth(), 312);
  EXPECT_EQ(scrollBar()->GetY(), 14);
  EXPECT_EQ(scrollBar()->GetX(), 312 - 15);
}

// A left press drags a set-up entry out, but not while a replay plays back.
TEST_F(VendingWindowsTest, ALeftPressDragsASetUpEntryOnlyOutsidePlayback) {
  h.State().Vending().vendingSlots = 3;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  ASSERT_NE(w, nullptr);
  h.State().Shops().buyingStoreItems.Append(Item(2, 1201, 3));
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  h.Replay().playing = true;
  w->OnLBtnDown(10, 54);
  h.Replay().playing = false;
  EXPECT_EQ(data.Held().kind, 0);
  w->OnLBtnDown(10, 54);
  EXPECT_EQ(data.Held().kind, 10);
}

TEST_F(VendingWindowsTest, OkSendsTheCommaPricesAsNumbers) {
  h.State().Vending().vendingSlots = 3;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  h.State().Shops().buyingStoreItems.Append(Item(2, 1201, 1));
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  w->PriceEdit(0)->SetText("1,234,567");
  w->TitleEdit()->SetText("My shop");
  h.Mode().messages.clear();
  h.Replay().recording = true;
  w->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kOk);
  EXPECT_EQ(h.State().Shops().buyingStoreItems.At(0).secondPrice, 1234567);
  ASSERT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{82});
  EXPECT_EQ(h.Mode().messages[0].b, 1);
  // A replay being recorded keeps the title (event 907, time-stamped).
  ASSERT_FALSE(h.Replay().events.empty());
  EXPECT_EQ(h.Replay().events.back(), std::make_pair(replay_events::ShopTitleEvent(41, 0, "My shop"), true));
  // An empty title is refused with its box and sends and records nothing.
  AnswerBoxes(1);
  w->TitleEdit()->SetText("");
  h.Mode().messages.clear();
  h.Replay().events.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kOk);
  EXPECT_TRUE(ModeMessageNumbers().empty());
  for (const auto& event : h.Replay().events) EXPECT_NE(event.first.size(), 114u);
}

TEST_F(VendingWindowsTest, BuyingStoreLimitIsWhatTheWantedItemsCost) {
  h.State().Vending().buyingStoreSlots = 2;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::BuyingStoreMake);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Slots(), 2);
  h.State().Shops().buyingStoreItems.Append(Item(3, 501, 1));
  h.State().Shops().buyingStoreItems.Append(Item(4, 502, 1));
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  w->PriceEdit(0)->SetText("20000000");
  w->AmountEdit(0)->SetText("2");
  w->PriceEdit(1)->SetText("1,000");
  w->AmountEdit(1)->SetText("3");
  w->OnProcess();
  EXPECT_STREQ(w->LimitEdit()->GetText(), std::to_string(int64_t{21000000} * 2 + 3000).c_str());
}

// The buying store's limit edit stands on the limit's own line, the
// window's last, after its label; the money held keeps the line above.
TEST_F(VendingWindowsTest, BuyingStoreLimitEditStandsOnTheLimitLine) {
  h.State().Vending().buyingStoreSlots = 2;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::BuyingStoreMake);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->LimitEdit(), nullptr);
  const UIWindow* edit = w->LimitEdit();
  EXPECT_GT(edit->GetY(), w->GetHeight() - 21) << "made on the money's line";
  w->OnDraw();
  EXPECT_EQ(edit->GetY(), w->GetHeight() - 16);
  EXPECT_LE(edit->GetY() + edit->GetHeight(), w->GetHeight());
  EXPECT_GE(edit->GetX(), 10);
}

// The buying store's list in the chat names each wanted item by its kind,
// without the refine level.
TEST_F(VendingWindowsTest, TheBuyListNamesTheKindOfItem) {
  h.State().m_itemTables.Items()[1201].identifiedName = "Knife";
  h.State().Vending().buyingStoreSlots = 2;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::BuyingStoreMake);
  ASSERT_NE(w, nullptr);
  ITEM_INSTANCE knife = Item(3, 1201, 1);
  knife.refine = 7;
  h.State().Shops().buyingStoreItems.Append(knife);
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  w->PriceEdit(0)->SetText("500");
  w->AmountEdit(0)->SetText("2");
  w->PrintBuyList();
  const std::vector<std::string> lines = ChatTexts();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1].rfind("Knife", 0), 0u) << lines[1];
}

TEST_F(VendingWindowsTest, CountdownAndTheCloseThatOpensTheLogInPlace) {
  h.State().Shops().myShopItems.Append(Item(4, 1201, 2, 500));
  auto* shop = Make<UIMerchantItemMyShopWnd>(WindowId::MerchantItemMyShop);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Entries().size(), 1u);
  shop->StartCountdown(90061000);
  bool red = true;
  const std::string line = shop->CountdownLine(&red);
  EXPECT_EQ(line, ui::vending::FillText(shop->MsgText(2927), {int64_t{1}, int64_t{1}, int64_t{1}, int64_t{1}}));
  EXPECT_FALSE(red);
  data.now += 90061000 - 60000;
  shop->CountdownLine(&red);
  EXPECT_TRUE(red);
  data.now += 60000;
  EXPECT_EQ(shop->CountdownLine(), "");
  h.Frame();
  // The last sale closes the shop as its close button does.
  shop->Move(120, 90);
  h.Mode().messages.clear();
  shop->SendMsg(nullptr, WindowMsg::Command, UIMerchantItemMyShopWnd::kClose);
  EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{81, 40}));
  EXPECT_EQ(m.GetWindow(WindowId::MerchantItemMyShop), nullptr);
  UIWindow* log = m.GetWindow(WindowId::MerchantItemLog);
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->IsShown());
  EXPECT_EQ(log->GetX(), 120);
  EXPECT_EQ(log->GetY(), 90);
  EXPECT_EQ(data.saved, std::vector<int>{0});
  EXPECT_TRUE(h.State().Shops().myShopItems.Empty());
}

TEST_F(VendingWindowsTest, LogNamesAreAskedForUntilKnownIdZeroToo) {
  auto* log = Make<UIMerchantItemLogWnd>(WindowId::MerchantItemLog);
  ASSERT_NE(log, nullptr);
  EXPECT_FALSE(log->IsShown());
  log->AddLine(Item(4, 1201, 2), 3000, 150001, 1700000000);
  log->AddLine(Item(5, 1202, 1), 0, 0, 1700000000);
  const std::string unknown = log->MsgText(581);
  EXPECT_EQ(log->Lines()[0].name, unknown);
  for (int i = 0; i < 3; ++i) log->OnProcess();
  data.names[150001] = "Buyer";
  for (int i = 0; i < 3; ++i) log->OnProcess();
  EXPECT_EQ(log->Lines()[0].name, "Buyer");
  EXPECT_EQ(log->Lines()[1].name, unknown);
  EXPECT_GT(data.nameAsks[0], 0) << "a line without a counterpart asks for id 0 too";
  EXPECT_EQ(data.nameAsks[150001], 6);  // asked until known (both adds and four frames), then no more
  const std::vector<std::string> texts = log->LineTexts(0);
  EXPECT_EQ(texts[1], "      3,000 Reze");
  // The balloon over a line names the item with the count traded.
  log->OnMouseHover(50, 17 + 32 + 5);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text,
            ui::vending::FillText(log->MsgText(183), {std::string_view(data.DisplayName(log->Entries()[1])), int64_t{1}}));
}

// The trade log's grip drags its height in rows of 32; the width stays.
TEST_F(VendingWindowsTest, TheLogsGripDragsItsHeight) {
  auto* log = Make<UIMerchantItemLogWnd>(WindowId::MerchantItemLog);
  ASSERT_NE(log, nullptr);
  log->SetShow(true);
  log->Move(100, 100);
  const int width = log->GetWidth(), height = log->GetHeight();
  const int gx = 100 + width - 10, gy = 100 + height - 10;
  h.MoveTo(gx, gy);
  h.PressLeft();
  h.Frame();
  h.MoveTo(gx + 40, gy + 70);
  h.ReleaseLeft();
  h.Frame();
  EXPECT_EQ(log->GetWidth(), width);
  EXPECT_GT(log->GetHeight(), height);
  EXPECT_EQ((log->GetHeight() - height) % 32, 0);
  // The scroll bar stands at (w - 15, 14) and runs to 38 above the bottom.
  UIWindow* bar = nullptr;
  for (UIWindow* child : log->GetChildren())
    if (dynamic_cast<UIScrollBar*>(child)) bar = child;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetX(), width - 15);
  EXPECT_EQ(bar->GetY(), 14);
  EXPECT_EQ(bar->GetHeight(), log->GetHeight() - 38);
}

// A second pick of 3 is weighed against what its own index holds already: a
// vending good of 5 cuts it to 2 and says so; a buying store that wants 5
// takes two inventory stacks of the item whole, each against the full count.
TEST_F(VendingWindowsTest, PicksCountWhatTheirOwnIndexHoldsAlready) {
  struct Case {
    const char* what;
    int window;
    int kind;
    int32_t first, second;  // the picked indices
    int32_t picked;
    int64_t total;
    int line;  // the message said, or 0
  };
  const Case cases[] = {
      {"a vending good picked twice", WindowId::MerchantItemPurchase, 12, 3, 3, 5, 500, 1706},
      {"two stacks sold to a store", WindowId::BuyingStoreItemSell, 22, 7, 9, 6, 600, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool store = c.window == WindowId::BuyingStoreItemSell;
    h.State().Status().money = store ? 0 : 10000;
    h.State().Shops().ClearOtherShop();
    h.State().Shops().otherShopItems.Append(Item(store ? 1 : 3, 501, 5, 100));
    auto* picks = Make<UIMerchantItemPurchaseWnd>(c.window);
    ASSERT_NE(picks, nullptr);
    h.State().Shops().shopSetupItems.Clear();
    h.State().Shops().shopSetupItems.Append(Item(7, 501, 3, 100));
    h.State().Shops().shopSetupItems.Append(Item(9, 501, 3, 100));
    const size_t lines = ChatTexts().size();
    data.held = {c.kind, c.first, 3, 3, 1, "501"};
    picks->SendMsg(nullptr, WindowMsg::TakeHeld);
    data.held = {c.kind, c.second, 3, 3, 1, "501"};
    picks->SendMsg(nullptr, WindowMsg::TakeHeld);
    const auto& taken = h.State().Shops().shopPurchaseItems;
    EXPECT_EQ(c.first == c.second ? taken.Amount(c.first) : taken.Amount(c.first) + taken.Amount(c.second), c.picked);
    if (store) {
      EXPECT_EQ(taken.Amount(7), 3);
    }
    EXPECT_EQ(picks->Total(), c.total);
    const std::vector<std::string> said = ChatTexts();
    ASSERT_EQ(said.size(), lines + (c.line ? 1 : 0));
    if (c.line) {
      EXPECT_EQ(said.back(), ui::vending::FillText(picks->MsgText(c.line), {int64_t{5}}));
    }
    m.DeleteWindow(c.window);
  }
}

// A left press on a picked row lifts the first pick of that item, with its count.
TEST_F(VendingWindowsTest, ALeftPressOnAPickLiftsTheFirstPickOfItsItem) {
  const struct {
    int window;
    int kind;
  } cases[] = {{WindowId::MerchantItemPurchase, 13}, {WindowId::BuyingStoreItemSell, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto* picks = Make<UIMerchantItemPurchaseWnd>(c.window);
    ASSERT_NE(picks, nullptr);
    auto& picked = h.State().Shops().shopPurchaseItems;  // two stacks of one item
    picked.Append(Item(3, 501, 2, 100));
    picked.Append(Item(7, 501, 5, 100));
    picks->SendMsg(nullptr, WindowMsg::Rebuild);
    data.held = {};
    picks->OnLBtnDown(50, 17 + 32 + 5);
    EXPECT_EQ(picks->Selected(), 1);
    EXPECT_EQ(data.Held().kind, c.kind);
    EXPECT_EQ(data.Held().index, 3);
    EXPECT_EQ(data.Held().count, 2);
    m.DeleteWindow(c.window);
  }
}

TEST_F(VendingWindowsTest, PurchaseConfirmationTotalsTheListPrices) {
  h.State().Status().money = INT32_MAX;
  const struct {
    int32_t listPrice, toPay;
    const char* total;
  } cases[] = {{1, 1000000, "30,000"}, {100000, 100000, "3,000,000,000"}};
  UIMerchantItemPurchaseMSGWnd* box = nullptr;
  for (const auto& c : cases) {
    ITEM_INSTANCE goods = Item(3, 1201, 30000);
    goods.price = c.listPrice;
    goods.secondPrice = c.toPay;
    h.State().Shops().shopPurchaseItems.Clear();
    h.State().Shops().shopPurchaseItems.Append(goods);
    box = Make<UIMerchantItemPurchaseMSGWnd>(WindowId::MerchantPurchaseMessage);
    ASSERT_NE(box, nullptr);
    box->SetPurchase(150001, 77);
    EXPECT_EQ(box->TotalLine(), c.total + std::string(box->MsgText(2328))) << c.listPrice;
  }
  h.Mode().messages.clear();
  box->SendMsg(nullptr, WindowMsg::Command, UIMerchantItemPurchaseMSGWnd::kBuy);
  ASSERT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{83});
  EXPECT_EQ(h.Mode().messages[0].a, 150001);
  EXPECT_EQ(h.Mode().messages[0].b, 77);
  EXPECT_EQ(m.GetWindow(WindowId::MerchantPurchaseMessage), nullptr);
}

// The confirmation box's body between its bars stays the cleared white surface.
TEST_F(VendingWindowsTest, PurchaseConfirmationBodyIsTheClearedSurface) {
  auto* box = Make<UIMerchantItemPurchaseMSGWnd>(WindowId::MerchantPurchaseMessage);
  ASSERT_NE(box, nullptr);
  box->OnDraw();
  const auto pixel = [&](int x, int y) {
    return box->GetSurface()->GetPixels()[size_t(y) * size_t(box->GetWidth()) + size_t(x)] & 0xFFFFFF;
  };
  for (const int y : {18, box->GetHeight() / 2, box->GetHeight() - 39}) {
    EXPECT_EQ(pixel(box->GetWidth() - 5, y), 0xFFFFFFu) << y;
  }
}

TEST_F(VendingWindowsTest, VendingPicksAreLimitedByTheShopAndTheMoney) {
  h.State().Status().money = 1000;
  h.State().Shops().otherShopItems.Append(Item(3, 501, 4, 100));
  auto* picks = Make<UIMerchantItemPurchaseWnd>(WindowId::MerchantItemPurchase);
  ASSERT_NE(picks, nullptr);
  data.held = {12, 3, 6, 0, 1, "501"};
  picks->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(h.State().Shops().shopPurchaseItems.Amount(3), 4);
  h.State().Status().money = 0;
  h.State().Shops().shopPurchaseItems.Clear();
  data.held = {12, 3, 1, 0, 1, "501"};
  picks->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(h.State().Shops().shopPurchaseItems.Amount(3), 0);
  EXPECT_EQ(ChatTexts().back(), picks->MsgText(55));
}

// The picks window's buttons are kept in a replay being recorded.
TEST_F(VendingWindowsTest, ThePicksButtonsAreRecordedForReplays) {
  auto* picks = Make<UIMerchantItemPurchaseWnd>(WindowId::MerchantItemPurchase);
  ASSERT_NE(picks, nullptr);
  h.Replay().recording = true;
  h.Replay().events.clear();
  picks->SendMsg(nullptr, WindowMsg::Command, 180);
  h.Replay().recording = false;
  EXPECT_EQ(h.Replay().events.size(), 1u);
}

// A mouse click on a button of the picks or the own shop (the control tells
// the window, as the manager delivers the press) lands in a replay being
// recorded exactly once, whether the window stays or closes on it.
TEST_F(VendingWindowsTest, AClickedShopButtonIsRecordedOnce) {
  const struct {
    const char* what;
    int window;
    int control;
    int32_t value;  // the value the control sends with its id
  } cases[] = {
      {"buy on the vending picks", WindowId::MerchantItemPurchase, UIMerchantItemPurchaseWnd::kOk, 0},
      {"cancel on the vending picks", WindowId::MerchantItemPurchase, UIMerchantItemPurchaseWnd::kCancel, 0},
      {"cancel on the buying-store picks", WindowId::BuyingStoreItemSell, UIMerchantItemPurchaseWnd::kCancel, 0},
      {"sound option of the own shop", WindowId::MerchantItemMyShop, UIMerchantItemMyShopWnd::kSound, 1},
      {"close of the own shop", WindowId::MerchantItemMyShop, UIMerchantItemMyShopWnd::kClose, 0},
      {"cancel of the shop set-up", WindowId::MerchantShopMake, UIMerchantShopMakeWnd::kCancel, 0},
  };
  // The buttons take their size from their looks.
  for (const char* stem : {"btn_buy", "btn_sell", "btn_cancel", "btn_close"})
    for (const char* look : {"", "_a", "_b"})
      h.Resources().bitmaps[std::string("유저인터페이스\\") + stem + look + ".bmp"] =
          std::make_shared<uiharness::SyntheticBitmap>(42, 20, [](int, int) { return 0xFFD0D0D0u; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m.RemoveAllWindows();
    h.State().Vending().saleSound = false;
    UIWindow* w = m.MakeWindow(c.window);
    ASSERT_NE(w, nullptr);
    UIWindow* control = nullptr;
    for (UIWindow* child : w->GetChildren()) {
      if (child->GetId() == c.control) control = child;
    }
    ASSERT_NE(control, nullptr);
    std::vector<std::vector<int32_t>> presses;
    for (const replay_events::WindowEvent& press : RecordedPresses(control)) {
      presses.push_back(press.values);
      EXPECT_EQ(press.windowId, c.window);
    }
    EXPECT_EQ(presses, (std::vector<std::vector<int32_t>>{{c.control, c.value, 0, 0}}));
  }
}

// The shop set-up writes only its cancel into a recording: the safety box and
// the shop-information button leave none.
TEST_F(VendingWindowsTest, TheShopSetUpRecordsOnlyItsCancel) {
  for (int control : {UIMerchantShopMakeWnd::kSafety, UIMerchantShopMakeWnd::kShopInfo}) {
    SCOPED_TRACE(control);
    m.RemoveAllWindows();
    UIWindow* w = m.MakeWindow(WindowId::MerchantShopMake);
    ASSERT_NE(w, nullptr);
    h.Replay().recording = true;
    h.Replay().events.clear();
    w->SendMsg(w, WindowMsg::Command, control, 1);
    h.Replay().recording = false;
    EXPECT_TRUE(h.Replay().events.empty());
  }
}

// Another player's vending shop: Alt + right press moves a whole entry to the
// picks and back; the balloons name the entries (the picks with count and price).
TEST_F(VendingWindowsTest, AltRightPressMovesWholeEntriesAndBalloonsNameThem) {
  h.State().Status().money = 100000;
  h.State().Shops().otherShopItems.Append(Item(3, 501, 4, 100));
  auto* shop = Make<UIMerchantItemShopWnd>(WindowId::MerchantItemShop);
  auto* picks = Make<UIMerchantItemPurchaseWnd>(WindowId::MerchantItemPurchase);
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(picks, nullptr);
  shop->SendMsg(nullptr, WindowMsg::Rebuild);
  h.Keyboard().held.insert(18);
  shop->OnRBtnDown(100, 17 + 5);
  EXPECT_EQ(h.State().Shops().shopPurchaseItems.Amount(3), 4);
  picks->OnMouseHover(50, 17 + 5);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text,
            data.DisplayName(picks->Entries()[0]) + " 4 " + picks->MsgText(588) + " 100 Reze");
  picks->OnRBtnDown(50, 17 + 5);
  EXPECT_EQ(h.State().Shops().shopPurchaseItems.Amount(3), 0);
  h.Keyboard().held.clear();
  shop->SendMsg(nullptr, WindowMsg::Rebuild);
  shop->OnMouseHover(100, 17 + 5);
  ASSERT_EQ(h.Mode().balloons.size(), 2u);
  EXPECT_EQ(h.Mode().balloons[1].text, data.DisplayName(shop->Entries()[0]));
}

TEST_F(VendingWindowsTest, CellPathHidesForTheChoiceAndOpensAtTheChosenCell) {
  h.State().Vending().vendingSlots = 3;
  h.State().Items().inventory.Append(Item(2, 1201, 1));
  h.State().Items().inventory.Append(Item(5, 1202, 4));
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  ASSERT_NE(w, nullptr);
  UIWindow* source = m.GetWindow(WindowId::MerchantMirrorItem);
  ASSERT_NE(source, nullptr);
  // The grant's indexes name what may be sold; one without an entry is left out.
  w->BeginCellPath({2, 9, 5});
  EXPECT_EQ(h.State().Shops().shopSetupItems.Count(), 2);
  h.State().Shops().buyingStoreItems.Append(Item(2, 1201, 1));
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  w->PriceEdit(0)->SetText("500");
  w->TitleEdit()->SetText("Cell shop");
  h.Mode().messages.clear();
  // OK sends nothing yet: both windows hide while the player picks a cell.
  w->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kOk);
  EXPECT_TRUE(ModeMessageNumbers().empty());
  EXPECT_TRUE(w->ChoosingCell());
  EXPECT_FALSE(w->IsShown());
  EXPECT_FALSE(source->IsShown());
  EXPECT_EQ(ChatTexts().back(), w->MsgText(2930));
  // Cancel while choosing goes back to the set-up and sends nothing.
  w->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kCancel);
  EXPECT_FALSE(w->ChoosingCell());
  EXPECT_TRUE(w->IsShown());
  EXPECT_TRUE(ModeMessageNumbers().empty());
  // A click on a cell asks; yes sends the open request with the cell kept.
  w->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kOk);
  AnswerBoxes(1);
  w->ClickCell(130, 77);
  ASSERT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{296});
  EXPECT_TRUE(w->HasChosenCell());
  EXPECT_EQ(w->ChosenX(), 130);
  EXPECT_EQ(w->ChosenY(), 77);
  EXPECT_TRUE(w->IsShown() && source->IsShown());
  // A refused place (the server's answer) forgets the cell; cancel now gives the grant back.
  w->SetChoosingCell(false);
  EXPECT_FALSE(w->HasChosenCell());
  h.Mode().messages.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kCancel);
  EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{297});
  EXPECT_EQ(m.GetWindow(WindowId::MerchantShopMake), w);
}

TEST_F(VendingWindowsTest, WithdrawTakesTheShopOffItsCellAfterAsking) {
  h.State().Shops().myShopItems.Append(Item(4, 1201, 2, 500));
  auto* shop = Make<UIMerchantItemMyShopWnd>(WindowId::MerchantItemMyShop);
  ASSERT_NE(shop, nullptr);
  shop->AddWithdrawButton();
  shop->AddWithdrawButton();
  int buttons = 0;
  for (UIWindow* child : shop->GetChildren()) buttons += child->GetId() == UIMerchantItemMyShopWnd::kWithdraw;
  EXPECT_EQ(buttons, 1);
  shop->SendMsg(nullptr, WindowMsg::SetOwnerId, 150001);
  h.Mode().messages.clear();
  AnswerBoxes(1);
  shop->SendMsg(nullptr, WindowMsg::Command, UIMerchantItemMyShopWnd::kWithdraw);
  EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{301, 40}));
  EXPECT_EQ(h.Mode().messages[0].a, 150001);
  EXPECT_EQ(m.GetWindow(WindowId::MerchantItemMyShop), nullptr);
  EXPECT_EQ(h.State().Shops().myShopItems.Count(), 1);
}

// A shop on a cell: no sale sound, a taller bottom area, the resize rule of
// the own shop, and a close that sends no close request and saves nothing.
TEST_F(VendingWindowsTest, ACellShopKeepsItsBottomAreaAndClosesWithoutTheCloseRequest) {
  h.State().Shops().myShopItems.Append(Item(4, 1201, 2, 500));
  h.State().Vending().saleSound = true;
  auto* shop = Make<UIMerchantItemMyShopWnd>(WindowId::MerchantItemMyShop);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->GetHeight(), 120);
  shop->AddWithdrawButton();
  EXPECT_FALSE(h.State().Vending().saleSound);
  EXPECT_EQ(shop->GetHeight(), 152);  // 120 - 21 + 57 = 156, stepped to 152
  EXPECT_EQ(shop->Rows(), 2);
  shop->SendMsg(nullptr, WindowMsg::Resize, 7, 300, 200);
  EXPECT_EQ(shop->GetWidth(), 280);
  EXPECT_EQ(shop->GetHeight(), 184);
  EXPECT_EQ(shop->Rows(), 3);
  // The entry's balloon and description.
  shop->OnMouseHover(50, 17 + 5);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, data.DisplayName(shop->Entries()[0]) + " 500 Reze");
  h.Mode().messages.clear();
  shop->SendMsg(nullptr, WindowMsg::Command, UIMerchantItemMyShopWnd::kClose);
  EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{40});
  EXPECT_EQ(m.GetWindow(WindowId::MerchantItemMyShop), nullptr);
  EXPECT_EQ(m.GetWindow(WindowId::MerchantItemLog), nullptr);
  EXPECT_TRUE(data.saved.empty());
  EXPECT_TRUE(h.State().Shops().myShopItems.Empty());
}

// The own shop takes its saved layout through its grip's rule and stores it
// back when it goes; only a press on its title bar moves it; its bottom bar
// is drawn in style 2, and a cell shop's taller bottom area gets one more
// row in style 3 above it.
TEST_F(VendingWindowsTest, TheOwnShopKeepsItsSavedLayoutAndItsBarStyles) {
  BarPiece("btnbar_left.bmp", 0xFF00FF00u);
  BarPiece("btnbar_left2.bmp", 0xFFFF0000u);
  BarPiece("btnbar_left3.bmp", 0xFF0000FFu);
  m.GetLayoutRecord("MERCHANTITEMMYSHOPWNDINFO")->SetRect(100, 150, 300, 200);
  auto* shop = Make<UIMerchantItemMyShopWnd>(WindowId::MerchantItemMyShop);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetX(), 100);
  EXPECT_EQ(shop->GetY(), 150);
  EXPECT_EQ(shop->GetWidth(), 280);   // 300 by the grip's steps
  EXPECT_EQ(shop->GetHeight(), 184);  // 200 by the grip's steps
  EXPECT_EQ(shop->Rows(), 4);         // (184 - 21 - 17) / 32
  const auto pixel = [shop](int x, int y) {
    shop->Invalidate();
    shop->OnDraw();
    return shop->GetSurface()->GetPixels()[size_t(y) * size_t(shop->GetWidth()) + size_t(x)] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(2, shop->GetHeight() - 5), 0xFF0000u);
  shop->AddWithdrawButton();
  ASSERT_EQ(shop->GetHeight(), 216);
  EXPECT_EQ(pixel(2, shop->GetHeight() - 5), 0xFF0000u);
  EXPECT_EQ(pixel(2, shop->GetHeight() - 21 - 5), 0x0000FFu);
  // A press on the goods does not take the mouse; one on the title bar does.
  shop->OnLBtnDown(50, 40);
  EXPECT_NE(m.GetCapture(), shop);
  shop->OnLBtnDown(50, 10);
  EXPECT_EQ(m.GetCapture(), shop);
  m.ReleaseCapture();
  shop->Move(60, 70);
  m.DeleteWindow(WindowId::MerchantItemMyShop);
  h.Frame();
  const WndInfo kept = m.GetLayoutRecord("MERCHANTITEMMYSHOPWNDINFO")->Rect();
  EXPECT_EQ(kept.x, 60);
  EXPECT_EQ(kept.y, 70);
  EXPECT_EQ(kept.width, 280);
  EXPECT_EQ(kept.height, 216);  // 184 - 21 + 57 = 220 by the grip's steps
}

// Another player's shop counts its remaining time down in a bottom area the
// window grows for it; the last minute is red, and at 0 the line goes.
TEST_F(VendingWindowsTest, CustomerWindowsCountTheShopsTimeDown) {
  h.State().Shops().otherShopItems.Append(Item(4, 1201, 2, 500));
  for (int id : {WindowId::MerchantItemShop, WindowId::BuyingStoreItemShop}) {
    auto* shop = Make<UIMerchantItemShopWnd>(id);
    ASSERT_NE(shop, nullptr) << id;
    shop->SendMsg(nullptr, WindowMsg::Rebuild);  // the shop's list came in
    EXPECT_EQ(shop->CountdownLine(), "");
    const int height = shop->GetHeight();
    shop->StartCountdown(3600000);
    EXPECT_EQ(shop->GetHeight(), height + 32) << "36 more, snapped to the grip's steps";
    bool red = true;
    EXPECT_EQ(shop->CountdownLine(&red),
              ui::vending::FillText(shop->MsgText(2927), {int64_t{0}, int64_t{1}, int64_t{0}, int64_t{0}}));
    EXPECT_FALSE(red);
    shop->StartCountdown(60000);
    EXPECT_EQ(shop->GetHeight(), height + 32) << "the bottom area grows once";
    shop->SendMsg(nullptr, WindowMsg::Rebuild);
    EXPECT_EQ(shop->GetHeight(), height + 32) << "a refill keeps the snapped height";
    shop->CountdownLine(&red);
    EXPECT_TRUE(red);
    data.now += 60000;
    EXPECT_EQ(shop->CountdownLine(), "");
    h.Frame();
  }
}

// The third bar style and the store's limit beside the line belong to a
// countdown: a list's time of 0 keeps the second style and the limit at the
// left; once the time is out the line and the third style go, the limit stays.
TEST_F(VendingWindowsTest, TheCountdownsBarAndLimitPlaceFollowTheCountdown) {
  for (const auto& [style, argb] : {std::pair{2, 0xFFFF0000u}, std::pair{3, 0xFF0000FFu}})
    BarPiece("btnbar_left" + std::to_string(style) + ".bmp", argb, 10);
  h.State().Shops().otherShopItems.Append(Item(4, 1201, 2, 500));
  struct Case {
    const char* what;
    uint32_t length, passed;
    int style, limitX;
  };
  const Case cases[] = {
      {"no countdown", 0, 0, 2, 12},
      {"running", 3600000, 0, 3, 170},
      {"out of time", 60000, 60000, 2, 170},
  };
  for (int id : {WindowId::MerchantItemShop, WindowId::BuyingStoreItemShop}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in window " + std::to_string(id));
      auto* shop = Make<UIMerchantItemShopWnd>(id);
      ASSERT_NE(shop, nullptr);
      shop->SendMsg(nullptr, WindowMsg::ShopLimit, 5000);
      shop->StartCountdown(c.length);
      data.now += c.passed;
      shop->OnDraw();
      const uint32_t corner = shop->GetSurface()->GetPixels()[(shop->GetHeight() - 10) * shop->GetWidth() + 4];
      EXPECT_EQ(corner & 0xFFFFFF, c.style == 3 ? 0x0000FFu : 0xFF0000u);
      const UIStaticText* limit = nullptr;
      for (UIWindow* child : shop->GetChildren())
        if (auto* text = dynamic_cast<UIStaticText*>(child)) limit = text;
      if (id == WindowId::MerchantItemShop) {
        EXPECT_EQ(limit, nullptr);
      } else {
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(limit->GetX(), c.limitX);
        EXPECT_EQ(limit->GetY(), shop->GetHeight() - (c.limitX == 170 ? 20 : 21));
      }
      m.DeleteWindow(id);
    }
  }
}

TEST_F(VendingWindowsTest, ReplayStatesAreWrittenAndPlayedBack) {
  using ui::vending_kit::ReplayState;
  auto play = [](UIWindow* w, const std::vector<uint8_t>& state) {
    w->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()),
               static_cast<intptr_t>(state.size()));
  };
  // Another player's store keeps its limit; a fresh window takes it back.
  auto* store = Make<UIMerchantItemShopWnd>(WindowId::BuyingStoreItemShop);
  ASSERT_NE(store, nullptr);
  store->SendMsg(nullptr, WindowMsg::ShopLimit, 90000);
  const std::vector<uint8_t> state = store->GetReplayStateBytes();
  EXPECT_EQ(state, ReplayState(21250, 21251, {{21253, 90000}}));
  m.DeleteWindow(WindowId::BuyingStoreItemShop);
  store = Make<UIMerchantItemShopWnd>(WindowId::BuyingStoreItemShop);
  play(store, state);
  EXPECT_EQ(store->Limit(), 90000);
  // A field whose length runs past the state, or another window's state, changes nothing.
  std::vector<uint8_t> cut = ReplayState(21250, 21251, {{21253, 7}});
  cut[8] = 0xFF;
  play(store, cut);
  play(store, ReplayState(21000, 21001, {{21253, 7}}));
  EXPECT_EQ(store->Limit(), 90000);
  // The own store takes a replayed limit.
  auto* mine = Make<UIMerchantItemMyShopWnd>(WindowId::BuyingStoreItemMyShop);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->GetReplayStateBytes(), ReplayState(21050, 21051));
  play(mine, ReplayState(21050, 21051, {{21052, 500}}));
  EXPECT_EQ(mine->Limit(), 500);
  // The limit's line is fitted to its text, however long the number.
  std::vector<int> widths;
  for (int32_t limit : {0, 1000, 1000000000}) {
    mine->SendMsg(nullptr, WindowMsg::ShopLimit, limit);
    for (UIWindow* child : mine->GetChildren())
      if (auto* label = dynamic_cast<UIStaticText*>(child); label && label->GetY() == mine->GetHeight() - 26)
        widths.push_back(label->GetWidth());
  }
  ASSERT_EQ(widths.size(), 3u);
  EXPECT_LT(widths[0], widths[1]);
  EXPECT_LT(widths[1], widths[2]);
  // A replayed set-up brings its source window back.
  h.State().Vending().vendingSlots = 3;
  auto* setup = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->GetReplayStateBytes(), ReplayState(21300, 21301));
  m.DeleteWindow(WindowId::MerchantMirrorItem);
  play(setup, setup->GetReplayStateBytes());
  EXPECT_NE(m.GetWindow(WindowId::MerchantMirrorItem), nullptr);
}

TEST_F(VendingWindowsTest, LoadedSetupFillsTheRowsItsSourceStillHolds) {
  const struct {
    int mode;
    std::vector<std::string> prices, amounts;
  } cases[] = {
      // Vending: counts held to the cart, prices with commas, the dropped entry's row stays locked at "0".
      {0, {"1,500,000", "2,000", "0"}, {}},
      // Buying store: plain numbers and the amounts wanted.
      {1, {"1500000", "0"}, {"3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    h.State().Vending().vendingSlots = 3;
    h.State().Vending().buyingStoreSlots = 2;
    const int id = c.mode == 1 ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake;
    auto* w = Make<UIMerchantShopMakeWnd>(id);
    ASSERT_NE(w, nullptr);
    w->AddLoadButton();
    ASSERT_NE(w->LoadButton(), nullptr);
    // The source: items 501 (2 pieces) and 503; 502 of the saved shop is gone.
    state::ItemListRecord& source = h.State().Shops().shopSetupItems;
    source.Clear();
    source.Append(Item(2, 501, 2));
    source.Append(Item(4, 503, 1));
    ui::LoadedShop loaded;
    w->ApplyLoadedSetup(loaded);  // no title: the window keeps what it held
    EXPECT_EQ(source.Count(), 2);
    loaded.title = "Again";
    loaded.entries = {{Item(0, 501, 0), 3, 1500000}, {Item(0, 502, 0), 1, 9}, {Item(0, 503, 0), 1, 2000}};
    w->ApplyLoadedSetup(loaded);
    EXPECT_STREQ(w->TitleEdit()->GetText(), "Again");
    EXPECT_EQ(w->LoadButton()->disabled, 0);
    const auto& shown = w->Shown();
    if (c.mode == 0) {
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_EQ(shown[0].count, 2);
      EXPECT_EQ(w->PriceEdit(2)->disabled, 1);
    } else {
      // Two slots: the walk stops after the second entry, the one it dropped.
      ASSERT_EQ(shown.size(), 1u);
    }
    for (size_t k = 0; k < c.prices.size(); ++k) {
      ASSERT_NE(w->PriceEdit(int(k)), nullptr);
      EXPECT_EQ(std::string(w->PriceEdit(int(k))->GetText()), c.prices[k]) << k;
    }
    for (size_t k = 0; k < c.amounts.size() && k < shown.size(); ++k)
      EXPECT_EQ(std::string(w->AmountEdit(int(k))->GetText()), c.amounts[k]) << k;
    m.DeleteWindow(id);
  }
}

// A backed-up entry takes only the same goods: the same id with other cards,
// refine, grade, identification or options is not what was on sale.
TEST_F(VendingWindowsTest, LoadedSetupTakesOnlyTheSameGoods) {
  h.State().Vending().vendingSlots = 3;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  ASSERT_NE(w, nullptr);
  ITEM_INSTANCE backed = Item(0, 1101, 1);
  backed.refine = 7;
  backed.cards[1] = 4001;
  backed.optionCount = 1;
  backed.options[0] = {3, 20, 1};
  const struct {
    const char* what;
    void (*change)(ITEM_INSTANCE&);
    bool taken;
  } cases[] = {
      {"same", [](ITEM_INSTANCE&) {}, true},
      {"refine", [](ITEM_INSTANCE& i) { i.refine = 6; }, false},
      {"card", [](ITEM_INSTANCE& i) { i.cards[1] = 0; }, false},
      {"grade", [](ITEM_INSTANCE& i) { i.grade = 1; }, false},
      {"unidentified", [](ITEM_INSTANCE& i) { i.identified = 0; }, false},
      {"option value", [](ITEM_INSTANCE& i) { i.options[0].value = 21; }, false},
      {"option count", [](ITEM_INSTANCE& i) { i.optionCount = 2; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state::ItemListRecord& source = h.State().Shops().shopSetupItems;
    source.Clear();
    h.State().Shops().buyingStoreItems.Clear();
    ITEM_INSTANCE held = backed;
    held.index = 5;
    held.count = 2;
    c.change(held);
    source.Append(held);
    ui::LoadedShop loaded{"Again", {{backed, 1, 700}}};
    w->ApplyLoadedSetup(loaded);
    EXPECT_EQ(w->Shown().size(), c.taken ? 1u : 0u);
    EXPECT_EQ(source.At(0).count, c.taken ? 1 : 2);
  }
}

TEST_F(VendingWindowsTest, SetUpRowsScrollPastWhatTheScreenHolds) {
  h.State().Vending().vendingSlots = 13;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 13; ++i) h.State().Shops().buyingStoreItems.Append(Item(2 + i, 1201 + i, 1));
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  // A 480-pixel screen holds nine rows of the thirteen; the window stays on it.
  EXPECT_EQ(w->ShownRows(), 9);
  EXPECT_LE(w->GetHeight(), 480);
  EXPECT_TRUE(w->PriceEdit(8)->IsShown());
  EXPECT_FALSE(w->PriceEdit(9)->IsShown());
  const int firstY = w->PriceEdit(0)->GetY();
  w->OnWheel(-1);
  EXPECT_EQ(w->FirstRow(), 3);
  w->PriceEdit(5)->OnWheel(-1);  // a turn over a row's price field scrolls the rows too
  EXPECT_EQ(w->FirstRow(), 4);  // held to the last slot
  EXPECT_TRUE(w->PriceEdit(12)->IsShown());
  EXPECT_FALSE(w->PriceEdit(3)->IsShown());
  EXPECT_EQ(w->PriceEdit(4)->GetY(), firstY);
  // The scroll bar follows: four slots past the nine rows, at the last.
  ASSERT_NE(w->Bar(), nullptr);
  EXPECT_EQ(w->Bar()->range, 4);
  EXPECT_EQ(w->Bar()->GetPos(), 4);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollUp), -3);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollBy, -5), -1);
  EXPECT_EQ(w->FirstRow(), 0);
  EXPECT_EQ(w->Bar()->GetPos(), 0);
  // A few slots never scroll and keep the four rows the window was made with.
  m.DeleteWindow(WindowId::MerchantShopMake);
  h.State().Vending().vendingSlots = 3;
  w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  EXPECT_EQ(w->ShownRows(), 4);
  w->OnWheel(-1);
  EXPECT_EQ(w->FirstRow(), 0);
}

// Another player's shop draws a row as its icon, name and price before a "Z":
// the list price before the price to pay when the two differ; a buying
// store's wanted count in red, standing left of a price column as wide as the
// widest price.
TEST_F(VendingWindowsTest, ShopRowsShowThePriceBeforeAZAndABuyingStoresWantedCountInRed) {
  ITEM_INSTANCE lowered = Item(4, 1201, 11, 200);
  lowered.secondPrice = 190;
  h.State().Shops().otherShopItems.Append(lowered);
  h.KeepTexts();
  struct Case {
    int id;
    bool buying;
  };
  for (const Case c : {Case{WindowId::MerchantItemShop, false}, Case{WindowId::BuyingStoreItemShop, true}}) {
    SCOPED_TRACE(c.id);
    auto* shop = Make<UIMerchantItemShopWnd>(c.id);
    ASSERT_NE(shop, nullptr);
    shop->Invalidate();
    h.Frame();
    std::map<std::string, uiharness::TextLog::Drawn> texts;
    for (const auto& t : h.ShownTexts())
      if (t.window == shop) texts[t.drawn.text] = t.drawn;
    const int right = shop->GetWidth() - 18;
    ASSERT_TRUE(texts.count("Z"));
    EXPECT_EQ(texts["Z"].x + texts["Z"].width, right);
    ASSERT_TRUE(texts.count(" 200 -> 190 "));
    EXPECT_EQ(texts[" 200 -> 190 "].x + texts[" 200 -> 190 "].width, texts["Z"].x);
    EXPECT_EQ(texts[" 200 -> 190 "].y, 29);
    const std::string wanted = ui::vending::FillText(shop->MsgText(182), {int64_t{11}});
    ASSERT_EQ(texts.count(wanted) == 1, c.buying);
    if (!c.buying) continue;
    const auto& w = texts[wanted];
    EXPECT_EQ(w.x + w.width, right - shop->GetTextWidth("  100,000,000Z", -1, 0, 12, false, false));
    ASSERT_FALSE(w.solid.empty());
    EXPECT_EQ(w.solid.front().rgb, 0xFF0000u);
    m.DeleteWindow(c.id);
    h.Frame();
  }
}

// A left press below the title bar chooses a row of another player's shop
// or of its picks; the chosen row is drawn on the skin's highlight colour.
TEST_F(VendingWindowsTest, APressedShopRowIsHighlighted) {
  h.Resources().bitmaps["유저인터페이스\\colorchip.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(
      16, 16, [](int x, int y) { return x == 6 && y == 2 ? 0xFF123456u : 0xFF654321u; });
  for (const int id : {int(WindowId::MerchantItemShop), int(WindowId::MerchantItemPurchase)}) {
    SCOPED_TRACE(id);
    // Closing a shop window empties the shop's lists: each window gets its own.
    h.State().Status().money = 1000;
    h.State().Shops().otherShopItems.Append(Item(3, 501, 4, 100));
    UIItemBaseWnd* w = id == WindowId::MerchantItemShop ? static_cast<UIItemBaseWnd*>(Make<UIMerchantItemShopWnd>(id))
                                                        : static_cast<UIItemBaseWnd*>(Make<UIMerchantItemPurchaseWnd>(id));
    ASSERT_NE(w, nullptr);
    if (id == WindowId::MerchantItemPurchase) {
      data.held = {12, 3, 1, 0, 1, "501"};
      w->SendMsg(nullptr, WindowMsg::TakeHeld);
    }
    ASSERT_FALSE(w->Entries().empty());
    const auto pixel = [w](int x, int y) {
      w->Invalidate();
      w->OnDraw();
      return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
    };
    EXPECT_NE(pixel(74, 45), 0x123456u);
    w->OnLBtnDown(80, 30);
    m.ReleaseCapture();
    const int selected = id == WindowId::MerchantItemShop ? static_cast<UIMerchantItemShopWnd*>(w)->Selected()
                                                          : static_cast<UIMerchantItemPurchaseWnd*>(w)->Selected();
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(pixel(74, 45), 0x123456u);
    m.DeleteWindow(id);
    h.Frame();
  }
}

// The trade log's rows lie between the item-list edges, and an enchanted
// entry carries its grade mark over the icon.
TEST_F(VendingWindowsTest, TheLogDrawsTheEdgesAndTheGradeMark) {
  const std::string ui = "유저인터페이스\\";
  const auto plain = [](uint32_t colour) {
    return std::make_shared<uiharness::SyntheticBitmap>(8, 8, [colour](int, int) { return colour; });
  };
  h.Resources().bitmaps[ui + "basic_interface\\itemwin_left.bmp"] = plain(0xFF0000FFu);
  h.Resources().bitmaps[ui + "basic_interface\\itemwin_right.bmp"] = plain(0xFF00FF00u);
  h.Resources().bitmaps[ui + "grade_enchant\\grade_icon7.bmp"] = plain(0xFF123456u);
  auto* log = Make<UIMerchantItemLogWnd>(WindowId::MerchantItemLog);
  ASSERT_NE(log, nullptr);
  ITEM_INSTANCE graded = Item(4, 1201, 1);
  graded.grade = 7;
  log->AddLine(graded, 3000, 0, 1700000000);
  log->AddLine(Item(5, 1202, 1), 100, 0, 1700000000);
  log->OnDraw();
  const auto pixel = [log](int x, int y) {
    return log->GetSurface()->GetPixels()[size_t(y) * size_t(log->GetWidth()) + size_t(x)] & 0xFFFFFF;
  };
  const int w = log->GetWidth(), h2 = log->GetHeight();
  for (const int y : {17, 60, h2 - 22}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(pixel(3, y), 0x0000FFu);
    EXPECT_EQ(pixel(w - 3, y), 0x00FF00u);
  }
  EXPECT_EQ(pixel(47, 36), 0x123456u) << "the +7 entry's mark";
  EXPECT_NE(pixel(47, 36 + 32), 0x123456u) << "no mark on the plain entry";
}

// A refusal's box has an OK button that closes it.
TEST_F(VendingWindowsTest, ARefusalBoxClosesWithItsOkButton) {
  h.State().Vending().vendingSlots = 3;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  ASSERT_NE(w, nullptr);
  h.State().Shops().buyingStoreItems.Append(Item(2, 1201, 1));
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  w->PriceEdit(0)->SetText("100");
  w->TitleEdit()->SetText("");
  for (const char* look : {"btn_ok.bmp", "btn_ok_a.bmp", "btn_ok_b.bmp"})
    h.Resources().bitmaps[std::string("유저인터페이스\\") + look] =
        std::make_shared<uiharness::SyntheticBitmap>(42, 20, [](int, int) { return 0xFF808080u; });
  bool hadOk = false;
  std::vector<std::string> texts;
  const auto real = m.Registry().constructors.messageBox;
  m.Registry().constructors.messageBox = [&](UIWindowMgr& mgr, const MessageBoxSpec& spec) {
    texts.push_back(spec.text);
    return real(mgr, spec);
  };
  h.Script([](uitest::UiHarness&) {});
  h.Script([&hadOk](uitest::UiHarness& harness) {
    UIWindow* box = harness.Mgr().CurrentMessageBox();
    if (!box) return;
    for (UIWindow* child : box->GetChildren()) {
      if (child->GetId() != 179) continue;
      hadOk = true;
      int x = 0, y = 0;
      child->GetAbsolutePos(&x, &y);
      harness.MoveTo(x + 3, y + 3);
      harness.PressLeft();
    }
  });
  h.Script([](uitest::UiHarness& harness) { harness.ReleaseLeft(); });
  w->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kOk);
  EXPECT_TRUE(hadOk);
  EXPECT_EQ(texts, std::vector<std::string>{w->MsgText(225)});
  EXPECT_EQ(h.ScriptLeft(), 0u);
  EXPECT_FALSE(h.Mode().ranOutOfScript) << "the OK button ended the box";
  EXPECT_TRUE(ModeMessageNumbers().empty());
}

// A shop cannot open beside a chat room, and this is told before any price
// is questioned; a cell grant is given back and its set-up stays, a direct
// set-up closes.
TEST_F(VendingWindowsTest, OkBesideAChatRoomIsRefusedFirst) {
  m.Registry().RegisterClass("UIChatRoomWnd", [](int) -> UIWindow* { return new UIWindow(); });
  struct Case {
    bool cell;
    int mode;
    std::vector<intptr_t> sent;
  };
  for (const Case& c : {Case{false, 0, {}}, Case{true, 0, {297}}, Case{true, 1, {299}}}) {
    SCOPED_TRACE(testing::Message() << c.cell << " " << c.mode);
    h.State().Vending().vendingSlots = 3;
    h.State().Vending().buyingStoreSlots = 2;
    h.State().Vending().safety = true;
    h.State().Shops().buyingStoreItems.Clear();
    const int id = c.mode == 1 ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake;
    auto* w = Make<UIMerchantShopMakeWnd>(id);
    ASSERT_NE(w, nullptr);
    if (c.cell) w->BeginCellPath({2});
    h.State().Shops().buyingStoreItems.Append(Item(2, 1201, 1));
    w->SendMsg(nullptr, WindowMsg::Rebuild);
    w->TitleEdit()->SetText("Shop");
    w->PriceEdit(0)->SetText("25,000,000");
    ASSERT_NE(m.MakeWindow(WindowId::ChatRoom), nullptr);
    std::vector<std::string> boxes;
    m.Registry().constructors.messageBox = [&](UIWindowMgr&, const MessageBoxSpec& spec) -> UIWindow* {
      boxes.push_back(spec.text);
      return nullptr;
    };
    h.Mode().messages.clear();
    w->SendMsg(nullptr, WindowMsg::Command, UIMerchantShopMakeWnd::kOk);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes, std::vector<std::string>{w->MsgText(587)});
    EXPECT_EQ(ModeMessageNumbers(), c.sent);
    h.Frame();
    EXPECT_EQ(m.GetWindow(id) != nullptr, c.cell);
    m.RemoveAllWindows();
    RegisterMessageBoxes(m.Registry());
  }
}

// While the trade window is open a drop on a shop window only ends the drag;
// once it is closed the same drop moves the item.
TEST_F(VendingWindowsTest, DropsWhileTradingOnlyEndTheDrag) {
  m.Registry().RegisterClass("UIExchangeWnd", [](int) -> UIWindow* { return new UIWindow(); });
  h.State().Vending().vendingSlots = 3;
  h.State().Status().money = 100000;
  state::ShopsRecord& shops = h.State().Shops();
  const struct {
    int window;
    ui::HeldItemFacts held;
    std::function<void()> prepare;
    std::function<int()> moved;  // the count of the list the drop changes
  } cases[] = {
      {WindowId::MerchantShopMake, {11, 2, 1, 0, 1, "1201"},
       [&] { shops.shopSetupItems.Clear(), shops.shopSetupItems.Append(Item(2, 1201, 3)), shops.buyingStoreItems.Clear(); },
       [&] { return shops.buyingStoreItems.Count(); }},
      {WindowId::MerchantMirrorItem, {10, 2, 1, 0, 1, "1201"},
       [&] { shops.buyingStoreItems.Clear(), shops.buyingStoreItems.Append(Item(2, 1201, 3)); },
       [&] { return shops.buyingStoreItems.Amount(2); }},
      {WindowId::MerchantItemShop, {13, 3, 1, 0, 1, "501"},
       [&] { shops.shopPurchaseItems.Clear(), shops.shopPurchaseItems.Append(Item(3, 501, 2, 100)); },
       [&] { return shops.shopPurchaseItems.Amount(3); }},
      {WindowId::MerchantItemPurchase, {12, 3, 1, 0, 1, "501"},
       [&] { shops.otherShopItems.Clear(), shops.otherShopItems.Append(Item(3, 501, 4, 100)); },
       [&] { return shops.shopPurchaseItems.Count(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    UIWindow* w = m.MakeWindow(c.window);
    ASSERT_NE(w, nullptr);
    c.prepare();
    const int before = c.moved();
    UIWindow* trade = m.MakeWindow(WindowId::Exchange);
    ASSERT_NE(trade, nullptr);
    data.held = c.held;
    h.Mode().messages.clear();
    w->OnDropObject(50, 30, 0);
    EXPECT_EQ(c.moved(), before);
    EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{18});
    m.DeleteWindow(WindowId::Exchange);
    h.Frame();
    data.held = c.held;
    w->OnDropObject(50, 30, 0);
    EXPECT_NE(c.moved(), before) << "the same drop moves the item after the trade";
    m.RemoveAllWindows();
    h.Frame();
    RegisterMessageBoxes(m.Registry());
  }
}

// During a replay's playback a press selects a pick but drags nothing, and
// the cart source keeps the list the replay set up.
TEST_F(VendingWindowsTest, PlaybackNeitherDragsNorRefillsTheCartSource) {
  h.State().Shops().otherShopItems.Append(Item(3, 501, 4, 100));
  h.State().Status().money = 100000;
  auto* picks = Make<UIMerchantItemPurchaseWnd>(WindowId::MerchantItemPurchase);
  ASSERT_NE(picks, nullptr);
  data.held = {12, 3, 1, 0, 1, "501"};
  picks->SendMsg(nullptr, WindowMsg::TakeHeld);
  ASSERT_EQ(picks->Entries().size(), 1u);
  data.held = {};
  h.Replay().playing = true;
  picks->OnLBtnDown(50, 25);
  EXPECT_EQ(picks->Selected(), 0);
  EXPECT_EQ(data.Held().kind, 0);
  m.RemoveAllWindows();

  h.State().Items().cart.Clear();
  h.State().Items().cart.Append(Item(7, 1202, 5));
  h.State().Shops().shopSetupItems.Clear();
  h.State().Shops().shopSetupItems.Append(Item(9, 1203, 2));
  auto* source = Make<UIMerchantMirrorItemWnd>(WindowId::MerchantMirrorItem);
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(h.State().Shops().shopSetupItems.Count(), 1);
  EXPECT_EQ(h.State().Shops().shopSetupItems.At(0).index, 9);
  source->SendMsg(nullptr, WindowMsg::Rebuild);
  ASSERT_FALSE(source->Entries().empty());
  source->OnLBtnDown(45, 17 + 5);
  EXPECT_EQ(data.Held().kind, 0);
  h.Replay().playing = false;
  source->OnLBtnDown(45, 17 + 5);
  EXPECT_EQ(data.Held().kind, 11);
}

// The inventory sources list the client state's fills: an own buying store's
// (175) what it may buy, identified or not; the list of what another's store
// wants (179) those goods at its price, none of an equipment swap set.
TEST_F(VendingWindowsTest, TheInventorySourcesListTheClientStatesFills) {
  ITEM_INSTANCE unidentified = Item(2, 909, 3);
  unidentified.identified = 0;
  h.State().Items().inventory.Clear();
  for (const ITEM_INSTANCE& item : {unidentified, Item(3, 909, 1), Item(4, 512, 2), Item(5, 1202, 1)})
    h.State().Items().inventory.Append(item);
  h.State().Shops().buyingStoreItemIds = {909, 512};
  h.State().Items().swapSet[0] = Item(4, 512, 2);  // index 4 stands in a swap set
  struct Case {
    int window;
    std::vector<int32_t> indexes;
  };
  for (const Case& c : {Case{WindowId::BuyingStoreMirrorItem, {2, 3, 4}}, Case{WindowId::BuyingStoreMirrorSellList, {2, 3}}}) {
    SCOPED_TRACE(c.window);
    h.State().Shops().ClearOtherShop();
    for (const auto& [id, price] : {std::pair{909, 700}, {512, 100}}) {
      ITEM_INSTANCE wanted = Item(0, id, 1);
      wanted.price = price;
      h.State().Shops().otherShopItems.Append(wanted);
    }
    ASSERT_NE(m.MakeWindow(c.window), nullptr);
    std::vector<int32_t> listed;
    for (const ITEM_INSTANCE& item : h.State().Shops().shopSetupItems.Entries()) listed.push_back(item.index);
    EXPECT_EQ(listed, c.indexes);
    m.DeleteWindow(c.window);
  }
}

// The cart source takes sizes by its grip's steps (heights 120 + 32k up to
// 216) and opens at its saved size and place.
TEST_F(VendingWindowsTest, TheCartSourceSizesByItsStepsAndKeepsItsSavedSize) {
  auto* source = Make<UIMerchantMirrorItemWnd>(WindowId::MerchantMirrorItem);
  ASSERT_NE(source, nullptr);
  const struct {
    int askedW, askedH, w, h, rows;
  } cases[] = {{300, 200, 280, 184, 4}, {400, 100, 312, 120, 2}, {250, 240, 280, 216, 5}, {200, 500, 248, 216, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.askedW << " x " << c.askedH);
    source->SendMsg(nullptr, WindowMsg::Resize, 7, c.askedW, c.askedH);
    EXPECT_EQ(source->GetWidth(), c.w);
    EXPECT_EQ(source->GetHeight(), c.h);
    EXPECT_EQ(source->Rows(), c.rows);
  }
  m.RemoveAllWindows();
  h.Frame();
  m.GetLayoutRecord("MERCHANTMIRRORITEMWNDINFO")->SetRect(100, 150, 300, 200);
  source = Make<UIMerchantMirrorItemWnd>(WindowId::MerchantMirrorItem);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->GetX(), 100);
  EXPECT_EQ(source->GetY(), 150);
  EXPECT_EQ(source->GetWidth(), 280);
  EXPECT_EQ(source->GetHeight(), 184);
}

// Another player's shop and the picks size by their grips' steps; a buying
// store's shop may grow wider than a vending shop's; an unusable saved size
// gives way to the default one.
TEST_F(VendingWindowsTest, CustomerWindowsSizeByTheirStepsAndTheirSavedSizes) {
  const struct {
    int id, askedW, askedH, w, h;
  } cases[] = {
      {WindowId::BuyingStoreItemShop, 426, 200, 408, 184}, {WindowId::MerchantItemShop, 426, 200, 312, 184},
      {WindowId::BuyingStoreItemShop, 350, 100, 344, 120}, {WindowId::MerchantItemShop, 240, 400, 248, 312},
      {WindowId::MerchantItemPurchase, 426, 170, 312, 152}, {WindowId::MerchantItemPurchase, 100, 400, 248, 312},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << ": " << c.askedW << " x " << c.askedH);
    UIWindow* w = m.MakeWindow(c.id);
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, WindowMsg::Resize, 3, c.askedW, c.askedH);
    EXPECT_EQ(w->GetWidth(), c.w);
    EXPECT_EQ(w->GetHeight(), c.h);
    m.RemoveAllWindows();
    h.Frame();
    RegisterMessageBoxes(m.Registry());
  }
  m.GetLayoutRecord("BUYINGSTOREITEMSHOPWNDINFO")->SetRect(40, 50, 100, 100);
  UIWindow* store = m.MakeWindow(WindowId::BuyingStoreItemShop);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(m.GetLayoutRecord("BUYINGSTOREITEMSHOPWNDINFO")->Rect().width, 350);
  EXPECT_EQ(store->GetX(), 0);
  EXPECT_EQ(store->GetY(), 120);
  EXPECT_EQ(store->GetWidth(), 344);
  EXPECT_EQ(store->GetHeight(), 312);
}

// The set-up's notes: a vending set-up tells what selling earns, a buying
// store what buying costs beside the weight, in red from half the maximum
// (the maximum alone on the cell path).
TEST_F(VendingWindowsTest, TheSetUpNotesAndTheBuyingStoresWeight) {
  h.KeepTexts();
  h.State().Vending().vendingSlots = 3;
  h.State().Vending().buyingStoreSlots = 2;
  const struct {
    int mode;
    int weight;
    bool cell;
    std::string line;  // the weight line, empty in mode 0
    uint32_t colour;
  } cases[] = {
      {0, 0, false, "", 0},
      {1, 60, false, "Weight :  60 / 100", 0x0000FF},
      {1, 49, false, "Weight :  49 / 100", 0},
      {1, 60, true, "Max Weight : 100", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    h.State().Status().weight = c.weight;
    h.State().Status().weightMax = 100;
    const int id = c.mode == 1 ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake;
    auto* w = Make<UIMerchantShopMakeWnd>(id);
    ASSERT_NE(w, nullptr);
    if (c.cell) w->BeginCellPath({});
    w->Invalidate();
    h.Frame();
    std::map<std::string, uiharness::TextLog::Drawn> texts;
    for (const auto& t : h.ShownTexts())
      if (t.window == w) texts[t.drawn.text] = t.drawn;
    const std::string note = w->MsgText(c.mode == 1 ? 3224 : 3223);
    ASSERT_TRUE(texts.count(note));
    EXPECT_EQ(texts[note].x, 5);
    EXPECT_EQ(texts[note].y, w->GetHeight() - (c.mode == 1 ? 72 : 43));
    ASSERT_FALSE(texts[note].solid.empty());
    EXPECT_EQ(texts[note].solid.front().rgb, 0xFF0000u);
    if (c.mode == 1) {
      ASSERT_TRUE(texts.count(c.line));
      EXPECT_EQ(texts[c.line].x + texts[c.line].width, w->GetWidth() - 20);
      ASSERT_FALSE(texts[c.line].solid.empty());
      EXPECT_EQ(texts[c.line].solid.front().rgb, c.colour == 0 ? 0u : 0xFF0000u);
    }
    m.RemoveAllWindows();
    h.Frame();
  }
}

// A wanted item taken into the buying store seeds its row's emptied amount
// with "0" and puts the keys there.
TEST_F(VendingWindowsTest, ATakenInWantedItemSeedsItsEmptiedAmount) {
  h.State().Vending().buyingStoreSlots = 2;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::BuyingStoreMake);
  ASSERT_NE(w, nullptr);
  h.State().Shops().shopSetupItems.Clear();
  h.State().Shops().shopSetupItems.Append(Item(7, 501, 1));
  w->AmountEdit(0)->SetText("");
  data.held = {20, 7, 1, 0, 1, "501"};
  w->SendMsg(nullptr, WindowMsg::TakeHeld);
  ASSERT_EQ(h.State().Shops().buyingStoreItems.Count(), 1);
  EXPECT_STREQ(w->AmountEdit(0)->GetText(), "0");
  EXPECT_EQ(m.GetFocusEdit(), w->AmountEdit(0));
}

// A row leaving the vending set-up: the prices below move up in their
// colours and the keys go to the row that took its place, or to the row
// above when the last row went.
TEST_F(VendingWindowsTest, ARemovedRowHandsItsKeysAndPricesOn) {
  h.State().Vending().vendingSlots = 3;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  ASSERT_NE(w, nullptr);
  auto& list = h.State().Shops().buyingStoreItems;
  for (int i = 0; i < 3; ++i) list.Append(Item(2 + i, 1201 + i, 1));
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  w->PriceEdit(0)->SetText("100");
  w->PriceEdit(1)->SetText("20,000,000");
  w->PriceEdit(2)->SetText("300");
  // The last of three goes.
  list.Entries().pop_back();
  w->SendMsg(nullptr, WindowMsg::Rebuild, 3);
  EXPECT_EQ(m.GetFocusEdit(), w->PriceEdit(1));
  EXPECT_STREQ(w->PriceEdit(2)->GetText(), "0");
  // The first of two goes: the second's price moves up in its colour.
  list.Entries().erase(list.Entries().begin());
  w->SendMsg(nullptr, WindowMsg::Rebuild, 1);
  EXPECT_EQ(m.GetFocusEdit(), w->PriceEdit(0));
  EXPECT_STREQ(w->PriceEdit(0)->GetText(), "20,000,000");
  EXPECT_EQ(w->PriceEdit(0)->textColour, UIWindow::GetMoneyColor(20000000).text);
  EXPECT_STREQ(w->PriceEdit(1)->GetText(), "0");
  EXPECT_NE(w->PriceEdit(1)->disabled, 0);
  // The only one goes: the keys go to the title.
  list.Entries().clear();
  w->SendMsg(nullptr, WindowMsg::Rebuild, 1);
  EXPECT_EQ(m.GetFocusEdit(), w->TitleEdit());
}

// The set-up grows a row per entry from four entries on, as far as the screen
// holds; fewer entries keep the four rows it was made with.
TEST_F(VendingWindowsTest, SetUpRowsFollowTheEntries) {
  h.State().Vending().vendingSlots = 13;
  const int screen = m.ScreenHeight();
  const int base = 260 - 4 * UIMerchantShopMakeWnd::kRowHeight;
  const int fit = (screen - base) / UIMerchantShopMakeWnd::kRowHeight;
  const struct {
    int entries, height, range;
  } cases[] = {{2, 260, 0}, {4, 260, 0}, {6, base + 6 * 42, 0}, {13, base + fit * 42, 13 - fit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    h.State().Shops().buyingStoreItems.Clear();
    auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetHeight(), 260);
    for (int i = 0; i < c.entries; ++i) h.State().Shops().buyingStoreItems.Append(Item(2 + i, 1201 + i, 1));
    w->SendMsg(nullptr, WindowMsg::Rebuild);
    EXPECT_EQ(w->GetHeight(), c.height);
    ASSERT_NE(w->Bar(), nullptr);
    EXPECT_EQ(w->Bar()->range, c.range);
    EXPECT_EQ(w->Bar()->GetHeight(), w->GetHeight() - 58);
    for (UIWindow* child : w->GetChildren()) {
      if (child->GetId() != UIMerchantShopMakeWnd::kOk) continue;
      EXPECT_EQ(child->GetY(), w->GetHeight() - 24);
    }
    m.RemoveAllWindows();
    h.Frame();
    RegisterMessageBoxes(m.Registry());
  }
}

// A set-up the replay being played back brings stays when the window is
// made; outside playback the window starts with an empty set-up.
TEST_F(VendingWindowsTest, ASetUpBeingPlayedBackSurvivesTheWindowsMaking) {
  h.State().Vending().vendingSlots = 3;
  h.State().Vending().buyingStoreSlots = 2;
  const struct {
    int id;
    bool playing;
    int kept;
  } cases[] = {
      {WindowId::MerchantShopMake, true, 1},
      {WindowId::MerchantShopMake, false, 0},
      {WindowId::BuyingStoreMake, true, 1},
      {WindowId::BuyingStoreMake, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << (c.playing ? " playing back" : ""));
    h.State().Shops().buyingStoreItems.Clear();
    h.State().Shops().buyingStoreItems.Append(Item(2, 1201, 3));
    h.Replay().playing = c.playing;
    auto* w = Make<UIMerchantShopMakeWnd>(c.id);
    h.Replay().playing = false;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(h.State().Shops().buyingStoreItems.Count(), c.kept);
    EXPECT_EQ(static_cast<int>(w->Shown().size()), c.kept);
    m.RemoveAllWindows();
    h.Frame();
    RegisterMessageBoxes(m.Registry());
  }
}

// A press hits a row's icon only on the rows shown: from the edit line above
// the first row down to the last shown row's bottom, not the bar below it.
TEST_F(VendingWindowsTest, APressHitsOnlyTheIconsOfTheShownRows) {
  h.State().Vending().vendingSlots = 13;
  auto* w = Make<UIMerchantShopMakeWnd>(WindowId::MerchantShopMake);
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 13; ++i) h.State().Shops().buyingStoreItems.Append(Item(2 + i, 1201 + i, 1));
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  ASSERT_EQ(w->ShownRows(), 9);
  const int bottom = 44 + UIMerchantShopMakeWnd::kRowHeight * 9;
  ASSERT_LT(bottom, w->GetHeight()) << "the point below the rows lies in the window";
  const struct {
    int x, y;
    int index;  // 0: no entry
  } cases[] = {
      {10, 26, 0},         {10, 27, 2},     {10, 85, 2},          {10, 86, 3},  {34, 54, 2},
      {35, 54, 0},         {0, 54, 0},      {10, bottom - 1, 10}, {10, bottom, 0},
      {10, bottom + 30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    data.held = {};
    w->OnLBtnDown(c.x, c.y);
    EXPECT_EQ(data.Held().index, c.index);
    EXPECT_EQ(data.Held().kind, c.index == 0 ? 0 : 10);
  }
}

// Every shown row carries its price label (and a buying store's count
// label), also the rows past the shop's slots; the price below the label is
// drawn only for a slot of the shop.
TEST_F(VendingWindowsTest, EveryShownRowCarriesItsLabels) {
  h.KeepTexts();
  h.State().Vending().vendingSlots = 3;
  h.State().Vending().buyingStoreSlots = 2;
  const struct {
    int id;
    std::vector<int> labels;  // the messages each row carries
    int labelRight;           // their distances from the right edge
  } cases[] = {
      {WindowId::MerchantShopMake, {369}, 165},
      {WindowId::BuyingStoreMake, {1721, 588}, 155},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto* w = Make<UIMerchantShopMakeWnd>(c.id);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ShownRows(), 4);
    ASSERT_LT(w->Slots(), 4);
    h.State().Shops().buyingStoreItems.Append(Item(2, 1201, 1));
    w->SendMsg(nullptr, WindowMsg::Rebuild);
    w->PriceEdit(0)->SetText("100");
    w->Invalidate();
    h.Frame();
    std::map<std::string, std::vector<int>> ys;
    std::map<std::string, std::vector<int>> xs;
    for (const auto& t : h.ShownTexts())
      if (t.window == w) ys[t.drawn.text].push_back(t.drawn.y), xs[t.drawn.text].push_back(t.drawn.x);
    for (int message : c.labels) {
      SCOPED_TRACE(message);
      EXPECT_EQ(ys[w->MsgText(message)], (std::vector<int>{57, 99, 141, 183}));
    }
    EXPECT_EQ(xs[w->MsgText(c.labels[0])], std::vector<int>(4, w->GetWidth() - c.labelRight));
    EXPECT_EQ(ys[w->MsgText(3222)], std::vector<int>{72}) << "the one priced slot";
    m.RemoveAllWindows();
    h.Frame();
    RegisterMessageBoxes(m.Registry());
  }
}
