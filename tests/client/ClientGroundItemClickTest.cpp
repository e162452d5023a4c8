// A ground item in the composed client: the box its drawing leaves for the
// mouse reads as an item, so a left press over it shows the pick-up cursor
// and the player walks there and asks the server for it.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "platform/ByteWriter.h"
#include "world/actors/Player.h"
#include "world/ground/CellSpace.h"
#include "world/ground/GroundItem.h"
#include "world/view/World.h"

namespace {

class ClientGroundItemClickTest : public roottest::OnConnectedFieldMapTest {};

std::vector<uint8_t> ItemAppears(uint32_t id, int16_t x, int16_t y) {
  std::vector<uint8_t> p;
  platform::ByteWriter w(p);
  w.U16(0x009E), w.U32(id), w.U32(501), w.U8(1), w.U16(static_cast<uint16_t>(x)), w.U16(static_cast<uint16_t>(y));
  w.U8(8), w.U8(8), w.U16(3);
  return p;
}

}  // namespace

TEST_F(ClientGroundItemClickTest, ALeftPressOnAGroundItemPicksItUp) {
  EnterConnected();
  CWorld* world = game_->World();
  ASSERT_NE(world, nullptr);
  CPlayer* player = world->player;
  ASSERT_NE(player, nullptr);
  const CellPos at = CellSpace(world->attr).WorldToCell(player->pos.x, player->pos.z);
  constexpr uint32_t kItem = 9101;
  Deliver(ItemAppears(kItem, static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)));
  CItem* item = world->GetItem(kItem);
  ASSERT_NE(item, nullptr);

  // The item's own pick box, as its drawing leaves it: a sprite narrower
  // than the least box under the pointer.
  item->AddPickBox(ScreenBox(395, 320, 405, 335, 1), 400, 330);
  CMouse& mouse = client.GetShell().modeContext.mouse;
  mouse.curX = 400, mouse.curY = 330;
  game_->ProcessInput();
  EXPECT_EQ(game_->cursorAction, kCursorPickUp);
  clock_.Advance(600);
  mouse.curLeft = 1;
  game_->ProcessInput();
  EXPECT_EQ(player->pendingAction, 2);
  EXPECT_EQ(player->targetId, kItem);
}
