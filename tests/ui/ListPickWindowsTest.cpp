// The list-pick windows: what OK and Cancel send for each list and whether
// the window stays, the scroll range and selection, the making list's replay
// state played back, and the cart choice's styles per level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "ui/skills/UIListPickWnds.h"
#include "fakes/ui/skills/SkillWindowPortsFakes.h"

namespace {

using uiharness::ModeMessage;
using uitest::UiTest;

// Drives the list-pick windows with messages and mouse calls and checks the answers they leave in
// the harness's mode queue. A fake inventory, handed to the window registry by address, supplies
// the items, the level and the card, so a test can still change them after set-up. Inventory lists
// are filled by index through Filled, while the making list takes item ids and a kind. Sent
// empties the queue, so a check sees only what arrived since the previous call. An answer may
// close its window, and the test then has to make or fetch a window again before going on.
class FakeInventory : public ui::FakeSkillTreeData {
 public:
  ITEM_INSTANCE InventoryItem(int32_t index) override {
    auto it = items.find(index);
    // An index that is not in the map yields a default item, which the lists treat as not carried
    // and leave out.
    return it == items.end() ? ITEM_INSTANCE() : it->second;
  }
  int32_t BaseLevel() override { return level; }
  int32_t CardInsertSource() override { return card; }
  std::map<int32_t, ITEM_INSTANCE> items;
  int32_t level = 0;
  // The card source a composition list falls back on when it is played back without a SetCard
  // message.
  int32_t card = -1;
};

// Builds a single identified item; index is its inventory place, which the inventory lists send as
// their answer, and id is its item number.
ITEM_INSTANCE Carried(int32_t index, int32_t id) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.count = 1;
  item.identified = 1;
  return item;
}

class ListPickWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    // The registry keeps using this object, so items, level and card set later in a test body
    // reach the windows made after that.
    RegisterListPickWindows(m.Registry(), &data);
    // Gives indexes 2 to 7 the ids 1202 to 1207. Any other index, such as 9 or 40, counts as not
    // carried.
    for (int32_t index = 2; index <= 7; ++index) data.items[index] = Carried(index, 1200 + index);
  }
  template <typename W>
  W* Make(int id) {
    return dynamic_cast<W*>(m.MakeWindow(id));
  }
  // Fills a list window with inventory indexes (and one the inventory lacks).
  UIListPickWnd* Filled(int id, std::initializer_list<int32_t> indexes) {
    // MakeWindow hands back the window already open under this id, so a second call refills the
    // same object. The cast gives null when the window is of another class.
    auto* w = dynamic_cast<UIListPickWnd*>(m.MakeWindow(id));
    if (!w) return nullptr;
    // Rows of an earlier fill would otherwise stay in a window that is still open. Clearing does
    // not lose the chosen row when the list is built again with as many entries.
    w->SendMsg(nullptr, WindowMsg::Clear);
    // Inventory lists take the index as the second argument; the first one is used by the making
    // list, for a pointer to an item id.
    for (int32_t index : indexes) w->SendMsg(nullptr, WindowMsg::AddRow, 0, index);
    w->SendMsg(nullptr, WindowMsg::Refresh);
    return w;
  }
  std::vector<ModeMessage> Sent() {
    std::vector<ModeMessage> out;
    // Swapping with an empty vector both returns the messages and resets the queue, so a second
    // call straight after the first returns nothing.
    out.swap(h.Mode().messages);
    return out;
  }
  FakeInventory data;
};

// Runs each list through a fresh fill, a choice and one button. OK answers with the inventory
// index of the chosen row, not the row number: row 1 of {2, 3, 40} gives 3. Cancel answers -1.
TEST_F(ListPickWindowsTest, OkAndCancelAnswerPerList) {
  struct Case {
    int window;
    bool ok;
    int message;
    intptr_t a, b;
    bool staysOpen;
  };
  // The second entry (index 3) is selected.
  const Case cases[] = {
      {WindowId::ItemIdentify, true, int(GameModeMsg::IdentifyItem), 3, 0, false},
      {WindowId::ItemIdentify, false, int(GameModeMsg::IdentifyItem), -1, 0, false},
      {WindowId::ItemComposition, true, int(GameModeMsg::InsertCard), 3, 6, false},
      {WindowId::ItemComposition, false, int(GameModeMsg::InsertCard), -1, -1, false},
      {WindowId::PetEggList, true, int(GameModeMsg::SelectPetEgg), 3, 0, true},
      // Cancel only closes; the closing of the list tells the game no egg.
      {WindowId::PetEggList, false, int(GameModeMsg::SelectPetEgg), -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << (c.ok ? " OK" : " Cancel"));
    UIListPickWnd* w = Filled(c.window, {2, 3, 40});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Count(), 2) << "index 40 is not carried";
    // Sent before Cancel too: the cancelled case still expects -1 for the card, so the 6 set here
    // must not leak into that answer.
    if (c.window == WindowId::ItemComposition) w->SendMsg(nullptr, WindowMsg::SetCard, 6);
    // Four pixels into the second row, so the click lands on entry 1.
    w->OnLBtnDown(20, UIListPickWnd::kListTop + UIListPickWnd::kRowHeight + 4);
    EXPECT_EQ(w->Selected(), 1);
    w->SendMsg(nullptr, WindowMsg::Command, c.ok ? UIListPickWnd::kOk : UIListPickWnd::kCancel);
    const std::vector<ModeMessage> sent = Sent();
    EXPECT_EQ(m.GetWindow(c.window) != nullptr, c.staysOpen);
    // Exactly one message matters for the egg list, where Cancel and the closing it causes must
    // not both report.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, c.message);
    EXPECT_EQ(sent[0].a, c.a);
    EXPECT_EQ(sent[0].b, c.b);
    // The egg list is still open after OK, so it is removed here before the next case asks for the
    // same window.
    m.DeleteWindow(c.window);
    // Drops whatever the deletion itself sent; left in the queue, it would break the next case's
    // count of one.
    Sent();
  }
}

TEST_F(ListPickWindowsTest, ScrollRangeSelectionAndAnEmptyOk) {
  UIListPickWnd* w = Filled(WindowId::ItemIdentify, {});
  w->SendMsg(nullptr, WindowMsg::Command, UIListPickWnd::kOk);
  EXPECT_TRUE(Sent().empty());
  ASSERT_NE(m.GetWindow(WindowId::ItemIdentify), nullptr) << "OK on an empty list leaves the window";

  w = Filled(WindowId::ItemIdentify, {2, 3, 4, 5, 6});
  // The scroll messages return the rows actually moved, with a sign: 1 down, 0 at the end, -1 up.
  // With five entries and four visible rows the first row can only be 0 or 1.
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollDown), 1) << "five entries in four rows scroll by one at most";
  EXPECT_EQ(w->FirstRow(), 1);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollDown), 0);
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollUp), -1);
  // The list is back at its first row by now, so the clicks below count rows from entry 0.
  w->SendMsg(nullptr, WindowMsg::Clear);
  w->SendMsg(nullptr, WindowMsg::AddRow, 0, 2);
  w->OnLBtnDown(20, UIListPickWnd::kListTop + 4);
  EXPECT_EQ(w->Selected(), 0);
  // This is the third row's place, while the list holds a single entry.
  w->OnLBtnDown(20, UIListPickWnd::kListTop + 2 * UIListPickWnd::kRowHeight + 4);
  EXPECT_EQ(w->Selected(), -1) << "a click below the last entry clears the selection";
}

// A double click presses OK wherever it lands, the title bar too: the row
// already selected is the answer.
TEST_F(ListPickWindowsTest, ADoubleClickOnTheTitleBarPressesOk) {
  const struct {
    int window;
    int message;
    intptr_t a;
  } cases[] = {
      {WindowId::ItemIdentify, int(GameModeMsg::IdentifyItem), 2},
      {WindowId::PetEggList, int(GameModeMsg::SelectPetEgg), 2},
      {WindowId::MakingArrowList, int(GameModeMsg::ChooseMadeItem), 1750},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window);
    UIListPickWnd* w = nullptr;
    if (c.window == WindowId::MakingArrowList) {
      w = Make<UIListPickWnd>(c.window);
      ASSERT_NE(w, nullptr);
      const uint32_t id = 1750;
      // The id is passed by pointer and goes out of scope before OK is pressed, so the list has to
      // take its value during this call.
      w->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(&id));
      // The first argument is the making kind. Kind 2 selects the plain request, expected in the
      // table above.
      w->SendMsg(nullptr, WindowMsg::SetupRecord, 2);
    } else {
      w = Filled(c.window, {2, 3});
    }
    ASSERT_NE(w, nullptr);
    // The choice has to be made first, because the double click at y 8 lies above the rows and
    // picks none itself.
    w->OnLBtnDown(20, UIListPickWnd::kListTop + 4);
    ASSERT_EQ(w->Selected(), 0);
    w->OnLBtnDblClk(50, 8);
    const std::vector<ModeMessage> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, c.message);
    EXPECT_EQ(sent[0].a, c.a);
    m.DeleteWindow(c.window);
    Sent();
  }
}

// A list sent again while the window is open keeps the row the player chose.
TEST_F(ListPickWindowsTest, AListBuiltAgainKeepsTheSelectedRow) {
  UIListPickWnd* w = Filled(WindowId::ItemIdentify, {2, 3});
  ASSERT_NE(w, nullptr);
  w->OnLBtnDown(20, UIListPickWnd::kListTop + UIListPickWnd::kRowHeight + 4);
  ASSERT_EQ(w->Selected(), 1);
  // The second fill sends Clear and adds both rows again, yet the selection made before it must
  // survive.
  ASSERT_EQ(Filled(WindowId::ItemIdentify, {2, 3}), w) << "the open window is filled again";
  EXPECT_EQ(w->Selected(), 1);
  w->SendMsg(nullptr, WindowMsg::Command, UIListPickWnd::kOk);
  const std::vector<ModeMessage> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, int(GameModeMsg::IdentifyItem));
  EXPECT_EQ(sent[0].a, 3);
}

TEST_F(ListPickWindowsTest, MakingListAnswersByKindAndReplaysItsState) {
  auto* w = Make<UIMakingArrowListWnd>(WindowId::MakingArrowList);
  ASSERT_NE(w, nullptr);
  for (uint32_t id : {1750u, 1751u}) w->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(&id));
  // Kind 5 changes the answer: OK sends the message that carries the kind as its second value,
  // next to the item id.
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 5);
  // Taken while the window is open, since OK below closes it and the pointer is then no longer
  // usable.
  const std::vector<uint8_t> state = w->GetReplayStateBytes();

  w->OnLBtnDown(20, UIListPickWnd::kListTop + UIListPickWnd::kRowHeight + 4);
  w->SendMsg(nullptr, WindowMsg::Command, UIListPickWnd::kOk);
  std::vector<ModeMessage> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, int(GameModeMsg::ChooseMadeItemOfKind));
  EXPECT_EQ(sent[0].a, 1751);
  EXPECT_EQ(sent[0].b, 5);
  EXPECT_EQ(m.GetWindow(WindowId::MakingArrowList), nullptr);

  // The recorded state builds the same list in a new window; a cut state
  // keeps only its whole records.
  w = Make<UIMakingArrowListWnd>(WindowId::MakingArrowList);
  w->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()));
  ASSERT_EQ(w->Count(), 2);
  EXPECT_EQ(w->Items()[1].GetItemId(), 1751);
  EXPECT_EQ(w->Kind(), 5);
  w->SendMsg(nullptr, WindowMsg::Clear);
  // Sets a kind other than the recorded 5, so the check below can tell whether the cut state
  // reached the kind.
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 2);
  // The 19 bytes are the 6-byte begin record, a 6-byte record head with its 4-byte item id, and 3
  // bytes of the next record. Only item 1750 is whole, so one row is added and the kind stays 2.
  w->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()), intptr_t(6 + 6 + 4 + 3));
  EXPECT_EQ(w->Count(), 1);
  EXPECT_EQ(w->Kind(), 2);
  w->SendMsg(nullptr, WindowMsg::Command, UIListPickWnd::kCancel);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, int(GameModeMsg::ChooseMadeItem)) << "kind 2 answers with the plain request";
  EXPECT_EQ(sent[0].a, -1);
}

TEST_F(ListPickWindowsTest, IdentifyListIsRecordedAsItsListPacket) {
  UIListPickWnd* w = Filled(WindowId::ItemComposition, {4, 7});
  const std::vector<uint8_t> state = w->GetReplayStateBytes();
  const std::vector<uint8_t> expected = {0x4E, 0x57, 0, 0, 0, 0,                                // 22350
                                         0x51, 0x57, 8, 0, 0, 0, 0x7B, 0x01, 8, 0, 4, 0, 7, 0,  // 22353
                                         0x4F, 0x57, 0, 0, 0, 0};                               // 22351
  EXPECT_EQ(state, expected);
  // Played back, the record builds the list again from the inventory (index 9 is not carried).
  std::vector<uint8_t> played = state;
  // The packet starts at offset 12, behind the 6-byte begin record and the 6-byte head of its own
  // record. Its length field at 14 grows from 8 to 10 for one more two-byte index.
  played[12 + 2] = 10;                             // the packet holds one index more
  // Offset 20 is 12 + 8, the end of the old packet, so index 9 follows 7 and the end record moves
  // back by two bytes. The length fields at 8 and 14 lie before it and keep their places.
  played.insert(played.begin() + 20, {9, 0});
  // Both lengths must grow together, as the record wraps the whole packet.
  played[8] = 10;                                  // the record's length
  w->SendMsg(nullptr, WindowMsg::Clear);
  ASSERT_EQ(w->Count(), 0);
  w->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(played.data()), intptr_t(played.size()));
  EXPECT_EQ(w->Count(), 2);
  // Recording again gives the original bytes, because index 9 never became a row.
  EXPECT_EQ(w->GetReplayStateBytes(), expected);
  // Without its begin record nothing is played.
  w->SendMsg(nullptr, WindowMsg::Clear);
  // Skips the 6 bytes of the begin record and leaves the rest intact.
  w->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(played.data() + 6),
             intptr_t(played.size() - 6));
  EXPECT_EQ(w->Count(), 0);
}

TEST_F(ListPickWindowsTest, ACardListPlayedBackIsToldItsCard) {
  // The game's card source is the card at index 6; the recorded list is
  // played back in a fresh window, whose OK inserts that card.
  data.card = 6;
  UIListPickWnd* recorded = Filled(WindowId::ItemComposition, {4, 7});
  const std::vector<uint8_t> state = recorded->GetReplayStateBytes();
  // The recorded window has to go first, or Make would return it with its rows still in place.
  m.DeleteWindow(WindowId::ItemComposition);
  auto* w = Make<UIListPickWnd>(WindowId::ItemComposition);
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::PlayReplayState, reinterpret_cast<intptr_t>(state.data()), intptr_t(state.size()));
  ASSERT_EQ(w->Count(), 2);
  w->OnLBtnDown(20, UIListPickWnd::kListTop + 4);
  // No SetCard message was sent to this window, so the 6 in the answer can only come from the
  // fake's card source.
  w->SendMsg(nullptr, WindowMsg::Command, UIListPickWnd::kOk);
  const std::vector<ModeMessage> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, int(GameModeMsg::InsertCard));
  EXPECT_EQ(sent[0].a, 4);
  EXPECT_EQ(sent[0].b, 6);
}

TEST_F(ListPickWindowsTest, CartStylesFollowTheLevelAndTheServersList) {
  // The pairs sit on the edges of the level bands: level 40 still has one style and 41 has two,
  // 130 has eight and 131 all nine.
  const std::pair<int32_t, int> levels[] = {{0, 0}, {40, 1}, {41, 2}, {80, 3}, {81, 4}, {130, 8}, {131, 9}};
  for (const auto& [level, count] : levels) EXPECT_EQ(CartStyleCount(level), count) << level;
  EXPECT_EQ(CartSpriteName(0), "손수레");
  EXPECT_EQ(CartSpriteName(12), "");

  // Has to be set before the window is made, which takes its nine buttons from the level without
  // any further message.
  data.level = 131;
  auto* w = Make<UISelectCartWnd>(WindowId::SelectCart);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ButtonCount(), 9);
  EXPECT_EQ(w->GetHeight(), 196);
  const uint8_t offered[] = {1, 13};  // style 0 and one the client does not know
  // The list sent replaces the styles given by the level. Its bytes count from 1, so 1 is style 0
  // and 13 would be style 12, which gets no button; the window shrinks to fit the one left.
  w->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(offered), 2, 0);
  EXPECT_EQ(w->ButtonCount(), 1);
  EXPECT_EQ(w->GetHeight(), 98);
  // Button 3 existed before the list arrived. Its command must now do nothing and leave the window
  // open for the valid press below.
  w->SendMsg(nullptr, WindowMsg::Command, UISelectCartWnd::kFirstCart + 3);
  EXPECT_TRUE(Sent().empty()) << "no such button";
  w->SendMsg(nullptr, WindowMsg::Command, UISelectCartWnd::kFirstCart);
  const std::vector<ModeMessage> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, int(GameModeMsg::ChangeAttackKind));
  EXPECT_EQ(sent[0].a, 1);
  EXPECT_EQ(sent[0].b, 0);
  EXPECT_EQ(m.GetWindow(WindowId::SelectCart), nullptr);
}

}  // namespace

// An item row writes the item's name at (40, 34) in the colour of its
// enchantment: black without cards beyond the item's slots, the card colours
// with them (the bright green of one card darkened).
TEST_F(ListPickWindowsTest, ItemRowsWriteTheNameInItsEnchantmentColour) {
  testsupport::TempDir dir;
  // Declared after dir, so it is destroyed first and the working directory is left before the
  // temporary one goes.
  testsupport::ScopedCurrentDir cwd(dir.Path());
  dir.WriteFile("data/item.txt", "1201#\r\nKnife#\r\n#\r\nUnknown_Dagger#\r\n#\r\n");
  dir.WriteFile("data/CardItemNameTable.txt", "4001#\r\n4002#\r\n");
  h.State().m_itemTables.Load(nullptr);
  // Set after loading, on the entry the table has just filled. With two slots, a third card is the
  // first one beyond them and a fourth the second.
  h.State().m_itemTables.Items()[1201].cardSlots = 2;
  const struct {
    const char* what;
    int32_t cards[4];
    uint32_t rgb;
  } kCases[] = {
      {"no card", {0, 0, 0, 0}, 0x000000},
      {"cards in the slots", {4001, 4001, 0, 0}, 0x000000},
      {"one card beyond the slots", {4001, 4001, 4002, 0}, 0x669900},
      {"two cards beyond the slots", {4001, 4001, 4002, 4002}, 0x00BFFF},
  };
  // Turned on before any frame is drawn, because the checks read the texts back through
  // ShownTexts.
  h.KeepTexts();
  for (int window : {WindowId::ItemIdentify, WindowId::ItemComposition, WindowId::PetEggList}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::to_string(window) + " " + c.what);
      ITEM_INSTANCE knife = Carried(2, 1201);
      knife.type = 5;
      std::copy(std::begin(c.cards), std::end(c.cards), std::begin(knife.cards));
      // Placed in the inventory before the fill, since the list looks the item up there by its
      // index.
      data.items[2] = knife;
      // Starts each case with a new window, so no row or colour of the previous case remains.
      m.DeleteWindow(window);
      UIListPickWnd* w = Filled(window, {2});
      ASSERT_NE(w, nullptr);
      // At the origin, positions on the screen and in the window are the same, so the place of the
      // text can be compared directly.
      w->Move(0, 0);
      h.Frame();
      std::set<uint32_t> colours;
      int rows = 0;
      for (const auto& t : h.ShownTexts()) {
        // Leaves out the texts of other windows and those above the rows.
        if (t.window != w || t.drawn.y < UIListPickWnd::kListTop) continue;
        ++rows;
        EXPECT_EQ(std::make_pair(t.drawn.x, t.drawn.y), std::make_pair(40, UIListPickWnd::kListTop));
        for (const auto& pixel : t.drawn.solid) colours.insert(pixel.rgb);
      }
      // Without this count the position check could pass by never running, when no row was drawn.
      EXPECT_EQ(rows, 1);
      // Comparing whole sets means that every solid pixel of the name must have the one expected
      // colour.
      EXPECT_EQ(colours, std::set<uint32_t>{c.rgb});
    }
  }
}
