// Window events of a replay played back on the windows: control clicks (and
// the OK of the shop windows), edit texts, navigation messages and routes,
// windows opened and closed, and bytes that are no event.
#include "UiFixture.h"
#include "ui/replay/ReplayEvents.h"
#include "ui/replay/ReplayPlayback.h"
#include "ui/controls/UIEditCtrl.h"

namespace uitest {
namespace {

namespace re = replay_events;

class ReplayPlaybackTest : public UiTest {
 protected:
  ProbeWindow* Panel(int id) {
    ProbeWindow* panel = Top("w" + std::to_string(id), 10, 10, 100, 60);
    panel->SetId(id);
    m.RegisterWindowId(id, panel);
    if (m.HasNamedPointer(id)) m.SetNamedWindow(id, panel);
    panel->onMessage = [this, id](ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t a2) {
      got.push_back(std::to_string(id) + ":" + std::to_string(MsgNumber(message)) + "(" + std::to_string(a1) + "," +
                    std::to_string(a2) + ")");
      return intptr_t(0);
    };
    return panel;
  }
  std::vector<std::string> got;
};

TEST_F(ReplayPlaybackTest, ControlEventsReachTheirWindowsWithTheShopWindowsRule) {
  Panel(7);
  Panel(41);
  Panel(174);
  EXPECT_TRUE(PlayWindowEvent(m, re::ControlEvent(7, 179, 2, 3, 4)));
  EXPECT_TRUE(PlayWindowEvent(m, re::ControlEvent(41, 179, 5, 0, 0)));
  EXPECT_FALSE(PlayWindowEvent(m, re::ControlEvent(174, 179, 5, 0, 0)));
  EXPECT_TRUE(PlayWindowEvent(m, re::ControlEvent(174, 55, 5, 0, 0)));
  EXPECT_TRUE(PlayWindowEvent(m, re::Event913(41, 179, 9, 0, 0, 77)));
  EXPECT_FALSE(PlayWindowEvent(m, re::ControlEvent(8, 1, 0, 0, 0)));  // no such window
  EXPECT_EQ(got, (std::vector<std::string>{"7:6(179,2)", "41:6(180,5)", "174:6(55,5)", "41:77(180,9)"}));
}

TEST_F(ReplayPlaybackTest, EditTextsNavigationAndWindowsOpenedAndClosed) {
  ProbeWindow* panel = Panel(7);
  auto* first = panel->NewChild<UIEditCtrl>();
  first->Create(60, 16);
  panel->AddChild(first);
  auto* second = panel->NewChild<UIEditCtrl>();
  second->Create(60, 16);
  panel->AddChild(second);
  EXPECT_TRUE(PlayWindowEvent(m, re::EditTextsEvent(7, {"hello", "abc"})));
  EXPECT_STREQ(first->GetText(), "hello");
  EXPECT_STREQ(second->GetText(), "abc");

  Panel(203);
  EXPECT_TRUE(PlayWindowEvent(m, re::Event908(203, 12, 34, "route")));
  EXPECT_FALSE(PlayWindowEvent(m, re::Event908(7, 12, 34, "route")));  // only the navigation window
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().rfind("203:12(34,", 0), 0u);

  Row(315);
  EXPECT_TRUE(PlayWindowEvent(m, re::WindowOpenEvent(315)));
  EXPECT_NE(m.GetWindow(315), nullptr);
  EXPECT_TRUE(PlayWindowEvent(m, re::WindowCloseEvent(315)));
  h.Frame();
  EXPECT_EQ(m.GetWindow(315), nullptr);
}

// A navigation route: the route window goes and the navigation service gets
// the block as it was recorded (also an empty one).
TEST_F(ReplayPlaybackTest, NavigationRoutesCloseTheRouteWindowAndReachTheService) {
  Row(26);
  ASSERT_NE(Open(26), nullptr);
  const std::vector<uint8_t> route = {1, 2, 3, 0, 5};
  std::vector<uint8_t> event = re::BlockEvent(re::kBlockEvent, route);
  EXPECT_TRUE(PlayWindowEvent(m, event));
  h.Frame();
  EXPECT_EQ(m.GetWindow(26), nullptr);
  ASSERT_EQ(h.Mode().naviRoutes.size(), 1u);
  EXPECT_EQ(h.Mode().naviRoutes[0], route);
  // A head that claims more than the bytes hold is no event.
  event[4] = uint8_t(event.size() + 1);
  EXPECT_FALSE(PlayWindowEvent(m, event));
  EXPECT_EQ(h.Mode().naviRoutes.size(), 1u);
}

TEST_F(ReplayPlaybackTest, BytesThatAreNoWholeEventDoNothing) {
  Panel(7);
  std::vector<uint8_t> event = re::ControlEvent(7, 1, 2, 3, 4);
  for (size_t cut = 0; cut < event.size(); ++cut)
    EXPECT_FALSE(PlayWindowEvent(m, std::span<const uint8_t>(event.data(), cut))) << cut;
  event[0] = 0x00;  // another packet
  EXPECT_FALSE(PlayWindowEvent(m, event));
  // Events whose owners are not here (a dropped item) are not taken.
  EXPECT_FALSE(PlayWindowEvent(m, re::ItemEvent(7, 1, 2, re::HeldObject{})));
  EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace uitest
