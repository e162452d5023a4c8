// The item description windows: option names filled only when they are safe
// formats, showing the same item twice (closing, or a refresh), option boxes
// and height limits, pet eggs, the comparison with the worn item (closing
// window 234 from window 12 leaves 12 open) and the card slots.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/itemdesc/UIItemCollectionWnd.h"

namespace {

using uitest::UiTest;
using ui::itemdesc::FillOptionText;

class FakeDescriptions : public ui::ItemDescriptionData {
 public:
  std::optional<std::string> OptionName(int index) override {
    auto found = names.find(index);
    if (found == names.end()) return std::nullopt;
    return found->second;
  }
  int32_t SlotCount(const ITEM_INSTANCE&) override { return slots; }
  std::optional<ITEM_INSTANCE> WornItemToCompare(const ITEM_INSTANCE&) override { return worn; }
  std::map<int, std::string> names;
  int32_t slots = 2;
  std::optional<ITEM_INSTANCE> worn;
};

ITEM_INSTANCE Gear(int32_t id, int refine = 0) {
  ITEM_INSTANCE item;
  item.SetItemId(id);
  item.type = 4;
  item.identified = 1;
  item.refine = refine;
  item.count = 1;
  return item;
}

class ItemDescriptionWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterItemDescriptionWindows(m.Registry(), &data);
  }
  UIItemCollectionWnd* Window(int id) { return dynamic_cast<UIItemCollectionWnd*>(m.GetWindow(id)); }
  UIItemCollectionWnd* Show(const ITEM_INSTANCE& item, int refresh = 0) {
    UIWindow* w = m.MakeWindow(WindowId::ItemCollection);
    if (w) w->SendMsg(nullptr, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&item), refresh);
    return Window(WindowId::ItemCollection);
  }
  FakeDescriptions data;
};

}  // namespace

TEST(ItemDescriptionTexts, OptionNamesAreFilledOnlyWhenSafe) {
  const struct {
    const char* format;
    const char* shown;
  } cases[] = {
      {"ATK + %d", "ATK + 7"},
      {"%d%% chance, level %d", "7% chance, level 3"},
      {"MaxHP %+d", "MaxHP +7"},
      {"no numbers", "no numbers"},
      {"name %s", "name %s"},           // a text conversion is never filled
      {"%n%d", "%n%d"},
      {"%d %d %d", "%d %d %d"},         // only two values exist
      {"%ld", "%ld"},
      {"%5.2f", "%5.2f"},
      {"trailing %", "trailing %"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillOptionText(c.format, 7, 3), c.shown) << c.format;
  EXPECT_EQ(FillOptionText("%d", -5, 0), "-5");  // the value is signed 16-bit
  using ui::itemdesc::FillTableText;
  EXPECT_EQ(FillTableText("%d days %d hours", {"2", "5"}), "2 days 5 hours");
  EXPECT_EQ(FillTableText("name: %s", {"Poring"}), "name: Poring");
  EXPECT_EQ(FillTableText("%s %s", {"one"}), "%s %s");     // too few values
  EXPECT_EQ(FillTableText("%n %s", {"one"}), "%n %s");     // another conversion
  EXPECT_EQ(FillTableText("plain", {"one"}), "plain");     // too many values
  const int words[][2] = {{1, 672}, {2, 673}, {3, 669}, {4, 674}, {5, 675}, {0, 2866}, {9, 2866}};
  for (const auto& w : words) EXPECT_EQ(ui::itemdesc::IntimacyMessage(w[0]), w[1]) << w[0];
}

TEST_F(ItemDescriptionWindowTest, TheSameItemAgainClosesUnlessRefreshed) {
  UIItemCollectionWnd* w = Show(Gear(1201, 4));
  ASSERT_NE(w, nullptr);
  // A server refresh of the shown item redraws it and hides the view button.
  EXPECT_EQ(Show(Gear(1201, 4), 1), w);
  EXPECT_FALSE(w->ViewButtonShown());
  // Another refine is another item.
  EXPECT_EQ(Show(Gear(1201, 5)), w);
  Show(Gear(1201, 5));
  h.Frame();
  EXPECT_EQ(Window(WindowId::ItemCollection), nullptr);
}

TEST_F(ItemDescriptionWindowTest, OptionBoxesAndHeights) {
  data.names[11] = "ATK + %d";
  data.names[12] = "Unsafe %s";
  ITEM_INSTANCE item = Gear(1201);
  item.optionCount = 5;
  item.options[0] = {0, 5, 0};      // index 0: no box
  item.options[1] = {11, 7, 0};
  item.options[2] = {9999, 0, 0};   // the extra-options line
  item.options[3] = {13, 1, 0};     // no script name: no box
  item.options[4] = {12, 1, 0};
  UIItemCollectionWnd* w = Show(item);
  ASSERT_NE(w, nullptr);
  const auto& lines = w->OptionLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.at(1), std::vector<std::string>{"ATK + 7"});
  EXPECT_EQ(lines.at(2), std::vector<std::string>{h.State().MsgStrings().Text(3886)});
  EXPECT_EQ(lines.at(4), std::vector<std::string>{"Unsafe %s"});
  EXPECT_EQ(w->OptionBoxHeight(), 3 * (15 + 14));
  EXPECT_TRUE(w->Gear());
  EXPECT_GE(w->GetHeight(), ui::itemdesc::kMinGearHeight + w->OptionBoxHeight());
  w->SetHeight(1000);
  EXPECT_EQ(w->GetHeight(), ui::itemdesc::kMaxHeight);
  w->SetHeight(10);
  EXPECT_EQ(w->GetHeight(), ui::itemdesc::kMinGearHeight + w->OptionBoxHeight());
  // An unidentified item shows no options and is no gear.
  ITEM_INSTANCE plain = item;
  plain.identified = 0;
  plain.SetItemId(1202);
  w = Show(plain);
  EXPECT_TRUE(w->OptionLines().empty());
  EXPECT_FALSE(w->Gear());
  w->SetHeight(10);
  EXPECT_EQ(w->GetHeight(), ui::itemdesc::kMinHeight);
}

TEST_F(ItemDescriptionWindowTest, PetEggShowsItsIntimacyWord) {
  ITEM_INSTANCE egg;
  egg.SetItemId(9001);
  egg.type = 7;
  egg.identified = 1;
  for (int value : {0, 4}) {
    egg.cards[2] = value;
    egg.refine = value;  // another record each round
    UIItemCollectionWnd* w = Show(egg);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->ViewerTexts().empty());
    const std::string word = h.State().MsgStrings().Text(value == 0 ? 2866 : 674);
    EXPECT_NE(w->ViewerTexts().back().find(word), std::string::npos) << w->ViewerTexts().back();
  }
}

TEST_F(ItemDescriptionWindowTest, ComparisonOpensWithAWornItemAndClosesAlone) {
  data.worn = Gear(1101);
  UIItemCollectionWnd* w = Show(Gear(1201));
  UIItemCollectionWnd* compare = Window(WindowId::ItemCollectionComparison);
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(compare->Item().GetItemId(), 1101);
  // Docked at the left of window 12.
  EXPECT_EQ(compare->GetX(), w->GetX() - w->GetWidth());
  // Nothing worn to compare: 234 closes, 12 stays with the new item.
  data.worn.reset();
  EXPECT_EQ(Show(Gear(1202)), w);
  h.Frame();
  EXPECT_EQ(Window(WindowId::ItemCollectionComparison), nullptr);
  ASSERT_EQ(Window(WindowId::ItemCollection), w);
  EXPECT_EQ(w->Item().GetItemId(), 1202);
  // Closing 12 still closes its comparison.
  data.worn = Gear(1101);
  Show(Gear(1203));
  ASSERT_NE(Window(WindowId::ItemCollectionComparison), nullptr);
  m.DeleteWindow(WindowId::ItemCollection);
  h.Frame();
  EXPECT_EQ(Window(WindowId::ItemCollectionComparison), nullptr);
}

TEST_F(ItemDescriptionWindowTest, CardSlotsOpenTheCardWindow) {
  ITEM_INSTANCE item = Gear(1201);
  item.cards[0] = 4001;
  item.cards[3] = 4002;
  UIItemCollectionWnd* w = Show(item);
  ASSERT_NE(w, nullptr);
  const int y = w->GetHeight() - 10;
  EXPECT_EQ(w->HitCardSlot(10, y), 0);
  EXPECT_EQ(w->HitCardSlot(35, y), -1);   // an empty slot
  EXPECT_EQ(w->HitCardSlot(80, y), 3);    // gear shows all four slots
  EXPECT_EQ(w->HitCardSlot(10, y - 30), -1);  // above the strip
  w->OnRBtnDown(10, y);
  UIItemCollectionWnd* card = Window(WindowId::CombinedCardItemCollection);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Item().GetItemId(), 4001);
  EXPECT_EQ(card->Item().type, 6);
}

// The same-item test compares the id text, the refine level and the four
// cards only.
TEST_F(ItemDescriptionWindowTest, TheShownItemIsTheOneOfTheSameIdRefineAndCards) {
  UIItemCollectionWnd* w = Show(Gear(1201, 4));
  ASSERT_NE(w, nullptr);
  const auto changed = [](auto change) {
    ITEM_INSTANCE item = Gear(1201, 4);
    change(item);
    return item;
  };
  const struct {
    ITEM_INSTANCE item;
    bool same;
  } cases[] = {
      {Gear(1201, 4), true},
      {changed([](ITEM_INSTANCE& i) { i.count = 9, i.identified = 0; }), true},
      {Gear(1201, 5), false},
      {Gear(1202, 4), false},
      {changed([](ITEM_INSTANCE& i) { i.cards[3] = 4001; }), false},
      {changed([](ITEM_INSTANCE& i) { i.itemIdText += "0"; }), false},
  };
  for (const auto& c : cases) EXPECT_EQ(w->IsShowingItem(c.item), c.same) << c.item.itemIdText << " " << c.item.refine;
}
