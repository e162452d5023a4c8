// The mini party windows on their docking grid: the grid's cells for a
// screen, docking by dragging (a drop on a held cell swaps the two), sorting
// onto the same grid, the rebuild from the party's docking entries, and what
// a window shows of its member.
#include <gtest/gtest.h>

#include <map>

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
    EXPECT_EQ(dock.Columns(), s.columns) << s.w;
    EXPECT_EQ(dock.Rows(), s.rows) << s.w;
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
  // Cells wholly inside a rectangle, and the first free one of them.
  const std::vector<int32_t> inside = dock.CellsInside({0, 180, 800, 471});
  EXPECT_EQ(inside.front(), 1);
  EXPECT_EQ(inside.size(), 6u * 4u);
  EXPECT_EQ(dock.FindFreeSlot({0, 180, 800, 471}, [](int32_t cell) { return cell < 3; }), 3);
  EXPECT_EQ(dock.FindFreeSlot({0, 180, 800, 471}, [](int32_t) { return true; }), -1);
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

TEST_F(MiniPartyDockTest, SortingHandsOutCellsOfTheDockingGridSoPlacingKeepsThem) {
  Dock(1, 0);
  Dock(2, 30);
  Dock(3, 31);
  Rebuild();
  m.SortMiniPartyWnds();
  const MiniPartyDock dock(800, 600);
  std::vector<std::pair<int, int>> sorted;
  for (UIWindow* window : m.MiniPartyWindows()) sorted.push_back({window->GetX(), window->GetY()});
  m.ArrangeMiniPartyWnds();
  for (size_t n = 0; n < m.MiniPartyWindows().size(); ++n) {
    auto* mini = dynamic_cast<UIMiniPartyWnd*>(m.MiniPartyWindows()[n]);
    EXPECT_EQ(std::make_pair(mini->GetX(), mini->GetY()), sorted[n]) << n;
    EXPECT_EQ(dock.SlotPos(mini->AreaKey()), sorted[n]);
    EXPECT_EQ(EntrySlot(mini->MemberKey()), mini->AreaKey());
  }
  // Below the top 30 % of the screen: the first three cells of the left column below y 180.
  EXPECT_EQ(Mini(1)->AreaKey(), 1);
  EXPECT_EQ(Mini(3)->AreaKey(), 3);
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
  EXPECT_EQ(Mini(3)->AreaKey(), 1);  // the first free cell below the top band
  EXPECT_TRUE(party::AddMiniPartyWindow(m, facts, 2));
  EXPECT_EQ(Mini(2)->AreaKey(), 2);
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
