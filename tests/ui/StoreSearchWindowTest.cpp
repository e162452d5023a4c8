// The store search window: the price texts it takes, the request it sends
// (20 ids at most), its paging over the offers, the status codes of the
// server, opening a store by a double click and closing.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/storesearch/UISerachStoreInfoWnd.h"
#include "fakes/ui/storesearch/StoreSearchPortsFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;

class FakeStoreSearch : public ui::FakeStoreSearchData {
 public:
  state::StoreSearchRecord& Search() override { return record; }
  std::vector<int32_t> ItemIds(const std::string& name, bool) override {
    return name == "Apple" ? itemIds : std::vector<int32_t>{};
  }
  std::vector<int32_t> CardIds(const std::string& name, bool contains) override {
    cardContains.push_back(contains);
    return name == "Poring" ? cardIds : std::vector<int32_t>{};
  }
  std::vector<bool> cardContains;
  state::StoreSearchRecord record;
  std::vector<int32_t> itemIds{512}, cardIds{4001};
};

std::vector<int32_t> Ids(int n, int32_t first) {
  std::vector<int32_t> ids;
  for (int i = 0; i < n; ++i) ids.push_back(first + i);
  return ids;
}

class StoreSearchWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterMessageBoxes(m.Registry());
    w = Open(new UISerachStoreInfoWnd(data), 445, 380);
    h.Commands().packets.clear();
  }
  void Results(int n, bool more) {
    data.record.results.clear();
    for (int i = 0; i < n; ++i) {
      state::StoreSearchResult r;
      r.storeId = 100 + uint32_t(i);
      r.accountId = 2000000 + uint32_t(i);
      r.storeName = "Shop" + std::to_string(i) + "\rsecond line";
      r.item.SetItemId(512);
      r.item.identified = 1;
      r.count = 1;
      data.record.results.push_back(r);
    }
    data.record.morePages = more ? 1 : 0;
  }
  Bytes TakePacket() {
    auto& packets = h.Commands().packets;
    if (packets.empty()) return {};
    Bytes last = packets.back();
    packets.clear();
    return last;
  }
  // The y of a row's middle.
  static int RowY(int row) { return 100 + row * UISerachStoreInfoWnd::kRowHeight + 10; }
  FakeStoreSearch data;
  UISerachStoreInfoWnd* w = nullptr;
};

}  // namespace

// A price is a number that prints back as typed; a minus sign in front is
// such a number too ("-5" reads as -5), "-0" and a plus sign are not.
TEST(StoreSearchTexts, PlainNumbersOnly) {
  const struct {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {{"", true, 0},        {"0", true, 0},         {"1500", true, 1500}, {"12a", false, 0},
               {"012", false, 0},    {"-5", true, -5},       {" 5", false, 0},     {"2147483647", true, 2147483647},
               {"2147483648", false, 0}, {"4294967295", false, 0}, {"99999999999", false, 0},
               {"-0", false, 0},     {"+5", false, 0},       {"-", false, 0},      {"--5", false, 0},
               {"-05", false, 0},    {"-2147483648", true, INT32_MIN}, {"-2147483649", false, 0}};
  for (const auto& c : cases) {
    int32_t v = 7;
    EXPECT_EQ(ui::storesearch::ReadPlainNumber(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_EQ(ui::storesearch::ShownStoreName("Shop\rhidden"), "Shop");
  EXPECT_EQ(ui::storesearch::ShownStoreName("Shop"), "Shop");
  EXPECT_EQ(ui::storesearch::WithNumber("left : %d", 4), "left : 4");
  EXPECT_EQ(ui::storesearch::WithNumber("left : %s", 4), "left : %s");
  EXPECT_EQ(ui::storesearch::WithNumber("%d of %d", 4), "%d of %d");
}

TEST(StoreSearchTexts, RequestCarriesTwentyIdsAtMost) {
  const Bytes b = ui::storesearch::SearchPacket(1, 9000, 100, Ids(18, 500), Ids(2, 4001));
  ASSERT_EQ(b.size(), 15u + 4 * 20);
  EXPECT_EQ((Bytes{b.begin(), b.begin() + 15}),
            (Bytes{0x35, 0x08, 95, 0, 1, 0x28, 0x23, 0, 0, 100, 0, 0, 0, 18, 2}));
  EXPECT_EQ((Bytes{b.begin() + 15, b.begin() + 19}), (Bytes{0xF4, 0x01, 0, 0}));   // the first item id
  EXPECT_EQ((Bytes{b.end() - 4, b.end()}), (Bytes{0xA2, 0x0F, 0, 0}));              // the last card id
  EXPECT_TRUE(ui::storesearch::SearchPacket(0, 0, 0, Ids(19, 500), Ids(2, 4001)).empty());
}

TEST_F(StoreSearchWindowTest, FindChecksTheTextsBeforeSending) {
  const struct {
    const char *item, *card, *low, *high;
    int items;
    int status;  // 0: sent
  } cases[] = {
      {"", "", "", "", 1, 1809},
      {"Pear", "", "", "", 1, 1799},
      {"Apple", "Nothing", "", "", 1, 1812},
      {"Apple", "Poring", "", "", 20, 1784},  // 21 ids
      {"Apple", "Poring", "", "", 19, 0},     // 20 ids
      {"Apple", "", "12a", "", 1, 1804},
      {"Apple", "", "", "012", 1, 1804},
      {"Apple", "", "500", "100", 1, 1804},
      {"Apple", "", "100", "", 1, 0},
      {"Apple", "", "100", "100", 1, 0},
      {"Apple", "", "-5", "", 1, 0},
      {"Apple", "", "-0", "", 1, 1804},
      {"Apple", "", "+5", "", 1, 1804},
      {"Apple", "", "5", "-1", 1, 1804},
      {"Apple", "", "-9", "-1", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + "|" + c.card + "|" + c.low + "|" + c.high);
    data.itemIds = Ids(c.items, 500);
    w->ItemEdit()->SetText(c.item);
    w->CardEdit()->SetText(c.card);
    w->MinEdit()->SetText(c.low);
    w->MaxEdit()->SetText(c.high);
    w->SendMsg(nullptr, WindowMsg::Refresh, 1, 179);  // a finished search lets the next one go
    w->SendMsg(nullptr, WindowMsg::Command, UISerachStoreInfoWnd::kFind);
    const Bytes sent = TakePacket();
    if (c.status == 0) {
      ASSERT_GE(sent.size(), 15u);
      EXPECT_EQ(sent[0] | sent[1] << 8, 0x0835);
      EXPECT_EQ(size_t(sent[2] | sent[3] << 8), sent.size());
      // The maximum and the minimum price as signed 32-bit numbers.
      const auto i32 = [&sent](size_t at) {
        return int32_t(uint32_t(sent[at]) | uint32_t(sent[at + 1]) << 8 | uint32_t(sent[at + 2]) << 16 |
                       uint32_t(sent[at + 3]) << 24);
      };
      EXPECT_EQ(i32(5), std::atoi(c.high));
      EXPECT_EQ(i32(9), std::atoi(c.low));
      EXPECT_TRUE(w->Searching());
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(w->Status(), h.State().MsgStrings().Text(c.status));
    }
  }
  // A search still waiting for its answer does not hold the next one back:
  // a refused search (code 3) gets no answer, so find must still send.
  ASSERT_TRUE(w->Searching());
  w->SendMsg(nullptr, WindowMsg::Command, UISerachStoreInfoWnd::kFind);
  const Bytes again = TakePacket();
  ASSERT_GE(again.size(), 2u);
  EXPECT_EQ(again[0] | again[1] << 8, 0x0835);
  // The word-match option goes to the card names too.
  w->CardEdit()->SetText("Poring");
  for (const bool contains : {false, true}) {
    w->SendMsg(nullptr, WindowMsg::Command, UISerachStoreInfoWnd::kContains, contains ? 1 : 0);
    w->SendMsg(nullptr, WindowMsg::Refresh, 1, 179);
    w->SendMsg(nullptr, WindowMsg::Command, UISerachStoreInfoWnd::kFind);
    EXPECT_EQ(data.cardContains.back(), contains);
  }
}

TEST_F(StoreSearchWindowTest, PagesShowTenOffersEach) {
  Results(15, false);
  EXPECT_FALSE(w->PreviousEnabled());
  EXPECT_TRUE(w->NextEnabled());
  w->SendMsg(nullptr, WindowMsg::LinkClicked, UISerachStoreInfoWnd::kNext);
  EXPECT_EQ(w->Page(), 2);
  EXPECT_TRUE(TakePacket().empty());
  // Page 2 holds results 11 to 15 (indexes 10 to 14).
  EXPECT_EQ(w->ResultIndexAt(100, RowY(0)), 10);
  EXPECT_EQ(w->ResultIndexAt(100, RowY(4)), 14);
  EXPECT_EQ(w->ResultIndexAt(100, RowY(5)), -1);
  EXPECT_EQ(w->GetResultAt(100, RowY(5)).GetItemId(), 0);
  EXPECT_EQ(w->ResultIndexAt(3, RowY(0)), -1);  // left of the table
  EXPECT_TRUE(w->PreviousEnabled());
  EXPECT_FALSE(w->NextEnabled());
  w->SendMsg(nullptr, WindowMsg::LinkClicked, UISerachStoreInfoWnd::kNext);
  EXPECT_EQ(w->Page(), 2);
  // With more on the server, next asks for the next page.
  data.record.morePages = 1;
  EXPECT_TRUE(w->NextEnabled());
  w->SendMsg(nullptr, WindowMsg::LinkClicked, UISerachStoreInfoWnd::kNext);
  EXPECT_EQ(w->Page(), 3);
  EXPECT_EQ(TakePacket(), (Bytes{0x38, 0x08}));
  // A new search goes back to page 1.
  w->SendMsg(nullptr, WindowMsg::Refresh, 1, 382);
  EXPECT_EQ(w->Page(), 1);
}

TEST_F(StoreSearchWindowTest, StatusCodes) {
  Results(15, true);
  data.record.searchesLeft = 3;
  w->SendMsg(nullptr, WindowMsg::LinkClicked, UISerachStoreInfoWnd::kNext);
  // 0: no store; the results go, one search fewer, page 1.
  w->SendMsg(nullptr, WindowMsg::Refresh, 1, 0);
  EXPECT_EQ(w->Status(), h.State().MsgStrings().Text(1803));
  EXPECT_TRUE(data.record.results.empty());
  EXPECT_EQ(data.record.morePages, 0);
  EXPECT_EQ(data.record.searchesLeft, 2);
  EXPECT_EQ(w->Page(), 1);
  // 0 with no searches left stays at 0.
  data.record.searchesLeft = 0;
  w->SendMsg(nullptr, WindowMsg::Refresh, 1, 0);
  EXPECT_EQ(data.record.searchesLeft, 0);
  w->SendMsg(nullptr, WindowMsg::Refresh, 1, 1);
  EXPECT_EQ(w->Status(), h.State().MsgStrings().Text(1784));
  w->SendMsg(nullptr, WindowMsg::Refresh, 1, 2);
  EXPECT_EQ(w->Status(), h.State().MsgStrings().Text(1798));
  EXPECT_FALSE(w->Searching());
  // With 0 the message only refreshes: no code 0, the results stay.
  Results(3, false);
  data.record.searchesLeft = 3;
  w->SendMsg(nullptr, WindowMsg::Refresh, 0, 0);
  EXPECT_EQ(data.record.results.size(), 3u);
  EXPECT_EQ(data.record.searchesLeft, 3);
  EXPECT_EQ(w->Status(), h.State().MsgStrings().Text(1798));
}

// After each answer to a search: the status line, whether the search still
// counts as pending, and the find button, which a drawn window with an item
// name always offers again (after code 3 no other answer ever comes).
TEST_F(StoreSearchWindowTest, AnswersLeaveTheFindButtonToTheItemName) {
  UIButton* find = nullptr;
  for (UIWindow* c : w->GetChildren())
    if (c->GetId() == UISerachStoreInfoWnd::kFind) find = dynamic_cast<UIButton*>(c);
  ASSERT_NE(find, nullptr);
  const struct {
    int code;
    int status;  // 0: an empty status line
    bool pending;
  } cases[] = {{0, 1803, false}, {1, 1784, false}, {2, 1798, false},
               {3, 0, true},     {4, 0, true},     {382, 0, false}};
  w->ItemEdit()->SetText("Apple");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string before = w->Status();
    w->SendMsg(nullptr, WindowMsg::Command, UISerachStoreInfoWnd::kFind);
    ASSERT_FALSE(TakePacket().empty());
    EXPECT_EQ(w->Status(), before) << "a request sent leaves the status line";
    w->SendMsg(nullptr, WindowMsg::Refresh, 1, c.code);
    EXPECT_EQ(w->Status(), c.status ? h.State().MsgStrings().Text(c.status) : std::string());
    EXPECT_EQ(w->Searching(), c.pending);
    w->OnDraw();
    EXPECT_FALSE(find->IsDisabled());
  }
  // Without an item name the drawn window offers no search.
  w->ItemEdit()->SetText("");
  w->OnDraw();
  EXPECT_TRUE(find->IsDisabled());
}

// A search sent after a refused one leaves the refusal on the status line:
// "searching" shows only when a refresh finds the search pending without
// results, and the answer replaces whatever the line says.
TEST_F(StoreSearchWindowTest, ASearchSentKeepsTheStatusLineUntilARefreshOrItsAnswer) {
  const std::string refused = h.State().MsgStrings().Text(1804);
  const struct {
    const char* what;
    int shownResults;  // results held while the search is pending
    intptr_t a1, a2;   // the message 60 that follows
    int status;        // the status line after it (0: empty)
  } cases[] = {
      {"a refresh without results", 0, 0, 0, 1102},
      {"a refresh over earlier results", 3, 0, 0, 1804},
      {"a new result list", 0, 1, 382, 0},
      {"no store found", 0, 1, 0, 1803},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Results(c.shownResults, false);
    w->ItemEdit()->SetText("Apple");
    w->MinEdit()->SetText("500");
    w->MaxEdit()->SetText("100");
    w->SendMsg(nullptr, WindowMsg::Command, UISerachStoreInfoWnd::kFind);
    ASSERT_TRUE(TakePacket().empty());
    ASSERT_EQ(w->Status(), refused);
    w->MaxEdit()->SetText("900");
    w->SendMsg(nullptr, WindowMsg::Command, UISerachStoreInfoWnd::kFind);
    const Bytes sent = TakePacket();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0] | sent[1] << 8, 0x0835);
    EXPECT_TRUE(w->Searching());
    EXPECT_EQ(w->Status(), refused);
    w->SendMsg(nullptr, WindowMsg::Refresh, c.a1, c.a2);
    EXPECT_EQ(w->Status(), c.status ? h.State().MsgStrings().Text(c.status) : std::string());
    w->SendMsg(nullptr, WindowMsg::Refresh, 1, 382);  // the search ends before the next case
  }
}

TEST_F(StoreSearchWindowTest, DoubleClickOnAStoreNameOpensIt) {
  Results(3, false);
  w->OnLBtnDblClk(200, RowY(1));  // the item column: nothing
  EXPECT_TRUE(TakePacket().empty());
  w->OnLBtnDblClk(100, RowY(1));
  EXPECT_EQ(TakePacket(), (Bytes{0x3C, 0x08, 0x81, 0x84, 0x1E, 0x00, 101, 0, 0, 0, 0x00, 0x02, 0, 0}));
  EXPECT_EQ(data.record.chosenAccount, 2000001);
  w->OnLBtnDblClk(100, RowY(5));  // past the results
  EXPECT_TRUE(TakePacket().empty());
}

TEST_F(StoreSearchWindowTest, CloseTellsTheServerAndEmptiesTheResults) {
  Results(3, false);
  data.record.chosenAccount = 5;
  w->SendMsg(nullptr, WindowMsg::Command, UISerachStoreInfoWnd::kClose);
  EXPECT_EQ(TakePacket(), (Bytes{0x3B, 0x08}));
  EXPECT_TRUE(data.record.results.empty());
  EXPECT_EQ(data.record.chosenAccount, -1);
}
