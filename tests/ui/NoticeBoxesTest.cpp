// The small boxes of play and login: what each button sends, the notice box's
// chosen OK message, the automatic-reply entry that keeps what was typed, and
// the placeholder list that closes itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UITextViewer.h"
#include "ui/notice/UINoticeBoxes.h"

namespace {

using uitest::UiTest;

class KeptReply : public ui::AutoReplyText {
 public:
  std::string Text() override { return text; }
  void SetText(const std::string& t) override { text = t; }
  std::string text = "Away~";
};

class NoticeBoxesTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterNoticeBoxes(m.Registry(), &reply);
  }
  std::vector<intptr_t> Sent() {
    std::vector<intptr_t> out = ModeMessageNumbers();
    h.Mode().messages.clear();
    return out;
  }
  bool Shown(const UIWindow* w) {
    const auto& all = m.Windows();
    return std::find(all.begin(), all.end(), w) != all.end();
  }
  KeptReply reply;
};

}  // namespace

TEST_F(NoticeBoxesTest, TheMessageBoxesSendTheirModeMessages) {
  // The lost connection: OK (also Enter) goes back to the login screen, in play only.
  UIWindow* lost = m.MakeWindow(UIDisconnectedServerMsgWnd::kWindowId);
  ASSERT_NE(lost, nullptr);
  auto* lostBox = dynamic_cast<UIDisconnectedServerMsgWnd*>(lost);
  ASSERT_NE(lostBox, nullptr);
  ASSERT_FALSE(lostBox->View()->Rows().empty());
  EXPECT_EQ(lostBox->View()->Rows().front(), lost->MsgText(2));
  h.Mode().modeType = 1;
  Sent();
  lost->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(Sent(), std::vector<intptr_t>{141});
  h.Mode().modeType = 0;
  lost->SendMsg(nullptr, WindowMsg::Command, UIDisconnectedServerMsgWnd::kOk);
  EXPECT_EQ(Sent(), std::vector<intptr_t>{});

  // The login's notice: OK sends the number message 80 chose (28 before
  // any), Cancel quits; neither closes the box.
  const struct {
    int chosen, button;
    intptr_t sent;
  } cases[] = {
      {0, UINoticeConfirmWnd::kOk, 28},
      {10018, UINoticeConfirmWnd::kOk, 10018},
      {10026, UINoticeConfirmWnd::kCancel, 2},
  };
  for (const auto& c : cases) {
    UIWindow* notice = m.MakeWindow(UINoticeConfirmWnd::kWindowId);
    ASSERT_NE(notice, nullptr);
    if (c.chosen) notice->SendMsg(nullptr, WindowMsg::SetModeMessage, c.chosen);
    Sent();
    notice->SendMsg(nullptr, WindowMsg::Command, c.button);
    EXPECT_EQ(Sent(), std::vector<intptr_t>{c.sent}) << c.chosen;
    EXPECT_TRUE(Shown(notice));
    m.DeleteWindow(UINoticeConfirmWnd::kWindowId);
  }
}

TEST_F(NoticeBoxesTest, TheAutoReplyEntryKeepsWhatWasTyped) {
  for (const std::string typed : {"Back soon", ""}) {
    auto* box = dynamic_cast<UIAutoMessageWnd*>(m.MakeWindow(UIAutoMessageWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    UIEditCtrl* edit = box->Edit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(std::string(edit->GetText()), reply.text);
    EXPECT_EQ(edit->maxLength, 100u);
    edit->SetText(typed);
    h.Chat().lines.clear();
    box->SendMsg(nullptr, WindowMsg::Command, UIAutoMessageWnd::kOk);
    // An empty text is kept as well, and the line is written all the same.
    EXPECT_EQ(reply.text, typed);
    ASSERT_EQ(h.Chat().lines.size(), 1u);
    EXPECT_EQ(h.Chat().lines[0].second, UIAutoMessageWnd::kConfirmColour);
    EXPECT_EQ(m.GetWindow(UIAutoMessageWnd::kWindowId), nullptr);
  }
}

TEST_F(NoticeBoxesTest, ThePlaceholderListClosesOnEitherButtonOrARow) {
  for (int pressed : {UIToolTipWnd::kOk, UIToolTipWnd::kCancel, 0}) {
    auto* box = dynamic_cast<UIToolTipWnd*>(m.MakeWindow(UIToolTipWnd::kWindowId));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->List(), nullptr);
    if (pressed) {
      box->SendMsg(nullptr, WindowMsg::Command, pressed);
    } else {
      // A double-clicked row reports the list's id, the OK id.
      box->SendMsg(box->List(), WindowMsg::Command, box->List()->GetId(), 0);
    }
    h.Frame();
    EXPECT_FALSE(Shown(box)) << pressed;
  }
}
