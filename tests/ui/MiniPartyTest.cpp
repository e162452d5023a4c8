// Mini-party windows: closing a member's window at the next sweep, the
// dragged window, shortcut slots by scan code and dropping held objects.
#include "UiFixture.h"
#include "harness/SceneWindows.h"
#include "ui/manager/UIMiniParty.h"

namespace uitest {
namespace {

// Stands in for a member's window: a probe window whose calls go to the log, joined to the
// MiniPartyParts interface the manager asks for. The drag answers are constants, so a dragged
// window's place can be worked out by hand from the grab point (5, 7).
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
  // Makes a 153 x 40 window and hands it to the manager with Adopt. It is not yet in the
  // mini-party list: each test passes it to AddMiniPartyWnd or SetDragMiniPartyWnd itself.
  MemberWindow* Member(uint32_t key) {
    auto* w = new MemberWindow(key, &log);
    m.Adopt(w);
    w->Create(153, 40);
    return w;
  }
};

TEST_F(MiniPartyTest, ARemovedMemberClosesAtTheNextSweep) {
  // The callback gives one place for whatever cell is asked, so the test needs no docking grid and
  // can expect x 500.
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
  // The frame runs the sweep that drops the window. After it, first must not be dereferenced; the
  // test only looks up by key.
  h.Frame();
  EXPECT_EQ(m.FindMiniPartyWndById(11), nullptr);
  EXPECT_EQ(m.MiniPartyWindows().size(), 1u);
}

TEST_F(MiniPartyTest, ASecondDragWindowReplacesTheFirst) {
  MemberWindow* first = Member(1);
  m.SetDragMiniPartyWnd(first);
  EXPECT_EQ(first->GetTargetAlpha(), 128u);
  // The window's corner is the pointer less the grab point: 100 - 5 = 95 and 100 - 7 = 93.
  m.MoveDragMiniPartyWnd(100, 100);
  EXPECT_EQ(first->GetX(), 95);
  EXPECT_EQ(first->GetY(), 93);
  m.SetDragMiniPartyWnd(Member(2));
  // The replaced window is queued for deletion, not destroyed on the spot, while the drag stays
  // active with the second window.
  EXPECT_NE(std::find(m.DeleteList().begin(), m.DeleteList().end(), first), m.DeleteList().end());
  EXPECT_TRUE(m.IsMiniPartyDragActive());
  m.CloseDragMiniPartyWnd();
  EXPECT_FALSE(m.IsMiniPartyDragActive());
}

TEST_F(MiniPartyTest, ScanCodesPickShortcutSlots) {
  ProbeWindow* bar = Open(36);
  std::vector<std::pair<intptr_t, intptr_t>> slots;
  bar->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t a2) -> intptr_t {
    if (message == WindowMsg::UseSlot) slots.push_back({a1, a2});
    return 0;
  };
  // The key data holds the repeat count in its low 16 bits and the scan code from bit 16 up, so W
  // pressed once is 0x110001. A count of 2 is a held key and must not use the slot again.
  for (const auto& [keyData, on] : {std::pair<intptr_t, bool>{(0x11 << 16) | 1, true},  // W
                                    {(0x2C << 16) | 1, true},                          // Z
                                    {(0x11 << 16) | 2, true},                          // repeated
                                    {(0x19 << 16) | 1, true},                          // P: no slot
                                    {(0x1E << 16) | 1, false}})                        // option off
    EXPECT_FALSE(m.OnShortcutScanCode(keyData, on, false));
  // Two of the five keys reach the bar, in the order pressed: W as {1, 1}, then Z as {0, 0}. The
  // call returns false even for these.
  EXPECT_EQ(slots, (std::vector<std::pair<intptr_t, intptr_t>>{{1, 1}, {0, 0}}));
  EXPECT_FALSE(m.DropOnWindow(600, 400, 1));
}

// A navigation window whose answer to CompactsOnMouseWalk each case sets through a plain field.
class MiniPartyNavigationWindow : public ProbeWindow, public NavigationWindowParts {
 public:
  using ProbeWindow::ProbeWindow;
  bool CompactsOnMouseWalk() const override { return compacts; }
  bool compacts = false;
};

TEST_F(MiniPartyTest, TheChatInputTakesTheFocusFromTheOtherControl) {
  m.FocusChatInput();  // no chat window: nothing
  ProbeWindow* other = Top("other", 0, 0, 50, 20);
  other->focusable = true;
  m.SetFocusEdit(other);
  auto* chat = new FakeChatWindow("chat", &log);
  m.Adopt(chat);
  chat->Create(300, 100);
  m.AddWindow(chat);
  m.SetNamedWindow(1, chat);
  m.RegisterWindowId(1, chat);
  m.FocusChatInput();  // a chat window without its line: the focus goes
  EXPECT_EQ(m.GetFocusEdit(), nullptr);
  ProbeWindow* line = Child(chat, "line", 0, 80, 300, 20);
  line->focusable = true;
  chat->input = line;
  m.SetFocusEdit(other);
  // Empties the log of the calls made so far, so the KillFocus and SetFocus found below come from
  // the next call alone.
  Take();
  m.FocusChatInput();
  EXPECT_EQ(m.GetFocusEdit(), chat->input);
  const std::vector<std::string> calls = Take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "other.KillFocus"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "line.SetFocus"), calls.end());
}

TEST_F(MiniPartyTest, LoginClearsTheSavedShownFlags) {
  // The flags start at 1 so that the zeros read afterwards prove the reset wrote them.
  for (const char* name : {"ITEMWNDINFO.SHOW", "EQUIPWNDINFO.SHOW", "QUESTWNDINFO.SHOW", "SHORTENITEMWNDINFO.SHOW"})
    m.SetLayoutValue(name, 1);
  m.ResetShowFlags(0, 0);
  for (const char* name : {"ITEMWNDINFO.SHOW", "EQUIPWNDINFO.SHOW", "QUESTWNDINFO.SHOW", "SHORTENITEMWNDINFO.SHOW",
                           "SHORTCUTWNDINFO.SHOW"})
    EXPECT_EQ(m.GetLayoutValue(name), 0) << name;
  EXPECT_EQ(m.chatShown, 0);
  // The shortcut bar's flag and the chat's follow the arguments instead of always being cleared:
  // with (1, 1) both become 1.
  m.ResetShowFlags(1, 1);
  EXPECT_EQ(m.GetLayoutValue("SHORTCUTWNDINFO.SHOW"), 1);
  EXPECT_EQ(m.chatShown, 1);
}

TEST_F(MiniPartyTest, NamePacketsCarryTheNameInItsTwentyFourByteField) {
  m.SendNamePacket("Ann");
  m.SendNamePacket(std::string(30, 'x'));  // longer names are cut, never read past
  const auto& sent = h.Commands().packets;
  ASSERT_EQ(sent.size(), 2u);
  // A packet is two leading bytes plus the 24-byte name, 26 in all. "Ann" fills bytes 2 to 4 and
  // the other 21 stay zero.
  std::vector<uint8_t> shortName(26, 0);
  shortName[0] = shortName[1] = 0x02;
  shortName[2] = 'A', shortName[3] = 'n', shortName[4] = 'n';
  EXPECT_EQ(sent[0], shortName);
  EXPECT_EQ(sent[1].size(), 26u);
  // A name of 24 characters or more fills the field, leaving no room for a terminating zero.
  EXPECT_EQ(std::string(sent[1].begin() + 2, sent[1].end()), std::string(24, 'x'));
}

TEST_F(MiniPartyTest, AMouseWalkCompactsTheNavigationOnlyWhenTheFlagAndTheWindowAgree) {
  auto* navigation = new MiniPartyNavigationWindow("navigation", &log);
  m.Adopt(navigation);
  navigation->Create(200, 100);
  m.AddWindow(navigation);
  m.SetNamedWindow(203, navigation);
  m.RegisterWindowId(203, navigation);
  std::vector<intptr_t> controls;
  navigation->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
    if (message == WindowMsg::Command) controls.push_back(a1);
    return 0;
  };
  struct Case {
    uint8_t flag;
    bool compacts;
  };
  // Only the first case, with flag and window both set, may send a command. With the flag at 0
  // nothing is sent, whatever the window answers.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{0, true}}) {
    m.navigationFlag = c.flag;
    navigation->compacts = c.compacts;
    m.AutoCompactNavigation();
  }
  EXPECT_EQ(controls, std::vector<intptr_t>{197});
}

TEST_F(MiniPartyTest, APictureIsDrawnAtAScreenPointWithItsKeyColourClear) {
  // The left two of the four columns are magenta, the key colour, and the right two green. Drawn
  // at x 10, magenta falls on 10 and 11 and green on 12 and 13, hence the two points read below.
  h.Resources().bitmaps["logo.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(
      4, 2, [](int x, int) { return x < 2 ? 0xFFFF00FFu : 0xFF00FF00u; });
  h.Screen().BeginFrame();
  // A picture that cannot be found adds no draw, so the single draw counted later belongs to the
  // logo.
  m.DrawBitmapAt(10, 20, "missing.bmp");
  EXPECT_TRUE(h.Screen().Draws().empty());
  m.DrawBitmapAt(10, 20, "logo.bmp");
  h.Screen().EndFrame();
  ASSERT_EQ(h.Screen().Draws().size(), 1u);
  const auto& picture = h.Screen().Picture();
  EXPECT_EQ(picture.At(12, 20) & 0xFFFFFFu, 0x00FF00u);
  EXPECT_EQ(picture.At(10, 20) & 0xFFFFFFu, h.Screen().background & 0xFFFFFFu);  // the key colour lets the screen show
}

}  // namespace
}  // namespace uitest
