// The private airship window: why a flight is refused (each later check
// replacing an earlier one), an NPC target always allowed, the payments and
// the pass by the pass status, and item names on the buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/navigation/PrivateAirshipData.h"
#include "ui/navigation/UIPrivateAirplaneWnd.h"

namespace {

using uitest::UiTest;

// Stands in for the window's data source. Its answers come from public fields, so a test can
// change a condition while a window is open, and both send calls append to one list, so their kind
// and order are compared together.
class FakeAirshipData : public PrivateAirshipData {
 public:
  // Two items plus the pass make the three payment buttons that the tests count and index.
  std::vector<int32_t> NeedItems() override { return {7001, 7002}; }
  PrivateAirshipPass Pass() override { return {7003, 1, 7200}; }
  bool IsStartableMap(const std::string& gat) override { return gat == start; }
  bool IsEndableMap(const std::string& gat) override { return gat == end; }
  // Only 7001 has a name; the empty answer for 7002 is what makes the second button read
  // "Unknown".
  std::string ItemName(int32_t id) override { return id == 7001 ? "Gold Coin" : ""; }
  int SelectedKind() override { return kind; }
  std::string SelectedMapName() override { return selected; }
  std::string CurrentMapName() override { return current; }
  bool PlayerDead() override { return dead; }
  bool HasPassStatus() override { return pass; }
  std::string PassTimeText() override { return "1:2:3"; }
  void SendMove(const std::string& gat, int32_t item) override { sent.push_back("move " + gat + " " + std::to_string(item)); }
  void SendPassRequest(int32_t item) override { sent.push_back("pass " + std::to_string(item)); }

  // The defaults allow a flight. The current map ends in .rsw and the selected one has no ending,
  // yet both must match .gat names: "prontera.rsw" is checked as "prontera.gat", and "izlude" as
  // "izlude.gat".
  std::string start = "prontera.gat", end = "izlude.gat", selected = "izlude", current = "prontera.rsw";
  int kind = 1;
  bool dead = false, pass = false;
  std::vector<std::string> sent;
};

// The window works on the fixture's own data object, not a copy, so windows are removed in
// TearDown, before that member is destroyed.
class PrivateAirplaneWndTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  void TearDown() override { m.RemoveAllWindows(); }
  UIPrivateAirplaneWnd* Open() {
    auto* w = uiharness::Place(m, new UIPrivateAirplaneWnd(data), 10, 10, 208, 110);
    // The re-check fills in the notice and the buttons' state from the data as it is now, so a
    // test must arrange its data before calling this.
    w->SendMsg(nullptr, WindowMsg::Recheck, UIPrivateAirplaneWnd::kRecheck);
    return w;
  }
  FakeAirshipData data;
};

TEST_F(PrivateAirplaneWndTest, NoticeNamesTheLastReasonAndDisablesThePayments) {
  const struct {
    const char* what;
    // Each case changes only what it needs from the allowed flight. For the same map, the end map
    // is moved too, otherwise "prontera" would also fail as an end map.
    std::function<void(FakeAirshipData&)> arrange;
    const char* notice;
    bool disabled;
  } cases[] = {
      {"a flight is possible", [](FakeAirshipData&) {}, "이동 시 사용한 아이템은 재교환이 불가능합니다.", false},
      {"not a start map", [](FakeAirshipData& d) { d.current = "geffen.rsw"; }, "출발 가능한 맵이 아닙니다.", true},
      {"not an end map", [](FakeAirshipData& d) { d.selected = "geffen"; }, "이동 불가능한 맵입니다", true},
      {"the same map", [](FakeAirshipData& d) { d.end = d.start, d.selected = "prontera"; },
       "동일한 맵으로 이동할 수 없습니다.", true},
      {"dead on a forbidden map: only the last reason",
       [](FakeAirshipData& d) { d.current = "geffen.rsw", d.dead = true; }, "사망시 이동이 불가능합니다.", true},
      {"an NPC target", [](FakeAirshipData& d) { d.kind = 2, d.current = "geffen.rsw", d.dead = true; },
       "NPC가 있는 맵의 랜덤 좌표로 이동 됩니다.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigned in place, so changes from the previous case are gone; that case's window has
    // already been removed.
    data = FakeAirshipData{};
    c.arrange(data);
    UIPrivateAirplaneWnd* w = Open();
    EXPECT_EQ(w->Notice(), c.notice);
    ASSERT_EQ(w->PaymentButtons().size(), 3u);
    for (UIBmpTextButton2* b : w->PaymentButtons()) EXPECT_EQ(b->IsDisabled(), c.disabled);
    m.RemoveAllWindows();
  }
}

// The pass button shows "00:00:00" while no pass is active, although the data's time text is
// "1:2:3".
TEST_F(PrivateAirplaneWndTest, PaymentsSendTheFlightOrThePassRequest) {
  UIPrivateAirplaneWnd* w = Open();
  UIBmpTextButton2::CaptionItem caption;
  ASSERT_TRUE(w->PaymentButtons()[0]->GetCaption(0, &caption));
  EXPECT_EQ(caption.text, "Gold Coin");
  ASSERT_TRUE(w->PaymentButtons()[1]->GetCaption(0, &caption));
  EXPECT_EQ(caption.text, "Unknown");
  ASSERT_TRUE(w->PaymentButtons()[2]->GetCaption(1, &caption));
  EXPECT_EQ(caption.text, "00:00:00");

  w->SendMsg(nullptr, WindowMsg::Command, UIPrivateAirplaneWnd::kPayItem, 7002);
  w->SendMsg(nullptr, WindowMsg::Command, UIPrivateAirplaneWnd::kFreePass, 7003);
  // No re-check follows, so the pass status has to be read at the press: the same command first
  // asks for the pass, then flies with 7003 as the item.
  data.pass = true;
  w->SendMsg(nullptr, WindowMsg::Command, UIPrivateAirplaneWnd::kFreePass, 7003);
  EXPECT_EQ(data.sent, (std::vector<std::string>{"move izlude.gat 7002", "pass 7003", "move izlude.gat 7003"}));

  w->ShowNotice("잠시 후 다시 시도해주세요.");
  EXPECT_EQ(w->Notice(), "잠시 후 다시 시도해주세요.");
}

// The map server's answers reach the window as message 154 carrying a text;
// a later re-check replaces that notice again, and a bought pass changes the
// free pass button's tool tip.
TEST_F(PrivateAirplaneWndTest, MessageWithATextBecomesTheNoticeUntilTheNextRecheck) {
  UIPrivateAirplaneWnd* w = Open();
  // Kept to prove later that the re-check brings back this very notice; an empty one would prove
  // little.
  const std::string checked = w->Notice();
  ASSERT_FALSE(checked.empty());
  const std::string answer = "아이템이 부족합니다.";
  // The parameter is either the re-check value, zero or a pointer to text, so the string must
  // outlive the call.
  w->SendMsg(nullptr, WindowMsg::Recheck, reinterpret_cast<intptr_t>(answer.c_str()));
  EXPECT_EQ(w->Notice(), answer);
  w->SendMsg(nullptr, WindowMsg::Recheck, 0);  // no text: nothing changes
  EXPECT_EQ(w->Notice(), answer);
  // A text answer replaces the notice only; the payments stay enabled.
  for (UIBmpTextButton2* b : w->PaymentButtons()) EXPECT_FALSE(b->IsDisabled());
  w->SendMsg(nullptr, WindowMsg::Recheck, UIPrivateAirplaneWnd::kRecheck);
  EXPECT_EQ(w->Notice(), checked);

  EXPECT_NE(w->PaymentButtons()[2]->toolTip, "자유이용권 사용중");
  w->SetFreePassTip("자유이용권 사용중");
  EXPECT_EQ(w->PaymentButtons()[2]->toolTip, "자유이용권 사용중");
}

}  // namespace
