// The chat-room make and change windows (their checks, the record OK hands
// the game mode, the persons list), and the waiting and loading boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/chatroom/UIChatRoomMakeWnd.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIGauges.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/trade/UIWaitBoxes.h"
#include "fakes/ui/chatroom/ChatRoomFormPortsFakes.h"
#include "fakes/ui/trade/UIWaitBoxesFakes.h"

namespace {

using uitest::UiTest;

// Answers the form's questions from plain fields. A text counts as forbidden when it contains
// "bad", and the defaults refuse nothing else.
class FakeForms : public ui::FakeChatRoomFormData {
 public:
  int ServiceType() override { return service; }
  bool HasForbiddenWord(const std::string& text) override { return text.find("bad") != std::string::npos; }
  bool RoomsForbiddenHere() override { return forbidden; }
  int service = 0;
  bool forbidden = false;
};

class FakeScreens : public ui::FakeLoadingScreens {
 public:
  std::vector<std::string> Pictures() override { return list; }
  bool RandomOrder() override { return random; }
  bool Airplane() override { return airplane; }
  // A fixed number makes the random order predictable: with three pictures 7 % 3 picks index 1.
  int Random() override { return 7; }
  std::vector<std::string> list;
  bool random = false, airplane = false;
};

class ChatRoomFormsTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterChatRoomFormWindows(m.Registry(), &forms);
    RegisterComboBoxWindows(m.Registry());
    // Replaces the real message box: it notes the text and queues a script that sets the modal
    // result. Without that result a refused OK would have nobody to answer its box.
    m.Registry().constructors.messageBox = [this](UIWindowMgr&, const MessageBoxSpec& spec) -> UIWindow* {
      boxes.push_back(spec.text);
      h.Script([this](uitest::UiHarness&) { m.SetModalResult(0); });
      auto* box = new UIWindow();
      box->Create(10, 10);
      return box;
    };
    // The pointer is read during the call and the record copied, so the tests can look at it after
    // the window has closed. 43 comes from the make window and 44 from the change window; other
    // messages are answered with 0 and not noted.
    h.Mode().forward = [this](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
      if ((message == 43 || message == 44) && a) {
        sentIds.push_back(message);
        sent.push_back(*reinterpret_cast<const ui::ChatRoomInfo*>(a));
      }
      return 0;
    };
  }
  // Gives null when the window made under this id is not a W, so callers assert before use. The
  // change window also passes as a UIChatRoomMakeWnd, which lets tests handle both alike.
  template <class W>
  W* Make(int id) {
    return dynamic_cast<W*>(m.MakeWindow(id));
  }
  FakeForms forms;
  std::vector<std::string> boxes;
  std::vector<int> sentIds;
  std::vector<ui::ChatRoomInfo> sent;
};

}  // namespace

TEST(ChatRoomSettings, RefusalsInTheirOrder) {
  // The rows fix which refusal wins when several apply: an empty title gives 13 even with a
  // forbidden word flagged. The two-byte title is refused with 190 for service 1 but passes for
  // service 0. A password is checked for private rooms alone, where none gives 15 and three
  // characters give 16, while a public room with "ab" passes.
  const struct {
    const char* title;
    const char* password;
    bool isPrivate, forbidden;
    int service, refusal;
  } cases[] = {
      {"", "", false, false, 0, 13},         {"", "abcd", true, true, 0, 13},
      {"bad", "", false, true, 0, 14},       {"\xB0\xA1", "", false, false, 1, 190},
      {"\xB0\xA1", "", false, false, 0, 0},  {"Meet", "", true, false, 0, 15},
      {"Meet", "abc", true, false, 0, 16},   {"Meet", "abcd", true, false, 0, 0},
      {"Meet", "", false, false, 0, 0},      {"Meet", "ab", false, false, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ui::chatroom::RefusalOf(c.title, c.password, c.isPrivate, c.forbidden, c.service), c.refusal)
        << c.title << "/" << c.password;
}

TEST_F(ChatRoomFormsTest, OkRefusesWithABoxOrHandsTheRoomToTheGameMode) {
  auto* w = Make<UIChatRoomMakeWnd>(UIChatRoomMakeWnd::kWindowId);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->PersonLimit(), 20);
  EXPECT_FALSE(w->IsPrivate());
  // An empty title: a box with message 13, nothing sent, the window stays.
  w->SendMsg(nullptr, WindowMsg::Command, UIChatRoomMakeWnd::kOk);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], w->MsgText(13));
  EXPECT_TRUE(sent.empty());
  // Private with a password of 3: message 16.
  w->TitleEdit()->SetText("Meet");
  w->PasswordEdit()->SetText("abc");
  // Pressing one radio button has to release the other, so both states are checked as well as the
  // flag the form derives from them.
  w->Radio(1)->OnLBtnDown(1, 1);
  EXPECT_TRUE(w->IsPrivate());
  EXPECT_EQ(w->Radio(0)->GetState(), 0);
  EXPECT_EQ(w->Radio(1)->GetState(), 1);
  w->SendMsg(nullptr, WindowMsg::Command, UIChatRoomMakeWnd::kOk);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], w->MsgText(16));
  EXPECT_EQ(m.GetWindow(UIChatRoomMakeWnd::kWindowId), w);
  // Choosing 5 persons in the list, then a password of 4: sent and closed.
  w->SendMsg(nullptr, WindowMsg::Command, UIChatRoomMakeWnd::kPersonsList);
  UIWindow* list = m.GetWindow(UIComboBoxWnd::kWindowId);
  ASSERT_NE(list, nullptr);
  // The kind list below is 16 high with its single row, so 48 is the height of three rows.
  EXPECT_EQ(list->GetHeight(), 48);
  // Rows count from 0, so 2 is the third row, which stands for 5 persons and replaces the starting
  // limit of 20.
  list->SendMsg(nullptr, WindowMsg::ChooseListRow, 2);
  EXPECT_EQ(w->PersonLimit(), 5);
  EXPECT_EQ(w->PersonsLabel(), "5 " + std::string(w->MsgText(131)));
  w->PasswordEdit()->SetText("abcd");
  w->SendMsg(nullptr, WindowMsg::Command, UIChatRoomMakeWnd::kOk);
  // The count is still 2, so this OK raised no further refusal before the room was sent.
  EXPECT_EQ(boxes.size(), 2u);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sentIds[0], 43);
  EXPECT_EQ(sent[0].title, "Meet");
  EXPECT_EQ(sent[0].password, "abcd");
  // The record stores the opposite of the form's choice: a private room has a public flag of 0.
  EXPECT_EQ(sent[0].publicFlag, 0);
  EXPECT_EQ(sent[0].memberLimit, 5);
  EXPECT_EQ(m.GetWindow(UIChatRoomMakeWnd::kWindowId), nullptr);
}

TEST_F(ChatRoomFormsTest, TheKindListHasOneRowAndTheChangeWindowShowsTheRoom) {
  auto* w = Make<UIChatRoomChangeWnd>(UIChatRoomChangeWnd::kWindowId);
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::Command, UIChatRoomMakeWnd::kKindList);
  ASSERT_NE(m.GetWindow(UIComboBoxWnd::kWindowId), nullptr);
  EXPECT_EQ(m.GetWindow(UIComboBoxWnd::kWindowId)->GetHeight(), 16);
  ui::ChatRoomInfo room;
  room.title = "Quiet";
  room.password = "pass";
  room.publicFlag = 0;
  room.memberLimit = 10;
  // The window is filled from the record in this call. The public flag of 0 has to come back as
  // the private choice, and the password has to survive unseen until OK sends it.
  w->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&room));
  EXPECT_EQ(std::string(w->TitleEdit()->GetText()), "Quiet");
  EXPECT_TRUE(w->IsPrivate());
  EXPECT_EQ(w->PersonLimit(), 10);
  EXPECT_EQ(w->PersonsLabel(), "10 " + std::string(w->MsgText(131)));
  w->SendMsg(nullptr, WindowMsg::Command, UIChatRoomMakeWnd::kOk);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sentIds[0], 44);
  EXPECT_EQ(sent[0].password, "pass");
  EXPECT_EQ(m.GetWindow(UIChatRoomChangeWnd::kWindowId), nullptr);
}

// Enter on an open persons list chooses its highlighted row for the window
// that opened it, the make window and the change window alike.
TEST_F(ChatRoomFormsTest, EnterOnThePersonsListChoosesTheHighlightedRow) {
  for (int id : {UIChatRoomMakeWnd::kWindowId, UIChatRoomChangeWnd::kWindowId}) {
    SCOPED_TRACE(testing::Message() << "window " << id);
    auto* w = Make<UIChatRoomMakeWnd>(id);
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, WindowMsg::Command, UIChatRoomMakeWnd::kPersonsList);
    UIWindow* list = m.GetWindow(UIComboBoxWnd::kWindowId);
    ASSERT_NE(list, nullptr);
    // The highlight starts on row 0, so two steps down reach row 2, the same 5 persons as a direct
    // choice of that row.
    list->SendMsg(nullptr, WindowMsg::LineDown);
    list->SendMsg(nullptr, WindowMsg::LineDown);
    EXPECT_TRUE(m.RunDefaultAction());
    EXPECT_EQ(w->PersonLimit(), 5);
    EXPECT_EQ(w->PersonsLabel(), "5 " + std::string(w->MsgText(131)));
    // The choice takes effect at once, but the list is looked for only after a frame has run.
    h.Frame();
    EXPECT_EQ(m.GetWindow(UIComboBoxWnd::kWindowId), nullptr) << "the list closes";
    // Both windows use the same list window, so each round cleans up before the next one starts.
    m.DeleteWindow(id);
    h.Frame();
  }
}

// Where rooms are forbidden, making either window writes message 661 in red
// and takes the make window away; the change window itself stays.
TEST_F(ChatRoomFormsTest, WhereRoomsAreForbiddenTheMakeWindowGoes) {
  const struct {
    int made;
    bool makeOpenBefore;
  } cases[] = {
      {UIChatRoomMakeWnd::kWindowId, false},
      {UIChatRoomChangeWnd::kWindowId, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.made);
    // Rooms are allowed again first, because the second case needs a make window that opens and
    // stays before the ban is set.
    forms.forbidden = false;
    if (c.makeOpenBefore) {
      ASSERT_NE(Make<UIChatRoomMakeWnd>(UIChatRoomMakeWnd::kWindowId), nullptr);
    }
    // Clearing the chat here means the single line expected below can come only from making the
    // window under the ban.
    h.Chat().lines.clear();
    forms.forbidden = true;
    auto* w = Make<UIChatRoomMakeWnd>(c.made);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(h.Chat().lines.size(), 1u);
    // The window is still used here for its text, so this has to come before the frame that may
    // take it away.
    EXPECT_EQ(h.Chat().lines[0].first, w->MsgText(661));
    // The colour has red in its low byte, so 0x0000FF is red and not blue.
    EXPECT_EQ(h.Chat().lines[0].second, 0x0000FFu);
    h.Frame();
    EXPECT_EQ(m.GetWindow(UIChatRoomMakeWnd::kWindowId), nullptr);
    // Both sides are compared as yes or no: the window made is still there exactly when it was the
    // change window.
    EXPECT_EQ(m.GetWindow(c.made) != nullptr, c.made == UIChatRoomChangeWnd::kWindowId);
    m.DeleteWindow(c.made);
    h.Frame();
  }
}

TEST(LoadingPictures, SequentialRandomAndAirplaneOrders) {
  FakeScreens s;
  s.list = {"a.jpg", "b.jpg", "c.jpg"};
  const std::string folder = "유저인터페이스\\";
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) shown.push_back(ui::NextLoadingPicture(s));
  // The place in the list carries over between calls. After the last listed picture comes the
  // built-in one, and the fifth call starts over. Listed names are used as they are, while
  // built-in ones get the folder in front.
  EXPECT_EQ(shown, (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", folder + "loading00.jpg", "a.jpg"}));
  s.random = true;
  EXPECT_EQ(ui::NextLoadingPicture(s), "b.jpg");  // 7 % 3
  // Random order is still on here, so this also shows that the airplane picture comes before
  // either order.
  s.airplane = true;
  EXPECT_EQ(ui::NextLoadingPicture(s), folder + "loading_airplane.jpg");
  // An empty list shows the first picture in both orders.
  FakeScreens empty;
  EXPECT_EQ(ui::NextLoadingPicture(empty), folder + "loading00.jpg");
  // The random order takes a remainder by the list's length, so an empty list has to be dealt with
  // first: 7 % 0 is undefined.
  empty.random = true;
  EXPECT_EQ(ui::NextLoadingPicture(empty), folder + "loading00.jpg");
}

TEST_F(ChatRoomFormsTest, WaitBoxCancelsOnlyByItsButtonAndTheBarTakesItsPercent) {
  FakeScreens screens;
  RegisterWaitBoxes(m.Registry(), &screens);
  auto* wait = Make<UIWaitWnd>(UIWaitWnd::kWindowId);
  ASSERT_NE(wait, nullptr);
  ASSERT_NE(wait->View(), nullptr);
  EXPECT_FALSE(wait->View()->Rows().empty());
  wait->SendMsg(nullptr, WindowMsg::DefaultCommand);  // Enter does nothing here
  EXPECT_TRUE(h.Mode().messages.empty());
  wait->SendMsg(nullptr, WindowMsg::Command, UIWaitWnd::kCancel);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  // Exactly one message in the list shows both that Cancel sent 10021 and that Enter before it
  // sent nothing.
  EXPECT_EQ(h.Mode().messages[0].message, 10021);
  wait->SetMsg("Connecting");
  // SetMsg replaces the rows the box opened with; if it added to them, there would be more than
  // one.
  ASSERT_EQ(wait->View()->Rows().size(), 1u);
  auto* loading = Make<UILoadingWnd>(UILoadingWnd::kWindowId);
  ASSERT_NE(loading, nullptr);
  loading->SendMsg(nullptr, WindowMsg::ProgressText, 40);
  // The message carries a whole number and the gauge keeps a float, so 40 arrives as 40 percent
  // without scaling.
  EXPECT_EQ(loading->Bar()->percent, 40.0f);
}
