// The look changes the map server's sprite-change packets make, reached
// through the base actor as the handlers reach them: characters take their
// weapons (one sign-extended value or a pair), accessories and manner;
// NPCs change class; actors without a look keep nothing.
#include <gtest/gtest.h>

#include <tuple>

#include "ActorFixture.h"
#include "world/actors/Npc.h"
#include "world/actors/Pc.h"

namespace {

using namespace actortest;

class ActorLookSettersTest : public ActorWorld {};

TEST_F(ActorLookSettersTest, CharactersTakeWeaponsAccessoriesAndManner) {
  CPc* pc = AddActor<CPc>(150001, 7);
  CGameActor* actor = pc;
  actor->SetWeapon(-3);
  EXPECT_EQ(pc->weapon, -3);  // both halves carry the sign
  actor->SetWeapon(1201);
  EXPECT_EQ(pc->weapon, 1201);
  actor->SetWeaponPair((int64_t{1202} << 32) | 1201);
  EXPECT_EQ(pc->weapon, (int64_t{1202} << 32) | 1201);
  actor->SetAccessory1(11);
  actor->SetAccessory2(12);
  actor->SetAccessory3(13);
  EXPECT_EQ(std::tie(pc->accessory1, pc->accessory2, pc->accessory3), std::make_tuple(11, 12, 13));
  actor->SetShield(2105);
  EXPECT_EQ(pc->shield, 2105);
  actor->SetMannerValue(-5);
  EXPECT_EQ(pc->mannerValue, -5);
  actor->SetMannerValue(0);
  EXPECT_EQ(pc->mannerValue, 0);
}

TEST_F(ActorLookSettersTest, NpcsChangeClassAndPlainActorsKeepNoLook) {
  CNpc* npc = AddActor<CNpc>(110001, 86);
  static_cast<CGameActor*>(npc)->ChangeClass(1002, 0, 0);
  EXPECT_EQ(npc->job, 1002);
  // A character ignores a class change; a plain actor has no weapon to set.
  CPc* pc = AddActor<CPc>(150001, 7);
  static_cast<CGameActor*>(pc)->ChangeClass(1002, 0, 0);
  EXPECT_EQ(pc->job, 7);
  TestActor* plain = AddActor(150002, 1002);
  plain->SetWeapon(5);
  EXPECT_EQ(plain->GetWeapon(), -1);
  plain->SetLookType9(3);
  EXPECT_EQ(plain->lookType9, 3);
}

}  // namespace
