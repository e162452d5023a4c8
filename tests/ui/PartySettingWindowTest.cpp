// The party settings, the party-forming window and the invitation: rules
// change only for the leader and go out only when they changed, a refused
// party name or character name gives its red line and sends nothing, and the
// invitation stays open with the name selected.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "script/MsgStringTable.h"
#include "shell/ClientInfo.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/party/UIPartySettingWnd.h"

namespace {

using uitest::UiTest;

// Drives the party windows through SendMsg with button ids and looks at three traces: the messages
// that reach the game mode, the chat lines, and whether the window manager still knows the window.
// The forward handler set here takes the game mode's place and records each message in sent, in
// order of arrival. Party() puts the player in a party before a window is made; a test that skips
// it starts without one.
class PartySettingTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    h.Mode().forward = [this](int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) -> intptr_t {
      std::string text;
      // Only for these two messages is a read as a text pointer; in others, such as
      // SetPartyOptions, it is a plain number that must not be dereferenced. The text is copied,
      // so the checks do not depend on how long the sender keeps it.
      if (message == int(GameModeMsg::MakePartySecondPath) || message == int(GameModeMsg::InviteToParty))
        text = reinterpret_cast<const char*>(a);
      sent.push_back({message, text, b, c});
      if (message == int(GameModeMsg::SetPartyOptions)) sent.back().rules = {int(a), int(b), int(c)};
      return 0;
    };
  }
  // The handler captures this and writes to sent, which is destroyed before the base fixture, so
  // it is unhooked while sent still exists.
  void TearDown() override { h.Mode().forward = nullptr; }
  void Party(bool leader) {
    MemberInfo me;
    me.accountId = 1;
    me.charName = "Me";
    h.State().AddPartyMember(me);
    h.State().Party().leader = leader;
    // With expSetting left at its default, these flags give the starting rules {0, 1, 0}: true
    // becomes 1 in the second place, false 0 in the third.
    h.State().Party().options = {true, false};
  }
  template <class W>
  W* Make(int id, int width, int height) {
    auto* window = Open(new W(), width, height);
    // GetWindow finds a window by this id, so a null result later shows that the window has
    // closed.
    m.RegisterWindowId(id, window);
    return window;
  }
  std::vector<std::pair<std::string, uint32_t>> Lines() { return h.Chat().lines; }

  struct Sent {
    int message;
    std::string text;
    intptr_t b, c;
    // Filled for SetPartyOptions alone, from a, b and c; for other messages it stays {0, 0, 0}.
    std::array<int, 3> rules{};
  };
  std::vector<Sent> sent;
};

TEST_F(PartySettingTest, OnlyTheLeaderChangesRulesAndOkSendsThemOnlyWhenChanged) {
  Party(true);
  auto* w = Make<UIPartySettingWnd>(WindowId::PartySetting, 130, 245);
  EXPECT_EQ(w->Layout(), UIPartySettingWnd::kInParty);
  EXPECT_EQ(w->Rules(), (std::array<int32_t, 3>{0, 1, 0}));
  w->SendMsg(nullptr, WindowMsg::Command, UIPartySettingWnd::kOk);  // unchanged: nothing goes
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(m.GetWindow(WindowId::PartySetting), nullptr);

  // OK closed the first window even though nothing was sent, so its pointer is dead and a new
  // window is needed.
  w = Make<UIPartySettingWnd>(WindowId::PartySetting, 130, 245);
  // From {0, 1, 0}, choosing index 1 in pairs 0 and 2 gives {1, 1, 1}. Pair 1 is not touched but
  // still goes out, because the message carries all three rules.
  w->SendMsg(w->Radio(0, 1), WindowMsg::Command, UIPartySettingWnd::kRadio);
  w->SendMsg(w->Radio(2, 1), WindowMsg::Command, UIPartySettingWnd::kRadio);
  EXPECT_EQ(w->Radio(0, 1)->GetState(), 1);
  EXPECT_EQ(w->Radio(0, 0)->GetState(), 0);
  w->SendMsg(nullptr, WindowMsg::Command, UIPartySettingWnd::kOk);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, int(GameModeMsg::SetPartyOptions));
  EXPECT_EQ(sent[0].rules, (std::array<int, 3>{1, 1, 1}));
}

TEST_F(PartySettingTest, AMemberWhoDoesNotLeadIsToldAndSendsNothing) {
  Party(false);
  auto* w = Make<UIPartySettingWnd>(WindowId::PartySetting, 130, 245);
  EXPECT_EQ(w->Radio(1, 0)->enabled, 0);
  // The command is sent straight to the window, past the disabled button, so the window's own
  // leader check has to refuse it. Pair 1 therefore keeps the 1 that Party() set.
  w->SendMsg(w->Radio(1, 0), WindowMsg::Command, UIPartySettingWnd::kRadio);
  EXPECT_EQ(w->Rules()[1], 1);
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().back(), (std::pair<std::string, uint32_t>{"파티 리더만 설정할 수 있습니다.", 0x00FFFF64}));
  w->SendMsg(nullptr, WindowMsg::Command, UIPartySettingWnd::kOk);
  EXPECT_TRUE(sent.empty());
}

TEST_F(PartySettingTest, FormingRefusesBadNamesAndThenFormsWithTheRules) {
  auto* w = Make<UIPartySettingWnd>(WindowId::PartySetting2, 130, 220);
  ASSERT_EQ(w->Layout(), UIPartySettingWnd::kForming);
  struct Case {
    const char* name;
    const char* line;
  };
  // The same window serves all three refusals, since a refused name must leave it open. Texts are
  // compared exactly, including the spaces around the second one.
  for (const Case& c : {Case{"Lan#terns", "해당 특수기호는 이름에 사용하실 수 없습니다."},
                        Case{"a<ITEML>b", " 해당 내용은 이름으로 사용하실 수 없습니다. "},
                        Case{"", "파티이름을 입력하셔야 합니다."}}) {
    w->NameEdit()->SetText(c.name);
    w->SendMsg(nullptr, WindowMsg::Command, UIPartySettingWnd::kOk);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back(), (std::pair<std::string, uint32_t>{c.line, 0x0000FF})) << c.name;
    EXPECT_TRUE(sent.empty()) << c.name;
    EXPECT_EQ(m.GetWindow(WindowId::PartySetting2), w);
  }
  w->SendMsg(w->Radio(1, 1), WindowMsg::Command, UIPartySettingWnd::kRadio);
  w->NameEdit()->SetText("Lanterns");
  w->SendMsg(nullptr, WindowMsg::Command, UIPartySettingWnd::kOk);
  // Forming takes two messages in a fixed order, first the name and then the rules. The refused
  // attempts before it added nothing, so the count is exactly 2.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].message, int(GameModeMsg::MakePartySecondPath));
  EXPECT_EQ(sent[0].text, "Lanterns");
  EXPECT_EQ(sent[1].message, int(GameModeMsg::MakePartyWithOptions));
  EXPECT_EQ(sent[1].b, 1);  // pickup shared
  EXPECT_EQ(sent[1].c, 0);
  EXPECT_EQ(m.GetWindow(WindowId::PartySetting2), nullptr);
}

TEST_F(PartySettingTest, TheRulesWindowOfAPartyToFormClosesWhenRulesChange) {
  // No party exists yet, so Refresh closes this window; Party(true) must come after this step. The
  // pointer is not kept because the window is gone after the call.
  Make<UIPartySettingWnd>(WindowId::PartySetting, 130, 180)->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_EQ(m.GetWindow(WindowId::PartySetting), nullptr);
  Party(true);
  auto* w = Make<UIPartySettingWnd>(WindowId::PartySetting, 130, 245);
  // The state is changed behind the open window; Refresh has to bring the new value into both
  // Rules() and the radio buttons.
  h.State().Party().expSetting = 1;
  w->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_EQ(w->Rules()[0], 1);
  EXPECT_EQ(w->Radio(0, 1)->GetState(), 1);
}

// Every radio button of every layout is 160 wide; service type 12 makes them
// 17 high for its taller labels, every other service 12.
TEST_F(PartySettingTest, RadioButtonsAreTallerOnServiceTypeTwelve) {
  Party(true);
  ClientInfoSettings info;
  h.State().SetClientInfo(&info);
  struct Case {
    int languageType, height;
  };
  for (const Case& c : {Case{0, 12}, Case{1, 12}, Case{12, 17}}) {
    // The client state was given the address of info, so changing the field here is enough; it
    // must happen before the window for this case is made.
    info.languageType = c.languageType;
    auto* w = Make<UIPartySettingWnd>(WindowId::PartySetting, 130, 245);
    for (int pair = 0; pair < 3; ++pair)
      for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(testing::Message() << "service " << c.languageType << " pair " << pair << " " << index);
        ASSERT_NE(w->Radio(pair, index), nullptr);
        EXPECT_EQ(w->Radio(pair, index)->GetWidth(), 160);
        EXPECT_EQ(w->Radio(pair, index)->GetHeight(), c.height);
      }
    m.RemoveAllWindows();
  }
  // info lives on this test's stack, so the state must let go of its address before the test
  // returns.
  h.State().SetClientInfo(nullptr);
}

TEST_F(PartySettingTest, TheInvitationStaysOpenForTheNextName) {
  auto* w = Make<UIPartyInvitationToWnd>(WindowId::PartyInvitationTo, 150, 100);
  // Enter is no command here: neither an invitation nor the settings' party forming goes out.
  w->NameEdit()->SetText("Mira");
  w->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_TRUE(sent.empty());
  w->NameEdit()->SetText("");
  w->SendMsg(nullptr, WindowMsg::Command, UIPartySettingWnd::kOk);
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().back().first, "캐릭터명을 입력하셔야 합니다.");
  EXPECT_TRUE(sent.empty());
  w->NameEdit()->SetText("Mira");
  w->SendMsg(nullptr, WindowMsg::Command, UIPartySettingWnd::kOk);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message, int(GameModeMsg::InviteToParty));
  EXPECT_EQ(sent[0].text, "Mira");
  // A sent invitation leaves the same window in place, unlike OK in the settings window; it takes
  // kCancel to close it.
  EXPECT_EQ(m.GetWindow(WindowId::PartyInvitationTo), w);
  w->SendMsg(nullptr, WindowMsg::Command, UIPartySettingWnd::kCancel);
  EXPECT_EQ(m.GetWindow(WindowId::PartyInvitationTo), nullptr);
}

}  // namespace
