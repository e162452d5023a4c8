// The hot-key settings window (156) in the composed client: the window
// manager makes it where the window script places it, the key router hands
// it every key press while it is open, the bindings come from the hot-key
// scripts and a pressed key takes its text from "GetKeyDes"; OK hands the
// pending bindings to the scripts and says the saving line; the chat-mode
// box switches the option the chat window reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FieldMap.h"
#include "client/Client.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/hotkeys/UIHotKeyWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// Skill bar 1 (script group 1) and skill bar 2 (group 4) of three entries;
// the first entry of each is bound, to Q and to W.
constexpr char kScripts[] = R"(
function GetWindowInfo(id)
  if id == 156 then return 400, 480, 100, 100 end
  return nil
end
function GetOriginalHotKeyListSize(group)
  if group == 1 or group == 4 then return 3 end
  return 0
end
bound = { [1] = { [0] = {81, 0, "Q"} }, [4] = { [0] = {87, 0, "W"} } }
function GetHotKey(group, slot)
  local b = bound[group] and bound[group][slot]
  if b then return b[1], b[2], b[3], "Skill" .. group .. "_" .. slot end
  return 0, 0, "", "Skill" .. group .. "_" .. slot
end
function GetKeyDes(key, modifier) return "Key" .. key .. "+" .. modifier end
changed = ""
function ChangeUserHotKey(group, slot, action, key, modifier)
  changed = changed .. group .. ":" .. slot .. ":" .. action .. ":" .. key .. ":" .. modifier .. ";"
end
)";

constexpr uint32_t kEscape = 27, kKeyW = 87, kKeyE = 69;

class ClientKeyWindowsTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    roottest::LoadMessageTexts(client, {{3572, "saved at a clean exit"}, {1518, "none"}});
    CClientState& state = client.State();
    if (!state.m_luaBridge) {
      state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
      state.m_luaBridge->Open();
    }
    std::string error;
    ASSERT_TRUE(state.m_luaBridge->RunChunk(kScripts, "keys", &error)) << error;
    EnterField();
  }
  // A press on row `row` of the first column.
  static void PressRow(UIHotKeyWnd& window, int row) { window.OnLBtnDown(10, window.RowTop(row) + 5); }
};

}  // namespace

TEST_F(ClientKeyWindowsTest, TheKeysPressedWhileTheHotKeyWindowIsOpenBindItsRows) {
  UIWindowMgr& windows = client.WindowManager();
  auto* keys = dynamic_cast<UIHotKeyWnd*>(windows.MakeWindow(WindowId::HotKey));
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->GetWidth(), 400);
  EXPECT_EQ(keys->Group(), 0);
  ui::HotKeyBinding first = keys->GetRowEntry(0, 0);
  EXPECT_EQ(first.key, 81);
  EXPECT_EQ(first.text, "Q");
  EXPECT_EQ(first.action, "Skill1_0");

  // W is the second skill bar's key: the bars may share it, so it stays there.
  PressRow(*keys, 1);
  ASSERT_EQ(keys->Selected(), 1);
  windows.OnKeyInput(kKeyW, 0, true);
  ui::HotKeyBinding second = keys->GetRowEntry(0, 1);
  EXPECT_EQ(second.key, int32_t(kKeyW));
  EXPECT_EQ(second.text, "Key87+0");
  EXPECT_EQ(second.action, "Skill1_1");
  EXPECT_EQ(keys->GetRowEntry(3, 0).key, int32_t(kKeyW));
  EXPECT_TRUE(keys->Pending(3).empty());
  // Esc clears the first row's binding instead of closing the window.
  PressRow(*keys, 0);
  windows.OnKeyInput(kEscape, 0, true);
  ASSERT_EQ(windows.GetWindow(WindowId::HotKey), keys);
  first = keys->GetRowEntry(0, 0);
  EXPECT_EQ(first.key, 0);
  EXPECT_EQ(keys->KeyCellText(first), "none");
  // With no row chosen a key binds nothing.
  keys->SendMsg(nullptr, WindowMsg::Command, 180);  // cancel: the pending bindings go
  EXPECT_EQ(keys->GetRowEntry(0, 1).key, 0);
  EXPECT_EQ(keys->GetRowEntry(0, 0).key, 81);
  windows.OnKeyInput(kKeyE, 0, true);
  EXPECT_TRUE(keys->Pending(0).empty());

  // OK hands the pending bindings to the scripts and closes.
  PressRow(*keys, 2);
  windows.OnKeyInput(kKeyE, 0, true);
  const size_t mark = windows.RecentChatLines().size();
  keys->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(client.State().m_luaBridge->GetGlobalString("changed"), "1:2:Skill1_2:69:0;");
  const auto said = SaidSince(mark);
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back().first, "saved at a clean exit");
  EXPECT_EQ(said.back().second, 0x00FFFFu);
  EXPECT_EQ(windows.GetWindow(WindowId::HotKey), nullptr);
}

TEST_F(ClientKeyWindowsTest, TheChatModeBoxSwitchesTheOptionTheChatWindowReads) {
  UIWindowMgr& windows = client.WindowManager();
  // The chat window was made while the option was off: its copy is off.
  client.State().Options().saved.bCanSetChatMode = 0;
  windows.chatInputEnabled = 0;
  for (bool on : {true, false}) {
    auto* keys = dynamic_cast<UIHotKeyWnd*>(windows.MakeWindow(WindowId::HotKey));
    ASSERT_NE(keys, nullptr);
    keys->SendMsg(nullptr, WindowMsg::Command, 208, on ? 1 : 0);
    EXPECT_EQ(client.State().Options().saved.bCanSetChatMode, on ? 1 : 0);
    // The chat window's mode icon and the Enter toggle follow at once, not
    // at the next login.
    EXPECT_EQ(windows.chatInputEnabled, on ? 1 : 0) << on;
    keys->SendMsg(nullptr, WindowMsg::Command, 196);
  }
}
