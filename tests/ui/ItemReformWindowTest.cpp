// The item-reform window: candidates follow the reform's rules, the preview
// follows the option code, the refine change and the kept fields, the make
// button needs every material, the request carries its exact bytes, a refill
// drops the choice (an index, never a pointer into the old list), and every
// way the window goes tells the server once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "ui/controls/UIScrollBar.h"
#include "state/ClientState.h"
#include "ui/manager/WindowId.h"
#include "ui/reform/UIItemReformWnd.h"
#include "fakes/ui/reform/UIItemReformWndFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;

// The ids that the script's item names resolve to. 12000 is 0x2EE0, so the make request carries
// the box as the bytes E0 2E 00 00.
constexpr int32_t kBox = 12000, kKnife = 1201, kCutter = 1202, kSword = 1101, kGem = 901, kOre = 902;

// Hands the window a pointer to one manager for the whole test. Loading new script text into it
// therefore reaches a window that is already open, at its next Rebuild.
class FakeReformData : public FakeReformWindowData {
 public:
  FakeReformData()
      : mgr(nullptr, [](const std::string& name) {
          // Must name every item the loaded script mentions; a name not listed here resolves to 0.
          static const std::map<std::string, int32_t> ids = {{"Box", kBox},     {"Knife", kKnife}, {"Cutter", kCutter},
                                                             {"Sword", kSword}, {"Gem", kGem},     {"Ore", kOre}};
          auto it = ids.find(name);
          return it == ids.end() ? 0 : it->second;
        }) {}
  const CItemReformMgr* Reforms() override { return &mgr; }
  CItemReformMgr mgr;
};

// Sets up one box with two reforms and an inventory that meets the first reform's materials but
// not the second's, since no ore is held.
class ItemReformWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    Load("''", "nil");
    // The two knives differ in refine: 7 lies within the reform's 0 to 10. With the cutter at
    // index 7 this leaves two candidates, row 0 for index 5 and row 1 for index 7.
    Item(5, kKnife, 7, {4001, 0, 0, 0}, 2);
    Item(6, kKnife, 12, {}, 0);  // refine above the maximum
    Item(7, kCutter, 3, {}, 0);
    // The knife's reform needs 3 gems and no single stack has them, so only a count over both
    // stacks, 2 + 1, enables the make button.
    Item(20, kGem, 0, {}, 2);
    Item(21, kGem, 0, {}, 1);  // a second stack of the gem
    RegisterItemReformWindow(m.Registry(), &data);
  }
  // The windows go while the data object registered with them is still alive, as fixture members
  // are destroyed only after TearDown.
  void TearDown() override { m.RemoveAllWindows(); }
  // Both arguments are pasted into the script as source, so a string brings its own quotes: "''"
  // is an empty string and "nil" leaves the field out. A failed load ends only this helper, not
  // the test that called it.
  void Load(const std::string& code, const std::string& info) {
    // The keys of extra replace the defaults whole. The cutter's Material becomes one gem and one
    // ore, not the default three gems plus an ore.
    ASSERT_TRUE(data.mgr.LoadText(
        "local function r(base, extra) local t = { BaseItem = base, ResultItem = 'Sword', Material = { Gem = 3 },\n"
        "  NeedRefineMin = 0, NeedRefineMax = 10, NeedOptionNumMin = 0, IsEmptySocket = false,\n"
        "  ChangeRefineValue = -2, RandomOptionCode = " + code + ", PreserveSocketItem = true,\n"
        "  PreserveGrade = false, InformationString = " + info + " }\n"
        "  for k, v in pairs(extra or {}) do t[k] = v end return t end\n"
        "ReformInfo = { [1] = r('Knife'), [2] = r('Cutter', { Material = { Gem = 1, Ore = 1 } }) }\n"
        "ReformItemList = { Box = { 1, 2 } }\n"));
  }
  // Every item gets grade 3 and one option with index 17, values a preview can visibly keep or
  // drop. A count of 0 is stored as 1.
  void Item(int index, int32_t id, int refine, std::vector<int32_t> cards, int count) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.identified = 1;
    item.count = count == 0 ? 1 : count;
    item.refine = refine;
    item.grade = 3;
    item.optionCount = 1;
    item.options[0].index = 17;
    for (size_t i = 0; i < cards.size(); ++i) item.cards[i] = cards[i];
    h.State().Items().inventory.Append(item);
  }
  UIItemReformWnd* Open(int32_t item = kBox) {
    auto* w = dynamic_cast<UIItemReformWnd*>(m.MakeWindow(UIItemReformWnd::kWindowId));
    // A fatal assertion can't be used in a function that returns a value, so a missing window is
    // reported here and null goes back to the caller.
    EXPECT_NE(w, nullptr);
    if (w) w->SendMsg(nullptr, WindowMsg::Rebuild, item);
    return w;
  }
  // Counts only packets that are exactly the two bytes of 0x0B90, low byte first; a longer packet
  // with the same start doesn't count.
  int Closes() {
    int n = 0;
    for (const Bytes& p : h.Commands().packets) n += p == Bytes{0x90, 0x0B};
    return n;
  }
  FakeReformData data;
};

TEST_F(ItemReformWindowTest, CandidatesAndTheChosenPreview) {
  UIItemReformWnd* w = Open();
  std::vector<int> listed;
  for (const ITEM_INSTANCE& c : w->List()->Candidates()) listed.push_back(c.index);
  EXPECT_EQ(listed, (std::vector<int>{5, 7})) << "the knife at refine 12 is past the maximum";
  // A click at y 5 lands on the first row and one at y 40 on the second.
  w->List()->OnLBtnUp(10, 5);
  ASSERT_NE(w->Source(), nullptr);
  EXPECT_EQ(w->Source()->index, 5);
  const ITEM_INSTANCE& r = w->Result();
  EXPECT_EQ(r.GetItemId(), kSword);
  EXPECT_EQ(r.refine, 5) << "7 changed by -2";
  EXPECT_EQ(r.cards[0], 4001) << "the cards kept";
  EXPECT_EQ(r.grade, 0) << "the grade not kept";
  EXPECT_EQ(r.optionCount, 1);
  EXPECT_EQ(r.options[0].index, 17) << "an empty code keeps the options";
  EXPECT_FALSE(w->MakeButton()->IsDisabled()) << "three gems in two stacks";
  // struct.pack('<HIH', 0x0B91, 12000, 5)
  h.Commands().packets.clear();
  w->SendMsg(nullptr, WindowMsg::Command, UIItemReformWnd::kMakeId);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (Bytes{0x91, 0x0B, 0xE0, 0x2E, 0, 0, 5, 0}));
  // The cutter's reform needs an ore too: the button stays off with notice 3848.
  w->List()->OnLBtnUp(10, 40);
  EXPECT_TRUE(w->MakeButton()->IsDisabled());
  EXPECT_EQ(w->Notice(), h.State().MsgStrings().Text(3848));
  h.Commands().packets.clear();
  // The command goes straight to the window, past the disabled button, so the window itself has to
  // refuse it.
  w->SendMsg(nullptr, WindowMsg::Command, UIItemReformWnd::kMakeId);
  EXPECT_TRUE(h.Commands().packets.empty());
}

TEST_F(ItemReformWindowTest, SlotsNameTheirItemsAndOpenTheirDescriptions) {
  UIItemReformWnd* w = Open();
  ASSERT_EQ(w->MaterialSlots().size(), 6u);
  w->ResultSlot()->OnMouseHover(3, 3);
  EXPECT_TRUE(h.Mode().balloons.empty()) << "an empty slot says nothing";
  w->List()->OnLBtnUp(10, 5);
  // Pointers are compared: the slots show the window's own source and result objects, not copies,
  // so they have to be emptied when the choice goes.
  EXPECT_EQ(w->SourceSlot()->Item(), w->Source());
  EXPECT_EQ(w->ResultSlot()->Item(), &w->Result());
  ASSERT_NE(w->MaterialSlots()[0]->Item(), nullptr);
  EXPECT_EQ(w->MaterialSlots()[0]->Item()->GetItemId(), kGem);
  EXPECT_EQ(w->MaterialSlots()[1]->Item(), nullptr);
  w->ResultSlot()->OnMouseHover(3, 4);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  std::string name;
  w->Result().GetDisplayName(w->ItemKinds(), name);
  EXPECT_EQ(h.Mode().balloons[0].text, name);
  int ax = 0, ay = 0;
  w->ResultSlot()->GetAbsolutePos(&ax, &ay);
  // The balloon stands 5 right of and 5 above the hovered point (3, 4): 3 + 5 = 8 and 4 - 5 = -1
  // from the slot's corner.
  EXPECT_EQ(h.Mode().balloons[0].x, ax + 8);
  EXPECT_EQ(h.Mode().balloons[0].y, ay - 1);
  Row(WindowId::ItemCollection);
  w->MaterialSlots()[0]->OnRBtnDown(3, 3);
  EXPECT_NE(m.GetWindow(WindowId::ItemCollection), nullptr);
  // A new choice empties the slots first.
  w->SelectSource(-1);
  EXPECT_EQ(w->ResultSlot()->Item(), nullptr);
  EXPECT_EQ(w->MaterialSlots()[0]->Item(), nullptr);
}

TEST_F(ItemReformWindowTest, TheOptionCodeShapesThePreview) {
  // 'G0' leaves no options, 'G1' puts a single option 9999 in place of the source's, and an empty
  // code keeps the source's 17.
  const struct {
    const char* code;
    int32_t count;
    int32_t first;
  } cases[] = {{"'G0'", 0, 0}, {"'G1'", 1, 9999}, {"''", 1, 17}};
  for (const auto& c : cases) {
    Load(c.code, "nil");
    UIItemReformWnd* w = Open();
    w->SelectSource(0);
    EXPECT_EQ(w->Result().optionCount, c.count) << c.code;
    EXPECT_EQ(w->Result().options[0].index, c.first) << c.code;
    m.RemoveAllWindows();
  }
}

TEST_F(ItemReformWindowTest, InformationTextShowsItsNoticeEvenWhenShort) {
  Load("''", "{ 'first line', 'second line' }");
  UIItemReformWnd* w = Open();
  // Row 1 is the cutter, whose ore is missing. The information notice 3855 still wins over the
  // missing-material notice 3848.
  w->SelectSource(1);
  EXPECT_TRUE(w->MakeButton()->IsDisabled());
  EXPECT_TRUE(w->DetailEnabled());
  EXPECT_EQ(w->Information(), "first line\nsecond line");
  EXPECT_EQ(w->Notice(), h.State().MsgStrings().Text(3855));
  // The mouse over the details shows them in a popup that follows the cursor
  // and goes when the mouse leaves.
  w->DetailButton()->OnMouseEnter();
  ASSERT_NE(w->Popup(), nullptr);
  EXPECT_EQ(w->Popup()->Text(), "first line\nsecond line");
  // Entering again while the popup is up must not need a second leave: the single leave below has
  // to clear it.
  w->DetailButton()->OnMouseEnter();
  w->OnProcess();
  EXPECT_EQ(w->Popup()->GetX(), m.LastMouseX() + 5);
  w->DetailButton()->OnMouseLeave();
  EXPECT_EQ(w->Popup(), nullptr);
  h.Frame();
  // A popup grows to the lines of its text: twelve lines, one every 16 pixels.
  UIItemReformWnd_DetailMsg tall;
  m.Adopt(&tall);
  tall.Create(257, 127);
  tall.SetText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12");
  // 12 above, eleven steps of 16 between twelve lines and 12 below make 200, more than the 127 it
  // was created with.
  EXPECT_EQ(tall.GetHeight(), 12 + 16 * 11 + 12);
  // Chosen again without details: the button goes.
  Load("''", "nil");
  // The rebuild picks up the script just loaded; the window isn't reopened.
  w->SendMsg(nullptr, WindowMsg::Rebuild, 12000);
  w->SelectSource(0);
  EXPECT_FALSE(w->DetailEnabled());
}

// Hovering the details opens their popup whether or not there is
// information to show: empty before a choice and for a reform without any.
TEST_F(ItemReformWindowTest, HoveringTheDetailsAlwaysOpensThePopup) {
  const struct {
    const char* what;
    const char* information;
    int source;  // -1: nothing chosen
    const char* text;
  } cases[] = {
      {"no choice", "{ 'a' }", -1, ""},
      {"a choice without information", "nil", 1, ""},
      {"a choice with information", "{ 'a' }", 1, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load("''", c.information);
    UIItemReformWnd* w = Open();
    if (c.source >= 0) w->SelectSource(c.source);
    w->DetailButton()->OnMouseEnter();
    ASSERT_NE(w->Popup(), nullptr);
    EXPECT_EQ(w->Popup()->Text(), c.text);
    w->DetailButton()->OnMouseLeave();
    EXPECT_EQ(w->Popup(), nullptr);
    m.RemoveAllWindows();
    h.Frame();
  }
}

TEST_F(ItemReformWindowTest, ARefillDropsTheChoice) {
  UIItemReformWnd* w = Open();
  w->SelectSource(1);
  ASSERT_NE(w->Source(), nullptr);
  // A second opening for an item without candidates: nothing chosen, shown or listed.
  w->SendMsg(nullptr, WindowMsg::Rebuild, 4242);
  // The inventory still holds the same items, but no reform list exists for 4242, so the old
  // choice has nothing to refer to.
  EXPECT_EQ(w->Source(), nullptr);
  EXPECT_EQ(w->Result().GetItemId(), 0);
  EXPECT_TRUE(w->Materials().empty());
  EXPECT_TRUE(w->MakeButton()->IsDisabled());
  EXPECT_EQ(w->Notice(), h.State().MsgStrings().Text(3856));
  h.Commands().packets.clear();
  // With no source chosen, the command must end before a request is built.
  w->SendMsg(nullptr, WindowMsg::Command, UIItemReformWnd::kMakeId);
  EXPECT_TRUE(h.Commands().packets.empty());
}

TEST_F(ItemReformWindowTest, TheListScrollsPastSixRows) {
  // Refine 1 is within the reform's range, so all seven knives join the two earlier candidates,
  // making nine.
  for (int i = 0; i < 7; ++i) Item(30 + i, kKnife, 1, {}, 1);
  UIItemReformWnd* w = Open();
  UIItemReformWnd_List* list = w->List();
  EXPECT_EQ(list->VisibleRows(), 6);
  ASSERT_EQ(list->Candidates().size(), 9u);
  EXPECT_TRUE(list->ScrollShown());
  ASSERT_NE(list->ScrollBar(), nullptr);
  EXPECT_EQ(list->ScrollBar()->range, 3) << "nine rows, six shown";
  // Scrolling by 50 stops at 9 - 6 = 3, the last top row that still fills the view.
  list->SendMsg(nullptr, WindowMsg::ScrollBy, 50);
  EXPECT_EQ(list->Top(), 3);
  EXPECT_EQ(list->ScrollBar()->GetPos(), 3) << "the bar follows the list";
  // From top row 3 the sixth visible row is 3 + 5 = 8, the last of the nine.
  EXPECT_EQ(list->RowAt(500), 8) << "a point below the rows is the last row";
}

TEST_F(ItemReformWindowTest, EveryWayTheWindowGoesTellsTheServerOnce) {
  // The three ways are the close button, deletion by id and the removal of all windows.
  for (int way = 0; way < 3; ++way) {
    Open();
    h.Commands().packets.clear();
    if (way == 0)
      m.GetWindow(UIItemReformWnd::kWindowId)->SendMsg(nullptr, WindowMsg::Command, UIItemReformWnd::kCloseId);
    if (way == 1) m.DeleteWindow(UIItemReformWnd::kWindowId);
    if (way == 2) m.RemoveAllWindows();
    // The second frame gives a repeated close notice the chance to show up before the count is
    // taken.
    h.Frame();
    h.Frame();
    EXPECT_EQ(m.GetWindow(UIItemReformWnd::kWindowId), nullptr) << way;
    EXPECT_EQ(Closes(), 1) << way;
    // The total is checked as well, so a different packet sent on the way out also fails.
    EXPECT_EQ(h.Commands().packets.size(), 1u) << way;
  }
}

}  // namespace
