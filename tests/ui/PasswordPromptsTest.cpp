// The secret prompts: the chat-room password (window 29) with its eight
// characters, the room id kept across openings, an empty password still
// asking to join; the modal e-mail prompt that answers 180 at once while
// another modal box is open, hands the typed text to the login mode and
// closes with its answer.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "harness/UiHarness.h"
#include "shell/GameModeMsg.h"
#include "shell/LoginModeMsg.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/pin/UIPasswordPrompts.h"

namespace uitest {
namespace {

class PasswordPromptsTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::RegisterHarnessWindows(m);
    RegisterPasswordPrompts(m.Registry());
    h.Mode().forward = [this](int message, intptr_t a, intptr_t b, intptr_t, intptr_t) -> intptr_t {
      if (message == static_cast<int>(GameModeMsg::JoinChatRoom)) joins.push_back({a, reinterpret_cast<const char*>(b)});
      if (message == static_cast<int>(LoginModeMsg::SetConfirmation)) confirmations.push_back(reinterpret_cast<const char*>(a));
      return 0;
    };
  }
  std::vector<std::pair<intptr_t, std::string>> joins;
  std::vector<std::string> confirmations;
};

TEST_F(PasswordPromptsTest, TheChatRoomPasswordJoinsWithWhatWasTyped) {
  auto* w = dynamic_cast<UIPasswordWnd*>(m.MakeWindow(29));
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::RoomPassword, 77);
  EXPECT_EQ(m.MakeWindow(29), w);
  EXPECT_EQ(w->RoomId(), 77);
  EXPECT_EQ(w->Edit()->passwordChar, '*');
  w->Edit()->SetText("123456789");
  EXPECT_STREQ(w->Edit()->GetText(), "12345678");
  EXPECT_EQ(w->Edit()->EditText(), "");  // a replay records no password
  w->SendMsg(nullptr, WindowMsg::Command, 180);  // another control does nothing
  EXPECT_TRUE(joins.empty());
  w->SendMsg(nullptr, WindowMsg::DefaultCommand);  // Enter is OK
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0], (std::pair<intptr_t, std::string>{77, "12345678"}));
  EXPECT_STREQ(w->Edit()->GetText(), "");
  h.Frame();
  EXPECT_EQ(m.GetWindow(29), nullptr);
  // An empty password still asks to join.
  auto* again = dynamic_cast<UIPasswordWnd*>(m.MakeWindow(29));
  ASSERT_NE(again, nullptr);
  again->SendMsg(nullptr, WindowMsg::RoomPassword, 78);
  again->SendMsg(nullptr, WindowMsg::Command, 179);
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_EQ(joins[1], (std::pair<intptr_t, std::string>{78, ""}));
}

TEST_F(PasswordPromptsTest, TheEmailPromptHandsOnTheTextAndAnswersOk) {
  h.Script([](uiharness::UiHarness& harness) {
    auto* box = dynamic_cast<UIEmailAddressWnd*>(harness.Mgr().GetModalWindow());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Edit()->passwordChar, '*');
    box->Edit()->SetText("801122");
    box->SendMsg(nullptr, WindowMsg::DefaultCommand);
  });
  EXPECT_EQ(m.ShowEmailAddressBox(), 179);
  EXPECT_EQ(confirmations, std::vector<std::string>{"801122"});
  h.Frame();
  EXPECT_EQ(m.GetModalWindow(), nullptr);
  for (UIWindow* w : m.Windows()) EXPECT_EQ(dynamic_cast<UIEmailAddressWnd*>(w), nullptr);
}

TEST_F(PasswordPromptsTest, TheEmailPromptAnswersCancelWhileAModalBoxIsOpen) {
  int inner = -1;
  h.Script([&inner](uiharness::UiHarness& harness) {
    inner = harness.Mgr().ShowEmailAddressBox();
    harness.Mgr().SetModalResult(179);
  });
  m.ShowMessageBox("busy", 0, true, false, 0, "메시지", 280, 120, 0);
  EXPECT_EQ(inner, 180);
  EXPECT_TRUE(confirmations.empty());
}

}  // namespace
}  // namespace uitest
