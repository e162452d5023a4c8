// Hot-key behaviours from a script's key table: the shortcut fallback, the
// replay allow table, the minimap, chat-window and interface cycles, chat
// macros and the language keys.
#include "UiFixture.h"
#include "script/LuaBridge.h"
#include "state/BuiltinScripts.h"
#include "ui/hotkeys/UIHotKeys.h"
#include "fakes/ui/hotkeys/UIHotKeysFakes.h"

namespace uitest {
namespace {

class ScriptFacts : public FakeHotKeyFacts {
 public:
  script::CLuaBridge* Scripts() override { return &lua; }
  int ShortcutGroupSize() override { return 3; }
  uint32_t ShortcutKey(int i) override { return 112 + uint32_t(i); }  // F1, F2, F3
  bool ShortcutSlotUsed(int i) override { return i == 1; }
  std::string ChatMacro(int n) override { return macros[size_t(n)]; }
  bool ParseChatCommand(const std::string& text, int* code, int* argument, std::string* args) override {
    *code = 77;
    *argument = int(text.find(' ')) + 1;
    args[0] = text.substr(size_t(*argument));
    return true;
  }
  script::CLuaBridge lua;
  std::array<std::string, 10> macros;
};

class HotKeyTest : public UiTest {
 protected:
  void SetUp() override {
    facts.lua.Open();
    std::string error;
    // Keys 65.. map to behaviours by a table; Shift (16) + 65 to nothing.
    ASSERT_TRUE(facts.lua.RunChunk(R"(
      local keys = { [65] = 113, [66] = 100, [67] = 116, [68] = 200, [69] = 210, [70] = 3, [71] = 119 }
      function GetBehaviorOfHotKey2(set, key, modifier)
        if modifier ~= 0 then return -1 end
        return keys[key] or -1
      end
    )", "keys", &error))
        << error;
    m.SetHotKeyLayer(&hotKeys);
  }
  ScriptFacts facts;
  UIHotKeys hotKeys{facts};
};

TEST_F(HotKeyTest, ReplayPlaybackRunsOnlyTheAllowedBehaviours) {
  h.Replay().playing = true;
  EXPECT_FALSE(UIHotKeys::IsHotKeyAllowedInReplay(100, h.Replay()));
  h.Replay().options[0] = 1;
  EXPECT_TRUE(UIHotKeys::IsHotKeyAllowedInReplay(100, h.Replay()));
  for (int always : {139, 140, 141, 103, 108, 113, 115, 120})
    EXPECT_TRUE(UIHotKeys::IsHotKeyAllowedInReplay(always, h.Replay())) << always;
  EXPECT_FALSE(UIHotKeys::IsHotKeyAllowedInReplay(116, h.Replay()));
}

TEST_F(HotKeyTest, TheMinimapCyclesOpaqueTranslucentClosed) {
  Row(14);
  m.SetLayoutValue("M_MINIMAPARGB", -1);
  Open(14);
  m.TranslateKey(65, 0);
  ASSERT_EQ(hotKeys.GetHotKeyBehavior(m), 113);
  std::vector<std::pair<bool, uint32_t>> states;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(hotKeys.RunHotKey(m, 4, 65, 0));
    m.OnProcess();
    states.push_back({m.GetWindow(14) != nullptr, uint32_t(m.GetLayoutValue("M_MINIMAPARGB"))});
  }
  EXPECT_EQ(states, (std::vector<std::pair<bool, uint32_t>>{
                        {true, 0xAAFFFFFFu}, {false, 0xAAFFFFFFu}, {true, 0xFFFFFFFFu}}));
}

TEST_F(HotKeyTest, ShortcutSlotsAndTheShiftFallback) {
  Row(36);
  ProbeWindow* bar = Open(36);
  std::vector<std::pair<intptr_t, intptr_t>> used;
  bar->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t a2) -> intptr_t {
    if (message == WindowMsg::UseSlot) used.push_back({a1, a2});
    return 0;
  };
  m.TranslateKey(70, 0);
  EXPECT_TRUE(hotKeys.RunHotKey(m, 4, 70, 0));  // behaviour 3: slot 3 of page 0
  // Shift + F2 without a script answer: slot 1 of the first bar, which is used.
  h.Keyboard().held.insert(16);
  m.TranslateKey(113, 0);
  EXPECT_EQ(hotKeys.GetHotKeyBehavior(m), 1);
  m.TranslateKey(114, 0);  // F3: its slot is empty
  EXPECT_EQ(hotKeys.GetHotKeyBehavior(m), -1);
  h.Keyboard().held.clear();
  EXPECT_EQ(used, (std::vector<std::pair<intptr_t, intptr_t>>{{3, 0}}));
  EXPECT_FALSE(hotKeys.RunHotKey(m, 3, 70, 0));  // other kinds are not hot keys
}

TEST_F(HotKeyTest, ChatMacrosGoOutByTheChannelAndRefuseItemLinks) {
  facts.macros[0] = "hello there";
  facts.macros[1] = "<ITEML>000001</ITEML>";
  facts.macros[2] = "/shout loud";
  h.Mode().modeType = 1;
  hotKeys.RunChatMacro(m, 0);
  EXPECT_EQ(hotKeys.LastChatText(), "hello there");
  Row(0);
  Open(0);
  hotKeys.RunChatMacro(m, 1);
  hotKeys.RunChatMacro(m, 2);
  EXPECT_EQ(hotKeys.LastChatText(), "loud");
  EXPECT_EQ(m.GetLastChatText(), "loud");  // the window manager's line, which the mode's chat messages send
  EXPECT_EQ(ModeMessageNumbers(), (std::vector<intptr_t>{6, 42}));
}

TEST_F(HotKeyTest, InterfaceHidingCyclesThroughItsThreeStates) {
  Row(0);
  Open(0);        // fixed
  Open(8);        // not fixed
  hotKeys.ToggleInterface(m);  // 0 -> 1: remembers the shown windows
  EXPECT_EQ(hotKeys.InterfaceState(), 1);
  hotKeys.ToggleInterface(m);  // closes window 8, stays in 1
  h.Frame();
  EXPECT_EQ(m.GetWindow(8), nullptr);
  EXPECT_EQ(hotKeys.InterfaceState(), 1);
  hotKeys.ToggleInterface(m);  // nothing to close: hides all
  EXPECT_EQ(hotKeys.InterfaceState(), 2);
  EXPECT_FALSE(m.GetWindow(0)->IsShown());
  hotKeys.ToggleInterface(m);  // nothing shown: restores
  EXPECT_EQ(hotKeys.InterfaceState(), 1);
  EXPECT_TRUE(m.GetWindow(0)->IsShown());
}

// A game folder without hot-key scripts: the scripts built into the client
// answer. F1-F9 use the bar's first row, the Alt keys open their windows and
// send the chat macros.
class BuiltinHotKeyTest : public UiTest {
 protected:
  void SetUp() override {
    facts.lua.Open();
    ASSERT_TRUE(state::RunBuiltinScripts(facts.lua));
    m.SetHotKeyLayer(&hotKeys);
  }
  // The behaviour of a key with a held modifier (0 none).
  int Behavior(uint32_t key, uint32_t modifier) {
    h.Keyboard().held.clear();
    if (modifier) h.Keyboard().held.insert(modifier);
    m.TranslateKey(key, 0);
    return hotKeys.GetHotKeyBehavior(m);
  }
  bool Press(uint32_t key, uint32_t modifier) {
    Behavior(key, modifier);
    const bool handled = hotKeys.RunHotKey(m, 4, key, modifier);
    h.Keyboard().held.clear();
    h.Frame();
    return handled;
  }
  ScriptFacts facts;
  UIHotKeys hotKeys{facts};
};

TEST_F(BuiltinHotKeyTest, KeysHaveTheirBehaviours) {
  constexpr uint32_t kAlt = 18, kShift = 16;
  struct Row {
    uint32_t key, modifier;
    int behavior;
    bool window;
  } rows[] = {
      {112, 0, 0, false},        // F1: slot 0
      {120, 0, 8, false},        // F9: slot 8
      {112, kShift, 0, false},   // Shift+F1: the second bar's slot 0
      {'V', kAlt, 100, true},    // basic information
      {'Q', kAlt, 101, true},    // equipment
      {'S', kAlt, 102, true},    // skills
      {'H', kAlt, 104, true},    // friends
      {'Z', kAlt, 105, true},    // party
      {'C', kAlt, 106, true},    // chat room
      {'E', kAlt, 109, true},    // items
      {'G', kAlt, 110, true},    // guild
      {'L', kAlt, 111, true},    // emotion list
      {45, 0, 112, false},       // Insert: sit
      {'M', kAlt, 114, true},    // chat macros window
      {'Y', kAlt, 115, true},    // command list
      {123, 0, 117, true},       // F12: the shortcut bar
      {'J', kAlt, 123, true},    // pet
      {'I', kAlt, 128, true},    // friend options
      {'P', kAlt, 129, true},    // party settings
      {'A', kAlt, 147, true},    // status
      {'1', kAlt, 200, false},   // chat macro 1
      {'0', kAlt, 209, false},   // chat macro 10
      {'X', kAlt, -1, false},    // not bound
      {'Q', 0, -1, false},       // a plain letter
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.key << "/" << row.modifier);
    EXPECT_EQ(Behavior(row.key, row.modifier), row.behavior);
    EXPECT_EQ(hotKeys.IsBehaviorOfWindow(m), row.window);
  }
}

// The key window lists each interface key under the name of what the key
// does, short enough for its column: F12 turns the shortcut bar's rows (a
// row more, past four hidden).
TEST_F(BuiltinHotKeyTest, TheKeyWindowNamesWhatTheInterfaceKeysDo) {
  struct Row {
    int index;
    const char* text;
    const char* action;
  } rows[] = {
      {2, "Alt+S", "Skill list"},
      {4, "Alt+H", "Friends"},
      {12, "Insert", "Sit / stand"},  // the name column holds 130 px
      {17, "F12", "Shortcut bar rows"},
      {47, "Alt+A", "Status"},
  };
  for (const Row& row : rows) {
    int key = 0, modifier = 0;
    std::string text, action;
    ASSERT_TRUE(facts.lua.Call("GetHotKey", "dd>ddss", 2, row.index, &key, &modifier, &text, &action)) << row.index;
    EXPECT_EQ(text, row.text) << row.index;
    EXPECT_EQ(action, row.action) << row.index;
  }
}

TEST_F(BuiltinHotKeyTest, FunctionAndAltKeysDoTheirActions) {
  ProbeWindow* bar = Open(36);
  std::vector<std::pair<intptr_t, intptr_t>> used;
  bar->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t a2) -> intptr_t {
    if (message == WindowMsg::UseSlot) used.push_back({a1, a2});
    return 0;
  };
  ProbeWindow* basic = Open(0);
  std::vector<intptr_t> pressed;
  basic->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
    if (message == WindowMsg::Command) pressed.push_back(a1);
    return 0;
  };
  for (uint32_t key = 112; key <= 120; ++key) EXPECT_TRUE(Press(key, 0));
  EXPECT_EQ(used, (std::vector<std::pair<intptr_t, intptr_t>>{
                      {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}));
  // Alt+Q, Alt+E and Alt+A press the basic window's equipment, item and status buttons.
  for (uint32_t key : {'Q', 'E', 'A'}) EXPECT_TRUE(Press(key, 18));
  EXPECT_EQ(pressed, (std::vector<intptr_t>{190, 189, 187}));
  // Alt+M opens the chat macros window and closes it again.
  Row(86);
  EXPECT_TRUE(Press('M', 18));
  EXPECT_NE(m.GetWindow(86), nullptr);
  EXPECT_TRUE(Press('M', 18));
  EXPECT_EQ(m.GetWindow(86), nullptr);
  // Alt+1 sends the first chat macro.
  facts.macros[0] = "hello";
  h.Mode().modeType = 1;
  EXPECT_TRUE(Press('1', 18));
  EXPECT_EQ(hotKeys.LastChatText(), "hello");
}

// Behaviours that reach outside the window system: the key code is the
// behaviour, and the facts record what was asked of them.
class HotKeyOutsideFacts : public FakeHotKeyFacts {
 public:
  script::CLuaBridge* Scripts() override { return &lua; }
  int32_t InstantVar(int n) override { return n == 10 ? keySet : 0; }
  bool HasHomunculus() override { return homunculus; }
  bool HasMercenary() override { return mercenary; }
  bool ViewFlag() override { return view; }
  int ReplayState() override { return replayState; }
  void DismissCompanion(bool merc) override { calls.push_back(merc ? "dismiss mercenary" : "dismiss homunculus"); }
  void FlipCursorOption() override { calls.push_back("cursor option"); }
  uint32_t AccountId() override { return 0x11223344u; }
  uint8_t KeySetByte(int set) override { return uint8_t(0x70 + set); }
  bool MapHasMinimap() override { return minimap; }
  int32_t MapKind() override { return mapKind; }
  bool HideOtherPlayers() override { return hidden; }
  void SetHideOtherPlayers(bool hide) override { hidden = hide; }
  bool IsGameModeWindow(const UIWindow* window) override { return window == gameWindow; }
  void EndInterfaceEffect() override { calls.push_back("end 164"); }
  void LaunchInterfaceEffect() override { calls.push_back("launch 164"); }
  script::CLuaBridge lua;
  int32_t keySet = 1, mapKind = 0;
  int replayState = 1;
  bool homunculus = false, mercenary = false, view = true, minimap = true, hidden = false;
  const UIWindow* gameWindow = nullptr;
  std::vector<std::string> calls;
};

class HotKeyOutsideTest : public UiTest {
 protected:
  void SetUp() override {
    facts.lua.Open();
    std::string error;
    ASSERT_TRUE(facts.lua.RunChunk("function GetBehaviorOfHotKey2(set, key, modifier) return key end", "keys",
                                   &error))
        << error;
    m.SetHotKeyLayer(&hotKeys);
  }
  bool Press(int behavior) {
    m.TranslateKey(uint32_t(behavior), 0);
    const bool handled = hotKeys.RunHotKey(m, 4, uint32_t(behavior), 0);
    h.Frame();
    return handled;
  }
  HotKeyOutsideFacts facts;
  UIHotKeys hotKeys{facts};
};

TEST_F(HotKeyOutsideTest, CompanionsAreSentAwayOnlyWhenPresent) {
  for (int behavior : {126, 127}) EXPECT_TRUE(Press(behavior));
  EXPECT_TRUE(facts.calls.empty());
  facts.homunculus = facts.mercenary = true;
  Press(126);
  Press(127);
  Press(135);
  EXPECT_EQ(facts.calls, (std::vector<std::string>{"dismiss homunculus", "dismiss mercenary", "cursor option"}));
}

TEST_F(HotKeyOutsideTest, BankAndKeySetPacketsGoWithTheTableLength) {
  ProbeWindow* bar = Open(36);
  std::vector<std::pair<intptr_t, intptr_t>> told;
  bar->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t a2) -> intptr_t {
    if (message == WindowMsg::TurnPages) told.push_back({a1, a2});
    return 0;
  };
  Press(146);  // no bank window: the request
  Open(275);
  Press(146);  // the open bank window is closed instead
  EXPECT_EQ(m.GetWindow(275), nullptr);
  Press(148);
  const auto& sent = h.Commands().packets;
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (std::vector<uint8_t>{0xAB, 0x09, 0x44, 0x33, 0x22, 0x11}));
  EXPECT_EQ(sent[1], (std::vector<uint8_t>{0x22, 0x0B, 0x01, 0x00, 0x71}));
  EXPECT_EQ(told, (std::vector<std::pair<intptr_t, intptr_t>>{{1, 1}}));
}

TEST_F(HotKeyOutsideTest, PlayPauseFollowsTheReplaysOwnState) {
  ProbeWindow* control = Open(187);
  std::vector<intptr_t> seen;  // pressed controls, and -1 for the play/pause message
  control->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
    if (message == WindowMsg::Command) seen.push_back(a1);
    if (message == WindowMsg::ReplayPlayPause) seen.push_back(-1);
    return 0;
  };
  EXPECT_TRUE(Press(139));  // no playback: nothing
  EXPECT_TRUE(seen.empty());
  h.Replay().playing = true;
  struct Case {
    int state;
    intptr_t control;
  };
  for (const Case& c : {Case{7, 397}, Case{6, 396}, Case{8, 397}}) {
    seen.clear();
    facts.replayState = c.state;
    EXPECT_TRUE(Press(139));
    EXPECT_EQ(seen, (std::vector<intptr_t>{c.control, -1})) << "state " << c.state;
  }
}

TEST_F(HotKeyOutsideTest, TheMinimapWindowNeedsTheViewAndAMapWithAMinimap) {
  facts.view = false;
  Press(150);
  EXPECT_EQ(m.GetWindow(273), nullptr);
  facts.view = true;
  facts.minimap = false;
  std::vector<std::string> boxes;
  m.Registry().constructors.messageBox = [&](UIWindowMgr&, const MessageBoxSpec& spec) -> UIWindow* {
    boxes.push_back(spec.text);
    return nullptr;
  };
  Row(273);
  Press(150);
  EXPECT_EQ(m.GetWindow(273), nullptr);
  EXPECT_EQ(boxes, std::vector<std::string>{"#2767"});
  facts.minimap = true;
  Press(150);
  EXPECT_NE(m.GetWindow(273), nullptr);
  Press(150);
  EXPECT_EQ(m.GetWindow(273), nullptr);
}

TEST_F(HotKeyOutsideTest, HidingOtherPlayersFlipsOnlyOnMapKindsZeroAndOne) {
  struct Case {
    int32_t kind;
    bool before, after;
  };
  for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{5, true, false}, Case{5, false, false}}) {
    facts.mapKind = c.kind;
    facts.hidden = c.before;
    Press(159);
    EXPECT_EQ(facts.hidden, c.after) << "kind " << c.kind;
  }
}

TEST_F(HotKeyOutsideTest, ChatInputTogglesOnlyFromTheChatLineOrNoFocus) {
  Row(0);
  Open(0);
  auto* chat = new FakeChatWindow("chat", &log);
  m.Adopt(chat);
  chat->Create(300, 100);
  m.AddWindow(chat);
  m.SetNamedWindow(1, chat);
  m.RegisterWindowId(1, chat);
  ProbeWindow* line = Child(chat, "line", 0, 80, 300, 20);
  line->focusable = true;
  chat->input = line;
  int told = 0;
  line->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t, intptr_t) -> intptr_t {
    told += message == WindowMsg::DefaultCommand;
    return 0;
  };
  Press(131);  // nothing has the focus
  m.SetFocusEdit(line);
  Press(131);  // the chat line has it: the line is told
  ProbeWindow* other = Top("other", 0, 0, 50, 20);
  other->focusable = true;
  m.SetFocusEdit(other);
  Press(131);  // another control has it: nothing
  m.SetFocusEdit(line);
  m.chatInputEnabled = 0;
  Press(131);
  EXPECT_EQ(chat->toggles, 2);
  EXPECT_EQ(told, 1);
}

TEST_F(HotKeyOutsideTest, TheInterfaceCycleLeavesTheGameModesWindowsAndTogglesEffect164) {
  Row(0);
  Open(0);
  Open(8);
  facts.gameWindow = Top("gauge", 0, 0, 60, 10);
  hotKeys.ToggleInterface(m);  // 0 -> 1
  hotKeys.ToggleInterface(m);  // closes 8
  h.Frame();
  hotKeys.ToggleInterface(m);  // hides all but the gauge
  EXPECT_EQ(hotKeys.InterfaceState(), 2);
  EXPECT_FALSE(m.GetWindow(0)->IsShown());
  EXPECT_TRUE(facts.gameWindow->IsShown());
  hotKeys.ToggleInterface(m);  // restores
  h.Frame();
  EXPECT_EQ(hotKeys.InterfaceState(), 1);
  EXPECT_TRUE(m.IsTopLevel(facts.gameWindow));
  EXPECT_EQ(facts.calls, (std::vector<std::string>{"end 164", "launch 164"}));
}

}  // namespace
}  // namespace uitest
