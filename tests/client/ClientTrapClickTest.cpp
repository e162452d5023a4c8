// A plain left press on a trap unit beside the player in the composed client:
// the game mode hands the player the unit and the player sends the attack
// request (0x0437) for the unit, not a skill use.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "platform/ByteWriter.h"
#include "world/actors/Player.h"
#include "world/ground/GroundSkill.h"
#include "world/ground/CellSpace.h"
#include "world/view/World.h"

namespace {

class ClientTrapClickTest : public roottest::OnConnectedFieldMapTest {};

std::vector<uint8_t> UnitAppears(uint32_t unit, int16_t x, int16_t y, uint8_t kind) {
  std::vector<uint8_t> p;
  platform::ByteWriter w(p);
  w.U16(0x011F), w.U32(unit), w.U32(0), w.U16(static_cast<uint16_t>(x)), w.U16(static_cast<uint16_t>(y));
  w.U8(kind), w.U8(1);
  return p;
}

std::vector<uint8_t> Attack(uint32_t target, uint8_t action) {
  std::vector<uint8_t> p;
  platform::ByteWriter w(p);
  w.U16(0x0437), w.U32(target), w.U8(action);
  return p;
}

}  // namespace

TEST_F(ClientTrapClickTest, APlainPressOnATrapBesideThePlayerAttacksIt) {
  EnterConnected();
  CWorld* world = game_->World();
  ASSERT_NE(world, nullptr);
  CPlayer* player = world->player;
  ASSERT_NE(player, nullptr);
  const CellPos at = CellSpace(world->attr).WorldToCell(player->pos.x, player->pos.z);
  constexpr uint32_t kTrap = 7001;
  Deliver(UnitAppears(kTrap, static_cast<int16_t>(at.x + 1), static_cast<int16_t>(at.y), 141));
  CSkill* trap = world->GetSkill(kTrap);
  ASSERT_NE(trap, nullptr);
  trap->pos.y = player->pos.y;

  // The box the drawn unit leaves for the mouse, under the pointer.
  PickBox box;
  box.left = 380, box.right = 420, box.top = 300, box.bottom = 360;
  box.depth1 = box.depth2 = 1;
  box.id = kTrap;
  box.job = 141;
  box.kind = 2;
  game_->input.picks.Insert(box);
  CMouse& mouse = client.GetShell().modeContext.mouse;
  mouse.curX = 400, mouse.curY = 330;
  game_->ProcessInput();
  clock_.Advance(600);
  mouse.curLeft = 1;
  game_->ProcessInput();
  ASSERT_EQ(player->pendingAction, 6);
  ASSERT_EQ(player->targetId, kTrap);
  clock_.Advance(1201);
  player->OnProcess();
  EXPECT_EQ(Sent(7), Attack(kTrap, 7));
}
