// The styling shop's tabs over goods tables of the test: category names
// (Doram tables), stepping through goods, the change list with its payment
// checks, dyes, the costume pair, the headgear showcase and the purchase
// request's bytes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "ui/styling/UIStylingShopWnd.h"
#include "ui/styling/UIStylingTabs.h"
#include "fakes/ui/styling/UIStylingShopWndFakes.h"

namespace {

using uitest::UiTest;

// Answers the shop's questions from plain fields. They are read anew at each call, so a test can
// change zeny, held items or the job flags while the shop is open and see the effect at the next
// judging.
class TableFacts : public ui::FakeStylingShopFacts {
 public:
  // Looking up an unknown category adds an empty table, so its size is 0 and no entry has to be
  // prepared for it.
  int32_t SizeInTable(const std::string& c) override { return int32_t(tables[c].size()); }
  // Sequences count from 1. A result of 0 is ambiguous for body palettes, since goods 0 is a real
  // entry there: in {0, 1, 2} sequence 1 also gives 0. Callers have to stay within the table's
  // size.
  int32_t GoodsAt(const std::string& c, int32_t s) override {
    const auto& t = tables[c];
    return s >= 1 && s <= int32_t(t.size()) ? t[size_t(s - 1)] : 0;
  }
  // The first match wins, and 0 means the goods are not in the table. Body palette 1 in {0, 1, 2}
  // has sequence 2, and that sequence is what the purchase request carries.
  int32_t SequenceOf(const std::string& c, int32_t goods) override {
    const auto& t = tables[c];
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i] == goods) return int32_t(i + 1);
    return 0;
  }
  bool HairDyeable(int32_t head) override { return head != 9; }
  bool DoramMayWear(const std::string&, int32_t goods, bool) override { return goods != 5102; }
  // Prices are keyed as "HeadStyle:2". Goods without an entry leave the three outputs untouched,
  // so the caller's starting values stand, and the tests use this for goods that are free.
  void Payment(const std::string& c, int32_t goods, int32_t* zeny, int32_t* coupon, int32_t* box) override {
    auto it = prices.find(c + ":" + std::to_string(goods));
    if (it == prices.end()) return;
    *zeny = it->second[0], *coupon = it->second[1], *box = it->second[2];
  }
  int64_t Zeny() override { return zeny; }
  int64_t BankZeny() override { return bank; }
  styling::Look CurrentLook() override { return current; }
  bool Doram() override { return doram; }
  bool FourthJob() override { return fourth; }
  bool ThirdJob() override { return third; }
  // Having a key in the map counts as holding the item, whatever bool is stored with it.
  bool HasItem(int32_t id) override { return held.count(id) != 0; }
  // Turns goods into the view that is worn, 5101 into 101. A look keeps both numbers, and the
  // tests check them separately.
  int32_t ItemView(int32_t id) override { return id - 5000; }

  std::map<std::string, std::vector<int32_t>> tables;
  // Zeny, coupon item and box item, in that order.
  std::map<std::string, std::array<int32_t, 3>> prices;
  std::map<int32_t, bool> held;
  styling::Look current;
  int64_t zeny = 0, bank = 0;
  bool doram = false, fourth = false, third = true;
};

// The dye and the three headgear categories share one table for everyone. Categories outside 1 to
// 7 have no name of their own, yet the Doram prefix is still put before the empty name.
TEST(StylingLookTest, CategoryNamesForDoramAndOthers) {
  struct Case {
    int category;
    const char *plain, *doram;
  } cases[] = {{1, "HeadPalette", "HeadPalette"},       {2, "HeadStyle", "DoramHeadStyle"},
               {3, "BodyPalette", "DoramBodyPalette"},  {4, "TopAccessory", "TopAccessory"},
               {5, "MidAccessory", "MidAccessory"},     {6, "BottomAccessory", "BottomAccessory"},
               {7, "BodyStyle", "DoramBodyStyle"},      {0, "", "Doram"},
               {8, "", "Doram"}};
  for (const Case& c : cases) {
    EXPECT_EQ(styling::CategoryName(c.category, false), c.plain) << c.category;
    EXPECT_EQ(styling::CategoryName(c.category, true), c.doram) << c.category;
  }
}

// Goods that are not sold have sequence 0, so a step forward lands on 1 and a step back wraps to
// the last. Below the fourth jobs the body palettes wrap at sequence 3, but a step back from 4
// (sequence 5) moves just one place, to 3 (sequence 4).
TEST(StylingLookTest, SteppingWrapsWithinTheCap) {
  TableFacts f;
  f.tables["HeadStyle"] = {4, 7, 9};
  f.tables["BodyPalette"] = {0, 1, 2, 3, 4};
  struct Case {
    const char* what;
    const char* table;
    int32_t from;
    int step;
    bool fourth;
    int32_t to;
  } cases[] = {
      {"forward", "HeadStyle", 4, 1, false, 7},
      {"forward from the last wraps to the first", "HeadStyle", 9, 1, false, 4},
      {"back from the first wraps to the last", "HeadStyle", 4, -1, false, 9},
      {"a value not sold steps forward to the first", "HeadStyle", 5, 1, false, 4},
      {"and back to the last", "HeadStyle", 5, -1, false, 9},
      {"body palettes stop at the third below the fourth jobs", "BodyPalette", 2, 1, false, 0},
      {"back from the first to the third", "BodyPalette", 0, -1, false, 2},
      {"a palette above the cap steps forward to the first", "BodyPalette", 4, 1, false, 0},
      {"and back just below it", "BodyPalette", 4, -1, false, 3},
      {"fourth jobs see them all", "BodyPalette", 2, 1, true, 3},
      {"an empty table changes nothing", "BodyStyle", 1, 1, false, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(styling::StepGoods(f, c.table, c.from, c.step, c.fourth), c.to) << c.what;
}

// Dividing 217 by 24 alone would give 9; the expected 6 leaves room for the gaps between the
// goods. A width too small for one icon still gives 1, so a row count worked out from it never
// divides by zero.
TEST(StylingLookTest, ShowcaseRowsNeverFitZero) {
  EXPECT_EQ(UIAccessoryCusWnd::PerRow(217, 24), 6);
  EXPECT_EQ(UIAccessoryCusWnd::PerRow(40, 24), 1) << "one place at least";
  EXPECT_EQ(UIAccessoryCusWnd::PerRow(10, 24), 1);
}

class StylingTabsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    uiharness::RegisterHarnessWindows(m);
    RegisterStylingWindows(m.Registry(), &facts);
    facts.tables["HeadPalette"] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    facts.tables["HeadStyle"] = {1, 2, 3, 9};
    facts.tables["DoramHeadStyle"] = {1, 2, 9};
    facts.tables["BodyPalette"] = {0, 1, 2};
    facts.tables["BodyStyle"] = {0, 1};
    facts.tables["TopAccessory"] = {5101, 5102};
    facts.tables["MidAccessory"] = {5201};
    facts.tables["BottomAccessory"] = {5301};
    // The character's own look, which the change lists compare with: a row appears when the tried
    // look differs from it, and goes again when the tried value returns to it.
    facts.current.headStyle = 1;
    facts.current.headPalette = 2;
  }
  UIStylingShopWnd* Open() { return dynamic_cast<UIStylingShopWnd*>(m.MakeWindow(WindowId::StylingShop)); }
  // Answers the next question with the button.
  void Answer(int answer) {
    // Queue this before sending the command that asks. The tests look at the packets as soon as
    // that command returns, so the answer has to be given while it is still being handled.
    h.Script([answer](uitest::UiHarness& harness) {
      auto* box = dynamic_cast<uiharness::HarnessMessageBox*>(harness.Mgr().CurrentMessageBox());
      // Without a harness message box on the screen the step presses nothing, and a question that
      // was expected but never asked shows up in the test's own checks.
      if (!box) return;
      int x = 0, y = 0;
      box->ButtonCentre(answer, &x, &y);
      harness.MoveTo(x, y);
      harness.PressLeft();
    });
    // The release is a step of its own, so the press and the release reach the box one after the
    // other.
    h.Script([](uitest::UiHarness& harness) { harness.ReleaseLeft(); });
  }
  // The windows go before the facts they read.
  void TearDown() override { m.RemoveAllWindows(); }
  TableFacts facts;
};

// Hair style 2 costs 600 and body palette 1 costs 500, together 1100. The rows are judged in
// category order, so the hair style is paid first and the palette meets what is left.
TEST_F(StylingTabsTest, ZenyRowsAreJudgedAgainstTheRunningTotal) {
  facts.prices["HeadStyle:2"] = {600, 0, 0};
  facts.prices["BodyPalette:1"] = {500, 0, 0};
  facts.zeny = 1000;
  // Even with the bank's 50 the total is 1050, below 1100, so this case comes out the same whether
  // or not banked zeny counts.
  facts.bank = 50;
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  UIDisplayCharacter* d = shop->Display(UIStylingShopWnd::kHairTab);
  UIShowInfoWnd* list = shop->Changes(UIStylingShopWnd::kHairTab);
  ASSERT_TRUE(d && list);
  EXPECT_FALSE(list->Judge()) << "an empty list cannot be bought";
  d->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kHairNext);
  // This button steps the body palette, from 0 to 1; the hair dye has its own buttons and stays at
  // 2.
  d->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kPaletteNext);
  EXPECT_FALSE(list->Judge());
  ASSERT_EQ(list->List().Categories(), (std::vector<int>{styling::kHeadStyle, styling::kBodyPalette}));
  EXPECT_TRUE(list->List().Checked(0));
  EXPECT_FALSE(list->List().Checked(1)) << "500 on top of 600 is over the 1000 held";
  h.Frame();
  EXPECT_FALSE(shop->BuyEnabled());
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kBuy);
  EXPECT_TRUE(h.Commands().packets.empty()) << "a disabled buy button does nothing";
  // Enough zeny: both rows pass; a refused confirmation sends nothing, an
  // accepted one the sequence numbers.
  facts.zeny = 1100;
  // The frame alone judges the list again and sets the buy button. Holding exactly the 1100 asked
  // is enough.
  h.Frame();
  EXPECT_TRUE(shop->BuyEnabled());
  Answer(kAnswerNo);
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kBuy);
  EXPECT_TRUE(h.Commands().packets.empty());
  Answer(kAnswerYes);
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kBuy);
  // Both fields carry 2 for different reasons: hair style 2 is second in {1, 2, 3, 9}, and body
  // palette 1 is second in {0, 1, 2}.
  ASSERT_FALSE(h.Commands().packets.empty());
  // struct.pack('<Hhhhhhhh', 0x0AFC, 0, 2, 2, 0, 0, 0, 0)
  EXPECT_EQ(h.Commands().packets.back(),
            (std::vector<uint8_t>{0xFC, 0x0A, 0, 0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Going back on the hair style rebuilds the list without it.
  d->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kHairBack);
  // Judging also builds the rows anew from the tried look. No frame has run since the step back,
  // so without this call the list could still hold the hair style.
  list->Judge();
  EXPECT_EQ(list->List().Categories(), (std::vector<int>{styling::kBodyPalette}));
}

TEST_F(StylingTabsTest, DyesAndTheirRemoval) {
  facts.prices["HeadPalette:3"] = {0, 7001, 7002};
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  // The display is a child of its page, so the page is reached through the parent; the other tests
  // find the costume and headgear pages the same way.
  auto* hair = dynamic_cast<UIBasicStylingWnd*>(shop->Display(UIStylingShopWnd::kHairTab)->GetParent());
  ASSERT_NE(hair, nullptr);
  // One button for each goods of the HeadPalette table, in table order: index 2 is dye 3, the one
  // with a coupon price. Indexes 4 and 8 begin the second and third rows.
  ASSERT_EQ(hair->Dyes().size(), 10u);
  EXPECT_EQ(hair->Dyes()[4]->GetY(), hair->Dyes()[0]->GetY() + hair->Dyes()[0]->GetHeight() + 4) << "four a row";
  EXPECT_EQ(hair->Dyes()[8]->GetY(), hair->Dyes()[4]->GetY() + hair->Dyes()[4]->GetHeight() + 4);
  UIShowInfoWnd* list = shop->Changes(UIStylingShopWnd::kHairTab);
  UIDisplayCharacter* d = shop->Display(UIStylingShopWnd::kHairTab);
  // A coupon dye: not held; its box held, so the row asks for the box to be opened.
  hair->SendMsg(hair->Dyes()[2], WindowMsg::Command, UIBasicStylingWnd::kDye);
  EXPECT_EQ(d->Look().headPalette, 3);
  EXPECT_FALSE(list->Judge());
  EXPECT_EQ(list->RowText(0), facts.ItemName(7001)) << "the coupon's name, struck through";
  // The box alone changes the name in the row but does not pay. Once the coupon is held too, the
  // row passes although the box is still there.
  facts.held[7002] = true;
  EXPECT_FALSE(list->Judge()) << "the box must be opened first";
  EXPECT_EQ(list->RowText(0), facts.ItemName(7002)) << "the box's name";
  facts.held[7001] = true;
  EXPECT_TRUE(list->Judge());
  // Removing the dye is free and bought as -1.
  hair->SendMsg(hair->NoDye(), WindowMsg::Command, UIBasicStylingWnd::kDye);
  // The character wears dye 2, so 0 is a change and makes a row, and with no price entry for it
  // nothing has to be paid.
  EXPECT_EQ(d->Look().headPalette, 0);
  EXPECT_TRUE(list->Judge());
  // Called on the list directly, so no confirmation is asked and no answer is queued. The -1 goes
  // out as FF FF in the first field.
  EXPECT_TRUE(list->SendBuyRequest());
  EXPECT_EQ(h.Commands().packets.back(),
            (std::vector<uint8_t>{0xFC, 0x0A, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The same changed dye is judged twice, first on hair 1, which can be dyed, and then on hair 9,
// which this test's facts refuse. The dye row has to disappear in the second judging.
TEST_F(StylingTabsTest, ADoramHairThatCannotBeDyedNeverListsTheDye) {
  facts.doram = true;
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  UIDisplayCharacter* d = shop->Display(UIStylingShopWnd::kHairTab);
  UIShowInfoWnd* list = shop->Changes(UIStylingShopWnd::kHairTab);
  // Written straight into the display's look, past the dye buttons, so that the list's own rule is
  // tested.
  d->Look().headPalette = 5;
  list->Judge();
  EXPECT_EQ(list->List().Categories(), (std::vector<int>{styling::kHeadPalette}));
  // The Doram hair table: 1 -> 2 -> 9, and 9 cannot be dyed.
  d->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kHairNext);
  // Two steps reach 9 in the Doram table {1, 2, 9}; the plain table {1, 2, 3, 9} would give 3, so
  // this also shows which table is used.
  d->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kHairNext);
  EXPECT_EQ(d->Look().headStyle, 9);
  list->Judge();
  EXPECT_EQ(list->List().Categories(), (std::vector<int>{styling::kHeadStyle}));
}

// The boxes and the look follow each other both ways: a click on a box sets the body style, and
// showing the tab sets the boxes from the body style brought along.
TEST_F(StylingTabsTest, CostumeBoxesActAsAPairAndFollowTheTriedLook) {
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kCostumeTab);
  ASSERT_EQ(shop->ShownTab(), UIStylingShopWnd::kCostumeTab);
  auto* costume = dynamic_cast<UI2ndCostumeWnd*>(shop->Display(UIStylingShopWnd::kCostumeTab)->GetParent());
  ASSERT_NE(costume, nullptr);
  EXPECT_EQ(costume->BasicBox()->GetState(), 1);
  EXPECT_EQ(costume->SecondBox()->GetState(), 0);
  costume->BasicBox()->OnLBtnDown(1, 1);  // the checked box: nothing changes
  EXPECT_EQ(costume->BasicBox()->GetState(), 1);
  costume->SecondBox()->OnLBtnDown(1, 1);
  EXPECT_EQ(costume->BasicBox()->GetState(), 0);
  EXPECT_EQ(costume->SecondBox()->GetState(), 1);
  EXPECT_EQ(shop->Display(UIStylingShopWnd::kCostumeTab)->Look().bodyStyle, 1);
  // The tried look travels to the hair tab and back.
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kHairTab);
  EXPECT_EQ(shop->Display(UIStylingShopWnd::kHairTab)->Look().bodyStyle, 1);
  // Changed behind the boxes' back while another tab is shown. The basic box can be checked again
  // below only if showing the costume tab reads the look anew.
  shop->Display(UIStylingShopWnd::kHairTab)->Look().bodyStyle = 0;
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kCostumeTab);
  EXPECT_EQ(costume->BasicBox()->GetState(), 1);
}

TEST_F(StylingTabsTest, TheSecondCostumeTabOpensForThirdJobsOnly) {
  facts.third = false;
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  // Moving off the hair tab first matters: a refused costume tab that fell back to the opening tab
  // would otherwise look the same as one that left the shown tab alone.
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kHeadgearTab);
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kCostumeTab);
  EXPECT_EQ(shop->ShownTab(), UIStylingShopWnd::kHeadgearTab) << "the shown tab stays";
  EXPECT_FALSE(shop->Display(UIStylingShopWnd::kCostumeTab)->GetParent()->IsShown());
}

TEST_F(StylingTabsTest, TheTriedLookPassesThroughTheHolderAndNotThroughTheFavourites) {
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  UIDisplayCharacter* hair = shop->Display(UIStylingShopWnd::kHairTab);
  UIDisplayCharacter* headgear = shop->Display(UIStylingShopWnd::kHeadgearTab);
  ASSERT_TRUE(hair && headgear && shop->LookHolder());
  EXPECT_FALSE(shop->LookHolder()->IsShown());
  hair->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kHairNext);
  hair->SendMsg(nullptr, WindowMsg::Command, UIDisplayCharacter::kTurnLeft);
  // Hair -> favourites -> headgears: the style tried on the hair tab arrives.
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kFavouritesTab);
  // The favourites page lies between the two on purpose. The style and the direction must still be
  // those of the hair tab afterwards, not something taken from the favourites.
  shop->SendMsg(nullptr, WindowMsg::Command, UIStylingShopWnd::kHeadgearTab);
  EXPECT_EQ(headgear->Look().headStyle, 2);
  EXPECT_EQ(headgear->Direction(), 1);
  // The shown tab's character is drawn anew every frame.
  h.Frame();
  // The frame leaves the display clean, so the mark found after the next call can come from that
  // call alone.
  EXPECT_FALSE(headgear->IsDirty());
  shop->OnProcess();
  EXPECT_TRUE(headgear->IsDirty());
}

TEST_F(StylingTabsTest, ShowcaseTogglesHeadgearsAndLeavesOutForbiddenDoramGoods) {
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  UIDisplayCharacter* d = shop->Display(UIStylingShopWnd::kHeadgearTab);
  auto* tab = dynamic_cast<UIAccessoryCusWnd*>(d->GetParent());
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->Showcase().size(), 4u) << "top, top, middle, bottom";
  EXPECT_EQ(tab->Showcase()[2].category, styling::kMiddleHeadgear);
  // A reference into the tab's own list, used again for the second click. It holds only as long as
  // the showcase is not rebuilt in between.
  const auto& top = tab->Showcase()[0];
  tab->SendMsg(top.button, WindowMsg::Command, UIAccessoryCusWnd::kGoods);
  EXPECT_EQ(d->Look().top, 101);
  EXPECT_EQ(d->Look().topGoods, 5101);
  UIShowInfoWnd* list = shop->Changes(UIStylingShopWnd::kHeadgearTab);
  list->Judge();
  EXPECT_EQ(list->List().Categories(), (std::vector<int>{styling::kTopHeadgear}));
  tab->SendMsg(top.button, WindowMsg::Command, UIAccessoryCusWnd::kGoods);  // again: off
  // View and goods must be cleared together. The list is empty afterwards because the look equals
  // the character's own again.
  EXPECT_EQ(d->Look().top, 0);
  EXPECT_EQ(d->Look().topGoods, 0);
  list->Judge();
  EXPECT_TRUE(list->List().Categories().empty());
  // A right click opens the goods' description.
  Row(WindowId::ItemCollection);
  tab->Showcase()[3].button->OnRBtnUp(1, 1);
  EXPECT_NE(m.GetWindow(WindowId::ItemCollection), nullptr);
  EXPECT_EQ(d->Look().bottom, 0) << "a right click tries nothing on";
  m.DeleteWindow(WindowId::StylingShop);
  h.Frame();
  facts.doram = true;
  // The first shop is gone, so its display, tab and list pointers must not be used any more; the
  // tab is fetched again from the new shop. Goods 5102 is left out for a Doram, which moves 5201
  // from index 2 to 1.
  shop = Open();
  ASSERT_NE(shop, nullptr);
  tab = dynamic_cast<UIAccessoryCusWnd*>(shop->Display(UIStylingShopWnd::kHeadgearTab)->GetParent());
  ASSERT_EQ(tab->Showcase().size(), 3u);
  EXPECT_EQ(tab->Showcase()[1].item, 5201) << "the others close up";
}

TEST_F(StylingTabsTest, AShowcaseTallerThanItsWindowScrollsAndItsGoodsStillWork) {
  // Goods without icons stand 8 pixels apart: a thousand of them overflow the showcase.
  facts.tables["TopAccessory"].clear();
  // Only the top headgears are replaced. The middle and bottom goods still follow them, so the
  // last entry of the showcase is the bottom headgear 5301, far below the visible part.
  for (int32_t i = 0; i < 1000; ++i) facts.tables["TopAccessory"].push_back(6000 + i);
  UIStylingShopWnd* shop = Open();
  ASSERT_NE(shop, nullptr);
  UIDisplayCharacter* d = shop->Display(UIStylingShopWnd::kHeadgearTab);
  auto* tab = dynamic_cast<UIAccessoryCusWnd*>(d->GetParent());
  ASSERT_TRUE(tab && tab->ShowCase());
  UIAccessoryShowCase* showcase = tab->ShowCase();
  // The premise of the test: if the goods fitted into the window, the scrolling below would prove
  // nothing.
  ASSERT_GT(showcase->ContentHeight(), showcase->GetHeight());
  EXPECT_TRUE(showcase->VerticalNeeded());
  const auto& last = tab->Showcase().back();
  EXPECT_EQ(last.button->GetParent(), showcase) << "the goods are the showcase's content";
  // Taken before scrolling, as the position to compare with; the button's y changes with the view.
  const int before = last.button->GetY();
  showcase->SendMsg(nullptr, WindowMsg::ScrollBy, 40);
  EXPECT_EQ(showcase->ScrollY(), 40);
  // The shop opened on the hair tab, so the headgear page is brought up before the frame that lays
  // out its goods at the new scroll position.
  shop->ShowTab(UIStylingShopWnd::kHeadgearTab);
  h.Frame();
  EXPECT_EQ(last.button->GetY(), before - 40) << "the goods move with the view";
  // A goods click reaches the tab through the showcase.
  showcase->SendMsg(last.button, WindowMsg::Command, UIAccessoryCusWnd::kGoods);
  // The message went to the showcase, the button's parent, and still changed the tab's display:
  // goods 5301 is tried on as view 301.
  EXPECT_EQ(last.category, styling::kBottomHeadgear);
  EXPECT_EQ(d->Look().bottomGoods, last.item);
  EXPECT_EQ(d->Look().bottom, last.item - 5000);
}

}  // namespace
