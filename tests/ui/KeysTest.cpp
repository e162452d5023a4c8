// Keyboard routing: key combinations, the manager's own keys (Tab, Enter,
// Escape in its order, paging, arrows, screenshots), the hot-key seam and the
// text input that is on only while an edit control has the focus.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace uitest {
namespace {

class KeysTest : public UiTest {
 protected:
  // A window with three focusable edits.
  void Edits() {
    ProbeWindow* window = Top("window", 10, 10, 200, 100);
    for (int i = 0; i < 3; ++i) {
      edits[i] = Child(window, "e" + std::to_string(i), 10, 10 + 20 * i, 50, 12);
      edits[i]->focusable = true;
    }
    Child(window, "label", 100, 10, 50, 12);
  }
  ProbeWindow* edits[3] = {};
};

struct RecordingHotKeys : HotKeyLayer {
  bool RunHotKey(UIWindowMgr&, int kind, uint32_t key, uint32_t modifier) override {
    calls.push_back({kind, int(key), int(modifier)});
    return handled.count(key) != 0;
  }
  std::vector<std::array<int, 3>> calls;
  std::set<uint32_t> handled;
};

TEST_F(KeysTest, KeyCombinationKinds) {
  struct Case {
    uint32_t key;
    std::set<uint32_t> held;
    int kind;
    uint32_t code, modifier;
    intptr_t data = 1;
  } cases[] = {
      {27, {16}, 0, 27, 0},        {'A', {}, 4, 'A', 0},        {16, {}, 2, 16, 0},
      {9, {16}, 3, 9, 16},         {9, {17}, 4, 9, 17},          {18, {9}, 3, 18, 9},
      {16, {9}, 3, 16, 9},         {17, {18}, 4, 17, 18},        {18, {17}, 4, 17, 18},
      {17, {16}, 4, 16, 17},       {'B', {18, 17}, 4, 'B', 18},  {229, {}, 4, 'Q', 0, (0x10 << 16) | 1},
      {229, {}, 4, 190, 0, (0x34 << 16) | 1}, {229, {}, 4, 229, 0, (0x10 << 16) | 2},
  };
  for (const Case& c : cases) {
    h.Keyboard().held = c.held;
    EXPECT_EQ(m.TranslateKey(c.key, c.data), c.kind) << c.key;
    EXPECT_EQ(m.KeyCode(), c.code) << c.key;
    EXPECT_EQ(m.KeyModifier(), c.modifier) << c.key;
  }
}

TEST_F(KeysTest, TabCyclesTheEditsOfAWindow) {
  Edits();
  h.Mode().modeType = 0;
  auto tab = [&] { m.OnKeyInput(9, 1, true); };
  tab();
  EXPECT_EQ(m.GetFocusEdit(), edits[0]);  // no focus: the first edit of the bottom window
  tab();
  EXPECT_EQ(m.GetFocusEdit(), edits[1]);
  tab();
  tab();
  EXPECT_EQ(m.GetFocusEdit(), edits[0]);  // from the last to the first
  h.Keyboard().held = {16};
  tab();
  EXPECT_EQ(m.GetFocusEdit(), edits[2]);  // Shift+Tab from the first to the last
  tab();
  EXPECT_EQ(m.GetFocusEdit(), edits[1]);
  h.Keyboard().held = {17};
  tab();
  EXPECT_EQ(m.GetFocusEdit(), edits[1]);  // Ctrl+Tab: nothing
  // With the world map open Tab presses its control 187 instead.
  h.Keyboard().held.clear();
  ProbeWindow* map = Open(140);
  Take();
  tab();
  EXPECT_EQ(m.GetFocusEdit(), edits[1]);
  EXPECT_EQ(Take(), (std::vector<std::string>{"w140.Msg6(187,0)"}));
  (void)map;
}

TEST_F(KeysTest, NextAndPreviousEditSkipControlsThatTakeNoFocus) {
  Edits();
  edits[1]->focusable = false;
  m.SetFocusEdit(edits[0]);
  m.FocusNextEdit();
  EXPECT_EQ(m.GetFocusEdit(), edits[2]);
  m.FocusPrevEdit();
  EXPECT_EQ(m.GetFocusEdit(), edits[0]);
  m.FocusPrevEdit();
  EXPECT_EQ(m.GetFocusEdit(), nullptr);  // no edit before the first
  // A focus that can no longer take the focus has no neighbours: it goes.
  m.SetFocusEdit(edits[0]);
  edits[0]->focusable = false;
  m.FocusNextEdit();
  EXPECT_EQ(m.GetFocusEdit(), nullptr);
}

TEST_F(KeysTest, TextInputIsOnOnlyWhileAnEditHasTheFocus) {
  Edits();
  h.Frame();
  m.SetFocusEdit(edits[1]);
  h.Frame();
  m.SetFocusEdit(nullptr);
  h.Frame();
  EXPECT_EQ(h.Keyboard().changes, (std::vector<bool>{false, true, false}));
  // The composition box opens under the focused control.
  m.SetFocusEdit(edits[2]);
  EXPECT_EQ(h.Keyboard().place, (std::vector<int>{20, 60, 50, 18}));
}

TEST_F(KeysTest, OneDefaultActionPerEnter) {
  uiharness::RegisterHarnessWindows(m);
  auto* chat = dynamic_cast<uiharness::HarnessChatWindow*>(m.MakeWindow(1));
  ASSERT_NE(chat, nullptr);
  m.chatInput = 1;
  EXPECT_FALSE(m.OnKeyInput(13, 1, true));
  EXPECT_EQ(std::count(chat->log.begin(), chat->log.end(), "0 0"), 1);
  // An auto-repeated Enter runs no default action.
  EXPECT_FALSE(m.OnKeyInput(13, 1, false));
  EXPECT_EQ(std::count(chat->log.begin(), chat->log.end(), "0 0"), 1);
}

TEST_F(KeysTest, ScreenshotKeysAskTheModeOncePerPress) {
  EXPECT_FALSE(h.KeyUp(44));
  EXPECT_FALSE(m.OnKeyInput(145, 1, true));
  EXPECT_FALSE(m.OnKeyInput(145, 1, false));  // held down: no more
  EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{68, 68}));
  h.Mode().modeType = 0;
  h.KeyUp(44);
  EXPECT_EQ(ModeMessageNumbers().size(), 3u);
}

TEST_F(KeysTest, PagingGoesToTheLastClickedWindowAndItsChildren) {
  ProbeWindow* a = Top("a", 10, 10, 100, 100);
  Child(a, "child", 10, 10, 20, 20);
  Top("b", 200, 10, 100, 100);
  m.OnKeyInput(33, 1, true);
  EXPECT_TRUE(Take().empty());
  h.Click(50, 50);
  Take();
  m.OnKeyInput(33, 1, true);
  m.OnKeyInput(34, 1, false);  // repeats
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Msg3(0,0)", "child.Msg3(0,0)", "a.Msg4(0,0)", "child.Msg4(0,0)"}));
}

TEST_F(KeysTest, ArrowsGoToTheFirstOpenWindowOfTheirList) {
  ProbeWindow* frame = Top("frame", 10, 10, 100, 100);
  frame->raisedOnClick = true;
  Top("plain", 200, 10, 100, 100);
  m.OnKeyInput(38, 1, true);
  m.OnKeyInput(37, 1, true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"frame.Msg18(0,0)", "frame.Msg20(0,0)"}));
  Open(39);
  Open(106);
  Take();
  m.OnKeyInput(40, 1, true);
  m.OnKeyInput(39, 1, true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"w39.Msg19(0,0)", "w106.Msg21(0,0)"}));
}

TEST_F(KeysTest, HotKeysGetTheCombinationAndTypingKeepsPlainKeys) {
  RecordingHotKeys hotKeys;
  hotKeys.handled = {112};
  m.SetHotKeyLayer(&hotKeys);
  EXPECT_TRUE(m.OnKeyInput(112, 1, true));
  EXPECT_FALSE(m.OnKeyInput('A', 1, true));
  ASSERT_EQ(hotKeys.calls.size(), 2u);
  EXPECT_EQ(hotKeys.calls[0], (std::array<int, 3>{4, 112, 0}));
  EXPECT_EQ(m.GetBehaviorFlag(3, 99999), 1);
  // Typing in an edit of a shown window: a plain letter stays with the edit.
  Edits();
  m.SetFocusEdit(edits[0]);
  EXPECT_FALSE(m.OnKeyInput('A', 1, true));
  EXPECT_EQ(hotKeys.calls.size(), 2u);
  EXPECT_TRUE(m.KeysToEdit());
  // F1 and combinations with Ctrl still reach the hot keys, and the key
  // taken by one does not go on to the edit.
  EXPECT_TRUE(m.OnKeyInput(112, 1, true));
  EXPECT_FALSE(m.KeysToEdit());
  h.Keyboard().held = {17};
  m.OnKeyInput('A', 1, true);
  EXPECT_EQ(hotKeys.calls.size(), 4u);
  EXPECT_EQ(hotKeys.calls.back(), (std::array<int, 3>{4, 'A', 17}));
  m.SetHotKeyLayer(nullptr);
}

TEST_F(KeysTest, TheKeyBindingWindowTakesEveryCombination) {
  struct Binding : ProbeWindow, KeyCaptureParts {
    Binding(SlotLog* log) : ProbeWindow("binding", log) {}
    void CaptureKey(int kind, uint32_t key, uint32_t) override { captured.push_back({kind, int(key)}); }
    std::vector<std::pair<int, int>> captured;
  };
  Binding* binding = nullptr;
  m.Registry().Register(156, WindowRow{[&](UIWindowMgr& mgr, int id) {
                                         return mgr.RunStandardRow(
                                             id, [&] { return binding = new Binding(&log); }, 10, 10, 0, 0, 1);
                                       }});
  ASSERT_NE(m.MakeWindow(156), nullptr);
  EXPECT_FALSE(m.OnKeyInput(27, 1, true));
  EXPECT_FALSE(m.OnKeyInput('K', 1, true));
  EXPECT_EQ(binding->captured, (std::vector<std::pair<int, int>>{{0, 27}, {4, 'K'}}));
  EXPECT_FALSE(m.KeysToEdit());
  EXPECT_NE(m.GetWindow(156), nullptr);  // Escape did not close it
}

// --- the Escape order ---

TEST_F(KeysTest, EscapeSwitchesChatInputOffBeforeClosingTheRecentWindow) {
  uiharness::RegisterHarnessWindows(m);
  auto* chat = dynamic_cast<uiharness::HarnessChatWindow*>(m.MakeWindow(1));
  ASSERT_NE(chat, nullptr);
  ProbeWindow* recent = Open(8);
  m.chatInput = 1;
  m.SetFocusEdit(chat->line1);
  m.OnKeyInput(27, 1, true);
  EXPECT_EQ(m.chatInput, 0);
  EXPECT_EQ(chat->layouts, 1);
  EXPECT_EQ(m.GetWindow(8), recent);
  m.OnKeyInput(27, 1, true);
  EXPECT_EQ(m.GetWindow(8), nullptr);
  // A control of the chat's tab control gets message 0 with 1 from its parent.
  auto* tabEdit = chat->tabs->NewChild<ProbeWindow>("tabedit", &log);
  tabEdit->Create(10, 10);
  tabEdit->Move(5, 0);
  chat->tabs->AddChild(tabEdit);
  tabEdit->focusable = true;
  m.SetFocusEdit(tabEdit);
  Take();
  m.OnKeyInput(27, 1, true);
  EXPECT_EQ(chat->log.back(), "0 1");  // the tab control passed it on to the chat window
  EXPECT_TRUE(Take().empty());
}

TEST_F(KeysTest, EscapePressesTheCancelOrCloseControlOfSomeWindows) {
  Open(25);
  Take();
  m.OnKeyInput(27, 1, true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"w25.Msg6(180,0)"}));
  EXPECT_NE(m.GetWindow(25), nullptr);
  Open(203);  // the navigation window goes to the back of the recent list
  Open(181);
  Take();
  m.OnKeyInput(27, 1, true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"w181.Msg6(196,0)"}));
}

TEST_F(KeysTest, EscapeWithNothingOpenTogglesTheOptionWindowInTheGameMode) {
  Row(155);
  ProbeWindow* client = Open(116);
  m.DeleteWindow(116);
  m.OnKeyInput(27, 1, true);
  ASSERT_NE(m.GetWindow(155), nullptr);
  m.OnKeyInput(27, 1, true);
  EXPECT_EQ(m.GetWindow(155), nullptr);
  h.Frame();
  (void)client;
  // While window 116 is open Escape clears the chat-command flag first.
  Open(116);
  m.OnKeyInput(27, 1, true);
  EXPECT_EQ(h.Mode().chatCommandFlagClears, 1);
}

TEST_F(KeysTest, EscapeInTheLoginModeAsksWhetherToQuit) {
  uiharness::RegisterHarnessWindows(m);
  h.Mode().modeType = 0;
  h.Script([](UiHarness& harness) { harness.Mgr().SetModalResult(kAnswerNo); });
  m.OnKeyInput(27, 1, true);
  EXPECT_TRUE(h.Mode().messages.empty());
  h.Script([](UiHarness& harness) { harness.Mgr().SetModalResult(kAnswerYes); });
  m.OnKeyInput(27, 1, true);
  EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{2}));
  EXPECT_EQ(h.Mode().connectionsClosed, 1);
  // With the character selection open and the return flag set: back to the login screen.
  h.Mode().closing = false;
  h.Mode().messages.clear();
  h.Mode().loginReturn = true;
  Open(277);
  h.Script([](UiHarness& harness) { harness.Mgr().SetModalResult(kAnswerYes); });
  m.OnKeyInput(27, 1, true);
  EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{10011}));
}

TEST_F(KeysTest, EscapeStopsTheNavigationGuidance) {
  uiharness::RegisterHarnessWindows(m);
  h.Mode().navigationState = 2;
  // Open, but not in the recent-window list.
  ProbeWindow* guide = Top("guide", 0, 0, 10, 10);
  m.RegisterWindowId(314, guide);
  h.Script([](UiHarness& harness) { harness.Mgr().SetModalResult(kAnswerYes); });
  m.OnKeyInput(27, 1, true);
  EXPECT_EQ(h.Mode().navigationState, 0);
  EXPECT_EQ(m.GetWindow(314), nullptr);
  EXPECT_EQ(m.GetWindow(155), nullptr);  // stopped there
}

TEST_F(KeysTest, EscapeDuringReplayPlaybackOnlyForWindowsThatWorkThen) {
  Open(25);
  Open(8);
  h.Replay().playing = true;
  Take();
  m.OnKeyInput(27, 1, true);  // window 8 may close during playback
  EXPECT_EQ(m.GetWindow(8), nullptr);
  m.OnKeyInput(27, 1, true);  // window 25 may not: nothing at all
  EXPECT_NE(m.GetWindow(25), nullptr);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace uitest
