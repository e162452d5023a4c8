// The game mode's poll of the map server in the composed client, over a real
// connection to a scripted server: an error box or a message box a packet
// raises waits to be closed also in play, and the packets behind it are
// handled once it is, in order, none lost; the keep-alive leaves a silent
// server sixty seconds after the poll that took its last packet, however late
// it asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "platform/WallClock.h"
#include "shell/Shell.h"
#include "shell/TimeScheduler.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// 0x008E: the player's own chat line.
std::vector<uint8_t> OwnChat(const std::string& text) {
  const size_t length = 4 + text.size() + 1;
  std::vector<uint8_t> p(length, 0);
  p[0] = 0x8E;
  p[2] = uint8_t(length);
  p[3] = uint8_t(length >> 8);
  std::copy(text.begin(), text.end(), p.begin() + 4);
  return p;
}

// 0x0849: the cash shop's answer to a purchase: 4 bytes not read, an i16
// result, the cash and the free points.
std::vector<uint8_t> BuyResult(int16_t result) {
  std::vector<uint8_t> p = {0x49, 0x08, 0, 0, 0, 0, uint8_t(result), uint8_t(uint16_t(result) >> 8)};
  p.resize(16, 0);
  return p;
}

std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& packets) {
  std::vector<uint8_t> bytes;
  for (const auto& p : packets) bytes.insert(bytes.end(), p.begin(), p.end());
  return bytes;
}

class ClientMapPollTest : public roottest::OnConnectedFieldMapTest {
 protected:
  CTovConnection& Connection() { return client.Network().Connection(); }
  // Polls until the line was said or a few seconds went by (the server's
  // bytes come through a real socket).
  bool PollUntilSaid(size_t mark, const std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      game_->PollNetwork();
      for (const std::string& said : TextsSince(mark))
        if (said == line) return true;
    }
    return false;
  }
};

}  // namespace

// A packet that raises the error box (0x01C7, and the cash shop's refusals
// 303 and 304, which also say their text in the chat after the box) or the
// standard message box (the styling shop's refusal, captioned "메시지") in the
// middle of a batch: the box, 280 x 120, is the modal window for frame after
// frame while the link stays open and nothing behind the packet is handled,
// neither the rest of the batch nor what the server sends meanwhile; once it
// is closed the batch goes on in order and the server's later packet follows.
TEST_F(ClientMapPollTest, AnErrorBoxWaitsAndThePacketsBehindItFollowInOrderOnceItIsClosed) {
  EnterConnected();
  roottest::LoadMessageTexts(client,
                             {{3940, "the item is not sold"}, {3941, "the shop is closed"}, {1575, "not enough to pay"}});
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    const char* name;
    std::vector<uint8_t> packet;
    std::string text;
    bool saidToo;  // the text is also a chat line, after the box
    std::string caption = "Error";
  } cases[] = {
      {"no packet encryption", {0xC7, 0x01}, "No Packet Encryption !!!", false},
      {"a purchase refused with 303", BuyResult(303), "- 303 : the item is not sold", true},
      {"a purchase refused with 304", BuyResult(304), "- 304 : the shop is closed", true},
      // The standard message box waits the same way.
      {"a styling refused with 1", {0x47, 0x0A, 1}, "not enough to pay", false, "메시지"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t mark = windows.RecentChatLines().size();
    const std::vector<uint8_t> batch = Joined({c.packet, OwnChat("after one"), OwnChat("after two")});
    Connection().InjectReceived(batch.size(), batch.data());
    // What each frame of the box's loop finds; the third one closes it.
    struct Frame {
      bool modal = false, linkOpen = false;
      std::string text, caption;
      int width = 0, height = 0;
      size_t notices = 0;
      std::vector<std::string> said;
    };
    std::vector<Frame> frames;
    std::function<void()> look = [&] {
      Frame f;
      auto* box = dynamic_cast<UIMessageBox*>(windows.GetModalWindow());
      f.modal = box != nullptr;
      if (box) {
        f.text = box->DisplayText();
        f.caption = box->Caption();
        f.width = box->GetWidth();
        f.height = box->GetHeight();
      }
      f.linkOpen = client.GameContext().link.IsOpen();
      f.notices = windows.NoticesUp();
      f.said = TextsSince(mark);
      frames.push_back(f);
      if (!box) return;
      if (frames.size() == 1) {
        ASSERT_TRUE(server_.Send(OwnChat("meanwhile")));
      }
      if (frames.size() == 3) {
        windows.SetModalResult(kAnswerOk);
        return;
      }
      client.GetShell().mainThread.Post(look);
    };
    client.GetShell().mainThread.Post(look);
    game_->PollNetwork();
    client.GetShell().mainThread.Drain();  // a look no frame ran

    ASSERT_EQ(frames.size(), 3u) << "the box did not wait for its frames";
    for (const Frame& f : frames) {
      EXPECT_TRUE(f.modal);
      EXPECT_EQ(f.text, c.text);
      EXPECT_EQ(f.caption, c.caption);
      EXPECT_EQ(f.width, 280);
      EXPECT_EQ(f.height, 120);
      EXPECT_EQ(f.notices, 0u);
      EXPECT_TRUE(f.linkOpen);
      EXPECT_EQ(f.said, std::vector<std::string>{}) << "a packet was handled while the box waited";
    }
    EXPECT_EQ(windows.GetModalWindow(), nullptr);
    ASSERT_TRUE(PollUntilSaid(mark, "meanwhile"));
    std::vector<std::string> want;
    if (c.saidToo) want.push_back(c.text);
    want.insert(want.end(), {"after one", "after two", "meanwhile"});
    EXPECT_EQ(TextsSince(mark), want);
    EXPECT_TRUE(client.GameContext().link.IsOpen());
  }
}

// The server's last packet is taken at t and the keep-alive ticks five
// seconds later (the first time it asks since) and again at t + 54 s: the
// connection is kept until its next tick, at t + 60 s + 1 ms, leaves it and
// makes the window that says the server is gone. The frames poll the
// connection and find nothing more.
TEST_F(ClientMapPollTest, ASilentServerIsLeftSixtySecondsAfterThePacketWasTaken) {
  constexpr int64_t kWallStart = 1700000000;
  platform::FakeWallClock wall(kWallStart);
  platform::ScopedWallClock scopedWall(&wall);
  if (!client.Managers().Scheduler()) {
    ASSERT_TRUE(client.Managers().CreateManager(Manager::TimeScheduler));
  }
  CTimeScheduler* scheduler = client.Managers().Scheduler();
  EnterConnected();
  ASSERT_NE(scheduler->FindSchedule(game_->KeepAliveScheduleId()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  const uint32_t entered = platform::GetTickMs();
  // A frame, as far as the connection and the schedules go; the wall clock
  // (the schedules' seconds) keeps step with the tick clock.
  auto frameAt = [&](uint32_t ms) {
    clock_.Set(ms);
    wall.SetSeconds(kWallStart + (ms - entered) / 1000);
    game_->PollNetwork();
    scheduler->Run();
  };
  const uint32_t t = entered + 2000;
  clock_.Set(t);
  const size_t mark = windows.RecentChatLines().size();
  ASSERT_TRUE(server_.Send(OwnChat("last words")));
  ASSERT_TRUE(PollUntilSaid(mark, "last words"));
  const struct {
    uint32_t after;  // ms since the packet was taken
    bool open;
  } frames[] = {{5000, true}, {54000, true}, {60001, false}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.after);
    frameAt(t + f.after);
    EXPECT_EQ(client.GameContext().link.IsOpen(), f.open);
    EXPECT_EQ(windows.GetWindow(WindowId::DisconnectedServerMsg) != nullptr, !f.open);
  }
}
