// The synthesis box: the request carries 8 + 4 bytes an ingredient, the make
// button follows the count chosen, the slots' layout follows the number of
// ingredients, a notice lasts three seconds, and every way the box goes
// tells the server exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/manager/WindowId.h"
#include "ui/refine/UIRezaveBoxWnd.h"
#include "ui/refine/UIRezaveScrollBar.h"
#include "ui/refine/UIRezaveUpgradeBoxWnd.h"
#include "fakes/ui/refine/RefineWindowPortsFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;

class RecipeData : public FakeRefineWindowData {
 public:
  RezaveRecipe SynthesisRecipe(int32_t) override { return recipe; }
  RezaveRecipe recipe;
};

class SynthesisBoxTest : public UiTest {
 protected:
  void SetUp() override {
    for (int index = 2; index <= 12; ++index) {
      ITEM_INSTANCE item;
      item.index = index;
      item.SetItemId(7000 + index);
      item.identified = 1;
      item.count = 50;
      h.State().Items().inventory.Append(item);
    }
    RegisterRezaveBoxWindow(m.Registry(), &data);
  }
  void TearDown() override { m.RemoveAllWindows(); }
  UIRezaveBoxWnd* Open(int needed) {
    data.recipe.needed = needed;
    auto* box = dynamic_cast<UIRezaveBoxWnd*>(m.MakeWindow(UIRezaveBoxWnd::kWindowId));
    EXPECT_NE(box, nullptr);
    box->Open(0x01020304);
    return box;
  }
  int Closes() {
    int n = 0;
    for (const Bytes& p : h.Commands().packets) n += p == Bytes{0x70, 0x0A};
    return n;
  }
  RecipeData data;
};

TEST_F(SynthesisBoxTest, TheRequestCarriesEachChosenStackInFourBytes) {
  const struct {
    int needed;
    std::vector<std::pair<int, int>> chosen;
    Bytes packet;
  } cases[] = {
      // struct.pack('<HHI', 0x0A4F, 8, 0x01020304)
      {0, {}, {0x4F, 0x0A, 8, 0, 4, 3, 2, 1}},
      // struct.pack("<HHIHHHH", 0x0A4F, 16, 0x01020304, 2, 3, 5, 0x7FFF)
      {2, {{2, 3}, {5, 0x7FFF}}, {0x4F, 0x0A, 16, 0, 4, 3, 2, 1, 2, 0, 3, 0, 5, 0, 0xFF, 0x7F}},
  };
  for (const auto& c : cases) {
    UIRezaveBoxWnd* box = Open(c.needed);
    for (const auto& [index, count] : c.chosen) EXPECT_TRUE(box->AddSelected(index, count));
    box->OnProcess();
    EXPECT_FALSE(box->MakeButton()->IsDisabled()) << c.needed;
    h.Commands().packets.clear();
    box->SendMsg(nullptr, WindowMsg::Command, UIRezaveBoxWnd::kMakeId);
    ASSERT_EQ(h.Commands().packets.size(), 1u);
    EXPECT_EQ(h.Commands().packets[0], c.packet);
    EXPECT_EQ(h.Commands().packets[0].size(), 8 + 4 * c.chosen.size());
    EXPECT_TRUE(box->Busy());
    EXPECT_TRUE(box->MakeButton()->IsDisabled());
    m.RemoveAllWindows();
  }
}

TEST_F(SynthesisBoxTest, TheButtonsAndTheSlotsFollowTheIngredientsChosen) {
  UIRezaveBoxWnd* box = Open(6);
  EXPECT_FALSE(box->AddSelected(99, 1)) << "not in the inventory";
  for (int index = 2; index <= 6; ++index) box->AddSelected(index, 1);
  EXPECT_FALSE(box->AddSelected(2, 1)) << "a stack is chosen once";
  int x = 0, y = 0;
  box->GetSlotPos(4, &x, &y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(33 + 34 * 4, 162));
  box->OnProcess();
  EXPECT_TRUE(box->MakeButton()->IsDisabled());
  EXPECT_FALSE(box->MoveButton()->IsDisabled());
  box->AddSelected(7, 1);
  EXPECT_TRUE(box->MoveButton()->IsDisabled());
  box->OnProcess();
  EXPECT_FALSE(box->MakeButton()->IsDisabled());
  const std::pair<int, int> six[] = {{25, 152}, {59, 152}, {93, 152}, {127, 152}, {161, 152}, {42, 183}};
  for (int i = 0; i < 6; ++i) {
    box->GetSlotPos(i, &x, &y);
    EXPECT_EQ(std::make_pair(x, y), six[i]) << i;
  }
  box->SendMsg(nullptr, WindowMsg::RemoveItem, 3);
  EXPECT_EQ(box->Ingredients().size(), 5u);
  EXPECT_EQ(box->Ingredients()[1].index, 4) << "the later ones move up";
  EXPECT_FALSE(box->MoveButton()->IsDisabled());
}

TEST_F(SynthesisBoxTest, ANoticeLastsThreeSeconds) {
  UIRezaveBoxWnd* box = Open(1);
  const std::string text = "short";
  box->SendMsg(nullptr, WindowMsg::ResultNotice, reinterpret_cast<intptr_t>(text.c_str()));
  h.Clock().Advance(3000);
  box->OnProcess();
  EXPECT_EQ(box->NoticeText(), "short");
  h.Clock().Advance(1);
  box->OnProcess();
  EXPECT_EQ(box->NoticeText(), "");
}

TEST_F(SynthesisBoxTest, EveryWayTheBoxGoesTellsTheServerOnce) {
  for (int way = 0; way < 3; ++way) {
    Open(0);
    h.Commands().packets.clear();
    if (way == 0)
      m.GetWindow(UIRezaveBoxWnd::kWindowId)->SendMsg(nullptr, WindowMsg::Command, UIRezaveBoxWnd::kCloseId);
    if (way == 1) m.DeleteWindow(UIRezaveBoxWnd::kWindowId);
    if (way == 2) m.RemoveAllWindows();
    h.Frame();
    h.Frame();
    EXPECT_EQ(m.GetWindow(UIRezaveBoxWnd::kWindowId), nullptr) << way;
    EXPECT_EQ(Closes(), 1) << way;
    EXPECT_EQ(h.Commands().packets.size(), 1u) << way;
  }
}

// The ingredient list: a stack gives one ingredient at a time, putting it
// back restores the row, a stack used up leaves the list, rows out of the
// refine bounds stay greyed and a double click tells why.
TEST_F(SynthesisBoxTest, TheIngredientListGivesOneIngredientPerStack) {
  h.State().MsgStrings().Load(nullptr);
  h.State().Items().inventory.Clear();
  auto stack = [&](int index, int32_t id, int count, int refine, uint8_t petOut = 0) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.identified = 1;
    item.damaged = petOut;
    item.count = count;
    item.refine = refine;
    h.State().Items().inventory.Append(item);
  };
  stack(3, 7010, 7, 0);
  stack(4, 7010, 3, 0);
  stack(5, 1201, 1, 12);  // a knife refined past the bound
  stack(6, 512, 50, 0);   // not an ingredient
  stack(7, 9300, 1, 0, 1);  // a pet egg whose pet is out
  data.recipe.resources = {{7010, 3}, {1201, 1}, {7010, 9}, {9300, 1}};
  data.recipe.minRefine = 0;
  data.recipe.maxRefine = 10;
  UIRezaveBoxWnd* box = Open(3);
  UIRezaveBox_IngredientListWnd* list = box->List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Resources().size(), 3u) << "a second kind of one id is ignored";
  ASSERT_EQ(list->Rows().size(), 3u) << "the egg of a pet that is out is never listed";
  EXPECT_TRUE(list->Rows()[2].disabled) << "refine 12 is past the maximum";
  // Seven pieces: taking one ingredient of three leaves four, greyed.
  box->SendMsg(list, WindowMsg::Command, 3, 3);
  ASSERT_EQ(box->Ingredients().size(), 1u);
  EXPECT_EQ(box->Ingredients()[0].count, 3);
  EXPECT_EQ(list->Rows()[0].item.count, 4);
  EXPECT_TRUE(list->Rows()[0].disabled);
  box->SendMsg(list, WindowMsg::Command, 3, 3);
  EXPECT_EQ(box->Ingredients().size(), 1u) << "a greyed row gives nothing";
  // Exactly three pieces: the row leaves the list.
  box->SendMsg(list, WindowMsg::Command, 4, 3);
  EXPECT_EQ(box->Ingredients().size(), 2u);
  EXPECT_EQ(list->Rows().size(), 2u);
  // Put back: the rows come back whole.
  EXPECT_TRUE(list->AddRow(3));
  EXPECT_EQ(list->Rows()[0].item.count, 7);
  EXPECT_FALSE(list->Rows()[0].disabled);
  EXPECT_TRUE(list->AddRow(4));
  EXPECT_EQ(list->Rows().size(), 3u);
  EXPECT_FALSE(list->AddRow(6)) << "not an ingredient kind";
  // The knife's row explains itself with the refine notice.
  EXPECT_FALSE(list->ExplainRow(5));
  EXPECT_EQ(box->NoticeText(), h.State().MsgStrings().Text(3644));
}

TEST_F(SynthesisBoxTest, RowsAndSlotsNameTheirStacksAndOpenTheirDescriptions) {
  data.recipe.resources = {{7002, 1}, {7003, 1}};
  UIRezaveBoxWnd* box = Open(2);
  UIRezaveBox_IngredientListWnd* list = box->List();
  ASSERT_EQ(list->Rows().size(), 2u);
  int lx = 0, ly = 0, bx = 0, by = 0;
  list->GetAbsolutePos(&lx, &ly);
  box->GetAbsolutePos(&bx, &by);
  list->OnMouseHover(5, 40);  // the second row, from y 37
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, list->Rows()[1].item.GetName());
  EXPECT_EQ(h.Mode().balloons[0].y, ly + 37 - 20);
  Row(WindowId::ItemCollection);
  list->OnRBtnDown(5, 40);
  EXPECT_NE(m.GetWindow(WindowId::ItemCollection), nullptr);
  m.DeleteWindow(WindowId::ItemCollection);
  h.Frame();
  // A chosen ingredient: its name 20 pixels above its slot.
  box->SendMsg(list, WindowMsg::Command, 2, 1);
  ASSERT_EQ(box->Ingredients().size(), 1u);
  int sx = 0, sy = 0;
  box->GetSlotPos(0, &sx, &sy);
  box->OnMouseHover(sx + 5, sy + 5);
  ASSERT_EQ(h.Mode().balloons.size(), 2u);
  EXPECT_EQ(h.Mode().balloons[1].x, bx + sx);
  EXPECT_EQ(h.Mode().balloons[1].y, by + sy - 20);
  box->OnRBtnDown(sx + 5, sy + 5);
  EXPECT_NE(m.GetWindow(WindowId::ItemCollection), nullptr);
}

}  // namespace

namespace {

class UpgradeData : public FakeRefineWindowData {
 public:
  RezaveUpgradeRecipe UpgradeRecipe(int32_t) override { return recipe; }
  RezaveUpgradeRecipe recipe;
};
// A list longer than the box scrolls by its bar (pixels, clamped to the
// overhang) and by the wheel's 15 pixels; a short one shows no bar.
TEST_F(SynthesisBoxTest, ALongIngredientListScrollsByItsBar) {
  for (int index = 2; index <= 12; ++index) data.recipe.resources.push_back({7000 + index, 1});
  UIRezaveBox_IngredientListWnd* list = Open(3)->List();
  ASSERT_NE(list->ScrollBar(), nullptr);
  ASSERT_EQ(list->Rows().size(), 11u);
  EXPECT_TRUE(list->ScrollBar()->IsShown());
  const int overhang = 7 + 30 * 11 - list->GetHeight();
  EXPECT_EQ(list->ScrollBar()->range, overhang);
  list->OnWheel(-1);
  EXPECT_EQ(list->Scroll(), 15);
  EXPECT_EQ(list->ScrollBar()->GetPos(), 15);
  EXPECT_EQ(list->SendMsg(list->ScrollBar(), WindowMsg::ScrollBy, 500), overhang - 15) << "what really moved";
  EXPECT_EQ(list->Scroll(), overhang);
  m.RemoveAllWindows();
  data.recipe.resources = {{7002, 1}};
  UIRezaveBox_IngredientListWnd* shortList = Open(3)->List();
  EXPECT_FALSE(shortList->ScrollBar()->IsShown());
  shortList->OnWheel(-1);
  EXPECT_EQ(shortList->Scroll(), 0);
}

// The upgrade box: only qualifying stacks are listed, one goes into the slot
// (its row leaves the list and comes back when it is taken out), the request
// carries the box and the stack, a refusal frees the make button, and every
// way the box goes tells the server once.
class UpgradeBoxTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    Stack(3, 1201, 5, 2);
    Stack(4, 1201, 12, 2);  // refined past the bound
    Stack(5, 1201, 5, 0);   // too few options
    Stack(6, 1202, 1, 2);
    Stack(7, 9300, 5, 2, 1);  // a pet egg whose pet is out
    Stack(8, 9300, 5, 2);
    data.recipe = {{1201, 1202, 1201, 9300}, 0, 10, 1, "Knives of the first rank"};
    RegisterRezaveUpgradeBoxWindow(m.Registry(), &data);
  }
  void TearDown() override { m.RemoveAllWindows(); }
  void Stack(int index, int32_t id, int refine, int options, uint8_t petOut = 0) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.identified = 1;
    item.damaged = petOut;
    item.count = 1;
    item.refine = refine;
    item.optionCount = options;
    h.State().Items().inventory.Append(item);
  }
  UIRezaveUpgradeBoxWnd* Open() {
    auto* box = dynamic_cast<UIRezaveUpgradeBoxWnd*>(m.MakeWindow(UIRezaveUpgradeBoxWnd::kWindowId));
    if (box) box->SendMsg(nullptr, WindowMsg::Rebuild, 0x01020304);
    return box;
  }
  UpgradeData data;
};

TEST_F(UpgradeBoxTest, OneQualifyingStackGoesIntoTheSlot) {
  UIRezaveUpgradeBoxWnd* box = Open();
  ASSERT_NE(box, nullptr);
  std::vector<int> listed;
  for (const auto& row : box->List()->Rows()) listed.push_back(row.item.index);
  EXPECT_EQ(listed, (std::vector<int>{3, 6, 8})) << "an egg whose pet is out is never offered";
  box->OnProcess();
  EXPECT_TRUE(box->MakeButton()->IsDisabled());
  box->SendMsg(nullptr, WindowMsg::AddRow, 3);
  EXPECT_EQ(box->Slot().index, 3);
  EXPECT_EQ(box->List()->Rows().size(), 2u);
  box->SendMsg(nullptr, WindowMsg::AddRow, 6);
  EXPECT_EQ(box->Slot().index, 3) << "one stack only";
  box->OnProcess();
  EXPECT_FALSE(box->MakeButton()->IsDisabled());
  // struct.pack('<HIH', 0x0AB6, 0x01020304, 3)
  h.Commands().packets.clear();
  box->SendMsg(nullptr, WindowMsg::Command, UIRezaveUpgradeBoxWnd::kMakeId);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], (std::vector<uint8_t>{0xB6, 0x0A, 4, 3, 2, 1, 3, 0}));
  EXPECT_TRUE(box->MakeButton()->IsDisabled());
  box->SetBusy(false);
  EXPECT_FALSE(box->MakeButton()->IsDisabled());
  // Taken back out: the row returns.
  box->SendMsg(nullptr, WindowMsg::RemoveItem, 3);
  EXPECT_EQ(box->Slot().index, 0);
  EXPECT_EQ(box->List()->Rows().size(), 3u);
}

TEST_F(UpgradeBoxTest, RowsAndTheSlotNameTheirStacksAndOpenTheirDescriptions) {
  UIRezaveUpgradeBoxWnd* box = Open();
  ASSERT_NE(box, nullptr);
  UIRezaveUpgradeBox_IngredientListWnd* list = box->List();
  int lx = 0, ly = 0, bx = 0, by = 0;
  list->GetAbsolutePos(&lx, &ly);
  box->GetAbsolutePos(&bx, &by);
  // The second row (y 37 to 66): its text 20 pixels above its top.
  list->OnMouseHover(5, 40);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, list->Rows()[1].item.GetName());
  EXPECT_EQ(h.Mode().balloons[0].x, lx);
  EXPECT_EQ(h.Mode().balloons[0].y, ly + 37 - 20);
  Row(WindowId::ItemCollection);
  list->OnRBtnDown(5, 40);
  EXPECT_NE(m.GetWindow(WindowId::ItemCollection), nullptr);
  m.DeleteWindow(WindowId::ItemCollection);
  h.Frame();
  // The slot: nothing while empty; its stack's name at (101, 145).
  box->OnMouseHover(110, 170);
  box->OnRBtnDown(110, 170);
  EXPECT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(m.GetWindow(WindowId::ItemCollection), nullptr);
  box->SendMsg(nullptr, WindowMsg::AddRow, 3);
  box->OnMouseHover(110, 170);
  ASSERT_EQ(h.Mode().balloons.size(), 2u);
  EXPECT_EQ(h.Mode().balloons[1].text, box->Slot().GetName());
  EXPECT_EQ(h.Mode().balloons[1].x, bx + 101);
  EXPECT_EQ(h.Mode().balloons[1].y, by + 145);
  box->OnRBtnDown(110, 170);
  EXPECT_NE(m.GetWindow(WindowId::ItemCollection), nullptr);
}

TEST_F(UpgradeBoxTest, EveryWayTheBoxGoesTellsTheServerOnce) {
  for (int way = 0; way < 3; ++way) {
    Open();
    h.Commands().packets.clear();
    if (way == 0)
      m.GetWindow(UIRezaveUpgradeBoxWnd::kWindowId)
          ->SendMsg(nullptr, WindowMsg::Command, UIRezaveUpgradeBoxWnd::kCloseId);
    if (way == 1) m.DeleteWindow(UIRezaveUpgradeBoxWnd::kWindowId);
    if (way == 2) m.RemoveAllWindows();
    h.Frame();
    h.Frame();
    EXPECT_EQ(m.GetWindow(UIRezaveUpgradeBoxWnd::kWindowId), nullptr) << way;
    ASSERT_EQ(h.Commands().packets.size(), 1u) << way;
    EXPECT_EQ(h.Commands().packets[0], (std::vector<uint8_t>{0xB5, 0x0A})) << way;
  }
}

}  // namespace
