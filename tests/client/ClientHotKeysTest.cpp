// The hot keys' facts as the composed client gives them: the client state's
// companions, map kind and hide-other-players switch; without a running game
// mode no window is the game mode's own; hot key 148's key-set byte is that
// bar's rotation. The hot-key guide that the window manager makes shows the
// bindings the hot-key script gives and opens the key settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/windows/ClientWindows.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "fakes/state/FakeClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/hotkeys/UIHotKeyWnd.h"
#include "ui/hotkeys/UIHotkeyGuideWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

TEST(ClientHotKeysTest, FactsReadAndChangeTheClientState) {
  FakeClientState state;
  Later<ClientMapHandlers> map;  // no world's actors
  ClientHotKeyFacts facts(state, {}, map);  // no game mode runs
  state.Companions().homunId = 7;
  state.Companions().mercId = -1;
  state.Companions().homun.windowValues[0] = 5;
  EXPECT_FALSE(facts.HasHomunculus());  // an id alone: no homunculus present
  state.Companions().homun.present = true;
  EXPECT_TRUE(facts.HasHomunculus());
  EXPECT_FALSE(facts.HasMercenary());
  facts.DismissCompanion(false);
  EXPECT_EQ(state.Companions().homun.windowValues[0], 0);
  state.Map().key = 1;
  state.Options().hideOtherPlayers = 0;
  EXPECT_EQ(facts.MapKind(), 1);
  facts.SetHideOtherPlayers(true);
  EXPECT_TRUE(facts.HideOtherPlayers());
  EXPECT_EQ(state.Options().hideOtherPlayers, 1);
  EXPECT_FALSE(facts.ViewFlag());
  EXPECT_FALSE(facts.IsGameModeWindow(nullptr));
  facts.EndInterfaceEffect();  // nothing to reach: nothing happens
}

// Hot key 148's key-set request carries the selected bar's row rotation as
// the client state keeps it, each bar its own.
TEST(ClientHotKeysTest, TheKeySetByteIsThatBarsRotation) {
  FakeClientState state;
  Later<ClientMapHandlers> map;
  ClientHotKeyFacts facts(state, {}, map);
  state.Skills().barRotation = {3, 2};
  EXPECT_EQ(facts.KeySetByte(0), 3);
  EXPECT_EQ(facts.KeySetByte(1), 2);
}

// Window 303 is made centred on the screen and asks the hot-key script
// (GetHotKey, group 2) for the bindings of its actions once, when it is made;
// the option action is always Esc. A held action button lights its key and
// modifier caps; the settings button opens window 156 on its second tab
// (group 3) and closes the guide.
class ClientHotKeyGuideTest : public roottest::FieldClientTest {};

TEST_F(ClientHotKeyGuideTest, TheGuideShowsTheScriptsBindingsAndOpensTheSettings) {
  CClientState& state = client.State();
  if (!state.m_luaBridge) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
    state.m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk(R"(
    function GetHotKey(group, index)
      if group == 2 and index == 47 then return 81, 18, "", "" end
      if group == 2 and index == 1 then return 13, 0, "", "" end
      return 0, 0, "", ""
    end
    function GetWindowInfo(id) return 100, 40, 480, 400 end)",
                                          "keys", &error))
      << error;
  roottest::ClientNullRenderer renderer(client, 1024, 768);
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(1024, 768);
  auto* guide = dynamic_cast<UIHotkeyGuideWnd*>(windows.MakeWindow(WindowId::HotkeyGuide));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->GetX(), (1024 - 934) / 2);
  EXPECT_EQ(guide->GetY(), (768 - 498) / 2);
  ASSERT_EQ(guide->Actions().size(), 18u);
  ASSERT_EQ(guide->ActionButtons().size(), 18u);
  struct Case {
    size_t action;
    std::string text;
    std::vector<int32_t> lit;
  };
  const Case cases[] = {
      {0, "Alt + Q", {81, 18}},  // the status window
      {1, "Enter", {13}},        // the equipment window
      {2, "Non", {}},            // the skills: no key
      {9, "Esc", {27}},          // the options: always Esc
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(guide->BindingText(guide->Actions()[c.action]), c.text);
    guide->ActionButtons()[c.action]->SetState(2);
    guide->OnProcess();
    EXPECT_EQ(guide->Highlights(), c.lit);
    guide->ActionButtons()[c.action]->SetState(0);
    guide->OnProcess();
    EXPECT_TRUE(guide->Highlights().empty());
  }
  guide->SendMsg(nullptr, WindowMsg::Command, UIHotkeyGuideWnd::kSettingsId);
  auto* settings = dynamic_cast<UIHotKeyWnd*>(windows.GetWindow(WindowId::HotKey));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Group(), 3);
  EXPECT_EQ(windows.GetWindow(WindowId::HotkeyGuide), nullptr);
}

}  // namespace
