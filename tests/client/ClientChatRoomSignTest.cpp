// A chat room's sign in the composed client on the field map, as a map
// server shows it: the host comes into sight (0x09FF) and its room's sign
// (0x00D7) follows in the same breath, before any frame has drawn the host.
// The sign stands over the host on the screen, where a double click finds it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/overlay/UIBalloons.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, size_t offset, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) b.at(offset + size_t(i)) = uint8_t(value >> (8 * i));
}

// A player standing at a cell, with its name (the stand packet 0x09FF).
Bytes Stand(uint32_t id, int x, int y, const std::string& name) {
  Bytes b(84, 0);
  Put(b, 0, 0x09FF, 2);
  Put(b, 5, id, 4);
  Put(b, 13, 150, 2);
  Put(b, 23, 4020, 2);
  Put(b, 25, 7, 2);
  b[62] = 1;
  b[63] = uint8_t(x >> 2);
  b[64] = uint8_t(((x & 3) << 6) | ((y >> 4) & 0x3F));
  b[65] = uint8_t((y & 15) << 4);
  b[66] = b[67] = 5;
  Put(b, 69, 50, 2);
  b.insert(b.end(), name.begin(), name.end());
  b.push_back(0);
  Put(b, 2, b.size(), 2);
  return b;
}

// The sign of a public room of 20 with one member (0x00D7).
Bytes RoomSign(uint32_t owner, uint32_t room, const std::string& title) {
  Bytes b(17, 0);
  Put(b, 0, 0x00D7, 2);
  Put(b, 4, owner, 4);
  Put(b, 8, room, 4);
  Put(b, 12, 20, 2);
  Put(b, 14, 1, 2);
  b[16] = 1;
  b.insert(b.end(), title.begin(), title.end());
  Put(b, 2, b.size(), 2);
  return b;
}

class ClientChatRoomSignTest : public roottest::FieldClientTest {};

TEST_F(ClientChatRoomSignTest, TheSignStandsOverItsHostOnTheScreen) {
  client.State().Character().accountId = 2000001;
  // The player stands beside the host, so that the camera sees both.
  client.State().Map().startX = 20;
  client.State().Map().startY = 18;
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  constexpr uint32_t kHost = 150002;
  Deliver(Stand(kHost, 20, 20, "Mira"));
  Deliver(RoomSign(kHost, 42, "Mira's corner"));
  for (int i = 0; i < 10; ++i) {
    clock_.Advance(16);
    game->OnUpdate();
  }
  CGameActor* host = game->World()->GetActor(kHost);
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->marks.roomTitle, nullptr);
  UIChatRoomTitle* window = nullptr;
  for (UIWindow* w : client.WindowManager().Windows())
    if (auto* title = dynamic_cast<UIChatRoomTitle*>(w)) window = title;
  ASSERT_NE(window, nullptr);
  const int screenWidth = client.WindowManager().ScreenWidth(), screenHeight = client.WindowManager().ScreenHeight();
  EXPECT_TRUE(window->IsShown());
  // Over the host: centred on its feet, above them, inside the screen.
  EXPECT_NEAR(window->GetX() + 70, host->screenX, 1);
  EXPECT_LT(window->GetY(), host->screenY);
  EXPECT_GE(window->GetX(), 0);
  EXPECT_GE(window->GetY(), 0);
  EXPECT_LE(window->GetX() + window->GetWidth(), screenWidth);
  EXPECT_LE(window->GetY() + window->GetHeight(), screenHeight);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

}  // namespace
