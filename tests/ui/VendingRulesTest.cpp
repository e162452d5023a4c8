// The shop rules without a window: commission, price texts, the checks of a
// set-up's OK in the order the player meets them, pick limits (a buying
// store sums every stack of an item), what a purchase charges, the countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/vending/VendingRules.h"

namespace vr = ui::vending;

namespace {

// Builds an item with just the fields the rules are tested on. The index tells stacks apart while
// the id names the kind of item, so two entries may share an id; items count as identified unless
// a test says otherwise.
ITEM_INSTANCE Entry(int32_t index, int32_t id, int32_t count, uint8_t identified = 1) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.count = count;
  item.identified = identified;
  return item;
}

}  // namespace

TEST(VendingRulesTest, CommissionAndPriceTexts) {
  EXPECT_EQ(vr::Commission(10000000), 0);
  // The commission starts just above 10,000,000 and is five percent with the fraction dropped:
  // 500,000.05 becomes 500,000.
  EXPECT_EQ(vr::Commission(10000001), 500000);
  EXPECT_EQ(vr::Comma(1234567), "1,234,567");
  int64_t v = 0;
  EXPECT_TRUE(vr::ReadPrice("1,234,567", &v));
  EXPECT_EQ(v, 1234567);
  // An empty field is a valid price of 0, and v is overwritten rather than left at 1234567.
  EXPECT_TRUE(vr::ReadPrice("", &v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(vr::ReadPrice("12a", &v));
  EXPECT_FALSE(vr::ReadPrice("-5", &v));
  // Texts: conversions filled only when they match the values.
  EXPECT_EQ(vr::FillText("%s x%d", {std::string_view("Knife"), int64_t{3}}), "Knife x3");
  // One value for two conversions: the format comes back whole, with not even the first one
  // filled.
  EXPECT_EQ(vr::FillText("%s %s", {std::string_view("Knife")}), "%s %s");
  EXPECT_EQ(vr::FillText("%n%s", {std::string_view("Knife")}), "%n%s");
  // A text does not fit %d, so the format is returned untouched and the doubled percent sign stays
  // doubled.
  EXPECT_EQ(vr::FillText("%d%%", {std::string_view("x")}), "%d%%");
}

TEST(VendingRulesTest, CountdownShowsDaysToSecondsAndTurnsRedAtAMinute) {
  const char* format = "%02d d %02d h %02d min %02d s";
  // 90,061,000 ms is 86,400 + 3,600 + 60 + 1 seconds, one of each unit.
  const vr::Countdown day = vr::CountdownText(90061000, format);
  EXPECT_EQ(day.text, "01 d 01 h 01 min 01 s");
  EXPECT_FALSE(day.red);
  EXPECT_TRUE(vr::CountdownText(60000, format).red);
  EXPECT_FALSE(vr::CountdownText(60001, format).red);
  EXPECT_TRUE(vr::CountdownText(0, format).text.empty());
}

TEST(VendingRulesTest, OkRefusesInOrder) {
  struct Case {
    const char* what;
    int mode;
    std::vector<ITEM_INSTANCE> entries;
    std::vector<std::string> prices, amounts;
    std::string limit = "0";
    bool chatRoom = false;
    int refusal;
  };
  // The potion's 10 pieces matter to the held-and-wanted case: 10 + 9,990 is 10,000, one over,
  // while 10 + 9,989 passes and lets the last case reach the limit check. The last item is
  // unidentified.
  const ITEM_INSTANCE knife = Entry(2, 1201, 1), potion = Entry(3, 501, 10), raw = Entry(4, 1202, 1, 0);
  // Several cases break two rules at once to pin the order: the chat room case also has the price
  // "abc", and the unidentified case has a price of 0 in the row before it.
  const Case cases[] = {
      {"chat room first", 0, {knife}, {"abc", "0", "0"}, {}, "0", true, 587},
      {"store with nothing", 1, {}, {"0", "0"}, {"0", "0"}, "0", false, 1724},
      {"not a number", 0, {knife}, {"12a", "0", "0"}, {}, "0", false, 602},
      {"store price 0", 1, {potion}, {"0", "0"}, {"1", "0"}, "0", false, 1725},
      {"store price over", 1, {potion}, {"99,990,001", "0"}, {"1", "0"}, "0", false, 1726},
      {"unidentified before price 0", 0, {knife, raw}, {"0", "100", "0"}, {}, "0", false, 603},
      {"price 0 asks", 0, {knife}, {"0", "0", "0"}, {}, "0", false, 604},
      {"amount 0", 1, {potion}, {"100", "0"}, {"0", "0"}, "0", false, 1727},
      {"held and wanted over 9999", 1, {potion}, {"100", "0"}, {"9,990", "0"}, "0", false, 1728},
      {"limit over purse", 1, {potion}, {"100", "0"}, {"9,989", "0"}, "998,900", false, 3683},
  };
  for (const Case& c : cases) {
    vr::OpenInput in;
    in.mode = c.mode;
    in.slots = int(c.prices.size());
    in.chatRoomOpen = c.chatRoom;
    in.entries = c.entries;
    in.prices = c.prices;
    in.amounts = c.amounts;
    in.limit = c.limit;
    // One less than the limit of 998,900 in the last case, so that case fails by the smallest
    // amount.
    in.purse = 998899;
    in.title = "Shop";
    std::vector<int> asked;
    vr::OpenBoxes boxes;
    // Answering 0 counts as no, so the price 0 question ends as a refusal, like the plain notices
    // do.
    boxes.ask = [&](int message, const std::string&, bool) { asked.push_back(message); return 0; };
    const vr::OpenResult r = vr::CheckOpen(in, boxes);
    EXPECT_FALSE(r.send) << c.what;
    EXPECT_EQ(r.refusal, c.refusal) << c.what;
    // Chat refusals show no box; every other refusal shows exactly its own.
    EXPECT_EQ(asked, r.refusalInChat ? std::vector<int>{} : std::vector<int>{c.refusal}) << c.what;
  }
}

TEST(VendingRulesTest, OkSendsCommaPricesAsNumbersAndAsksAboveABillion) {
  vr::OpenInput in;
  in.slots = 3;
  in.entries = {Entry(2, 1201, 1), Entry(3, 1202, 1)};
  in.prices = {"1,234,567", "1,500,000,000", "0"};
  in.title = "Shop";
  int answer = vr::kYes;
  std::vector<int> asked;
  vr::OpenBoxes boxes;
  // The callback reads answer by reference, so changing the variable later changes the reply
  // without building new boxes. Message 225 is the one expected as a plain notice instead of a
  // yes-or-no question.
  boxes.ask = [&](int message, const std::string&, bool yesNo) {
    EXPECT_EQ(yesNo, message != 225) << message;
    asked.push_back(message);
    return answer;
  };
  vr::OpenResult r = vr::CheckOpen(in, boxes);
  ASSERT_TRUE(r.send);
  // Only the price of 1,500,000,000 raises the question; 1,234,567 passes silently.
  EXPECT_EQ(asked, std::vector<int>{2467});
  EXPECT_EQ(r.prices, (std::vector<int32_t>{1234567, 1500000000, 0}));
  answer = 0;
  EXPECT_EQ(vr::CheckOpen(in, boxes).refusal, 2467);
  // With the safety option the prices were confirmed while typed: no question.
  in.safety = true;
  // The list still holds the questions of both earlier calls. The answer is still no here, so a
  // question asked anyway would also stop the sending.
  asked.clear();
  EXPECT_TRUE(vr::CheckOpen(in, boxes).send);
  EXPECT_TRUE(asked.empty());
  // An empty title is refused last.
  in.title.clear();
  // All other input is still valid, so the title is the only thing left to refuse.
  EXPECT_EQ(vr::CheckOpen(in, boxes).refusal, 225);
}

TEST(VendingRulesTest, BuyingStoreOkSendsAmountsAndLimit) {
  vr::OpenInput in;
  in.mode = 1;
  in.slots = 2;
  in.entries = {Entry(3, 501, 10)};
  // Each value sits exactly on its bound: the highest price accepted, 10 held + 9,989 wanted =
  // 9,999, and a limit equal to the purse. The limit may be far below what the wanted amount would
  // cost.
  in.prices = {"99,990,000", "0"};
  in.amounts = {"9,989", "0"};
  in.limit = "1000";
  in.purse = 1000;
  in.title = "Store";
  // No callback is set, as none of these values should raise a question.
  const vr::OpenResult r = vr::CheckOpen(in, {});
  ASSERT_TRUE(r.send) << r.refusal;
  EXPECT_EQ(r.prices, (std::vector<int32_t>{99990000, 0}));
  EXPECT_EQ(r.amounts, (std::vector<int32_t>{9989, 0}));
  EXPECT_EQ(r.limit, 1000);
}

TEST(VendingRulesTest, PicksAreLimitedByWhatIsLeftOfTheirOwnIndex) {
  // A store wants 5 of item 501; two stacks of it each pick 3: the second
  // stack has nothing picked yet and is taken whole.
  const std::vector<ITEM_INSTANCE> picks{Entry(7, 501, 3)};
  const ITEM_INSTANCE second = Entry(9, 501, 3);
  // Picks are matched by index, not by item id: the pick of 501 at index 7 does not count against
  // the stack at index 9.
  EXPECT_EQ(vr::AlreadyPicked(picks, second), 0);
  EXPECT_EQ(vr::LimitPick(true, second.count, 0, 5).count, 3);
  EXPECT_TRUE(vr::LimitPick(true, second.count, 0, 5).messages.empty());
  // The same stack again counts the pieces picked of it.
  const int32_t already = vr::AlreadyPicked(picks, Entry(7, 501, 3));
  EXPECT_EQ(already, 3);
  const vr::PickLimit limited = vr::LimitPick(true, 3, already, 5);
  // 5 wanted less 3 already picked leaves 2 of the 3 asked for. The cut is the same for a vending
  // shop, but the message differs: 1739 for a store, 1706 for a shop.
  EXPECT_EQ(limited.count, 2);
  EXPECT_EQ(limited.messages, std::vector<int>{1739});
  EXPECT_EQ(vr::LimitPick(false, 3, already, 5).messages, std::vector<int>{1706});
  // Never past 30000 of one item.
  const vr::PickLimit capped = vr::LimitPick(false, 20000, 15000, 40000);
  // The stock would still allow 40,000 - 15,000 = 25,000, so it is the cap that cuts the pick:
  // 30,000 - 15,000 = 15,000.
  EXPECT_EQ(capped.count, 15000);
  EXPECT_EQ(capped.messages, std::vector<int>{1704});
}

TEST(VendingRulesTest, ChargedIsWhatIsPaidInSixtyFourBits) {
  ITEM_INSTANCE a = Entry(1, 1201, 30000);
  // The two prices differ so that the total shows which one is charged: the second price, not this
  // one.
  a.price = 1;
  a.secondPrice = 1000000;
  // An entry with index 0 adds nothing; otherwise its 5 x 10 would raise the total by 50.
  ITEM_INSTANCE gone = Entry(0, 1202, 5);
  gone.secondPrice = 10;
  // The total of 30,000,000,000 does not fit in 32 bits, so the expected product is computed in 64
  // bits as well.
  EXPECT_EQ(vr::Charged({a, gone}), int64_t{30000} * 1000000);
}
