// The barter, merge and roulette windows: goods taken into a purchase list
// and refused with their chat lines, the buy button's checks (a list too long
// keeps everything, a failed check closes the market), the merge grid's rows
// and snapping, a second offer replacing the first, Ctrl+click and OK, and the
// roulette's start and collect requests and its close while spinning.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/barter/UIBarterWnds.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowId.h"
#include "ui/merge/CMergeItemWnd.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/roulette/UIRoulletteWnd.h"
#include "fakes/ui/barter/UIBarterWndsFakes.h"
#include "fakes/ui/roulette/UIRoulletteWndFakes.h"

namespace {

using uitest::UiTest;

class FakeBarter : public FakeBarterWindowData {
 public:
  state::BarterMarketItems* Barter() override { return &barter; }
  state::ExpandedBarterMarketItems* Expanded() override { return &expanded; }
  state::BarterHolder Holder() override { return holder; }
  ui::HeldItemFacts Held() override { return held; }
  void BeginDrag(int kind, const std::string& itemIdText, int32_t itemType, int32_t index, int32_t amount,
                 bool) override {
    held = ui::HeldItemFacts{kind, index, amount, itemType, 1, itemIdText};
  }
  state::BarterMarketItems barter;
  state::ExpandedBarterMarketItems expanded;
  state::BarterHolder holder;
  ui::HeldItemFacts held;
};

class FakeRoulette : public FakeRouletteWindowData {
 public:
  state::RouletteBoard* Board() override { return &board; }
  int SpriteMode() override { return spriteMode; }
  int CursorAction() override { return cursor; }
  state::RouletteBoard board;
  int spriteMode = 0, cursor = 2;
};

state::BarterItem Good(int index, int type, int price) {
  state::BarterItem g;
  g.index = index;
  g.itemIdText = std::to_string(500 + index);
  g.itemType = type;
  g.count = -1;
  g.unlimited = 1;
  g.currencyItemId = 7000;
  g.price = price;
  return g;
}

// One unit of a good chosen.
state::BarterItem One(state::BarterItem good) {
  good.count = 1;
  return good;
}

ITEM_INSTANCE Stack(int index, int itemId, int count) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(itemId);
  item.count = count;
  item.identified = 1;
  return item;
}

class BarterWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterBarterWindows(m.Registry(), &data);
    RegisterMergeWindows(m.Registry());
    RegisterRouletteWindows(m.Registry(), &roulette);
  }
  std::vector<std::string> ChatLines() {
    std::vector<std::string> out;
    for (const auto& line : m.RecentChatLines()) out.push_back(line.text);
    return out;
  }
  std::vector<std::vector<uint8_t>> Packets() {
    auto out = h.Commands().packets;
    h.Commands().packets.clear();
    return out;
  }
  FakeBarter data;
  FakeRoulette roulette;
};

}  // namespace

// The market (334) and its purchase list (335) take their saved layouts: a
// record the window's rule refuses gets the window's default first; the
// size goes through the grip's steps; the layout goes back into the record
// when the window goes.
TEST_F(BarterWindowsTest, TheMarketAndItsPurchaseListKeepTheirSavedLayouts) {
  const struct {
    int id;
    const char* record;
    WndInfo saved, shown;
  } cases[] = {
      {WindowId::Bartermarket, "ITEMSHOPWNDINFO", {40, 20, 300, 200}, {40, 20, 280, 184}},
      {WindowId::Bartermarket, "ITEMSHOPWNDINFO", {10, 20, 250, 100}, {0, 120, 280, 312}},  // too small
      {WindowId::BarterItemPurchase, "ITEMPURCHASEWNDINFO", {300, 40, 312, 160}, {300, 40, 312, 152}},
      {WindowId::BarterItemPurchase, "ITEMPURCHASEWNDINFO", {-5, 40, 280, 152}, {280, 280, 280, 152}},  // off screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.saved.width) + "x" + std::to_string(c.saved.height));
    LayoutRecord& record = *m.GetLayoutRecord(c.record);
    record.SetRect(c.saved);
    UIWindow* w = m.MakeWindow(c.id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetX(), c.shown.x);
    EXPECT_EQ(w->GetY(), c.shown.y);
    EXPECT_EQ(w->GetWidth(), c.shown.width);
    EXPECT_EQ(w->GetHeight(), c.shown.height);
    w->Move(30, 40);
    m.DeleteWindow(c.id);
    h.Frame();
    EXPECT_EQ(m.GetWindow(c.id), nullptr);
    const WndInfo kept = record.Rect();
    EXPECT_EQ(kept.x, 30);
    EXPECT_EQ(kept.y, 40);
    EXPECT_EQ(kept.width, c.shown.width);
    EXPECT_EQ(kept.height, c.shown.height);
  }
}

TEST_F(BarterWindowsTest, GoodsComeInOrAreRefusedWithTheirLines) {
  data.barter.AddMarketItem(Good(1, 4, 5));  // equipment: one at a time
  data.barter.AddMarketItem(Good(2, 3, 5));
  auto* purchase = dynamic_cast<UIBarterItemPurchaseWnd*>(m.MakeWindow(WindowId::BarterItemPurchase));
  ASSERT_NE(purchase, nullptr);
  // A dropped equipment comes in at once; a second one is refused.
  data.BeginDrag(barter_ui::kMarketKind, "501", 4, 1, 1, false);
  purchase->OnDropObject(60, 30, 0);
  EXPECT_EQ(data.barter.PurchaseCount(1), 1);
  data.BeginDrag(barter_ui::kMarketKind, "501", 4, 1, 1, false);
  purchase->OnDropObject(60, 30, 0);
  EXPECT_EQ(data.barter.PurchaseCount(1), 1);
  ASSERT_FALSE(ChatLines().empty());
  EXPECT_EQ(ChatLines().back(), purchase->MsgText(119));
  // 30,001 held units of a stackable good: refused, the good stays held.
  data.BeginDrag(barter_ui::kMarketKind, "502", 3, 2, 30'001, false);
  purchase->SendMsg(nullptr, WindowMsg::Settled, 30'001);
  EXPECT_EQ(data.barter.PurchaseCount(2), 0);
  const auto modes = ModeMessageNumbers();
  EXPECT_EQ(std::count(modes.begin(), modes.end(), static_cast<intptr_t>(GameModeMsg::ClearHeldObject)), 2);
}

namespace {
state::ExpandedBarterItem ExpandedGood(int index, int count);
}  // namespace

// However long the list, a purchase that passes the checks is asked for and
// the windows close and empty: the request itself leaves out a list too long
// for one packet (146 and 170 entries are the most), with no line of its own.
TEST_F(BarterWindowsTest, AListOfAnyLengthIsAskedForAndTheWindowsClose) {
  const struct {
    int window;
    int entries;
    GameModeMsg buy;
  } cases[] = {
      {WindowId::BarterItemPurchase, 146, GameModeMsg::BuyInBarter},
      {WindowId::BarterItemPurchase, 147, GameModeMsg::BuyInBarter},
      {WindowId::ExpandedBarterItemPurchase, 170, GameModeMsg::BuyInExpandedBarter},
      {WindowId::ExpandedBarterItemPurchase, 171, GameModeMsg::BuyInExpandedBarter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    data.barter.ClearAll();
    data.expanded.ClearAll();
    data.holder.kindExpansion = 200;
    data.holder.inventory = {Stack(2, 901, 2 * c.entries)};
    for (int i = 0; i < c.entries; ++i) {
      data.barter.AddMarketItem(Good(i, 3, 0));
      data.barter.MoveToPurchase(One(Good(i, 3, 0)));
      data.expanded.AddMarketItem(ExpandedGood(i, 50));
      data.expanded.MoveToPurchase(ExpandedGood(i, 1));
    }
    UIWindow* purchase = m.MakeWindow(c.window);
    ASSERT_NE(purchase, nullptr);
    const size_t lines = ChatLines().size();
    h.Mode().messages.clear();
    purchase->SendMsg(nullptr, WindowMsg::Command, barter_ui::kBuy);
    EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{static_cast<intptr_t>(c.buy),
                                                           static_cast<intptr_t>(GameModeMsg::EndNpcTalk)}));
    EXPECT_EQ(ChatLines().size(), lines) << "no line";
    const bool barter = c.window == WindowId::BarterItemPurchase;
    EXPECT_TRUE(barter ? data.barter.PurchaseList().empty() : data.expanded.PurchaseList().empty());
    m.DeleteWindow(c.window);
  }
  data.holder = state::BarterHolder{};
  data.expanded.ClearAll();
  h.Mode().messages.clear();
}

TEST_F(BarterWindowsTest, AFailedCheckClosesTheMarket) {
  auto* purchase = dynamic_cast<UIBarterItemPurchaseWnd*>(m.MakeWindow(WindowId::BarterItemPurchase));
  ASSERT_NE(purchase, nullptr);

  // One good priced 50 of a currency the player holds 49 of: refused, closed, emptied.
  data.barter.ClearAll();
  data.barter.AddMarketItem(Good(1, 3, 50));
  data.barter.MoveToPurchase(One(Good(1, 3, 50)));
  data.holder.inventory = {Stack(2, 7000, 49)};
  purchase->SendMsg(nullptr, WindowMsg::Command, barter_ui::kBuy);
  EXPECT_EQ(ChatLines().back(), purchase->MsgText(3556));
  EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{static_cast<intptr_t>(GameModeMsg::EndNpcTalk)}));
  EXPECT_TRUE(data.barter.PurchaseList().empty());
  h.Mode().messages.clear();

  // Enough currency: the purchase is asked for, then the windows close.
  data.barter.AddMarketItem(Good(1, 3, 50));
  data.barter.MoveToPurchase(One(Good(1, 3, 50)));
  data.holder.inventory = {Stack(2, 7000, 50)};
  purchase->SendMsg(nullptr, WindowMsg::Command, barter_ui::kBuy);
  EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{static_cast<intptr_t>(GameModeMsg::BuyInBarter),
                                                         static_cast<intptr_t>(GameModeMsg::EndNpcTalk)}));
}

TEST_F(BarterWindowsTest, TheMergeGridSnapsAndCountsItsRowsAsTheServerDoes) {
  auto* merge = dynamic_cast<CMergeItemWnd*>(m.MakeWindow(WindowId::MergeItem));
  ASSERT_NE(merge, nullptr);
  // The first layout (from 1 x 1): 5 columns, 3 rows.
  EXPECT_EQ(merge->Columns(), 5);
  EXPECT_EQ(merge->VisibleRows(), 3);
  const struct {
    int candidates, rows;
  } counts[] = {{3, 0}, {5, 2}, {10, 3}, {15, 4}, {16, 4}};
  for (int16_t index = 2; index < 18; ++index) h.State().Items().inventory.Add(Stack(index, 501, 1));
  for (const auto& c : counts) {
    std::vector<int16_t> offer;
    for (int n = 0; n < c.candidates; ++n) offer.push_back(int16_t(2 + n));
    merge->SetCandidates(offer);
    EXPECT_EQ(merge->TotalRows(), c.rows) << c.candidates;
    // A second offer makes the boxes anew.
    EXPECT_EQ(merge->Boxes().size(), size_t(c.candidates));
  }
  merge->SendMsg(nullptr, WindowMsg::Resize, 7, 400, 300);
  EXPECT_EQ(merge->GetWidth(), 370);
  EXPECT_EQ(merge->GetHeight(), 260);
  EXPECT_EQ(merge->Columns(), 10);
  EXPECT_EQ(merge->VisibleRows(), 6);
}

TEST_F(BarterWindowsTest, MergeTicksByKindAndAsksForTwoStacksAtLeast) {
  h.State().Items().inventory.Add(Stack(2, 501, 3));
  h.State().Items().inventory.Add(Stack(5, 501, 4));
  h.State().Items().inventory.Add(Stack(7, 502, 1));
  auto* merge = dynamic_cast<CMergeItemWnd*>(m.MakeWindow(WindowId::MergeItem));
  ASSERT_NE(merge, nullptr);
  merge->SetCandidates({2, 7, 5});
  // The first cell's hit point is (25, 32); 10 pixels away is no hit.
  EXPECT_EQ(merge->CandidateAt(25, 32), 2);
  EXPECT_EQ(merge->CandidateAt(35, 32), -1);
  merge->OnLBtnDown(25 + 35, 32);  // stack 7 alone
  merge->SendMsg(nullptr, WindowMsg::Command, CMergeItemWnd::kOk);
  EXPECT_TRUE(Packets().empty());
  EXPECT_EQ(ChatLines().back(), merge->MsgText(2170));
  // Ctrl+click on stack 2 ticks both stacks of 501 and clears 502.
  h.Keyboard().held.insert(17);
  merge->OnLBtnDown(25, 32);
  h.Keyboard().held.clear();
  EXPECT_EQ(merge->Ticked(), (std::vector<int16_t>{2, 5}));
  merge->SendMsg(nullptr, WindowMsg::Command, CMergeItemWnd::kOk);
  EXPECT_EQ(Packets(), (std::vector<std::vector<uint8_t>>{{0x6E, 0x09, 0x08, 0x00, 0x02, 0x00, 0x05, 0x00}}));
  merge->SendMsg(nullptr, WindowMsg::Command, CMergeItemWnd::kCancel);
  EXPECT_EQ(Packets(), (std::vector<std::vector<uint8_t>>{{0x74, 0x09}}));
  EXPECT_EQ(m.GetWindow(WindowId::MergeItem), nullptr);
}

// An offer's indexes that name no stack of the inventory, or a stack named
// again, make no check box: a hostile offer of 32,000 indexes made as many.
TEST_F(BarterWindowsTest, AMergeOfferShowsEachStackOfTheInventoryOnce) {
  h.State().Items().inventory.Add(Stack(2, 501, 3));
  h.State().Items().inventory.Add(Stack(5, 501, 4));
  auto* merge = dynamic_cast<CMergeItemWnd*>(m.MakeWindow(WindowId::MergeItem));
  ASSERT_NE(merge, nullptr);
  const struct {
    std::vector<int16_t> offer, shown;
  } cases[] = {
      {{5, 2}, {5, 2}},                  // the packet's order
      {{2, 2, 5, 2, 5}, {2, 5}},         // each once
      {{9, -1, 2, 32767, -32768}, {2}},  // no such stacks
      {{7, 8}, {}},
  };
  for (const auto& c : cases) {
    merge->SetCandidates(c.offer);
    std::vector<int16_t> shown;
    for (const UICheckBox* box : merge->Boxes()) shown.push_back(int16_t(box->groupValue));
    EXPECT_EQ(shown, c.shown);
  }
  std::vector<int16_t> flood(32000);
  for (size_t i = 0; i < flood.size(); ++i) flood[i] = int16_t(i % 3 == 0 ? 2 : i);
  merge->SetCandidates(flood);
  EXPECT_EQ(merge->Boxes().size(), 2u);
  EXPECT_EQ(merge->TotalRows(), 0);
}

TEST_F(BarterWindowsTest, TheRouletteStartsOnceAndKeepsItsWindowWhileSpinning) {
  roulette.board.points = {10, 0, 0};
  auto* window = dynamic_cast<UIRoulletteWnd*>(m.MakeWindow(WindowId::Roulette));
  ASSERT_NE(window, nullptr);
  window->SendMsg(nullptr, WindowMsg::Command, UIRoulletteWnd::kStart);
  window->SendMsg(nullptr, WindowMsg::Command, UIRoulletteWnd::kStart);
  EXPECT_EQ(Packets(), (std::vector<std::vector<uint8_t>>{{0x1F, 0x0A}}));
  // Collecting needs a shown result.
  window->SendMsg(nullptr, WindowMsg::Command, UIRoulletteWnd::kCollect);
  EXPECT_TRUE(Packets().empty());
  roulette.board.SetResult(2, true, false);
  window->SendMsg(nullptr, WindowMsg::Command, UIRoulletteWnd::kCollect);
  EXPECT_EQ(Packets(), (std::vector<std::vector<uint8_t>>{{0x21, 0x0A, 0x00}}));
  // The arrow: one stage up after a result that leads on.
  EXPECT_EQ(window->ArrowOffset(), 1);
  roulette.board.SetResult(2, false, false);
  EXPECT_EQ(window->ArrowOffset(), 4);
  // While the board spins the close button only writes a line.
  roulette.board.StartSpin(461, 341, 0, 0, false, 1u << 20);
  window->SendMsg(nullptr, WindowMsg::Command, UIRoulletteWnd::kClose);
  EXPECT_NE(m.GetWindow(WindowId::Roulette), nullptr);
  EXPECT_EQ(ChatLines().back(), window->MsgText(2640));
  // Once stopped, the close button ends the round and closes the window.
  roulette.board.SetStage(3);
  for (uint32_t now = 1u << 20; roulette.board.Spinning() && now < (1u << 20) + 60'000; ++now) roulette.board.Step(now);
  ASSERT_FALSE(roulette.board.Spinning());
  window->SendMsg(nullptr, WindowMsg::Command, UIRoulletteWnd::kClose);
  EXPECT_EQ(m.GetWindow(WindowId::Roulette), nullptr);
  EXPECT_EQ(roulette.board.Stage(), 0);
  EXPECT_EQ(Packets(), (std::vector<std::vector<uint8_t>>{{0x1D, 0x0A}}));
}

TEST_F(BarterWindowsTest, InSpriteMode2TheSpritesFollowTheButtonsAndStartTheSpin) {
  roulette.board.points = {10, 0, 0};
  // Any other sprite mode has the bitmap buttons alone.
  auto* plain = dynamic_cast<UIRoulletteWnd*>(m.MakeWindow(WindowId::Roulette));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->StartSprite(), nullptr);
  m.DeleteWindow(WindowId::Roulette);
  EXPECT_EQ(Packets(), (std::vector<std::vector<uint8_t>>{{0x1D, 0x0A}}));  // the close notice
  roulette.spriteMode = 2;
  auto* window = dynamic_cast<UIRoulletteWnd*>(m.MakeWindow(WindowId::Roulette));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->StartSprite(), nullptr);
  EXPECT_EQ(window->StartSprite()->GetX(), -100);
  // The start button under the mouse: the start sprite over it, the arrow at
  // the stage the spin starts from (points 1 only: four stages up).
  window->StartButton()->SetLook(1);
  window->OnProcess();
  EXPECT_EQ(window->StartSprite()->GetX(), 339);
  EXPECT_EQ(window->StartSprite()->GetY(), 398);
  EXPECT_EQ(window->ArrowSprite()->GetY(), 337 - 40 * 4);
  EXPECT_EQ(window->StartButton()->GetState(), 0);
  // Pressing the sprite starts the spin once and hides it.
  window->StartSprite()->SetLook(2);
  window->OnProcess();
  EXPECT_EQ(Packets(), (std::vector<std::vector<uint8_t>>{{0x1F, 0x0A}}));
  EXPECT_EQ(window->StartSprite()->GetX(), -100);
  // Away from the hand cursor every sprite leaves.
  roulette.cursor = 0;
  window->StartButton()->SetLook(1);
  window->OnProcess();
  for (UISpriteButton* sprite : {window->StartSprite(), window->CollectSprite(), window->ArrowSprite()})
    EXPECT_EQ(sprite->GetX(), -100);
}

// The bitmap buttons and the arrow of the roulette (sprite mode other than 2).
static void AddRouletteArt(uiharness::HarnessResources& r) {
  const std::string art = "유저인터페이스\\basic_interface\\roullette\\";
  auto block = [](int w, int h, uint32_t argb) {
    return std::make_shared<uiharness::SyntheticBitmap>(w, h, [argb](int, int) { return argb; });
  };
  for (const char* name : {"StartRoullette_a.bmp", "StartRoullette_b.bmp", "GetWinPrize_a.bmp", "GetWinPrize_b.bmp"})
    r.bitmaps[art + name] = block(90, 40, 0xFFD0D0D0);
  r.bitmaps[art + "stageArrow.bmp"] = block(20, 20, 0xFF2040C0);
}

TEST_F(BarterWindowsTest, TheRouletteSweepRunsOnEveryRenderedFrameAndItsStopBringsTheCollectButton) {
  AddRouletteArt(h.Resources());
  roulette.board.points = {10, 0, 0};
  auto* window = dynamic_cast<UIRoulletteWnd*>(m.MakeWindow(WindowId::Roulette));
  ASSERT_NE(window, nullptr);
  h.Frame();
  EXPECT_EQ(window->CollectButton()->GetX(), -100);
  // A spin on the top stage (three cells) stopping on column 1, as the spin
  // answer starts it.
  roulette.board.SetStage(6);
  roulette.board.SetResult(1, false, false);
  roulette.board.StartSpin(461, 341 - 40 * 6, window->GetX(), window->GetY(), false, h.Clock().TickMs());
  window->SetStartAllowed(false);
  auto boxes = [&] {
    std::vector<float> lefts;
    for (const uiharness::DrawRecord& d : h.Screen().Draws())
      if (d.what == "solid" && !d.vertices.empty() && d.vertices[0].diffuse == 0x44FFFFFFu) {
        float left = d.vertices[0].x, right = d.vertices[0].x, top = d.vertices[0].y, bottom = d.vertices[0].y;
        for (const auto& v : d.vertices) {
          left = std::min(left, v.x), right = std::max(right, v.x);
          top = std::min(top, v.y), bottom = std::max(bottom, v.y);
        }
        EXPECT_FLOAT_EQ(right - left, 36.0f);
        EXPECT_FLOAT_EQ(bottom - top, 36.0f);
        lefts.push_back(left);
      }
    return lefts;
  };
  // The box is a translucent square drawn each frame, whether or not the
  // window itself is redrawn, and it moves along the stage.
  std::set<float> seen;
  h.frameMs = 300;
  for (int frame = 0; frame < 100 && roulette.board.Spinning(); ++frame) {
    h.Frame();
    const auto drawn = boxes();
    ASSERT_EQ(drawn.size(), 1u) << frame;
    seen.insert(drawn[0]);
  }
  ASSERT_FALSE(roulette.board.Spinning());
  EXPECT_EQ(seen.size(), 3u);  // the stage's three cells
  // The stop: the box on the won cell, starting allowed again, and the next
  // frame shows the collect button.
  h.Frame();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_FLOAT_EQ(boxes()[0], float((6 + 1) * 36 + 173 - 18 + window->GetX()));
  EXPECT_TRUE(window->StartAllowed());
  EXPECT_EQ(window->CollectButton()->GetX(), 203);
  EXPECT_EQ(window->CollectButton()->GetY(), 398);
}

TEST_F(BarterWindowsTest, WithoutSpritesTheRouletteArrowShowsWhileTheStartButtonIsUnderTheMouse) {
  AddRouletteArt(h.Resources());
  roulette.board.points = {10, 0, 0};  // points 1 only: the spin starts four stages up
  auto* window = dynamic_cast<UIRoulletteWnd*>(m.MakeWindow(WindowId::Roulette));
  ASSERT_NE(window, nullptr);
  auto arrowAt = [&](int y) {
    const UIWindow* w = window;
    const uint32_t pixel =
        w->GetSurface()->GetPixels()[size_t(y + 10) * size_t(w->GetWidth()) + size_t(480 + 5)] & 0xFFFFFF;
    return pixel == 0x2040C0u;
  };
  const int y = 337 - 40 * 4;
  h.Frames(2);
  EXPECT_FALSE(arrowAt(y));
  h.MoveTo(window->GetX() + 339 + 20, window->GetY() + 398 + 20);
  h.Frames(3);
  EXPECT_TRUE(arrowAt(y));
  h.MoveTo(window->GetX() + 20, window->GetY() + 300);
  h.Frames(3);
  EXPECT_FALSE(arrowAt(y));
  // The window keeps its place when its title bar is dragged.
  const int x0 = window->GetX(), y0 = window->GetY();
  h.MoveTo(x0 + 300, y0 + 8);
  h.Frame();
  h.PressLeft();
  h.Frame();
  h.MoveTo(x0 + 200, y0 + 60);
  h.Frames(2);
  h.ReleaseLeft();
  h.Frame();
  EXPECT_EQ(window->GetX(), x0);
  EXPECT_EQ(window->GetY(), y0);
}

TEST_F(BarterWindowsTest, ARightClickDescribesTheGoodItsCurrencyOrAMaterial) {
  data.barter.AddMarketItem(Good(1, 4, 5));
  state::ExpandedBarterItem good;
  good.itemIdText = "1201";
  good.itemType = 5;
  good.count = 3;
  good.materials = {{901, 0, 2, 3}, {1202, 7, 1, 4}};
  data.expanded.AddMarketItem(good);
  std::vector<std::pair<std::string, int32_t>> shown;  // item id text and refine of each description
  auto* info = dynamic_cast<uiharness::ProbeWindow*>([&] {
    Row(WindowId::ItemCollection);
    return m.MakeWindow(WindowId::ItemCollection);
  }());
  ASSERT_NE(info, nullptr);
  info->onMessage = [&](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
    if (message == WindowMsg::ShowItem && a1) {
      const auto* item = reinterpret_cast<const ITEM_INSTANCE*>(a1);
      shown.emplace_back(item->itemIdText, item->refine);
    }
    return 0;
  };
  UIWindow* market = m.MakeWindow(WindowId::Bartermarket);
  UIWindow* expanded = m.MakeWindow(WindowId::ExpandedBartermarket);
  ASSERT_TRUE(market && expanded);
  const struct {
    const char* what;
    UIWindow* window;
    int x, y;
    std::string id;
    int32_t refine;
  } cases[] = {
      {"the market's icon column: the good", market, 50, 30, "501", 0},
      {"its name: the currency", market, 120, 30, "7000", 0},
      {"below the last good: nothing", market, 50, 60, "", 0},
      {"the expanded icon: the good", expanded, 50, 30, "1201", 0},
      {"the second material cell: that material with its refine", expanded, 120, 60, "1202", 7},
      {"the first material cell", expanded, 80, 60, "901", 0},
      {"the expanded name: nothing", expanded, 120, 30, "", 0},
  };
  for (const auto& c : cases) {
    shown.clear();
    c.window->OnRBtnDown(c.x, c.y);
    if (c.id.empty()) {
      EXPECT_TRUE(shown.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_EQ(shown[0].first, c.id) << c.what;
    EXPECT_EQ(shown[0].second, c.refine) << c.what;
  }
  m.RemoveAllWindows();
}

namespace {

state::ExpandedBarterItem ExpandedGood(int index, int count) {
  state::ExpandedBarterItem good;
  good.itemIdText = std::to_string(500 + index);
  good.itemType = 3;
  good.count = count;
  good.price = 100;
  good.index = index;
  good.materials = {{901, 0, 2, 3}};
  return good;
}

TEST_F(BarterWindowsTest, TheExpandedListsPageByOneRowLessAndTurnThreeRowsANotch) {
  for (int i = 0; i < 10; ++i) {
    data.expanded.AddMarketItem(ExpandedGood(i, 50));
    data.expanded.MoveToPurchase(ExpandedGood(i, 1));
  }
  for (const int id : {WindowId::ExpandedBartermarket, WindowId::ExpandedBarterItemPurchase}) {
    auto* w = dynamic_cast<UIBarterListWnd*>(m.MakeWindow(id));
    ASSERT_NE(w, nullptr) << id;
    ASSERT_EQ(w->VisibleRows(), 5) << id;  // (366 - 46) / 64
    EXPECT_EQ(w->Hovered(), 0) << "the first row is highlighted until a click";
    const struct {
      const char* what;
      WindowMsg message;
      intptr_t amount;
      int first, answer;
    } steps[] = {
        {"a page down keeps one row", WindowMsg::ScrollDown, 0, 4, 4},
        {"a move past the end stops at 10 - 5", WindowMsg::ScrollBy, 4, 5, 1},
        {"a page up", WindowMsg::ScrollUp, 0, 1, -4},
        {"a move of nothing", WindowMsg::ScrollBy, -3, 0, -1},
    };
    for (const auto& s : steps) {
      EXPECT_EQ(w->SendMsg(nullptr, s.message, s.amount), s.answer) << id << ": " << s.what;
      EXPECT_EQ(w->FirstRow(), s.first) << id << ": " << s.what;
    }
    // A wheel notch down: min(5 - 1, 3) rows; up again.
    w->OnWheel(-1);
    EXPECT_EQ(w->FirstRow(), 3) << id;
    w->OnWheel(1);
    EXPECT_EQ(w->FirstRow(), 0) << id;
  }
}

TEST_F(BarterWindowsTest, TheBuyButtonsShowTheirTotalsWhileTheMouseRestsOnThem) {
  for (const char* name : {"btn_buy.bmp", "btn_buy_a.bmp", "btn_buy_b.bmp"})
    h.Resources().bitmaps[std::string("유저인터페이스\\") + name] =
        std::make_shared<uiharness::SyntheticBitmap>(42, 20, [](int, int) { return 0xFFD0D0D0u; });
  data.barter.AddMarketItem(Good(1, 3, 5));
  data.barter.MoveToPurchase(One(Good(1, 3, 5)));
  data.expanded.AddMarketItem(ExpandedGood(1, 50));
  data.expanded.MoveToPurchase(ExpandedGood(1, 1));
  for (const int id : {WindowId::BarterItemPurchase, WindowId::ExpandedBarterItemPurchase}) {
    auto* w = dynamic_cast<UIBarterPurchaseListWnd*>(m.MakeWindow(id));
    ASSERT_NE(w, nullptr) << id;
    UIWindow* buy = nullptr;
    for (UIWindow* child : w->GetChildren())
      if (child->GetId() == barter_ui::kBuy) buy = child;
    ASSERT_NE(buy, nullptr) << id;
    int ax = 0, ay = 0;
    buy->GetAbsolutePos(&ax, &ay);
    h.Mode().balloons.clear();
    h.MoveTo(ax + 10, ay + 10);
    h.Frames(3);
    int lines = 0;
    const std::string totals = w->TotalsText(&lines);
    ASSERT_FALSE(h.Mode().balloons.empty()) << id;
    EXPECT_EQ(h.Mode().balloons.back().text, totals) << id;
    EXPECT_EQ(h.Mode().balloons.back().x, ax) << id;
    EXPECT_EQ(h.Mode().balloons.back().y, ay - 4 - 16 * lines) << id;
    m.DeleteWindow(id);
  }
}

TEST_F(BarterWindowsTest, AnExpandedRowsPriceStandsInItsLowerHalf) {
  data.expanded.AddMarketItem(ExpandedGood(1, 5));
  UIWindow* w = m.MakeWindow(WindowId::ExpandedBartermarket);
  ASSERT_NE(w, nullptr);
  h.Frame();
  // Black ink right of the materials, in the row's upper and lower half
  // (the first row's top y0 is 21; the price is right-aligned at width - 20).
  auto inkBetween = [&](int top, int bottom) {
    const uint32_t* pixels = w->GetSurface()->GetPixels();
    for (int y = top; y < bottom; ++y)
      for (int x = 200; x < w->GetWidth() - 20; ++x)
        if ((pixels[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF) == 0) return true;
    return false;
  };
  EXPECT_FALSE(inkBetween(21, 21 + 28));
  EXPECT_TRUE(inkBetween(21 + 39, 21 + 39 + 14));
}

}  // namespace
