// The prompts and small panels in the composed client: every window of the
// login prompts, tips, commands, emotions, the slot machine and the small
// login, replay and report windows opens as its own class (at its size where
// it has a fixed one) through the client's window manager; the collection answer of the
// map server reaches the open slot machine; the command list reads the
// client's own command lists. The login mode's one-time password step opens
// its window, which counts down from the moment the mode entered the step.
// Escape over the character selection offers to go back to the login window
// when the login mode showed it, and to quit otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "FieldMap.h"
#include "client/Client.h"
#include "state/ClientState.h"
#include "mode/login/LoginMode.h"
#include "shell/MainWindow.h"
#include "ui/commands/UICommandListWnd.h"
#include "ui/dialogs/UINoticeWnd.h"
#include "ui/dialogs/UISmallInputWnds.h"
#include "ui/info/UICompanionWnds.h"
#include "ui/replay/UIReplayWnds.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/login/UILoginWindows.h"
#include "ui/emotions/UIEmotionWnds.h"
#include "ui/login/UIChangeNameWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/pin/UIPasswordPrompts.h"
#include "ui/pin/UISecondPasswordWnd.h"
#include "ui/slot/UICollectionSystemWnd.h"
#include "ui/tips/UITipOfTheDayWnd.h"
#include "ui/tips/UITipboxWnd.h"

namespace {

class ClientLoginPromptsTest : public roottest::FieldClientTest {
 protected:
  // A login mode made by the runner's own factory, as the client makes it,
  // kept in 'holder'; null when the factory makes another kind.
  CLoginMode* MakeLoginMode(std::unique_ptr<CMode>& holder) {
    CModeRunner& runner = client.GetShell().modes;
    ModeFactory factory = runner.SetModeFactory(nullptr);
    holder = factory(0, client.GetShell().modeContext);
    runner.SetModeFactory(std::move(factory));
    return dynamic_cast<CLoginMode*>(holder.get());
  }
};

template <typename W>
bool Is(UIWindow* w) {
  return dynamic_cast<W*>(w) != nullptr;
}

TEST_F(ClientLoginPromptsTest, EveryWindowOpensAsItsClass) {
  UIWindowMgr& m = client.WindowManager();
  const struct {
    int id;
    bool (*is)(UIWindow*);
    int width = 0, height = 0;  // 0: not looked at
  } rows[] = {
      {WindowId::Password, &Is<UIPasswordWnd>},
      {WindowId::TipOfTheDay, &Is<UITipOfTheDayWnd>},
      {WindowId::Emotion, &Is<UIEmotionWnd>},
      {WindowId::EmotionList, &Is<UIEmotionListWnd>},
      {WindowId::CommandList, &Is<UICommandListWnd>},
      {WindowId::ChangeName, &Is<UIChangeNameWnd>},
      {WindowId::CollectionSystem, &Is<CUICollectionSystemWnd>},
      {WindowId::Tipbox, &Is<UITipboxWnd>},
      {WindowId::SecondPasswordInput, &Is<UISecondPasswordInputWnd>},
      {WindowId::SecondPasswordEdit, &Is<UISecondPasswordEditWnd>},
      {WindowId::LoginOtp, &Is<UILoginOTPWnd>, 280, 142},
      {WindowId::Notice, &Is<UINoticeWnd>},
      {WindowId::SelectReplayData, &Is<UISelectReplayDataWnd>},
      {WindowId::TalkboxTrapInput, &Is<UITalkboxTrapInputWnd>, 280, 120},
      {WindowId::AllyGuildAccept, &Is<UIAllyGuildAcceptWnd>, 280, 120},
      {WindowId::MonsterInfo, &Is<UIMonsterInfoWnd>, 400, 200},
  };
  for (const auto& row : rows) {
    UIWindow* w = m.MakeWindow(row.id);
    ASSERT_NE(w, nullptr) << row.id;
    EXPECT_TRUE(row.is(w)) << row.id;
    if (row.width) {
      EXPECT_EQ(w->GetWidth(), row.width) << row.id;
      EXPECT_EQ(w->GetHeight(), row.height) << row.id;
    }
  }
}

TEST_F(ClientLoginPromptsTest, TheCollectionAnswerReachesTheOpenSlotMachine) {
  auto* machine = dynamic_cast<CUICollectionSystemWnd*>(client.WindowManager().MakeWindow(WindowId::CollectionSystem));
  ASSERT_NE(machine, nullptr);
  Deliver({0xB6, 0x08, 0x01});
  EXPECT_EQ(machine->StopFrame(), 7);
  Deliver({0xB6, 0x08, 0x00});
  EXPECT_EQ(machine->StopFrame(), 3);
}

TEST_F(ClientLoginPromptsTest, TheCommandListShowsTheClientsShortList) {
  auto* list = dynamic_cast<UICommandListWnd*>(client.WindowManager().MakeWindow(WindowId::CommandList));
  ASSERT_NE(list, nullptr);
  client.State().m_commandList = {{"/sit", 22}, {"/stand", 21}, {"/where", 9}};
  list->SendMsg(nullptr, WindowMsg::TabChanged, 1);
  EXPECT_EQ(list->HitEntry(10, 40), 2);
  EXPECT_EQ(list->HitEntry(200, 40), -1);
}

// The login mode's replay list shows the replay folder's files, each once,
// and none when the folder holds more than 100.
TEST_F(ClientLoginPromptsTest, TheReplayListShowsTheFolderUpToAHundredFiles) {
  std::filesystem::create_directory(dir_.Path() + "/Replay");
  int written = 0;
  for (int n : {2, 100, 101}) {
    for (; written < n; ++written) std::ofstream(dir_.Path() + "/Replay/r" + std::to_string(written) + ".trf") << "x";
    client.Login().initialState = 27;
    std::unique_ptr<CMode> mode;
    CLoginMode* login = MakeLoginMode(mode);
    ASSERT_NE(login, nullptr);
    login->OnInit("login.rsw");
    auto* list = dynamic_cast<UISelectReplayDataWnd*>(client.WindowManager().GetWindow(WindowId::SelectReplayData));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->List()->RowCount(), n > 100 ? 0 : n) << n;
    client.WindowManager().RemoveAllWindows();
  }
}

// The one-time password step of the login mode opens window 180; its
// countdown is the minute since the mode entered the step, read every frame
// while the login mode runs. A password of eight characters goes to the mode
// and closes the window; a shorter one keeps it.
TEST_F(ClientLoginPromptsTest, TheOneTimePasswordWindowCountsFromTheLoginModesStep) {
  CModeRunner& runner = client.GetShell().modes;
  client.Login().initialState = 24;
  std::unique_ptr<CMode> mode;
  CLoginMode* login = MakeLoginMode(mode);
  ASSERT_NE(login, nullptr);
  login->OnInit("login.rsw");
  runner.currentMode = login;
  runner.modeType = 0;
  UIWindowMgr& windows = client.WindowManager();
  auto* otp = dynamic_cast<UILoginOTPWnd*>(windows.GetWindow(WindowId::LoginOtp));
  ASSERT_NE(otp, nullptr);
  ASSERT_NE(otp->Countdown(), nullptr);
  const struct {
    uint32_t advance;
    const char* shown;
  } steps[] = {{0, "01 : 00"}, {500, "00 : 59"}, {30000, "00 : 29"}, {29000, "00 : 00"}};
  for (const auto& step : steps) {
    clock_.Advance(step.advance);
    otp->OnProcess();
    EXPECT_EQ(otp->Countdown()->Text(), step.shown) << step.advance;
  }
  ASSERT_NE(otp->Field(), nullptr);
  // The refusal's box is answered at once while the program closes.
  otp->Field()->SetText("1234567");
  client.GetShell().mainWindow.closeRequested = true;
  otp->SendMsg(nullptr, WindowMsg::Command, 377);
  client.GetShell().mainWindow.closeRequested = false;
  EXPECT_NE(windows.GetWindow(WindowId::LoginOtp), nullptr);
  otp->Field()->SetText("12345678");
  otp->SendMsg(nullptr, WindowMsg::Command, 377);
  EXPECT_EQ(windows.GetWindow(WindowId::LoginOtp), nullptr);
  runner.currentMode = nullptr;
  runner.modeType = 0;
  login->OnExit();
}

// Escape over the character selection: a run whose login mode showed its own
// login window asks whether to go back to it, and yes sends the login mode
// back there (the program goes on); a run that never showed it (it began on
// the warning screen) asks whether to quit, and yes ends the program.
TEST_F(ClientLoginPromptsTest, EscapeOverTheCharacterSelectionGoesBackOnlyAfterTheClientsLoginWindow) {
  roottest::LoadMessageTexts(client, {{17, "Quit?"}, {3432, "Back to the login screen?"}});
  CModeRunner& runner = client.GetShell().modes;
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    const char* name;
    int initialState;
    const char* asked;
    int nextSubMode;  // the login mode's next step after the answer
    bool running;
  } cases[] = {
      {"after the login window", 3, "Back to the login screen?", 3, true},
      {"without the login window", 0, "Quit?", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runner.running = 1;
    client.Login().loginWindowShown = false;  // as at the start of a run
    client.Login().initialState = c.initialState;
    std::unique_ptr<CMode> mode;
    CLoginMode* login = MakeLoginMode(mode);
    ASSERT_NE(login, nullptr);
    login->OnInit("login.rsw");
    runner.currentMode = login;
    runner.modeType = 0;
    ASSERT_NE(windows.MakeWindow(WindowId::NewSelectCharacter), nullptr);
    login->nextSubMode = -1;
    // The box is answered yes in its first frame; its text is kept then.
    std::string asked;
    client.GetShell().mainThread.Post([&] {
      if (auto* box = dynamic_cast<UIMessageBox*>(windows.GetModalWindow())) asked = box->DisplayText();
      windows.SetModalResult(kAnswerYes);
    });
    windows.OnKeyInput(27, 1, true);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(login->nextSubMode, c.nextSubMode);
    EXPECT_EQ(runner.running != 0, c.running);
    runner.currentMode = nullptr;
    login->OnExit();
    windows.DeleteWindow(WindowId::NewSelectCharacter);
  }
  runner.running = 1;
}

// The PIN windows remember whether the last PIN step set up a new PIN: the
// character selection's PIN button, offered once the server is content with
// the PIN, opens the edit window at the new PIN's row after a set-up, and at
// the current PIN's row after the PIN was only entered.
TEST_F(ClientLoginPromptsTest, TheCharacterSelectionsPinButtonOpensAtTheRowOfTheLastPinStep) {
  std::unique_ptr<CMode> mode;
  CLoginMode* login = MakeLoginMode(mode);
  ASSERT_NE(login, nullptr);
  login->OnInit("login.rsw");
  UIWindowMgr& windows = client.WindowManager();
  // A packet to the login mode, then the step it asked for.
  auto receive = [&](std::vector<uint8_t> packet) {
    ASSERT_TRUE(login->HandlePacket(packet));
    if (login->nextSubMode != -1) {
      const int state = login->nextSubMode;
      login->nextSubMode = -1;
      login->OnChangeSubMode(state);
    }
  };
  // 0x08B9: the account, the keypad seed and the server's PIN state.
  auto ask = [](uint16_t state) {
    return std::vector<uint8_t>{0xB9, 0x08, 0x11, 0x22, 0x33, 0x00, 0x78, 0x56, 0x34, 0x12,
                                uint8_t(state), uint8_t(state >> 8)};
  };
  const struct {
    const char* name;
    std::vector<std::vector<uint8_t>> steps;  // before the server is content (0x08B9 state 7)
    int stage;
  } cases[] = {
      // A new PIN asked for, sent, and taken (0x08BB result 0).
      {"after a set-up", {ask(2), {0xBB, 0x08, 0x00, 0x00, 0x11, 0x22, 0x33, 0x00}}, 2},
      // The PIN asked for and accepted (0x08B9 state 0).
      {"after the PIN was entered", {ask(1), ask(0)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& packet : c.steps) receive(packet);
    receive(ask(7));
    ASSERT_EQ(windows.GetWindow(WindowId::SecondPasswordEdit), nullptr);
    ASSERT_EQ(windows.GetWindow(WindowId::SecondPasswordInput), nullptr);
    UIWindow* select = windows.GetWindow(WindowId::NewSelectCharacter);
    ASSERT_NE(select, nullptr);
    select->SendMsg(nullptr, WindowMsg::Command, 412);
    auto* edit = dynamic_cast<UISecondPasswordEditWnd*>(windows.GetWindow(WindowId::SecondPasswordEdit));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Stage(), c.stage);
    windows.DeleteWindow(WindowId::SecondPasswordEdit);
  }
  login->OnExit();
  windows.DeleteWindow(WindowId::NewSelectCharacter);
}

}  // namespace
