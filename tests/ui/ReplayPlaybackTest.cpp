// Window events of a replay played back on the windows: control clicks (and
// the OK of the shop windows), edit texts, navigation messages and routes,
// navigations started and maps looked up, windows opened and closed, and
// bytes that are no event.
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

// A navigation start (910: a 30-byte name, int32, two bytes, three int32) and
// a map search (912: a 30-byte name, two int32) reach the navigation service
// with the recorded name and values; a record one byte short, or one whose
// length field is not its kind's, does nothing.
TEST_F(ReplayPlaybackTest, NavigationStartsAndMapSearchesReachTheService) {
  auto record = [](uint16_t kind, const std::string& name, const std::vector<std::pair<int32_t, int>>& values) {
    std::vector<uint8_t> out = {0xAE, 0x08, uint8_t(kind), uint8_t(kind >> 8), 0, 0};
    std::string field = name;
    field.resize(30, '\0');
    out.insert(out.end(), field.begin(), field.end());
    for (const auto& [value, width] : values)
      for (int k = 0; k < width; ++k) out.push_back(uint8_t(uint32_t(value) >> (8 * k)));
    out[4] = uint8_t(out.size());
    return out;
  };
  const std::vector<uint8_t> start =
      record(910, "prontera", {{3, 4}, {5, 1}, {1, 1}, {150, 4}, {-2, 4}, {1002, 4}});
  const std::vector<uint8_t> search = record(912, "geffen", {{1000, 4}, {77, 4}});
  ASSERT_EQ(start.size(), 54u);
  ASSERT_EQ(search.size(), 44u);

  EXPECT_TRUE(PlayWindowEvent(m, start));
  EXPECT_EQ(h.Mode().navigations, (std::vector<std::string>{"prontera 3 5 1 150 -2 1002"}));
  EXPECT_TRUE(PlayWindowEvent(m, search));
  ASSERT_EQ(h.Mode().naviTargets.size(), 1u);
  EXPECT_EQ(h.Mode().naviTargets[0].map, "geffen");
  EXPECT_EQ(std::pair(h.Mode().naviTargets[0].x, h.Mode().naviTargets[0].y), std::pair(1000, 77));

  for (const std::vector<uint8_t>& whole : {start, search}) {
    std::vector<uint8_t> shortRecord(whole.begin(), whole.end() - 1);
    shortRecord[4] = uint8_t(shortRecord.size());
    EXPECT_FALSE(PlayWindowEvent(m, shortRecord));
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    longer[4] = uint8_t(longer.size());
    EXPECT_FALSE(PlayWindowEvent(m, longer));
  }
  EXPECT_EQ(h.Mode().navigations.size(), 1u);
  EXPECT_EQ(h.Mode().naviTargets.size(), 1u);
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
