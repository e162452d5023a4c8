// The service results in the composed client, on the field map with the map
// link open to a scripted server: the styling shop's answer (0x0A47) shows its
// box and waits for the player's OK before the shop window goes, and the refine
// announcement (0x0ADA) places only the upper balloon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "ModalBoxes.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/overlay/UIBalloons.h"

namespace {

// A variable-length packet: the id, the total length, then the text and its NUL.
std::vector<uint8_t> TextPacket(uint16_t id, const std::string& text) {
  std::vector<uint8_t> p(4 + text.size() + 1, 0);
  p[0] = uint8_t(id);
  p[1] = uint8_t(id >> 8);
  p[2] = uint8_t(p.size());
  p[3] = uint8_t(p.size() >> 8);
  std::copy(text.begin(), text.end(), p.begin() + 4);
  return p;
}

// 0x0ADA: a 24-byte name, the i32 item id, the u8 refine level, the u8 kind.
std::vector<uint8_t> RefineAnnouncement(const std::string& name, uint32_t item, uint8_t level, uint8_t kind) {
  std::vector<uint8_t> p(32, 0);
  p[0] = 0xDA;
  p[1] = 0x0A;
  std::copy(name.begin(), name.end(), p.begin() + 2);
  for (int b = 0; b < 4; ++b) p[size_t(26 + b)] = uint8_t(item >> (8 * b));
  p[30] = level;
  p[31] = kind;
  return p;
}

class ClientServiceResultsTest : public roottest::OnConnectedFieldMapTest {
 protected:
  // The announcement balloon whose lines, put together, say the text.
  UITransBalloonText* BalloonSaying(const std::string& text) {
    for (UIWindow* w : client.WindowManager().Windows())
      if (auto* b = dynamic_cast<UITransBalloonText*>(w)) {
        std::string joined;
        for (const std::string& line : b->Lines()) joined += line;
        if (joined == text) return b;
      }
    return nullptr;
  }
};

}  // namespace

// Result 0 sends the shop's close (0x0A48), shows text 2836 and closes the
// styling window 281 once the player has answered the box; 1 and 2 show text
// 1575 and leave the window; any other result does nothing. Each box is the
// standard one: captioned "메시지", 280 x 120, waiting with the map server there.
TEST_F(ClientServiceResultsTest, TheStylingShopsAnswerWaitsForItsBoxBeforeTheShopCloses) {
  EnterConnected();
  roottest::LoadMessageTexts(client, {{2836, "Your new look is ready"}, {1575, "Not enough to pay"}});
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    uint8_t result;
    std::vector<std::string> boxes;
    bool closeSent, shopStays;
  } cases[] = {
      {0, {"Your new look is ready"}, true, false},
      {1, {"Not enough to pay"}, false, true},
      {2, {"Not enough to pay"}, false, true},
      {3, {}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.result));
    ASSERT_NE(windows.MakeWindow(WindowId::StylingShop), nullptr);
    roottest::ModalBoxAnswers answers(client);
    struct {
      bool shopOpen = false;
      testsupport::ByteString sent;
      bool linkOpen = false;
    } whileUp;
    answers.WhileUp([&](const roottest::ModalBoxAnswers::Box&) {
      whileUp.shopOpen = windows.GetWindow(WindowId::StylingShop) != nullptr;
      whileUp.sent = Sent(2, c.closeSent ? 2000 : 100);
      whileUp.linkOpen = client.GameContext().link.IsOpen();
    });
    Deliver({0x47, 0x0A, c.result});
    ASSERT_EQ(answers.Texts(), c.boxes);
    for (const auto& box : answers.Boxes()) {
      EXPECT_EQ(box.caption, "메시지");
      EXPECT_EQ(box.width, 280);
      EXPECT_EQ(box.height, 120);
    }
    EXPECT_EQ(windows.GetModalWindow(), nullptr);
    if (!c.boxes.empty()) {
      // While the box waited: the window still open, the close already sent.
      EXPECT_TRUE(whileUp.shopOpen);
      EXPECT_TRUE(whileUp.linkOpen);
      EXPECT_EQ(whileUp.sent, c.closeSent ? testsupport::HexBytes("48 0A") : testsupport::ByteString());
    }
    EXPECT_EQ(windows.GetWindow(WindowId::StylingShop) != nullptr, c.shopStays);
    EXPECT_EQ(Sent(2, 100), testsupport::ByteString()) << "a request nobody asked for";
    windows.DeleteWindow(WindowId::StylingShop);
  }
}

// The refine announcement fills the upper balloon and centres it at y 51; a
// lower balloon up at the time keeps its place, whether it stands alone at 51
// or under an upper balloon the announcement makes taller.
TEST_F(ClientServiceResultsTest, TheRefineAnnouncementLeavesTheLowerBalloonWhereItIs) {
  EnterConnected();
  const std::string refined = "%s brought the blade to +%d; all of the town now speaks of the %s and its new edge";
  roottest::LoadMessageTexts(client, {{3271, refined.c_str()}, {3272, refined.c_str()}});
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    const char* name;
    bool upperFirst;  // an upper balloon of one line is up before the lower one
  } cases[] = {
      {"a lone lower balloon", false},
      {"a lower balloon under a one-line upper one", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.upperFirst) Deliver(TextPacket(0x009A, "The castle falls"));
    Deliver(TextPacket(0x009A, "ssssQuiet night"));
    UITransBalloonText* lower = BalloonSaying("Quiet night");
    ASSERT_NE(lower, nullptr);
    const int lowerX = lower->GetX(), lowerY = lower->GetY();
    if (c.upperFirst) {
      UITransBalloonText* upper = BalloonSaying("The castle falls");
      ASSERT_NE(upper, nullptr);
      EXPECT_EQ(lowerY, upper->GetY() + upper->GetHeight() + 17);
    } else {
      EXPECT_EQ(lowerY, 51);
    }

    const size_t mark = windows.RecentChatLines().size();
    Deliver(RefineAnnouncement("Gale", 1201, 9, 1));
    ASSERT_EQ(TextsSince(mark).size(), 1u);
    const std::string said = TextsSince(mark)[0];
    EXPECT_EQ(said.rfind("Gale brought the blade to +9; ", 0), 0u) << said;
    UITransBalloonText* upper = BalloonSaying(said);
    ASSERT_NE(upper, nullptr) << "the announcement is not in the upper balloon";
    ASSERT_GE(upper->Lines().size(), 2u);
    EXPECT_EQ(upper->GetY(), 51);
    EXPECT_EQ(upper->GetX(), (windows.ScreenWidth() - 640) / 2 - upper->GetWidth() / 2 + 320);
    ASSERT_EQ(BalloonSaying("Quiet night"), lower);
    EXPECT_EQ(lower->GetX(), lowerX);
    EXPECT_EQ(lower->GetY(), lowerY);

    clock_.Advance(20001);
    Handlers().BeforePackets();
  }
}
