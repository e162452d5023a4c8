// Mini-party windows: closing a member's window at the next sweep, the
// dragged window, shortcut slots by scan code and dropping held objects.
#include "UiFixture.h"
#include "ui/UIMiniParty.h"

namespace uitest {
namespace {

class MemberWindow : public ProbeWindow, public MiniPartyParts {
 public:
  MemberWindow(uint32_t key, SlotLog* log) : ProbeWindow("member", log), key_(key) {}
  uint32_t MemberKey() const override { return key_; }
  bool InDrag() const override { return true; }
  int32_t GrabX() const override { return 5; }
  int32_t GrabY() const override { return 7; }

 private:
  uint32_t key_;
};

class MiniPartyTest : public UiTest {
 protected:
  MemberWindow* Member(uint32_t key) {
    auto* w = new MemberWindow(key, &log);
    m.Adopt(w);
    w->Create(153, 40);
    return w;
  }
};

TEST_F(MiniPartyTest, ARemovedMemberClosesAtTheNextSweep) {
  m.miniPartyAreaPlace = [](int32_t, int* x, int* y) {
    *x = 500, *y = 100;
    return true;
  };
  MemberWindow* first = Member(11);
  m.AddMiniPartyWnd(first);
  m.AddMiniPartyWnd(Member(12));
  EXPECT_EQ(first->GetX(), 500);
  EXPECT_EQ(m.FindMiniPartyWndById(12), m.MiniPartyWindows()[1]);
  m.RemoveMiniPartyMember(11);
  EXPECT_EQ(m.FindMiniPartyWndById(11), first);  // not at once
  h.Frame();
  EXPECT_EQ(m.FindMiniPartyWndById(11), nullptr);
  EXPECT_EQ(m.MiniPartyWindows().size(), 1u);
}

TEST_F(MiniPartyTest, ASecondDragWindowReplacesTheFirst) {
  MemberWindow* first = Member(1);
  m.SetDragMiniPartyWnd(first);
  EXPECT_EQ(first->GetTargetAlpha(), 128u);
  m.MoveDragMiniPartyWnd(100, 100);
  EXPECT_EQ(first->GetX(), 95);
  EXPECT_EQ(first->GetY(), 93);
  m.SetDragMiniPartyWnd(Member(2));
  EXPECT_NE(std::find(m.DeleteList().begin(), m.DeleteList().end(), first), m.DeleteList().end());
  EXPECT_TRUE(m.IsMiniPartyDragActive());
  m.CloseDragMiniPartyWnd();
  EXPECT_FALSE(m.IsMiniPartyDragActive());
}

TEST_F(MiniPartyTest, ScanCodesPickShortcutSlots) {
  ProbeWindow* bar = Open(36);
  std::vector<std::pair<intptr_t, intptr_t>> slots;
  bar->onMessage = [&](ProbeWindow&, int message, intptr_t a1, intptr_t a2) -> intptr_t {
    if (message == 41) slots.push_back({a1, a2});
    return 0;
  };
  for (const auto& [keyData, on] : {std::pair<intptr_t, bool>{(0x11 << 16) | 1, true},  // W
                                    {(0x2C << 16) | 1, true},                          // Z
                                    {(0x11 << 16) | 2, true},                          // repeated
                                    {(0x19 << 16) | 1, true},                          // P: no slot
                                    {(0x1E << 16) | 1, false}})                        // option off
    EXPECT_FALSE(m.OnShortcutScanCode(keyData, on, false));
  EXPECT_EQ(slots, (std::vector<std::pair<intptr_t, intptr_t>>{{1, 1}, {0, 0}}));
  EXPECT_EQ(CenterX640(185, 1024), 377);
  EXPECT_FALSE(m.DropOnWindow(600, 400, 1));
}

}  // namespace
}  // namespace uitest
