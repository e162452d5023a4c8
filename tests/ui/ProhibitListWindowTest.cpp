// The chat-ban list window: the target's bans logged on the current server
// under one header naming that server (another player's, and those of other
// servers, are left out), a new ban redraws on the next frame, and the menu's
// choices by the account lists: lifting everything sends 151 with 30000 at
// once, giving and shortening open a number window starting at "1", and a
// player on neither list gets no reaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/chatban/UIProhibitListWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/dialogs/UISmallInputWnds.h"

namespace {

using uitest::UiTest;

state::ChatBanRecord Ban(int32_t actor, int32_t minutes, const std::string& server = "Iris") {
  state::ChatBanRecord r;
  r.actorId = actor, r.minutes = minutes, r.target = "Bob", r.server = server;
  r.date = state::ChatBanLog::PackDate(2024, 3, 5), r.time = state::ChatBanLog::PackTime(13, 4, 9);
  return r;
}

class FakeBans : public ui::ChatBanFacts {
 public:
  const std::vector<state::ChatBanRecord>& Bans() override { return bans; }
  std::string ServerName() override { return server; }
  bool MayGiveBans() override { return give; }
  bool MayLiftBans() override { return lift; }
  std::vector<state::ChatBanRecord> bans;
  std::string server = "Iris";
  bool give = false, lift = false;
};

class ProhibitListWindowTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  void TearDown() override { m.RemoveAllWindows(); }
  UIProhibitListWnd* Open() { return uiharness::Place(m, new UIProhibitListWnd(bans), 10, 10, 500, 400); }
  size_t CountWindows() const {
    size_t n = 0;
    for (UIWindow* w : m.Windows()) n += dynamic_cast<UICntWnd*>(w) != nullptr ? 1 : 0;
    return n;
  }
  FakeBans bans;
};

}  // namespace

TEST_F(ProhibitListWindowTest, TheTargetsBansUnderOneHeader) {
  bans.bans = {Ban(7, 10), Ban(8, 5), Ban(7, 30)};
  UIProhibitListWnd* w = Open();
  EXPECT_TRUE(w->Lines().empty());  // no target yet
  w->SendMsg(nullptr, WindowMsg::SetupRecord, 7);
  const std::vector<std::string> lines = w->Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("AID : 7", 0), 0u) << lines[0];
  EXPECT_NE(lines[2].find("ProhibitTime : 10"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("ProhibitTime : 30"), std::string::npos) << lines[3];
  bans.bans.push_back(Ban(7, 60));
  w->OnProcess();
  EXPECT_EQ(w->Lines().size(), 5u);
  w->OnDraw();
}

TEST_F(ProhibitListWindowTest, OnlyTheBansLoggedOnThisServerAreDrawn) {
  // Rows: the log, then the lines drawn for target 7 (x 10 each), by y.
  const struct {
    std::vector<state::ChatBanRecord> log;
    std::vector<std::pair<int, std::string>> drawn;
  } cases[] = {
      {{Ban(7, 10, "Iris"), Ban(7, 20, "Rose"), Ban(8, 30, "Iris")},
       {{25, "AID : 7        CharacterName : Bob"},
        {41, "ServerName : Iris"},
        {65, "ProhibitTime : 10분   LogTime : 2024년 3월 5일   13시 4분 9초"}}},
      {{Ban(7, 20, "Rose"), Ban(7, 10, "Iris"), Ban(7, 45, "Iris")},
       {{25, "AID : 7        CharacterName : Bob"},
        {41, "ServerName : Iris"},
        {65, "ProhibitTime : 10분   LogTime : 2024년 3월 5일   13시 4분 9초"},
        {83, "ProhibitTime : 45분   LogTime : 2024년 3월 5일   13시 4분 9초"}}},
      {{Ban(7, 20, "Rose"), Ban(8, 30, "Iris")}, {}},
  };
  for (const auto& c : cases) {
    bans.bans = c.log;
    UIProhibitListWnd* w = Open();
    w->SendMsg(nullptr, WindowMsg::SetupRecord, 7);
    h.KeepTexts();
    w->Invalidate();
    h.Frame();
    std::vector<std::pair<int, std::string>> drawn;
    for (const auto& t : h.ShownTexts())
      if (t.window == w && t.drawn.x - w->GetX() == 10 && t.drawn.y - w->GetY() >= 25)
        drawn.emplace_back(t.drawn.y - w->GetY(), t.drawn.text);
    EXPECT_EQ(drawn, c.drawn) << c.log.size() << " bans, first on " << c.log[0].server;
    m.RemoveAllWindows();
  }
}

TEST_F(ProhibitListWindowTest, MenuChoicesFollowTheAccountLists) {
  UIProhibitListWnd* w = Open();
  auto& messages = h.Mode().messages;
  // Neither list: nothing happens for any choice.
  for (int choice : {0, 1, 2}) w->SendMsg(nullptr, WindowMsg::ChooseListRow, choice);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(CountWindows(), 0u);
  // Admin: lifting everything goes out at once with 30000 minutes.
  bans.lift = true;
  w->SendMsg(nullptr, WindowMsg::ChooseListRow, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, UIProhibitListWnd::kModeLift);
  EXPECT_EQ(messages[0].a, UIProhibitListWnd::kLiftAll);
  // Shortening asks for the minutes, starting at "1".
  w->SendMsg(nullptr, WindowMsg::ChooseListRow, 2);
  EXPECT_EQ(CountWindows(), 1u);
  // Giving needs the second list.
  w->SendMsg(nullptr, WindowMsg::ChooseListRow, 0);
  EXPECT_EQ(CountWindows(), 1u);
  bans.give = true;
  w->SendMsg(nullptr, WindowMsg::ChooseListRow, 0);
  EXPECT_EQ(CountWindows(), 2u);
  for (UIWindow* window : m.Windows())
    if (auto* count = dynamic_cast<UICntWnd*>(window)) {
      EXPECT_STREQ(count->Field()->GetText(), "1");
      // (200, 200) of a 640 x 480 screen, kept from the centre and scaled down.
      const int width = m.Context().screen.Width(), height = m.Context().screen.Height();
      EXPECT_EQ(count->GetX(), 200 + (width - 640) / 2);
      EXPECT_EQ(count->GetY(), 200 * height / 480);
    }
}
