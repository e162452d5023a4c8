// Hot-key behaviours from a script's key table: the shortcut fallback, the
// replay allow table, the minimap, chat-window and interface cycles, chat
// macros and the language keys.
#include "UiFixture.h"
#include "script/LuaBridge.h"
#include "ui/UIHotKeys.h"

namespace uitest {
namespace {

class ScriptFacts : public HotKeyFacts {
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
  bar->onMessage = [&](ProbeWindow&, int message, intptr_t a1, intptr_t a2) -> intptr_t {
    if (message == 41) used.push_back({a1, a2});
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

}  // namespace
}  // namespace uitest
