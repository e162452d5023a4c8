// The item description windows: option names filled only when they are safe
// formats, showing the same item twice (closing, or a refresh), option boxes
// and height limits, pet eggs, the comparison with the worn item (12 and 234
// close together, from either side), the card slots, the book
// buttons, the resize grip and the move-restriction button.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "harness/SceneWindows.h"
#include "state/ClientState.h"
#include "ui/book/UIBookWnd.h"
#include "ui/controls/UIItemTag.h"
#include "ui/controls/UIStatics.h"
#include "ui/itemdesc/UIItemCollectionWnd.h"
#include "fakes/ui/book/BookWindowPortsFakes.h"
#include "fakes/ui/itemdesc/ItemDescriptionPortsFakes.h"

namespace {

using uitest::UiTest;
using ui::itemdesc::FillOptionText;

class FakeDescriptions : public ui::FakeItemDescriptionData {
 public:
  std::optional<std::string> OptionName(int index) override {
    auto found = names.find(index);
    if (found == names.end()) return std::nullopt;
    return found->second;
  }
  int32_t SlotCount(const ITEM_INSTANCE&) override { return slots; }
  std::optional<ITEM_INSTANCE> WornItemToCompare(const ITEM_INSTANCE&) override { return worn; }
  bool IsBook(int32_t id) override { return id == book; }
  bool HasItemInInventory(int32_t id) override { return id == carried; }
  bool HasBookFile(const std::string& idText) override { return bookFile && idText == std::to_string(book); }
  bool HasMoveRestriction(int32_t id) override { return id == restricted; }
  std::string KindName(const ITEM_INSTANCE&) override { return kind; }
  std::map<int, std::string> names;
  std::string kind;
  int32_t book = 0, carried = 0, restricted = 0;
  bool bookFile = false;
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
  ui::FakeBookFacts books;
};

ITEM_INSTANCE Plain(int32_t id, int refine = 0) {
  ITEM_INSTANCE item;
  item.SetItemId(id);
  item.type = 3;
  item.identified = 1;
  item.refine = refine;
  item.count = 1;
  return item;
}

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
      {"reflect 5%%", "reflect 5%"},    // no number to fill, the percent sign still shows once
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

TEST_F(ItemDescriptionWindowTest, ComparisonOpensWithAWornItemAndClosesWithIt) {
  data.worn = Gear(1101);
  UIItemCollectionWnd* w = Show(Gear(1201));
  UIItemCollectionWnd* compare = Window(WindowId::ItemCollectionComparison);
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(compare->Item().GetItemId(), 1101);
  // Docked at the left of window 12.
  EXPECT_EQ(compare->GetX(), w->GetX() - w->GetWidth());
  // The pair closes together whichever way one of them goes (this used to
  // leave 12 open when it closed the comparison itself).
  const struct {
    const char* how;
    std::function<void()> close;
  } cases[] = {
      {"an item with nothing worn",
       [this] {
         data.worn.reset();
         Show(Gear(1202));
       }},
      {"an item shown without the comparison",
       [this] {
         ITEM_INSTANCE alone = Gear(1205);
         m.GetWindow(WindowId::ItemCollection)
             ->SendMsg(nullptr, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&alone), 0, 0, 1);
       }},
      {"the comparison closed", [this] { m.DeleteWindow(WindowId::ItemCollectionComparison); }},
      {"the description closed", [this] { m.DeleteWindow(WindowId::ItemCollection); }},
  };
  for (const auto& c : cases) {
    data.worn = Gear(1101);
    Show(Gear(1203));
    ASSERT_NE(Window(WindowId::ItemCollection), nullptr) << c.how;
    ASSERT_NE(Window(WindowId::ItemCollectionComparison), nullptr) << c.how;
    c.close();
    h.Frame();
    EXPECT_EQ(Window(WindowId::ItemCollectionComparison), nullptr) << c.how;
    EXPECT_EQ(Window(WindowId::ItemCollection), nullptr) << c.how;
  }
  // With no comparison open, an item with nothing worn keeps window 12.
  data.worn.reset();
  w = Show(Gear(1206));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Show(Gear(1207)), w);
  h.Frame();
  ASSERT_EQ(Window(WindowId::ItemCollection), w);
  EXPECT_EQ(w->Item().GetItemId(), 1207);
}

// A drag of the description by its title strip fades its docked comparison
// with it, and the release brings both back.
TEST_F(ItemDescriptionWindowTest, TheComparisonFadesWithTheDraggedDescription) {
  data.worn = Gear(1101);
  UIItemCollectionWnd* w = Show(Gear(1201));
  UIItemCollectionWnd* compare = Window(WindowId::ItemCollectionComparison);
  ASSERT_NE(compare, nullptr);
  h.Frame();
  ASSERT_EQ(w->GetAlpha(), 255);
  const auto sameFade = [&](const char* phase, int target) {
    EXPECT_EQ(compare->GetTargetAlpha(), uint32_t(target)) << phase;
    for (int frame = 0; frame < 6; ++frame) {
      h.Clock().Advance(200);
      h.Frame();
      EXPECT_EQ(compare->GetAlpha(), w->GetAlpha()) << phase << " frame " << frame;
    }
    EXPECT_EQ(w->GetAlpha(), target) << phase;
  };
  w->OnLBtnDown(100, 8);
  sameFade("pressed", 128);
  w->OnLBtnUp(100, 8);
  sameFade("released", 255);
  // A press beside the title strip starts no drag and no fade.
  w->OnLBtnDown(30, 8);
  EXPECT_EQ(compare->GetTargetAlpha(), 255u);
  EXPECT_EQ(w->GetTargetAlpha(), 255u);
}

TEST_F(ItemDescriptionWindowTest, CardSlotsOpenTheCardWindow) {
  ITEM_INSTANCE item = Gear(1201);
  item.cards[0] = 4001;
  item.cards[3] = 4002;
  UIItemCollectionWnd* w = Show(item);
  ASSERT_NE(w, nullptr);
  const int y = w->GetHeight() - 10;
  EXPECT_EQ(w->HitCardSlot(10, y), 0);
  EXPECT_EQ(w->HitCardSlot(1, y), 0);  // the strip's left edge is the first slot's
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

// The read and auto-read buttons show for a carried book only; a press opens
// the book window when the book's file opens, else says so in red in the chat.
TEST_F(ItemDescriptionWindowTest, BookButtonsReadACarriedBook) {
  RegisterBookWindow(m.Registry(), &books);
  data.book = 7001;
  const struct {
    int32_t carried;
    int32_t shown;
    int refine;
    bool buttons, animating;
  } cases[] = {
      {7001, 7001, 0, true, true},    // a carried book
      {0, 7001, 1, true, true},       // not carried: the buttons keep their places
      {7002, 7002, 0, false, false},  // a carried item that is no book
  };
  UIItemCollectionWnd* w = nullptr;
  for (const auto& c : cases) {
    data.carried = c.carried;
    w = Show(Plain(c.shown, c.refine));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BookButtonsShown(), c.buttons) << c.carried << " " << c.shown;
    EXPECT_EQ(w->AutoReadAnimating(), c.animating) << c.carried << " " << c.shown;
  }
  data.carried = 7001;
  w = Show(Plain(7001));
  ASSERT_TRUE(w->BookButtonsShown());
  w->SendMsg(nullptr, WindowMsg::Command, UIItemCollectionWnd::kRead);
  EXPECT_EQ(m.GetWindow(WindowId::Book), nullptr);
  ASSERT_FALSE(m.RecentChatLines().empty());
  EXPECT_EQ(m.RecentChatLines().back().text, UIItemCollectionWnd::kNoBook);
  EXPECT_EQ(m.RecentChatLines().back().colour, 0x0000FFu);
  data.bookFile = true;
  w->SendMsg(nullptr, WindowMsg::Command, UIItemCollectionWnd::kAutoRead);
  EXPECT_NE(m.GetWindow(WindowId::Book), nullptr);
}

// The grip (bottom-right corner) resizes the window through its height
// rule and follows the bottom edge.
TEST_F(ItemDescriptionWindowTest, ResizeGripSetsTheHeight) {
  UIItemCollectionWnd* w = Show(Plain(7002));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Grip(), nullptr);
  EXPECT_EQ(w->Grip()->direction, 7);
  w->SendMsg(w, WindowMsg::Resize, 7, 0, 300);
  EXPECT_EQ(w->GetHeight(), 300);
  EXPECT_EQ(w->Grip()->GetX(), w->GetWidth() - 17);
  EXPECT_EQ(w->Grip()->GetY(), 300 - 17);
  w->SendMsg(w, WindowMsg::Resize, 3, 0, 200);  // another corner: nothing
  EXPECT_EQ(w->GetHeight(), 300);
  w->SendMsg(w, WindowMsg::Resize, 7, 0, 9000);
  EXPECT_EQ(w->GetHeight(), ui::itemdesc::kMaxHeight);
}

// An item with move restrictions shows the button under its text (carrying
// the item id for the tool tip) and the window grows by the button's height.
TEST_F(ItemDescriptionWindowTest, MoveRestrictedItemShowsItsButton) {
  data.restricted = 7003;
  UIItemCollectionWnd* w = Show(Plain(7003));
  ASSERT_NE(w, nullptr);
  const UIItemMoveInfo* button = w->MoveInfoButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetId(), UIItemCollectionWnd::kMoveInfo);
  EXPECT_EQ(button->caption, h.State().MsgStrings().Text(2796));
  EXPECT_TRUE(button->underline);
  EXPECT_EQ(button->toolTipKey, 7003);
  EXPECT_EQ(w->GetHeight(), ui::itemdesc::kMinHeight + button->GetHeight() + 3);
  h.Frame();
  EXPECT_TRUE(w->MoveInfoShown());
  EXPECT_GE(button->GetY(), 31);
  EXPECT_LE(button->GetY() + button->GetHeight(), w->GetHeight());
  // Growing it keeps the button's room below the text.
  w->SetHeight(300);
  EXPECT_EQ(w->GetHeight(), 300 + button->GetHeight() + 3);
  // An item without restrictions hides it.
  w = Show(Plain(7004));
  h.Frame();
  EXPECT_FALSE(w->MoveInfoShown());
}

// The collection picture at (10, 11) is the art of its own name, even where
// the UI path would hand over a skin's copy of it.
TEST_F(ItemDescriptionWindowTest, TheCollectionPictureIsTheArtOfItsOwnName) {
  const std::string picture = "유저인터페이스\\collection\\sword.bmp";
  auto solid = [](uint32_t colour) {
    return std::make_shared<uiharness::SyntheticBitmap>(20, 20, [colour](int, int) { return colour; });
  };
  h.Resources().bitmaps[picture] = solid(0xFF00FF00u);
  h.Resources().bitmaps["skin\\sword.bmp"] = solid(0xFFFF0000u);
  h.Resources().uiPaths[picture] = "skin\\sword.bmp";
  data.kind = "sword";
  UIItemCollectionWnd* w = Show(Plain(7005));
  ASSERT_NE(w, nullptr);
  h.Frame();
  ASSERT_NE(w->GetSurface(), nullptr);
  const uint32_t* pixels = w->GetSurface()->GetPixels();
  for (const auto& [x, y] : {std::pair{10, 11}, std::pair{29, 30}})
    EXPECT_EQ(pixels[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF, 0x00FF00u) << x << "," << y;
}

// Showing an item snaps the window to its neighbours only when the item
// changes its height: a plain item in a window of the plain height leaves it
// where it stands, a gear item grows it and the grown window snaps.
TEST_F(ItemDescriptionWindowTest, OnlyAShowThatResizesTheWindowSnapsIt) {
  const struct {
    ITEM_INSTANCE item;
    int shownX;
  } cases[] = {{Plain(7006), 3}, {Gear(1202), 0}};
  for (const auto& c : cases) {
    UIWindow* w = m.MakeWindow(WindowId::ItemCollection);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetHeight(), ui::itemdesc::kMinHeight);
    w->UIWindow::Move(3, 200);  // 3 pixels off the screen's left edge, not snapped
    w->SendMsg(nullptr, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&c.item), 0);
    EXPECT_EQ(w->GetX(), c.shownX) << c.item.GetItemId();
    EXPECT_EQ(w->GetY(), 200) << c.item.GetItemId();
    m.DeleteWindow(WindowId::ItemCollection);
    h.Frame();
  }
}

// Window 12's saved place: an accepted record places it as it stands; a
// rejected one starts over from the default, centred by the screen width and
// scaled down by it.
TEST(ItemDescriptionPlacement, ARejectedRecordStartsFromTheScaledDefault) {
  uiharness::UiHarness h(1024, 768);
  UIWindowMgr& m = h.Mgr();
  h.State().MsgStrings().Load(nullptr);
  FakeDescriptions data;
  RegisterItemDescriptionWindows(m.Registry(), &data);
  const struct {
    int32_t width, x, y;
    int shownX, shownY;
  } cases[] = {
      {280, 300, 200, 300, 200},
      {99, 300, 200, (1024 - 640) / 2 + 280, 126 * 1024 / 640},
  };
  for (const auto& c : cases) {
    m.SetLayoutValue("ITEMCOLLECTIONWNDINFO.X", c.x);
    m.SetLayoutValue("ITEMCOLLECTIONWNDINFO.Y", c.y);
    m.SetLayoutValue("ITEMCOLLECTIONWNDINFO.W", c.width);
    m.SetLayoutValue("ITEMCOLLECTIONWNDINFO.H", 120);
    UIWindow* w = m.MakeWindow(WindowId::ItemCollection);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetX(), c.shownX) << c.width;
    EXPECT_EQ(w->GetY(), c.shownY) << c.width;
    m.DeleteWindow(WindowId::ItemCollection);
    h.Frame();
  }
}
