// The boxes a map server's packets raise while the game goes on, and the
// notices beside the play. A box a packet raises waits for the player's OK,
// with the map server there as after it is gone; the chat line has its focus
// back once the box is closed. A notice has no modal loop (the chat line keeps
// its focus and its typing): a text already up is not raised again but kept in
// the chat list, two different texts are two notices, and a question still
// waits for its answer in a modal box beside one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "ModalBoxes.h"
#include "client/Client.h"
#include "state/ClientState.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// What a step of a notice case does.
enum class Step {
  kNotice2111,  // a notice with message 2111
  kNotice2112,  // a notice with message 2112
  kQuestion,    // a yes/no question asked meanwhile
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

TEST_F(ClientServerNoticeTest, NoticesLeaveThePlayAndAQuestionWaitsBesideThem) {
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
      {"the same notice twice", {Step::kNotice2111, Step::kNotice2111}, 1, 1, 1, 0},
      {"two different notices", {Step::kNotice2111, Step::kNotice2112}, 2, 2, 0, 0},
      // Without a running mode nothing answers a modal box: it gives 180, not
      // the notice's OK at once.
      {"a question beside a notice", {Step::kNotice2111, Step::kQuestion}, 1, 2, 0, kAnswerCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Windows().RaiseChat();
    auto* chat = dynamic_cast<UINewChatWnd*>(Windows().GetWindow(WindowId::Chat));
    ASSERT_NE(chat, nullptr);
    Windows().SetFocusEdit(chat->ChatEdit());
    const int loggedBefore = LoggedLines(Text(2111));
    int answer = 0;
    for (Step step : c.steps) {
      switch (step) {
        case Step::kNotice2111: EXPECT_EQ(Windows().ShowNotice(Text(2111), "메시지"), kAnswerOk); break;
        case Step::kNotice2112: EXPECT_EQ(Windows().ShowNotice(Text(2112), "메시지"), kAnswerOk); break;
        case Step::kQuestion:
          client.GetShell().modes.modeType = -1;
          answer = Windows().AskYesNo(question);
          client.GetShell().modes.modeType = 1;
          break;
      }
    }
    EXPECT_EQ(Windows().NoticesUp(), c.notices);
    EXPECT_EQ(BoxesUp().size(), c.boxes);
    EXPECT_EQ(LoggedLines(Text(2111)) - loggedBefore, c.logged2111);
    EXPECT_EQ(answer, c.questionAnswer);
    EXPECT_EQ(Windows().GetModalWindow(), nullptr);
    if (c.questionAnswer == 0) {
      // The chat line kept its focus: what the player types goes on there.
      EXPECT_EQ(Windows().GetFocusEdit(), chat->ChatEdit());
    }
    // The notice's OK closes it.
    UIMessageBox* notice = BoxesUp().front();
    notice->SendMsg(nullptr, WindowMsg::Command, kAnswerOk);
    Windows().ProcessInput(client.GetShell().modeContext.mouse);
    EXPECT_EQ(Windows().NoticesUp(), c.notices - 1);
    for (UIMessageBox* box : BoxesUp()) Windows().PostDeleteWindow(box);
    Windows().ProcessInput(client.GetShell().modeContext.mouse);
    EXPECT_EQ(Windows().NoticesUp(), 0u);
  }
}

// The entry queue's refusals (0x08DE results 3 and 11): each box waits for
// the player's OK while the game goes on, captioned "메시지", 280 x 120, the
// same text twice is two boxes one after the other, nothing goes to the chat
// list, and the chat line has its focus back once a box is closed; with the
// connection dropped the box waits the same way.
TEST_F(ClientServerNoticeTest, BoxesFromTheServerWaitForTheirOkAlsoInPlay) {
  ASSERT_FALSE(Text(2111).empty());
  ASSERT_NE(Text(2111), Text(2112));
  const struct {
    const char* name;
    bool disconnected;
    std::vector<uint8_t> results;
    std::vector<std::string> boxes;  // the boxes answered, in order
  } cases[] = {
      {"the same box twice", false, {3, 3}, {Text(2111), Text(2111)}},
      {"two different boxes", false, {3, 11}, {Text(2111), Text(2112)}},
      {"a box after the connection dropped", true, {3}, {Text(2111)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!client.GameContext().link.IsOpen()) { ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server_)); }
    if (c.disconnected) client.GameContext().link.Disconnect();
    Windows().RaiseChat();
    auto* chat = dynamic_cast<UINewChatWnd*>(Windows().GetWindow(WindowId::Chat));
    ASSERT_NE(chat, nullptr);
    Windows().SetFocusEdit(chat->ChatEdit());
    const int loggedBefore = LoggedLines(Text(2111));
    roottest::ModalBoxAnswers answers(client);
    // What stands while each box waits: no notice, no focus on the chat line.
    std::vector<std::string> wrong;
    answers.WhileUp([&](const roottest::ModalBoxAnswers::Box& box) {
      if (box.caption != "메시지" || box.width != 280 || box.height != 120) wrong.push_back("its look: " + box.text);
      if (Windows().NoticesUp() != 0) wrong.push_back("a notice beside it: " + box.text);
      if (Windows().GetFocusEdit() == chat->ChatEdit()) wrong.push_back("the chat line typed on: " + box.text);
      if (client.GameContext().link.IsOpen() == c.disconnected) wrong.push_back("the link: " + box.text);
    });
    for (uint8_t result : c.results) {
      const size_t before = answers.Boxes().size();
      Deliver(AnswerResult(result));
      // Answered before the packet's handling ended.
      EXPECT_EQ(answers.Boxes().size(), before + 1);
      EXPECT_EQ(Windows().GetModalWindow(), nullptr);
      EXPECT_EQ(Windows().GetFocusEdit(), chat->ChatEdit());
    }
    EXPECT_EQ(answers.Texts(), c.boxes);
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_EQ(Windows().NoticesUp(), 0u);
    EXPECT_EQ(LoggedLines(Text(2111)), loggedBefore);
    Windows().ProcessInput(client.GetShell().modeContext.mouse);
    EXPECT_EQ(BoxesUp().size(), 0u);
  }
}
