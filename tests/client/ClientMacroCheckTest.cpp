// The macro check's failed ending in the composed client, over a real
// connection to a scripted map server: a time-out or a wrong answer (0x0A5D
// results 0 and 1) shows the box that says why and waits for the player's
// answer with the map link still open, nothing behind the packet handled
// meanwhile; once the box is answered the link is dropped and the program
// ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "shell/Shell.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"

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

class ClientMacroCheckTest : public roottest::OnConnectedFieldMapTest {
 protected:
  CTovConnection& Connection() { return client.Network().Connection(); }
};

TEST_F(ClientMacroCheckTest, AFailedCheckIsAnsweredWithTheLinkOpenAndOnlyThenTheLinkGoesAndTheClientEnds) {
  EnterConnected();
  roottest::LoadMessageTexts(client, {{2869, "time is up"}, {2870, "wrong answer"}});
  UIWindowMgr& windows = client.WindowManager();
  CModeRunner& runner = client.GetShell().modes;
  const struct {
    uint8_t result;
    const char* text;
  } cases[] = {{0, "time is up"}, {1, "wrong answer"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.result));
    if (!client.GameContext().link.IsOpen()) {
      ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server_));
    }
    runner.running = 1;
    const size_t mark = windows.RecentChatLines().size();
    std::vector<uint8_t> batch = {0x5D, 0x0A, c.result, 0, 0, 0};
    const std::vector<uint8_t> behind = OwnChat("behind");
    batch.insert(batch.end(), behind.begin(), behind.end());
    Connection().InjectReceived(batch.size(), batch.data());
    // What each frame of the box's loop finds; the third one answers it.
    struct Frame {
      std::string text = "(no box)";
      bool linkOpen = false, serverSawClose = true, running = false;
      std::vector<std::string> said;
    };
    std::vector<Frame> frames;
    std::function<void()> look = [&] {
      auto* box = dynamic_cast<UIMessageBox*>(windows.GetModalWindow());
      Frame f;
      if (box) f.text = box->DisplayText();
      f.linkOpen = client.GameContext().link.IsOpen();
      f.running = runner.running != 0;
      f.said = TextsSince(mark);
      if (frames.empty()) {
        f.serverSawClose = server_.WaitClientClosed(100);
        EXPECT_TRUE(server_.Send(OwnChat("meanwhile")));
      } else {
        f.serverSawClose = false;
      }
      frames.push_back(f);
      if (!box) return;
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
      EXPECT_EQ(f.text, c.text);
      EXPECT_TRUE(f.linkOpen) << "the link stays open while the box is up";
      EXPECT_FALSE(f.serverSawClose) << "the server saw the link close before the box was answered";
      EXPECT_TRUE(f.running) << "the client still runs while the box is up";
      EXPECT_EQ(f.said, std::vector<std::string>{}) << "a packet was handled while the box waited";
    }
    EXPECT_EQ(windows.GetModalWindow(), nullptr);
    EXPECT_FALSE(client.GameContext().link.IsOpen()) << "the link goes once the box is answered";
    EXPECT_TRUE(server_.WaitClientClosed()) << server_.LastError();
    EXPECT_EQ(runner.running, 0) << "the client ends once the box is answered";
    client.GetShell().mainThread.Drain();
  }
  runner.running = 1;
}

}  // namespace
