// Join requests: one shown at a time in arrival order, each answered once,
// refusing with the box ticked ignores that requester for the run, closing
// refuses, and the question names the requester.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "script/MsgStringTable.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/party/UIRequestJoinPartyWnd.h"

namespace {

using uitest::UiTest;

state::JoinRequest Request(uint32_t a, uint32_t b, const std::string& name) {
  state::JoinRequest r;
  r.requesterA = a;
  r.requesterB = b;
  r.name = name;
  r.job = 4;
  r.level = 55;
  return r;
}

class JoinRequestTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterJoinRequestWindow(m.Registry(), [](int32_t job) { return "job " + std::to_string(job); });
  }
  UIRequestJoinPartyWnd* Window() {
    return dynamic_cast<UIRequestJoinPartyWnd*>(m.GetWindow(UIRequestJoinPartyWnd::kWindowId));
  }
  void Arrive(uint32_t a, uint32_t b, const std::string& name) { party::OnJoinRequest(m, queue, Request(a, b, name)); }
  void Press(int control) { Window()->SendMsg(nullptr, WindowMsg::Command, control); }
  // The answers sent so far: (first id, accept).
  std::vector<std::pair<intptr_t, intptr_t>> Answers() {
    std::vector<std::pair<intptr_t, intptr_t>> out;
    for (const auto& message : h.Mode().messages)
      if (message.message == int(GameModeMsg::AnswerPartyJoinRequest)) out.push_back({message.a, message.b});
    return out;
  }

  state::JoinRequestQueue queue;
};

// The job picture is a button of the requester's job whose tool tip names it.
TEST_F(JoinRequestTest, TheJobPictureNamesTheJobInItsToolTip) {
  Arrive(11, 111, "Ann");
  ASSERT_NE(Window(), nullptr);
  UIBitmapButton* icon = Window()->JobIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetX(), 5);
  EXPECT_EQ(icon->GetY(), 25);
  EXPECT_EQ(icon->GetWidth(), 38);
  EXPECT_EQ(icon->toolTip, "job 4");
}

TEST_F(JoinRequestTest, RequestsAreShownOneAtATimeInArrivalOrder) {
  Arrive(11, 111, "Ann");
  Arrive(22, 222, "Bob");
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Shown().name, "Ann");
  EXPECT_EQ(queue.Waiting(), 1u);
  Press(UIRequestJoinPartyWnd::kAccept);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Shown().name, "Bob");
  Press(UIRequestJoinPartyWnd::kRefuse);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(Answers(), (std::vector<std::pair<intptr_t, intptr_t>>{{11, 1}, {22, 0}}));
}

TEST_F(JoinRequestTest, RefusingWithTheBoxTickedIgnoresThatRequesterForTheRun) {
  Arrive(11, 111, "Ann");
  Arrive(12, 111, "Ann");  // waits, then is skipped unanswered
  Arrive(22, 222, "Bob");
  Window()->BlockBox()->SetCheck(1);
  Press(UIRequestJoinPartyWnd::kRefuse);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->Shown().name, "Bob");
  EXPECT_EQ(Window()->BlockBox()->GetState(), 0);  // the box is clear again
  Press(UIRequestJoinPartyWnd::kAccept);
  EXPECT_EQ(Window(), nullptr);
  Arrive(13, 111, "Ann");  // dropped: the window stays closed
  EXPECT_EQ(Window(), nullptr);
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(Answers(), (std::vector<std::pair<intptr_t, intptr_t>>{{11, 0}, {22, 1}}));
  // Refusing without the box blocks nobody.
  Arrive(33, 333, "Cid");
  Press(UIRequestJoinPartyWnd::kRefuse);
  EXPECT_FALSE(queue.IsBlocked(333));
}

TEST_F(JoinRequestTest, ClosingTheWindowRefusesTheRequestShown) {
  Arrive(11, 111, "Ann");
  Press(UIRequestJoinPartyWnd::kClose);
  EXPECT_EQ(Answers(), (std::vector<std::pair<intptr_t, intptr_t>>{{11, 0}}));
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(JoinRequestTest, TheQuestionNamesTheRequesterInLinesThatFitTheWindow) {
  for (const std::string& name : {std::string("Ann"), std::string(23, 'x')}) {
    Arrive(1, 1, name);
    std::string joined;
    for (const std::string& line : Window()->MessageLines()) {
      EXPECT_LE(line.size(), 35u) << line;
      EXPECT_LE(Window()->GetTextWidth(line, 0, 0, 12, false, false), 167) << line;
      joined += line;
    }
    EXPECT_EQ(joined, "[" + name + "] 님이 파티가입을 신청했습니다.");
    EXPECT_EQ(Window()->MessageY(), Window()->MessageLines().size() == 3 ? 20 : 30);
    Press(UIRequestJoinPartyWnd::kAccept);
  }
}

TEST(JoinRequestLines, LinesAreCutByBytesWithoutSplittingADoubleByteCharacter) {
  struct Case {
    std::string text;
    size_t bytes;
    std::vector<std::string> lines;
  };
  const std::string ga = "\xB0\xA1";  // one double-byte character
  for (const Case& c : {Case{"abcdef", 4, {"abcd", "ef"}}, Case{"a" + ga + ga, 2, {"a", ga, ga}},
                        Case{"ab" + ga, 3, {"ab", ga}}, Case{"", 5, {}}, Case{"\xB0", 1, {"\xB0"}}})
    EXPECT_EQ(party::CutLines(c.text, c.bytes), c.lines) << c.text;
  // A width limit cuts earlier; a character wider than the limit still makes its own line.
  auto threeWide = [](std::string_view line) { return line.size() <= 3; };
  EXPECT_EQ(party::CutLines("abcdefg", 5, threeWide), (std::vector<std::string>{"abc", "def", "g"}));
  EXPECT_EQ(party::CutLines("a" + ga, 5, [](std::string_view) { return false; }), (std::vector<std::string>{"a", ga}));
  // A cut inside a word moves back to the last space; a word longer than a line is still cut.
  for (const Case& c : {Case{"ab cd ef", 7, {"ab cd ", "ef"}}, Case{"ab cdef", 4, {"ab ", "cdef"}},
                        Case{"abcdefgh ij", 4, {"abcd", "efgh", " ij"}}, Case{"a " + ga + ga, 4, {"a ", ga + ga}}})
    EXPECT_EQ(party::CutLines(c.text, c.bytes), c.lines) << c.text;
}

}  // namespace
