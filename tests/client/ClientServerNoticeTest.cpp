// The boxes a map server's packets raise while the game goes on: a box that
// only informs is a notice beside the play (no modal loop; the chat line
// keeps its focus and its typing), a text already up is not raised again but
// kept in the chat list, two different texts are two notices, and a question
// still waits for its answer in a modal box. Once the connection is dropped a
// box says why the map is left and is waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "state/ClientState.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// What a step of a case does.
enum class Step {
  kRefused3,    // the server: an entry request answered with result 3 (message 2111)
  kRefused11,   // the same with result 11 (message 2112)
  kQuestion,    // a yes/no question asked meanwhile
  kDisconnect,  // the map connection dropped
};

// 0x08DE: u8 result, a 24-byte queue name.
std::vector<uint8_t> AnswerResult(uint8_t result) {
  std::vector<uint8_t> p = {0xDE, 0x08, result};
  const std::string name = "Flavius";
  for (size_t i = 0; i < 24; ++i) p.push_back(i < name.size() ? uint8_t(name[i]) : 0);
  return p;
}

class ClientServerNoticeTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    client.State().MsgStrings().Load(&client.Files());  // the built-in texts
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    ASSERT_NE(mode_, nullptr);
    ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server_));
  }
  void TearDown() override {
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
  }
  UIWindowMgr& Windows() { return client.WindowManager(); }
  std::string Text(int message) { return client.State().MsgStrings().Text(message); }
  std::vector<UIMessageBox*> BoxesUp() {
    std::vector<UIMessageBox*> boxes;
    for (UIWindow* w : Windows().Windows())
      if (auto* box = dynamic_cast<UIMessageBox*>(w)) boxes.push_back(box);
    return boxes;
  }
  int LoggedLines(const std::string& text) {
    const auto& lines = Windows().RecentChatLines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.text == text; }));
  }

  std::unique_ptr<CMode> mode_;
  testsupport::FakeServer server_;
};

}  // namespace

TEST_F(ClientServerNoticeTest, InformingBoxesFromTheServerLeaveThePlayAndAQuestionWaits) {
  ASSERT_FALSE(Text(2111).empty());
  ASSERT_NE(Text(2111), Text(2112));
  const std::string question = "Leave the queue?";
  const struct {
    const char* name;
    std::vector<Step> steps;
    size_t notices;       // notices up at the end
    size_t boxes;         // message boxes up at the end (notices or not)
    int logged2111;       // chat-list lines of message 2111
    int questionAnswer;   // the question's answer (0: none asked)
  } cases[] = {
      {"the same notice twice", {Step::kRefused3, Step::kRefused3}, 1, 1, 1, 0},
      {"two different notices", {Step::kRefused3, Step::kRefused11}, 2, 2, 0, 0},
      // Without a running mode nothing answers a modal box: it gives 180, not
      // the notice's OK at once.
      {"a question beside a notice", {Step::kRefused3, Step::kQuestion}, 1, 2, 0, kAnswerCancel},
      {"a notice after the connection dropped", {Step::kDisconnect, Step::kRefused3}, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!client.GameContext().link.IsOpen()) { ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server_)); }
    Windows().RaiseChat();
    auto* chat = dynamic_cast<UINewChatWnd*>(Windows().GetWindow(WindowId::Chat));
    ASSERT_NE(chat, nullptr);
    Windows().SetFocusEdit(chat->ChatEdit());
    const int loggedBefore = LoggedLines(Text(2111));
    int answer = 0;
    bool disconnected = false;
    for (Step step : c.steps) {
      switch (step) {
        case Step::kRefused3: Deliver(AnswerResult(3)); break;
        case Step::kRefused11: Deliver(AnswerResult(11)); break;
        case Step::kQuestion:
          client.GetShell().modes.modeType = -1;
          answer = Windows().AskYesNo(question);
          client.GetShell().modes.modeType = 1;
          break;
        case Step::kDisconnect:
          client.GameContext().link.Disconnect();
          disconnected = true;
          // The box then waits: without a running mode it answers at once.
          client.GetShell().modes.modeType = -1;
          break;
      }
    }
    client.GetShell().modes.modeType = 1;
    EXPECT_EQ(Windows().NoticesUp(), c.notices);
    EXPECT_EQ(BoxesUp().size(), c.boxes);
    EXPECT_EQ(LoggedLines(Text(2111)) - loggedBefore, c.logged2111);
    EXPECT_EQ(answer, c.questionAnswer);
    EXPECT_EQ(Windows().GetModalWindow(), nullptr);
    if (!disconnected && c.questionAnswer == 0) {
      // The chat line kept its focus: what the player types goes on there.
      EXPECT_EQ(Windows().GetFocusEdit(), chat->ChatEdit());
    }
    // The notice's OK closes it.
    if (c.notices && !disconnected) {
      UIMessageBox* notice = BoxesUp().front();
      notice->SendMsg(nullptr, WindowMsg::Command, kAnswerOk);
      Windows().ProcessInput(client.GetShell().modeContext.mouse);
      EXPECT_EQ(Windows().NoticesUp(), c.notices - 1);
    }
    for (UIMessageBox* box : BoxesUp()) Windows().PostDeleteWindow(box);
    Windows().ProcessInput(client.GetShell().modeContext.mouse);
    EXPECT_EQ(Windows().NoticesUp(), 0u);
  }
}
