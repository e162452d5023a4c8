// The trade windows: the money entry's checks and the amount OK sends, the
// three steps with their buttons, drops from the inventory, the hit test that
// counts every entry, hidden eggs too, and the request box's answers.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UITextViewer.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/exchange/UIExchangeWnds.h"
#include "fakes/ui/exchange/ExchangeWindowPortsFakes.h"

namespace {

using uitest::UiTest;

// The item held on the cursor: its source kind, index and count.
ui::HeldItem Held(int32_t kind, int32_t index, int32_t count) {
  ui::HeldItem held;
  held.kind = kind, held.index = index, held.count = count;
  return held;
}

class FakeExchange : public ui::FakeExchangeData {
 public:
  std::vector<ITEM_INSTANCE> MyOffer() override { return mine; }
  std::vector<ITEM_INSTANCE> PartnerOffer() override { return theirs; }
  int32_t MyMoney() override { return myMoney; }
  int32_t PartnerMoney() override { return partnerMoney; }
  int32_t Purse() override { return purse; }
  ui::HeldItem Held() override { return held; }
  bool AskCount(int purpose) override {
    asked.push_back(purpose);
    return true;
  }
  void KeepPartnerName(const std::string& name) override { keptPartner = name; }
  std::vector<ITEM_INSTANCE> mine, theirs;
  std::string keptPartner;
  int32_t myMoney = 0, partnerMoney = 0, purse = 0;
  ui::HeldItem held;
  std::vector<int> asked;
};

ITEM_INSTANCE Item(int32_t index, int32_t id, int32_t count, uint8_t damaged = 0) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.count = count;
  item.identified = 1;
  item.damaged = damaged;
  return item;
}

class ExchangeWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterMessageBoxes(m.Registry());
  }
  // Made by the factory, as the client makes it (the window checks it is still window 31 after a box).
  UIExchangeWnd* OpenTrade() {
    RegisterExchangeWindows(m.Registry(), &data);
    return dynamic_cast<UIExchangeWnd*>(m.MakeWindow(UIExchangeWnd::kWindowId));
  }
  // The mode messages since the last call as (message, a, b).
  std::vector<std::array<intptr_t, 3>> Sent() {
    std::vector<std::array<intptr_t, 3>> out;
    for (const auto& msg : h.Mode().messages) out.push_back({msg.message, msg.a, msg.b});
    h.Mode().messages.clear();
    return out;
  }
  using Msgs = std::vector<std::array<intptr_t, 3>>;
  FakeExchange data;
};

}  // namespace

TEST(ExchangeAmount, TextsAndTheAmountSent) {
  int64_t v = -1;
  EXPECT_TRUE(ui::exchange::ReadAmountText("1,234", &v));
  EXPECT_EQ(v, 1234);
  EXPECT_TRUE(ui::exchange::ReadAmountText("", &v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(ui::exchange::ReadAmountText("12a", &v));
  EXPECT_FALSE(ui::exchange::ReadAmountText("-5", &v));
  // A long run of digits does not wrap.
  EXPECT_TRUE(ui::exchange::ReadAmountText("99999999999999999999999", &v));
  EXPECT_GT(v, ui::exchange::kAmountCap);
  const struct {
    int64_t typed;
    int32_t purse, offered, sent;
  } cases[] = {
      {1234, 5000, 0, 1234},
      {5000, 3000, 100, 3100},         // at most the purse
      {0, 3000, 700, 700},             // 0 still sends what is offered
      {-5, 3000, 700, 700},            // negative counts as 0
      {5000000000, INT32_MAX, 0, INT32_MAX},
      {1000, 1000, INT32_MAX, INT32_MAX},  // the wide sum is held at the limit
      {1000, -50, 10, 10},             // a negative purse gives nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(ui::exchange::AmountToSend(c.typed, c.purse, c.offered), c.sent) << c.typed << " " << c.purse;
}

TEST_F(ExchangeWindowsTest, OkLocksAndTradeShowsOnlyWithBothSidesLocked) {
  data.purse = 5000;
  UIExchangeWnd* w = OpenTrade();
  EXPECT_TRUE(w->ButtonShown(UIExchangeWnd::kOk));
  EXPECT_FALSE(w->ButtonShown(UIExchangeWnd::kTrade));
  EXPECT_TRUE(w->ButtonShown(UIExchangeWnd::kCancel));
  ASSERT_NE(w->AmountEdit(), nullptr);
  Sent();
  w->AmountEdit()->SetText("1,234");
  w->SendMsg(nullptr, WindowMsg::Command, UIExchangeWnd::kOk);
  w->SendMsg(nullptr, WindowMsg::Command, UIExchangeWnd::kOk);  // once only
  EXPECT_EQ(Sent(), (Msgs{{51, 0, 1234}, {52, 0, 0}}));
  // The server locks the player's side: OK and the entry go; Trade waits for the partner.
  w->SendMsg(nullptr, WindowMsg::OwnSideLocked);
  EXPECT_EQ(w->AmountEdit(), nullptr);
  EXPECT_FALSE(w->ButtonShown(UIExchangeWnd::kOk));
  EXPECT_FALSE(w->ButtonShown(UIExchangeWnd::kTrade));
  w->SendMsg(nullptr, WindowMsg::PartnerSideLocked);
  EXPECT_TRUE(w->ButtonShown(UIExchangeWnd::kTrade));
  w->SendMsg(nullptr, WindowMsg::Command, UIExchangeWnd::kTrade);
  w->SendMsg(nullptr, WindowMsg::Command, UIExchangeWnd::kTrade);
  EXPECT_FALSE(w->ButtonShown(UIExchangeWnd::kTrade));
  w->SendMsg(nullptr, WindowMsg::Command, UIExchangeWnd::kCancel);
  w->SendMsg(nullptr, WindowMsg::Command, UIExchangeWnd::kCancel);
  EXPECT_EQ(Sent(), (Msgs{{54, 0, 0}, {53, 0, 0}}));
}

TEST_F(ExchangeWindowsTest, ABadAmountSendsNothingAndIsPutBack) {
  data.purse = 5000;
  UIExchangeWnd* w = OpenTrade();
  ASSERT_NE(w, nullptr);
  Sent();
  // Each box the entry raises is answered with Enter.
  for (int i = 0; i < 4; ++i) h.Script([](uitest::UiHarness& harness) { harness.KeyDown(13); });
  w->AmountEdit()->SetText("1234567");
  w->OnProcess();
  EXPECT_STREQ(w->AmountEdit()->GetText(), "1,234,567");
  w->AmountEdit()->SetText("12a");
  w->OnProcess();
  EXPECT_STREQ(w->AmountEdit()->GetText(), "1,234,567");
  // OK on a text that fails the check sends nothing and stays pressable.
  w->AmountEdit()->SetText("9x");
  w->SendMsg(nullptr, WindowMsg::Command, UIExchangeWnd::kOk);
  EXPECT_EQ(Sent(), Msgs{});
  w->AmountEdit()->SetText("700");
  w->SendMsg(nullptr, WindowMsg::Command, UIExchangeWnd::kOk);
  EXPECT_EQ(Sent(), (Msgs{{51, 0, 700}, {52, 0, 0}}));
}

// An amount above the cap asks; confirmed, the edit shows the cap, yet the
// amount put back after a bad text stays the last one typed within the cap.
TEST_F(ExchangeWindowsTest, AConfirmedCapIsShownButNotKeptAsTheLastAmount) {
  data.purse = 5000;
  UIExchangeWnd* w = OpenTrade();
  ASSERT_NE(w, nullptr);
  std::vector<std::string> asked;
  int answer = 182;
  AnswerBoxes(asked, answer);
  w->AmountEdit()->SetText("200000000");
  w->OnProcess();
  EXPECT_STREQ(w->AmountEdit()->GetText(), "200,000,000");
  const struct {
    const char* typed;
    int answer;
    const char* shown;
  } steps[] = {{"2000000000", 182, "1,000,000,000"}, {"1,000,000,0x", 0, "200,000,000"},
               {"3000000000", 183, "200,000,000"}};
  for (const auto& step : steps) {
    answer = step.answer;
    w->AmountEdit()->SetText(step.typed);
    w->OnProcess();
    EXPECT_STREQ(w->AmountEdit()->GetText(), step.shown) << step.typed;
  }
  EXPECT_EQ(asked.size(), 3u);
}

TEST_F(ExchangeWindowsTest, DropsFromTheInventoryOnly) {
  UIExchangeWnd* w = OpenTrade();
  Sent();
  data.held = Held(1, 7, 1);
  w->OnDropObject(10, 40, 0);
  EXPECT_EQ(Sent(), (Msgs{{51, 7, 1}, {18, 0, 0}}));
  // A stack asks its count (purpose 5); the count window then sends 38.
  data.held = Held(1, 8, 5);
  w->OnDropObject(10, 40, 0);
  EXPECT_EQ(Sent(), Msgs{});
  EXPECT_EQ(data.asked, std::vector<int>{5});
  data.held.count = 3;
  w->SendMsg(nullptr, WindowMsg::TakeHeld);
  EXPECT_EQ(Sent(), (Msgs{{51, 8, 3}, {18, 0, 0}}));
  // Another source, or anything after the lock: the held object is dropped.
  data.held = Held(6, 2, 1);
  w->OnDropObject(10, 40, 0);
  EXPECT_EQ(Sent(), (Msgs{{18, 0, 0}}));
  w->SendMsg(nullptr, WindowMsg::OwnSideLocked);
  data.held = Held(1, 7, 1);
  w->OnDropObject(10, 40, 0);
  EXPECT_EQ(Sent(), (Msgs{{18, 0, 0}}));
}

// The point's row names the entry of that place in the list: a damaged egg,
// which the drawing skips, still counts as a row here (the rows used to
// follow the drawing).
TEST_F(ExchangeWindowsTest, HitTestCountsEveryEntryOfTheListHiddenEggsToo) {
  data.mine = {Item(3, 9001, 1, 1), Item(4, 501, 5), Item(5, 502, 2)};
  for (int i = 0; i < 12; ++i) data.theirs.push_back(Item(-1, 600 + i, 1));
  UIExchangeWnd* w = OpenTrade();
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  const struct {
    int x, y;
    int32_t id;  // 0: an empty item
  } rows[] = {{20, 25, 9001}, {20, 55, 501}, {20, 85, 502}, {20, 115, 0},
              {300, 25, 600}, {300, 25 + 30 * 9, 609}};
  for (const auto& r : rows) {
    const ITEM_INSTANCE item = w->GetItemAt(r.x, r.y);
    if (r.id == 0)
      EXPECT_EQ(item.index, 0) << r.x << "," << r.y;
    else
      EXPECT_EQ(item.GetItemId(), r.id) << r.x << "," << r.y;
  }
  data.mine = {Item(4, 501, 5), Item(5, 502, 2)};
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  EXPECT_EQ(w->GetItemAt(20, 85).index, 0);  // row 2 of two entries
  EXPECT_EQ(w->GetItemAt(300, 19).index, 0);   // above the lists
  EXPECT_EQ(w->GetItemAt(300, 340).index, 0);  // the money row
  h.Frame();  // drawn with twelve entries: ten rows
}

// The balloon over an item with options reads the message table's format.
TEST_F(ExchangeWindowsTest, HoverNamesTheItemAndItsOptionsByTheMessageTable) {
  std::vector<std::string> texts(4099);
  texts[2600] = "%s (%d options)";
  std::string table;
  for (const std::string& text : texts) table += text + "#\r\n";
  h.State().MsgStrings().LoadText(table);
  data.mine = {Item(3, 501, 1), Item(4, 502, 1)};
  data.mine[1].optionCount = 2;
  UIExchangeWnd* w = OpenTrade();
  w->SendMsg(nullptr, WindowMsg::Rebuild);
  w->OnMouseHover(20, 25);
  w->OnMouseHover(20, 55);
  ASSERT_EQ(h.Mode().balloons.size(), 2u);
  EXPECT_EQ(h.Mode().balloons[0].text, "501");
  EXPECT_EQ(h.Mode().balloons[1].text, "502 (2 options)");
}

TEST_F(ExchangeWindowsTest, RequestBoxAsksAndAnswers) {
  Row(UIExchangeAcceptWnd::kWindowId);
  auto* box = Open(new UIExchangeAcceptWnd(data), 280, 120);
  box->SetRequest("Trader", 0, 42);
  EXPECT_EQ(box->Lines().size(), 1u);
  box->SetRequest("Trader", 150001, 100);
  EXPECT_EQ(box->Lines().size(), 1u);
  box->SetRequest("Trader", 150001, 42);
  ASSERT_EQ(box->Lines().size(), 2u);
  EXPECT_EQ(box->Lines()[0], "(Trader)" + std::string(box->MsgText(93)));
  EXPECT_EQ(box->Lines()[1], "PN : " + ui::exchange::CharacterCode(150001) + "     Lv.42");
  EXPECT_EQ(ui::exchange::CharacterCode(150001).size(), 6u);
  // The view holds the two lines (the first one wrapped at 38 bytes).
  ASSERT_NE(box->View(), nullptr);
  EXPECT_GE(box->View()->Rows().size(), 2u);
  EXPECT_EQ(box->View()->Rows().back(), box->Lines()[1]);
  Sent();
  box->SendMsg(nullptr, WindowMsg::Command, UIExchangeAcceptWnd::kCancel);
  EXPECT_EQ(Sent(), (Msgs{{50, 4, 0}}));
  auto* again = Open(new UIExchangeAcceptWnd(data), 280, 120);
  again->SendMsg(nullptr, WindowMsg::Command, UIExchangeAcceptWnd::kOk);
  EXPECT_EQ(Sent(), (Msgs{{50, 3, 0}}));
  // Played back, the request names the partner the game mode keeps.
  auto* asked = Open(new UIExchangeAcceptWnd(data), 280, 120);
  asked->SetRequest("Mira", 0, 0);
  const std::vector<uint8_t> record = asked->GetReplayStateBytes();
  auto* replayed = Open(new UIExchangeAcceptWnd(data), 280, 120);
  replayed->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(record.data()),
                    intptr_t(record.size()));
  EXPECT_EQ(data.keptPartner, "Mira");
  EXPECT_EQ(replayed->Lines()[0], "(Mira)" + std::string(replayed->MsgText(93)));
}

// The window's replay record carries the partner and the flags; played back
// into a fresh window it shows the same trade and sends nothing, and a record
// cut inside a block or without its start changes nothing more.
TEST_F(ExchangeWindowsTest, ReplayRecordRestoresPartnerAndLocks) {
  UIExchangeWnd* w = OpenTrade();
  w->SendMsg(nullptr, WindowMsg::SetPartner, reinterpret_cast<intptr_t>("Mira"), 150002, 50);
  w->SendMsg(nullptr, WindowMsg::OwnSideLocked);
  w->SendMsg(nullptr, WindowMsg::PartnerSideLocked);
  w->SendMsg(nullptr, WindowMsg::Command, UIExchangeWnd::kTrade);
  const std::vector<uint8_t> record = w->GetReplayStateBytes();
  m.DeleteWindow(UIExchangeWnd::kWindowId);
  Sent();

  w = OpenTrade();
  w->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(record.data()), intptr_t(record.size()));
  EXPECT_EQ(w->PartnerName(), "Mira");
  EXPECT_TRUE(w->MyLocked());
  EXPECT_TRUE(w->PartnerLocked());
  EXPECT_FALSE(w->ButtonShown(UIExchangeWnd::kTrade)) << "Trade was pressed";
  w->SendMsg(nullptr, WindowMsg::Command, UIExchangeWnd::kTrade);
  EXPECT_TRUE(Sent().empty());
  m.DeleteWindow(UIExchangeWnd::kWindowId);

  w = OpenTrade();
  // begin (6) + id (10) + level (8) + the name's block cut short.
  w->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(record.data()), 6 + 10 + 8 + 7);
  EXPECT_EQ(w->PartnerName(), "");
  EXPECT_FALSE(w->MyLocked());
  w->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(record.data() + 6),
             intptr_t(record.size() - 6));
  EXPECT_FALSE(w->MyLocked()) << "no start tag: ignored";
}
