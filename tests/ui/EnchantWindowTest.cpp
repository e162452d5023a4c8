// The enchant window: the target list follows the entry's rules, the four
// requests carry their exact bytes, a press locks the window, a result plays
// its effects and writes the item, the weight check of the button uses the
// integer percentage, and every way the window goes tells the server once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/enchant/UIEnchantWnd.h"
#include "fakes/ui/enchant/EnchantWindowPortsFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kSword = 1101, kArmor = 2301, kStr1 = 4700, kStr2 = 4701, kGem = 985, kOre = 984;

class FakeEnchantData : public FakeEnchantWindowData {
 public:
  const ENCHANT_INFO* FindEnchant(uint32_t low, uint32_t high) override {
    return low == 0x89ABCDEF && high == 0x80000001 ? &entry : nullptr;
  }
  void SetInventoryItem(const ITEM_INSTANCE& item) override {
    written.push_back(item);
    if (state) state->Items().inventory.Set(item, false);
  }
  void LaunchPlayerEffect(int effectId, uint32_t delay) override { effects.emplace_back(effectId, delay); }
  ENCHANT_INFO entry;
  CClientState* state = nullptr;
  std::vector<ITEM_INSTANCE> written;
  std::vector<std::pair<int, uint32_t>> effects;
};

class EnchantWindowTest : public UiTest {
 protected:
  void SetUp() override {
    data.state = &h.State();
    ENCHANT_INFO& e = data.entry;
    e.targetItems = {kSword, kArmor, kSword};
    e.minRefineLevel = 2;
    e.minGrade = 1;
    e.slotOrder = {3, 2, 7};
    e.reset = {true, 0, 300, {{kOre, 1}}};
    ENCHANT_SLOT_INFO& s3 = e.slots[3];
    s3.requireCost = 1000;
    s3.requireMaterials = {{kGem, 2}};
    s3.enchantsByGrade[1] = {{kStr2, 1}, {kStr1, 1}};
    s3.perfectEnchants[kStr1] = {5000, {{kGem, 3}}};
    s3.perfectEnchants[kStr2] = {99999, {}};
    e.slots[2].upgradeEnchants[kStr1] = {kStr2, 700, {{kOre, 1}}};
    Item(5, kSword, 4, 1, {});
    Item(6, kSword, 1, 1, {});             // refine too low
    Item(7, kArmor, 4, 0, {});             // grade too low
    Item(8, kArmor, 4, 2, {0, 0, kStr1, 0});
    Item(9, kGem, 0, 0, {}, 2);
    Item(10, kOre, 0, 0, {}, 1);
    h.State().Status().money = 1000;
    h.State().Status().weight = 100;
    h.State().Status().weightMax = 1000;
    RegisterEnchantWindow(m.Registry(), &data);
  }
  void TearDown() override { m.RemoveAllWindows(); }
  void Item(int index, int32_t id, int refine, int grade, std::vector<int32_t> cards, int count = 1) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.identified = 1;
    item.count = count;
    item.refine = refine;
    item.grade = static_cast<int16_t>(grade);
    for (size_t i = 0; i < cards.size(); ++i) item.cards[i] = cards[i];
    h.State().Items().inventory.Append(item);
  }
  using UiTest::Open;
  // The enchant window opened for an id's low half (null when it closed).
  UIEnchantWnd* Open(uint32_t low = 0x89ABCDEFu) {
    auto* w = dynamic_cast<UIEnchantWnd*>(m.MakeWindow(UIEnchantWnd::kWindowId));
    EXPECT_NE(w, nullptr);
    if (w) w->OpenEnchant(low, 0x80000001);
    return m.GetWindow(UIEnchantWnd::kWindowId) ? w : nullptr;
  }
  // Chooses the target row of an inventory index.
  void Choose(UIEnchantWnd* w, int index) {
    const auto& rows = w->Targets()->Rows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].item.index == index) return w->Targets()->SelectRow(static_cast<int>(i));
    ADD_FAILURE() << "no row for " << index;
  }
  void Press(UIEnchantWnd* w, int kind) { w->Pane(kind)->SendMsg(w->Pane(kind)->Button(), WindowMsg::Command, 179); }
  int Closes() {
    int n = 0;
    for (const Bytes& p : h.Commands().packets) n += p == Bytes{0xA0, 0x0B};
    return n;
  }
  FakeEnchantData data;
};

TEST_F(EnchantWindowTest, TheTargetListFollowsTheEntry) {
  UIEnchantWnd* w = Open();
  ASSERT_NE(w, nullptr);
  std::vector<int> listed;
  for (const ENCHANT_LIST_ROW& row : w->Targets()->Rows()) listed.push_back(row.item.index);
  // The sword is named twice and listed twice; too low a refine or grade is left out.
  EXPECT_EQ(listed, (std::vector<int>{5, 8, 5}));
  EXPECT_EQ(w->Targets()->Selected(), -1);
}

TEST_F(EnchantWindowTest, EachKindSendsItsRequestAndLocksTheWindow) {
  const struct {
    int kind;
    int target;
    Bytes packet;
  } cases[] = {
      // struct.pack('<HIIH', 0x0B9B, 0x89ABCDEF, 0x80000001, 5)
      {0, 5, {155, 11, 239, 205, 171, 137, 1, 0, 0, 128, 5, 0}},
      // struct.pack('<HIIHI', 0x0B9C, 0x89ABCDEF, 0x80000001, 5, 4700)
      {1, 5, {156, 11, 239, 205, 171, 137, 1, 0, 0, 128, 5, 0, 92, 18, 0, 0}},
      // struct.pack('<HIIHH', 0x0B9D, 0x89ABCDEF, 0x80000001, 8, 2)
      {2, 8, {157, 11, 239, 205, 171, 137, 1, 0, 0, 128, 8, 0, 2, 0}},
      // struct.pack('<HIIH', 0x0B9E, 0x89ABCDEF, 0x80000001, 8)
      {3, 8, {158, 11, 239, 205, 171, 137, 1, 0, 0, 128, 8, 0}},
  };
  for (const auto& c : cases) {
    h.State().Status().money = 10000;
    UIEnchantWnd* w = Open();
    ASSERT_NE(w, nullptr);
    Choose(w, c.target);
    w->Group()->SelectTab(c.kind);
    UIEnchant_Info* pane = w->Pane(c.kind);
    if (c.kind == 1) {
      Item(11, kGem, 0, 0, {}, 1);  // three gems in two stacks
      pane->List()->SelectRow(0);
    }
    if (c.kind == 2) w->SendMsg(pane, WindowMsg::Command, 199, 2, kStr1);
    EXPECT_FALSE(pane->Button()->IsDisabled()) << c.kind;
    h.Commands().packets.clear();
    Press(w, c.kind);
    ASSERT_EQ(h.Commands().packets.size(), 1u) << c.kind;
    EXPECT_EQ(h.Commands().packets[0], c.packet) << c.kind;
    EXPECT_TRUE(w->Locked());
    EXPECT_TRUE(pane->Button()->IsDisabled());
    Press(w, c.kind);
    w->Targets()->OnLBtnUp(10, 10);
    EXPECT_EQ(h.Commands().packets.size(), 1u) << "a locked window sends nothing more";
    m.RemoveAllWindows();
    h.State().Items().inventory.RemoveIf([](const ITEM_INSTANCE& i) { return i.index == 11; });
  }
}

TEST_F(EnchantWindowTest, TheButtonNeedsTheMaterialsAndTheMoneyExactly) {
  const struct {
    const char* what;
    int32_t money;
    int gems;
    bool enabled;
  } cases[] = {
      {"exact", 1000, 2, true},
      {"one zeny short", 999, 2, false},
      {"one gem short", 1000, 1, false},
  };
  for (const auto& c : cases) {
    h.State().Status().money = c.money;
    h.State().Items().inventory.RemoveIf([](const ITEM_INSTANCE& i) { return i.index == 9; });
    Item(9, kGem, 0, 0, {}, c.gems);
    UIEnchantWnd* w = Open();
    Choose(w, 5);
    EXPECT_EQ(w->GetCurrentKind(), 0) << c.what;
    EXPECT_EQ(w->Pane(0)->SelectedSlot(), 3) << c.what;
    EXPECT_EQ(w->Pane(0)->Cost(), 1000u);
    // The normal pane lists the slot's choices for the item's grade in id order.
    ASSERT_EQ(w->Pane(0)->List()->Rows().size(), 2u);
    EXPECT_EQ(w->Pane(0)->List()->Rows()[0].item.GetItemId(), kStr1);
    EXPECT_EQ(!w->Pane(0)->Button()->IsDisabled(), c.enabled) << c.what;
    m.RemoveAllWindows();
  }
}

TEST_F(EnchantWindowTest, TheNormalTabGivesWayOnlyWithoutChoices) {
  // Armor 8 is grade 2: slot 3 has no enchants at that grade.
  UIEnchantWnd* w = Open();
  Choose(w, 8);
  EXPECT_EQ(w->GetCurrentKind(), 1);
  EXPECT_EQ(w->Pane(1)->SelectedSlot(), 3);
  // Perfect rows are offered in colour only when they can be paid.
  ASSERT_EQ(w->Pane(1)->List()->Rows().size(), 2u);
  EXPECT_EQ(w->Pane(1)->List()->Rows()[0].enabled, 0) << "three gems, two held";
  EXPECT_EQ(w->Pane(1)->List()->Rows()[1].enabled, 0) << "too dear";
  // Chosen again while another tab shows, the tab stays.
  w->Group()->SelectTab(2);
  Choose(w, 8);
  EXPECT_EQ(w->GetCurrentKind(), 2);
  // The reset pane costs something only for an item with a card in the order.
  EXPECT_EQ(w->Pane(3)->Cost(), 300u);
  Choose(w, 5);
  EXPECT_EQ(w->Pane(3)->Cost(), 0u);
}

TEST_F(EnchantWindowTest, UpgradeSlotsOfferTheirResultOnly) {
  h.State().Status().money = 10000;
  UIEnchantWnd* w = Open();
  Choose(w, 8);
  UIEnchant_Info* up = w->Pane(2);
  const struct {
    int slot;
    int32_t card;
    size_t rows;
    uint64_t cost;
  } cases[] = {
      {0, 0, 0, 0},          // an empty slot changes nothing
      {3, kStr2, 0, 0},      // a card without an upgrade entry
      {2, kStr1, 1, 700},    // the upgrade's result, chosen at once
  };
  for (const auto& c : cases) {
    w->SendMsg(up, WindowMsg::Command, 199, c.slot, c.card);
    EXPECT_EQ(up->List()->Rows().size(), c.rows) << c.slot;
    EXPECT_EQ(up->Cost(), c.cost) << c.slot;
  }
  EXPECT_EQ(up->List()->Rows()[0].item.GetItemId(), kStr2);
  EXPECT_FALSE(up->Button()->IsDisabled());
}

TEST_F(EnchantWindowTest, AtSeventyPercentTheButtonRefuses) {
  h.State().MsgStrings().Load(nullptr);
  h.State().Status().weight = 700;  // exactly 70 %: the window opened, the button refuses
  UIEnchantWnd* w = Open();
  Choose(w, 5);
  h.Commands().packets.clear();
  Press(w, 0);
  EXPECT_TRUE(h.Commands().packets.empty());
  EXPECT_FALSE(w->Locked());
  ASSERT_FALSE(m.RecentChatLines().empty());
  EXPECT_EQ(m.RecentChatLines().back().text, h.State().MsgStrings().Text(3837));
  EXPECT_EQ(m.RecentChatLines().back().colour, 255u);
}

TEST_F(EnchantWindowTest, ResultsPlayTheirEffectsAndWriteTheItem) {
  const struct {
    const char* what;
    int kind;
    int target;
    uint32_t result;
    std::vector<std::pair<int, uint32_t>> effects;
    std::vector<int32_t> cards;  // of the written item; empty: none written
  } cases[] = {
      {"normal success", 0, 5, 3857, {{2311, 0}, {2312, 2800}}, {0, 0, 0, 4711}},
      {"normal failure", 0, 5, 3858, {{2311, 0}, {2313, 2800}}, {}},
      // A reset clears only the slots 0-3 that the order names.
      {"reset success", 3, 8, 3857, {{2317, 0}, {2318, 2800}}, {kStr2, 0, 0, 0}},
      {"another result", 0, 5, 3860, {}, {}},
  };
  for (const auto& c : cases) {
    h.State().Status().money = 10000;
    h.State().Items().inventory.RemoveIf([](const ITEM_INSTANCE& i) { return i.index == 8; });
    Item(8, kArmor, 4, 2, {kStr2, 0, kStr1, 0});
    data.written.clear();
    data.effects.clear();
    UIEnchantWnd* w = Open();
    Choose(w, c.target);
    w->Group()->SelectTab(c.kind);
    Press(w, c.kind);
    h.Commands().packets.clear();
    w->OnEnchantResult(c.result, 4711);
    h.Frame();
    EXPECT_EQ(data.effects, c.effects) << c.what;
    EXPECT_EQ(m.GetWindow(UIEnchantWnd::kWindowId), nullptr) << c.what;
    EXPECT_EQ(Closes(), 1) << c.what;
    ASSERT_EQ(data.written.size(), c.cards.empty() ? 0u : 1u) << c.what;
    if (!c.cards.empty()) {
      const std::vector<int32_t> cards(data.written[0].cards, data.written[0].cards + 4);
      EXPECT_EQ(cards, c.cards) << c.what;
    }
  }
}

TEST_F(EnchantWindowTest, ASuccessForAGoneItemLeavesTheWindowLocked) {
  UIEnchantWnd* w = Open();
  Choose(w, 5);
  Press(w, 0);
  h.State().Items().inventory.RemoveIf([](const ITEM_INSTANCE& i) { return i.index == 5; });
  w->OnEnchantResult(3857, 4711);
  h.Frame();
  EXPECT_EQ(m.GetWindow(UIEnchantWnd::kWindowId), w);
  EXPECT_TRUE(w->Locked());
  EXPECT_TRUE(data.effects.empty());
}

TEST_F(EnchantWindowTest, EveryWayTheWindowGoesTellsTheServerOnce) {
  for (int way = 0; way < 5; ++way) {
    h.Commands().packets.clear();
    if (way == 4) {
      // An enchant id without an entry closes the window at once.
      EXPECT_EQ(Open(0x1234u), nullptr);
    } else {
      UIEnchantWnd* w = Open();
      ASSERT_NE(w, nullptr);
      if (way == 0) w->SendMsg(nullptr, WindowMsg::Command, UIEnchantWnd::kCloseId);
      if (way == 1) m.DeleteWindow(UIEnchantWnd::kWindowId);
      if (way == 2) m.RemoveAllWindows();
      if (way == 3) w->OnEnchantResult(3859, 0);
    }
    h.Frame();
    h.Frame();
    EXPECT_EQ(m.GetWindow(UIEnchantWnd::kWindowId), nullptr) << way;
    EXPECT_EQ(Closes(), 1) << way;
    EXPECT_EQ(h.Commands().packets.size(), 1u) << way;
  }
}

TEST_F(EnchantWindowTest, AListAtItsEndShowsTheLastRowWhole) {
  auto* l = new UIEnchant_List(30);
  Open(l, 169, 100);  // three whole rows and a part of one
  EXPECT_EQ(l->FullRows(), 3);
  EXPECT_EQ(l->DrawnRows(), 4);
  for (int i = 0; i < 3; ++i) l->AddRow(ITEM_INSTANCE(), true);
  EXPECT_FALSE(l->ScrollBarShown());
  for (int i = 0; i < 3; ++i) l->AddRow(ITEM_INSTANCE(), true);
  EXPECT_TRUE(l->ScrollBarShown());
  // The bar is a child at the right edge that moves the list: range rows
  // minus full rows, its position the top row.
  UIEnchant_ScrollBar* bar = l->Bar();
  EXPECT_EQ(bar->GetX(), 169 - UIEnchant_List::kScrollBarWidth);
  EXPECT_EQ(bar->range, 3);
  EXPECT_EQ(l->SendMsg(bar, WindowMsg::ScrollDown), 1);
  EXPECT_EQ(bar->GetPos(), 1);
  l->SendMsg(nullptr, WindowMsg::ScrollBy, 50);
  EXPECT_EQ(l->Top(), 3) << "clamped to rows minus full rows";
  EXPECT_EQ(bar->GetPos(), 3);
  // The last row's bottom is on the list's bottom edge; above the first whole
  // row shows a part of the one before it.
  int row = -1;
  EXPECT_TRUE(l->GetRowAt(99, &row));
  EXPECT_EQ(row, 5);
  EXPECT_TRUE(l->GetRowAt(5, &row));
  EXPECT_EQ(row, 2);
  EXPECT_TRUE(l->GetRowAt(10, &row));
  EXPECT_EQ(row, 3);
  l->SetReadOnly(true);
  l->OnLBtnUp(5, 50);
  EXPECT_EQ(l->Selected(), -1) << "a read-only list ignores clicks";
  l->SelectRow(1);
  EXPECT_EQ(l->Selected(), 1);
}

}  // namespace

namespace {

TEST_F(EnchantWindowTest, EachSlotNamesItsCardBesideItsBox) {
  UIEnchantWnd* w = Open();
  ASSERT_NE(w, nullptr);
  Choose(w, 8);  // a card in slot 2 only
  UIEnchant_Info* pane = w->Pane(0);
  std::string card;
  pane->SlotBox(2)->Item().GetDisplayName(pane->ItemKinds(), card);
  ASSERT_FALSE(card.empty());
  const struct {
    int slot;
    int x, y;
    uint8_t hAlign, vAlign;  // 1 right, 0 left; 5 bottom, 3 top
    std::string line;
  } cases[] = {{0, 6, 6, 1, 5, ""}, {1, 29, 149, 1, 3, ""}, {2, 174, 149, 0, 3, card}, {3, 197, 6, 0, 5, ""}};
  for (const auto& c : cases) {
    UITagTextViewer* text = pane->SlotText(c.slot);
    EXPECT_EQ(text->GetX(), c.x) << c.slot;
    EXPECT_EQ(text->GetY(), c.y) << c.slot;
    EXPECT_EQ(text->GetWidth(), 96) << c.slot;
    EXPECT_EQ(text->hAlign, c.hAlign) << c.slot;
    EXPECT_EQ(text->vAlign, c.vAlign) << c.slot;
    EXPECT_EQ(text->textColour, 0x965532u) << c.slot;
    EXPECT_EQ(text->lines, std::vector<std::string>{c.line}) << c.slot;
  }
  // Another target replaces the names.
  Choose(w, 5);
  EXPECT_EQ(pane->SlotText(2)->lines, std::vector<std::string>{""});
}

}  // namespace
