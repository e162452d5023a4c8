// The memorial dungeon in the composed client: queued, ready and running
// states from the server's packets fill the client state's record and the
// memorial window (137); the destroy button shows only to the party leader
// of a dungeon ready to enter; a cancelled booking or an ended dungeon closes
// the window and empties the record; a running dungeon's window put away by
// the player stays away when nothing changes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "3dlib/text/DC.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/memorial/UIMemorialDunWnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Le(Bytes& p, uint32_t v, int width) {
  for (int i = 0; i < width; ++i) p.push_back(uint8_t(v >> (8 * i)));
}
void Name(Bytes& p, const std::string& name) {
  for (size_t i = 0; i < 61; ++i) p.push_back(i < name.size() ? uint8_t(name[i]) : 0);
}

Bytes Queued(const std::string& name, int16_t position) {
  Bytes p = {0xCB, 0x02};
  Name(p, name), Le(p, uint16_t(position), 2);
  return p;
}
Bytes QueueMoved(int16_t position) {
  Bytes p = {0xCC, 0x02};
  Le(p, uint16_t(position), 2);
  return p;
}
Bytes Info(const std::string& name, uint32_t destroy, uint32_t enter) {
  Bytes p = {0xCD, 0x02};
  Name(p, name), Le(p, destroy, 4), Le(p, enter, 4);
  return p;
}
Bytes Notice(uint32_t result, uint32_t enter) {
  Bytes p = {0xCE, 0x02};
  Le(p, result, 4), Le(p, enter, 4);
  return p;
}

class ClientMemorialTest : public roottest::FieldClientTest {
 protected:
  UIMemorialDunWnd* Window() {
    return dynamic_cast<UIMemorialDunWnd*>(client.WindowManager().GetWindow(WindowId::MemorialDungeon));
  }
};

}  // namespace

TEST_F(ClientMemorialTest, TheDungeonsStatesReachTheRecordAndTheWindow) {
  const state::MemorialRecord& record = client.State().Memorial();
  Deliver(QueueMoved(3));  // no booking yet: nothing opens
  EXPECT_EQ(Window(), nullptr);

  Deliver(Queued("Sealed Shrine", 4));
  EXPECT_EQ(record.name, "Sealed Shrine");
  EXPECT_EQ(record.queuePosition, 4);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->DestroyButton()->GetX(), -100);

  // Ready to enter: the leader may destroy it.
  client.State().Party().leader = true;
  Deliver(Info("Sealed Shrine", 1900000000u, 1800000000u));
  EXPECT_EQ(record.state, state::MemorialRecord::kReady);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->DestroyButton()->GetX(), 41);
  EXPECT_EQ(Window()->BodyLines().size(), 1u);

  // Running; the player hides the window; the same news again keeps it hidden.
  Deliver(Notice(0, 0));
  EXPECT_EQ(record.state, state::MemorialRecord::kRunning);
  EXPECT_EQ(Window()->DestroyButton()->GetX(), -100);
  Window()->SendMsg(nullptr, WindowMsg::Command, UIMemorialDunWnd::kClose);
  EXPECT_FALSE(Window()->IsShown());
  Deliver(Info("Sealed Shrine", 1900000000u, 0));
  EXPECT_FALSE(Window()->IsShown());

  // Destroyed by its time limit: the window goes and the record empties.
  Deliver(Notice(1, 0));
  client.WindowManager().ProcessInput(client.GetShell().modeContext.mouse);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_TRUE(record.name.empty());

  // A cancelled booking closes the window as well.
  Deliver(Queued("Sealed Shrine", 2));
  ASSERT_NE(Window(), nullptr);
  Deliver(QueueMoved(-1));
  client.WindowManager().ProcessInput(client.GetShell().modeContext.mouse);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_TRUE(record.name.empty());
}

// Where the window opens: at (0, 310) until it has been placed, then where the
// player last moved it, also after the dungeon's window was closed and a new
// booking opened it again; a move that sticks out on the right goes to x 0,
// one that sticks out at the bottom to y 310.
TEST_F(ClientMemorialTest, TheWindowOpensWhereItWasLastMoved) {
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(800, 600);
  struct Case {
    const char* what;
    int moveX, moveY;  // INT32_MIN: not moved
    int openX, openY;
  };
  const Case cases[] = {
      {"never moved", INT32_MIN, INT32_MIN, 0, 310},
      {"moved inside the screen", 120, 40, 120, 40},
      {"moved off the right edge", 700, 50, 0, 50},
      {"moved off the bottom", 300, 500, 300, 310},
  };
  for (const Case& c : cases) {
    Deliver(Queued("Sealed Shrine", 4));
    ASSERT_NE(Window(), nullptr) << c.what;
    if (c.moveX != INT32_MIN) Window()->Move(c.moveX, c.moveY);
    Deliver(QueueMoved(-1));  // cancelled: the window goes
    windows.ProcessInput(client.GetShell().modeContext.mouse);
    ASSERT_EQ(Window(), nullptr) << c.what;
    Deliver(Queued("Sealed Shrine", 2));
    ASSERT_NE(Window(), nullptr) << c.what;
    EXPECT_EQ(Window()->GetX(), c.openX) << c.what;
    EXPECT_EQ(Window()->GetY(), c.openY) << c.what;
    Deliver(QueueMoved(-1));
    windows.ProcessInput(client.GetShell().modeContext.mouse);
  }
}

// The window's cut corners are see-through: the three pixels of each bottom
// corner keep the key colour, the body is white and the border grey up to them.
TEST_F(ClientMemorialTest, TheCutCornersOfTheWindowAreSeeThrough) {
  roottest::ClientNullRenderer renderer(client, 800, 600);
  Deliver(Queued("Sealed Shrine", 4));
  UIMemorialDunWnd* w = Window();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(std::make_pair(w->GetWidth(), w->GetHeight()), std::make_pair(200, 150));
  w->OnDraw();
  ASSERT_NE(w->GetSurface(), nullptr);
  const uint32_t* pixels = w->GetSurface()->GetPixels();
  ASSERT_NE(pixels, nullptr);
  const auto at = [&](int x, int y) { return pixels[size_t(y) * 200 + size_t(x)] & 0xFFFFFFu; };
  const struct {
    int x, y;
    uint32_t colour;
  } cases[] = {
      {0, 149, 0xFF00FF}, {1, 149, 0xFF00FF}, {0, 148, 0xFF00FF},  // bottom left corner
      {199, 149, 0xFF00FF}, {198, 149, 0xFF00FF}, {199, 148, 0xFF00FF},  // bottom right corner
      {2, 149, 0x8E8E8E}, {1, 148, 0x8E8E8E}, {0, 147, 0x8E8E8E}, {198, 148, 0x8E8E8E},  // the border
      {2, 147, 0xFFFFFF}, {100, 140, 0xFFFFFF},                                           // the body
  };
  for (const auto& c : cases) EXPECT_EQ(at(c.x, c.y), c.colour) << c.x << "," << c.y;
}
