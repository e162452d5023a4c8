// The modes' shell services in the composed client: the mode's text balloon
// (the tool tip the windows ask for through the mode) is a translucent balloon
// window of the window manager that stays while it is shown and goes about
// 100 ms after the last showing; pasting into the macro detector's answer
// field is refused; a key that may not reach text input resets the chat
// window's input.
#include <gtest/gtest.h>

#include <memory>

#include "FieldMap.h"
#include "client/Client.h"
#include "shell/Environment.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/macro/UIMacroDetectorWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/overlay/UIBalloons.h"

namespace {

class ClientModeBalloonTest : public roottest::FieldClientTest {
 protected:
  // The top-level translucent balloons of the window manager.
  std::vector<UITransBalloonText*> Balloons() {
    std::vector<UITransBalloonText*> out;
    for (UIWindow* w : client.WindowManager().Windows())
      if (auto* b = dynamic_cast<UITransBalloonText*>(w)) out.push_back(b);
    return out;
  }
};

TEST_F(ClientModeBalloonTest, TheModesTextBalloonShowsWhileAskedForAndGoesAfter100Ms) {
  roottest::WriteFieldMap(dir_);
  roottest::ClientNullRenderer renderer(client, 640, 480);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  ASSERT_TRUE(Balloons().empty());
  ui::ModeAccess& access = client.WindowContext().mode;
  access.ShowBalloonText("Open_the_map", 40, 30, 0x0000FF, false, true);
  std::vector<UITransBalloonText*> shown = Balloons();
  ASSERT_EQ(shown.size(), 1u);
  UITransBalloonText* balloon = shown[0];
  ASSERT_EQ(balloon->Lines().size(), 1u);
  EXPECT_EQ(balloon->Lines()[0], "Open the map");  // underscores shown as blanks
  EXPECT_EQ(balloon->textColour, 0xFF0000u);        // red and blue exchanged
  EXPECT_EQ(balloon->GetX(), 40);
  EXPECT_EQ(balloon->GetY(), 30);
  EXPECT_GT(balloon->GetWidth(), 8);
  EXPECT_EQ(client.WindowManager().Windows().back(), balloon);

  // Shown again within 100 ms: the same window stays, with the new text.
  clock_.Advance(60);
  mode->ExpireBalloonText();
  access.ShowBalloonText("Close", -50, 30, -1, false, false);
  ASSERT_EQ(Balloons().size(), 1u);
  EXPECT_EQ(Balloons()[0], balloon);
  EXPECT_EQ(balloon->Lines()[0], "Close");
  EXPECT_EQ(balloon->GetX(), -3);
  clock_.Advance(60);
  mode->ExpireBalloonText();
  ASSERT_EQ(Balloons().size(), 1u);

  // No longer asked for: gone at the next frame after 100 ms.
  clock_.Advance(50);
  mode->ExpireBalloonText();
  client.WindowManager().ProcessInput(client.GetShell().modeContext.mouse);  // the next frame's sweep
  EXPECT_TRUE(Balloons().empty());
  // Asked for again, a new balloon is made.
  access.ShowBalloonText("Again", 0, 0, -1, false, false);
  EXPECT_EQ(Balloons().size(), 1u);
}

TEST_F(ClientModeBalloonTest, APasteIntoTheMacroAnswerIsRefused) {
  auto* detector = dynamic_cast<UIMacroDetectorWnd*>(client.WindowManager().MakeWindow(WindowId::MacroDetector));
  ASSERT_NE(detector, nullptr);
  ASSERT_NE(detector->AnswerField(), nullptr);
  client.WindowManager().SetFocusEdit(detector->AnswerField());
  WindowSystem& windows = client.Environment().windows;
  EXPECT_TRUE(windows.IsFocusOnMacroAnswer());
  client.WindowManager().SetFocusEdit(nullptr);
  EXPECT_FALSE(windows.IsFocusOnMacroAnswer());
}

TEST_F(ClientModeBalloonTest, AKeyThatMayNotReachTextInputResetsTheChatInput) {
  WindowSystem& windows = client.Environment().windows;
  windows.ResetChatInput();  // no chat window: nothing
  auto* chat = dynamic_cast<UINewChatWnd*>(client.WindowManager().MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(chat->ChatEdit(), nullptr);
  ASSERT_NE(chat->WhisperEdit(), nullptr);
  struct Case {
    bool chatFocused, whisperFocused;
    const char* chatAfter;
  };
  const Case cases[] = {{true, false, ""}, {false, true, "hello"}, {false, false, "hello"}};
  for (const Case& c : cases) {
    chat->ChatEdit()->SetText("hello");
    chat->WhisperEdit()->SetText("Mira");
    client.WindowManager().SetFocusEdit(c.chatFocused ? static_cast<UIWindow*>(chat->ChatEdit())
                                        : c.whisperFocused ? static_cast<UIWindow*>(chat->WhisperEdit())
                                                           : nullptr);
    windows.ResetChatInput();
    EXPECT_STREQ(chat->ChatEdit()->GetText(), c.chatAfter) << c.chatFocused << c.whisperFocused;
    EXPECT_STREQ(chat->WhisperEdit()->GetText(), "Mira") << c.chatFocused << c.whisperFocused;
  }
  client.WindowManager().SetFocusEdit(nullptr);
}

}  // namespace
