// The mini party windows on their docking grid: the grid's cells for a
// screen, docking by dragging (a drop on a held cell swaps the two), sorting
// onto the same grid, the rebuild from the party's docking entries, and what
// a window shows of its member.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "harness/UiHarness.h"
#include "ui/manager/UIWindowMgr.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/controls/UIGauges.h"
#include "ui/messenger/UIMessengerGroupWnd.h"
#include "ui/party/MiniPartyDock.h"
#include "ui/party/UIMiniPartyWnd.h"
#include "fakes/ui/messenger/UIMessengerGroupWndFakes.h"

namespace {

using party::MiniPartyDock;

TEST(MiniPartyDock, TheGridFollowsTheScreenAndRoundsToTheNearerCell) {
  struct Screen {
    int w, h, columns, rows;
  };
  for (const Screen& s : {Screen{800, 600, 4, 8}, Screen{1024, 768, 5, 12}, Screen{200, 200, 0, 0}}) {
    const MiniPartyDock dock(s.w, s.h);
    EXPECT_EQ(dock.CellCount(), s.columns * s.rows) << s.w;
    if (s.rows == 0) continue;
    // Down each column, then the next one.
    EXPECT_EQ(dock.SlotPos(s.rows - 1), std::make_pair(4, 164 + 43 * (s.rows - 1))) << s.w;
    EXPECT_EQ(dock.SlotPos(s.rows), std::make_pair(4 + 156, 164)) << s.w;
    EXPECT_EQ(dock.SlotPos(dock.CellCount() - 1), std::make_pair(4 + 156 * (s.columns - 1), 164 + 43 * (s.rows - 1)))
        << s.w;
  }
  const MiniPartyDock dock(800, 600);
  EXPECT_EQ(dock.SlotPos(9), std::make_pair(160, 207));
  EXPECT_EQ(dock.SlotPos(-1), std::make_pair(4, 121));
  struct Drop {
    int x, y, slot;
  };
  for (const Drop& d : {Drop{4 + 79, 164, 8}, Drop{4 + 78, 164, 0}, Drop{0, 0, 0}, Drop{-500, 900, 7},
                        Drop{4, 164 + 22, 1}, Drop{4, 164 + 21, 0}, Drop{5000, 5000, 31}, Drop{160, 207, 9}})
    EXPECT_EQ(dock.SlotAt(d.x, d.y), d.slot) << d.x << "," << d.y;
  EXPECT_EQ(MiniPartyDock(200, 200).SlotAt(10, 10), -1);
}

// The sort grid lies over the whole screen (13 rows of 43 on 600 pixels): of
// the rectangle below the top 30 % and above the bottom three rows it keeps
// rows 5 to 9 of each of its five columns. A free cell is a docking cell
// whose number is among those, so the docking grid's 32 cells offer 5-9,
// 18-22 and 31.
TEST(MiniPartyDock, FreeCellsAreDockingCellsNumberedLikeTheSortGridsCells) {
  const party::DockRect rect{0, 180, 800, 471};
  const party::MiniPartySortArea sort(800, 600, rect);
  std::vector<int32_t> expected;
  for (int32_t column = 0; column < 5; ++column)
    for (int32_t row = 5; row <= 9; ++row) expected.push_back(column * 13 + row);
  EXPECT_EQ(sort.Cells(), expected);
  EXPECT_EQ(sort.CellPos(5), std::make_pair(0, 215));
  EXPECT_EQ(sort.CellPos(18), std::make_pair(156, 215));
  EXPECT_EQ(party::MiniPartySortArea(1024, 768, {0, 230, 1024, 639}).Cells().front(), 6);
  const MiniPartyDock dock(800, 600);
  struct Case {
    const char* held;
    std::function<bool(int32_t)> isHeld;
    int32_t free;
  };
  const std::vector<Case> cases = {
      {"none", [](int32_t) { return false; }, 5},
      {"cells 0-7", [](int32_t cell) { return cell < 8; }, 8},
      {"cell 5", [](int32_t cell) { return cell == 5; }, 6},
      {"cells 5-9", [](int32_t cell) { return cell >= 5 && cell <= 9; }, 18},
      {"cells 5-9 and 18-22", [](int32_t cell) { return cell <= 9 || (cell >= 18 && cell <= 22); }, 31},
      {"cells 5-9, 18-22 and 31", [](int32_t cell) { return cell <= 9 || (cell >= 18 && cell <= 22) || cell == 31; },
       -1},
  };
  for (const Case& c : cases) EXPECT_EQ(dock.FindFreeSlot(sort, c.isHeld), c.free) << c.held;
}

// Keeps the docking entries in the harness's client state.
class EntryFacts : public ui::FakeMessengerFacts {
 public:
  explicit EntryFacts(CClientState& state) : state_(state) {}
  Gauge PlayerGauge() override { return {500, 900, 40, 90}; }
  bool MemberGauge(uint32_t accountId, Gauge* out) override {
    auto it = hp.find(accountId);
    if (it == hp.end()) return false;
    *out = {it->second, 200, 0, 0};
    return true;
  }
  void AddMiniPartyEntry(uint32_t accountId, int32_t slot) override {
    state_.AddMiniPartyEntry(int32_t(accountId), slot);
  }
  void SetMiniPartySlot(uint32_t accountId, int32_t slot) override { state_.SetMiniPartySlot(int32_t(accountId), slot); }
  void RemoveMiniPartyEntry(uint32_t accountId) override { state_.RemoveMiniPartyEntry(int32_t(accountId)); }
  void RefreshPartyWindow() override { ++refreshes; }
  std::map<uint32_t, int32_t> hp;
  int refreshes = 0;

 private:
  CClientState& state_;
};

class MiniPartyDockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    h.State().SetCharName("Me");
    h.Mode().modeType = 1;
    party::InstallMiniPartyDock(m);
    for (const auto& [account, name, role] : {std::tuple{1u, "Me", 0}, {2u, "Ann", 1}, {3u, "Bob", 1}}) {
      MemberInfo member;
      member.accountId = account;
      member.charName = name;
      member.mapName = "prontera.rsw";
      member.state = role;
      member.level = uint16_t(10 + account);
      h.State().AddPartyMember(member);
    }
  }
  void Dock(uint32_t account, int32_t slot) { h.State().AddMiniPartyEntry(int32_t(account), slot); }
  UIMiniPartyWnd* Mini(uint32_t account) { return dynamic_cast<UIMiniPartyWnd*>(m.FindMiniPartyWndById(account)); }
  int32_t EntrySlot(uint32_t account) { return h.State().GetMiniPartyEntry(int32_t(account)).dockingValue; }
  void Rebuild() { party::RebuildMiniPartyWindows(m, facts); }
  // Presses the window, drags it by (dx, dy) and lets it go.
  void Drag(UIWindow* window, int dx, int dy) {
    const int x = window->GetX() + 5, y = window->GetY() + 5;
    h.MoveTo(x, y);
    h.PressLeft();
    h.Frame();
    h.MoveTo(x + dx / 2, y + dy / 2);
    h.Frame();
    h.MoveTo(x + dx, y + dy);
    h.Frame();
    h.ReleaseLeft();
    h.Frame();
  }

  uiharness::UiHarness h{800, 600};
  UIWindowMgr& m = h.Mgr();
  EntryFacts facts{h.State()};
};

TEST_F(MiniPartyDockTest, TheRebuildFollowsTheMembersAndTheirEntries) {
  Dock(2, 9);
  Dock(7, 4);  // not a member: the entry goes
  Dock(2, 3);  // a second entry of a member: only the first counts
  Rebuild();
  ASSERT_EQ(m.MiniPartyWindows().size(), 1u);
  UIMiniPartyWnd* ann = Mini(2);
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->AreaKey(), 9);
  EXPECT_EQ(ann->GetX(), 160);
  EXPECT_EQ(ann->GetY(), 207);
  EXPECT_FALSE(h.State().GetMiniPartyEntry(7).present);
  EXPECT_EQ(h.State().Party().miniPartyEntries.size(), 1u);  // Ann's second entry went too
  EXPECT_EQ(ann->InfoText(), "Lv.12 Ann(prontera)");
  // A line that fits shows no balloon; a shortened one shows whole above the window.
  auto moveAnn = [&](const char* map) {
    for (MemberInfo& member : h.State().Party().members)
      if (member.accountId == 2) member.mapName = map;
    ann->SendMsg(nullptr, WindowMsg::Rebuild);
    ann->OnMouseHover(5, 5);
  };
  moveAnn("a.rsw");
  EXPECT_TRUE(h.Mode().balloons.empty());
  moveAnn("a_map_with_a_very_long_display_name.rsw");
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, "Lv.12 Ann(a_map_with_a_very_long_display_name)");
  EXPECT_EQ(h.Mode().balloons[0].x, 160 + 15);
  EXPECT_EQ(h.Mode().balloons[0].y, 207 - 12);
  // Ann leaves: her window closes at the next frame.
  h.State().ClearParty();
  Rebuild();
  EXPECT_EQ(Mini(2), ann);
  h.Frame();
  EXPECT_TRUE(m.MiniPartyWindows().empty());
}

TEST_F(MiniPartyDockTest, DroppingOnAHeldCellSwapsTheTwoWindowsAndTheirEntries) {
  Dock(2, 0);
  Dock(3, 9);
  Rebuild();
  h.Frame();
  UIMiniPartyWnd* ann = Mini(2);
  UIMiniPartyWnd* bob = Mini(3);
  ASSERT_TRUE(ann && bob);
  Drag(ann, 160 - 4 + 10, 207 - 164 - 8);  // near Bob's cell
  EXPECT_EQ(ann->AreaKey(), 9);
  EXPECT_EQ(bob->AreaKey(), 0);
  EXPECT_EQ(EntrySlot(2), 9);
  EXPECT_EQ(EntrySlot(3), 0);
  EXPECT_EQ(std::make_pair(ann->GetX(), ann->GetY()), std::make_pair(160, 207));
  EXPECT_EQ(std::make_pair(bob->GetX(), bob->GetY()), std::make_pair(4, 164));
  // A drop far off the grid docks in the nearest cell (column and row clamped).
  Drag(ann, 2000, 2000);
  EXPECT_EQ(ann->AreaKey(), 31);
  EXPECT_EQ(std::make_pair(ann->GetX(), ann->GetY()), MiniPartyDock(800, 600).SlotPos(31));
}

// Sorting stands the windows on the sort grid's places (from the screen's
// top-left corner) and gives them its cell numbers; the next placing moves
// each window to the docking place of its new slot.
TEST_F(MiniPartyDockTest, SortingStandsTheWindowsOnTheSortGridAndPlacingMovesThemToTheirDockingCells) {
  Dock(1, 0);
  Dock(2, 30);
  Dock(3, 31);
  Rebuild();
  m.SortMiniPartyWnds();
  const MiniPartyDock dock(800, 600);
  const std::vector<std::pair<int, int>> sorted = {{0, 215}, {0, 258}, {0, 301}};
  ASSERT_EQ(m.MiniPartyWindows().size(), 3u);
  for (size_t n = 0; n < 3; ++n) {
    auto* mini = dynamic_cast<UIMiniPartyWnd*>(m.MiniPartyWindows()[n]);
    EXPECT_EQ(mini->AreaKey(), int32_t(5 + n)) << n;
    EXPECT_EQ(std::make_pair(mini->GetX(), mini->GetY()), sorted[n]) << n;
    EXPECT_EQ(EntrySlot(mini->MemberKey()), mini->AreaKey());
  }
  m.ArrangeMiniPartyWnds();
  for (size_t n = 0; n < 3; ++n) {
    auto* mini = dynamic_cast<UIMiniPartyWnd*>(m.MiniPartyWindows()[n]);
    EXPECT_EQ(std::make_pair(mini->GetX(), mini->GetY()), std::make_pair(4, 164 + 43 * int(5 + n))) << n;
  }
}

TEST_F(MiniPartyDockTest, AMiniWindowTakesOnlyItsOwnMembersOnlineValues) {
  facts.hp[2] = 150;
  Dock(1, 0);
  Dock(2, 1);
  Rebuild();
  UIMiniPartyWnd* me = Mini(1);
  UIMiniPartyWnd* ann = Mini(2);
  // The player's own window shows the player's own gauge.
  EXPECT_EQ(me->Gauge()->hp, 500);
  EXPECT_EQ(me->Gauge()->spMax, 90);
  EXPECT_EQ(ann->Gauge()->hp, 150);
  m.UpdateMiniPartyWndButton(3, 1, 1);  // Bob has no window
  ann->SendMsg(nullptr, WindowMsg::Command, UIMiniPartyWnd::kHpUpdate, 3, 1, 200);  // another member's
  EXPECT_EQ(ann->Gauge()->hp, 150);
  m.UpdateMiniPartyWndButton(2, 60, 200);
  EXPECT_EQ(ann->Gauge()->hp, 60);
  ann->SendMsg(nullptr, WindowMsg::Command, UIMiniPartyWnd::kHpUpdate, 2, 0, 0);  // nothing known: parked
  EXPECT_LT(ann->Gauge()->GetX(), 0);
  // Offline: the values of the member are ignored, the gauge stays parked.
  for (MemberInfo& member : h.State().Party().members) member.offline = member.accountId == 2;
  ann->SendMsg(nullptr, WindowMsg::Rebuild);
  EXPECT_LT(ann->Gauge()->GetX(), 0);
  ann->SendMsg(nullptr, WindowMsg::Command, UIMiniPartyWnd::kHpUpdate, 2, 90, 200);
  EXPECT_EQ(ann->Gauge()->hp, 0);
}

TEST_F(MiniPartyDockTest, TheMessengerAddsAndRemovesMiniWindowsThroughTheEntries) {
  EXPECT_TRUE(party::AddMiniPartyWindow(m, facts, 3));
  EXPECT_FALSE(party::AddMiniPartyWindow(m, facts, 3));  // one window per member
  ASSERT_NE(Mini(3), nullptr);
  EXPECT_EQ(Mini(3)->AreaKey(), 5);  // the first docking cell numbered like a sort-grid cell
  EXPECT_TRUE(party::AddMiniPartyWindow(m, facts, 2));
  EXPECT_EQ(Mini(2)->AreaKey(), 6);
  EXPECT_EQ(facts.refreshes, 0);
  party::RemoveMiniPartyWindow(m, facts, 3);
  EXPECT_FALSE(h.State().GetMiniPartyEntry(3).present);
  EXPECT_EQ(facts.refreshes, 1);  // the party's windows drop the member's mark
  h.Frame();
  EXPECT_EQ(Mini(3), nullptr);
  Rebuild();  // the next party change brings nothing back
  EXPECT_EQ(m.MiniPartyWindows().size(), 1u);
}

}  // namespace

namespace {

// Windows of new members: from the messenger's menu at the first free cell,
// by a drop at the left edge at the cell of its row counted from the bottom
// of the menu bar (or from 30 % of the screen without it), and with slot -1
// above the grid when no cell is free.
class MiniPartyPlacingTest : public MiniPartyDockTest {
 protected:
  void SetUp() override {
    MiniPartyDockTest::SetUp();
    // The menu bar: a plain window 300 x 34.
    m.Registry().Register(WindowId::MenuIcon, WindowRow{[](UIWindowMgr& mgr, int id) {
                                                 return mgr.RunStandardRow(id, [] { return new UIWindow(); }, 300, 34,
                                                                           0, 0, 1);
                                               },
                                               false});
    for (uint32_t account = 4; account < 30; ++account) {
      MemberInfo member;
      member.accountId = account;
      member.charName = "M" + std::to_string(account);
      h.State().AddPartyMember(member);
    }
  }
  // Holds the cells with windows of members 10 and up.
  void Hold(const std::vector<int32_t>& cells) {
    uint32_t account = 10;
    for (int32_t cell : cells) Dock(account++, cell);
    Rebuild();
  }
};

TEST_F(MiniPartyPlacingTest, ADropAtTheLeftEdgeTakesTheCellOfItsRowBelowTheMenuBar) {
  struct Case {
    const char* what;
    bool menuBar;
    int x, y;
    std::vector<int32_t> held;
    int32_t slot;
  };
  // Without the menu bar rows count from y 180; with it from its bottom (the
  // bar stands at y 20 here), the y of a menu-bar case is below that bottom.
  const std::vector<Case> cases = {
      {"row 2 below 30 %", false, 10, 180 + 100, {}, 2},
      {"row 0 below 30 %", false, 175, 180 + 40, {}, 0},
      {"right of the left column", false, 176, 280, {}, 5},
      {"at the limit", false, 10, 180, {}, 5},
      {"row held", false, 10, 280, {2}, 5},
      {"off the screen", false, -1, 280, {}, 5},
      {"row 0 below the menu bar", true, 10, 30, {}, 0},
      {"row 2 below the menu bar", true, 10, 100, {}, 2},
      {"nothing free", false, 300, 300, {5, 6, 7, 8, 9, 18, 19, 20, 21, 22, 31}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (UIWindow* window : std::vector<UIWindow*>(m.MiniPartyWindows()))
      party::RemoveMiniPartyWindow(m, facts, dynamic_cast<UIMiniPartyWnd*>(window)->MemberKey());
    h.Frame();
    m.DeleteWindow(WindowId::MenuIcon);
    int y = c.y;
    if (c.menuBar) {
      UIWindow* bar = m.MakeWindow(WindowId::MenuIcon);
      ASSERT_NE(bar, nullptr);
      bar->Move(0, 20);
      y += 20 + bar->GetHeight();
    }
    Hold(c.held);
    EXPECT_TRUE(party::AddMiniPartyWindowAt(m, facts, 3, c.x, y));
    ASSERT_NE(Mini(3), nullptr);
    EXPECT_EQ(Mini(3)->AreaKey(), c.slot);
    EXPECT_EQ(EntrySlot(3), c.slot);
    EXPECT_EQ(std::make_pair(Mini(3)->GetX(), Mini(3)->GetY()), MiniPartyDock(800, 600).SlotPos(c.slot));
  }
}

TEST_F(MiniPartyPlacingTest, WithoutAFreeCellTheMessengersWindowStandsAboveTheGrid) {
  Hold({5, 6, 7, 8, 9, 18, 19, 20, 21, 22, 31});
  EXPECT_TRUE(party::AddMiniPartyWindow(m, facts, 3));
  ASSERT_NE(Mini(3), nullptr);
  EXPECT_EQ(Mini(3)->AreaKey(), -1);
  EXPECT_EQ(EntrySlot(3), -1);
  EXPECT_EQ(std::make_pair(Mini(3)->GetX(), Mini(3)->GetY()), std::make_pair(4, 121));
}

}  // namespace
