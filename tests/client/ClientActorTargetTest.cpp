// The attack target and range, group values and marked names reach the
// running client: the actors adapter and the player's rules, the world's
// actors and the game mode's name colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/actors/ClientActors.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "state/ClientState.h"
#include "world/actors/ActorPorts.h"
#include "world/actors/Actor.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

namespace {

// Builds a packet from a two-byte id and {value, width} pairs, low byte first: {300, 4} becomes 2C
// 01 00 00. A value wider than its width loses its high bytes. Bytes past the eighth are written
// as zero, because shifting a 64-bit value by 64 or more is undefined; this lets {0, 24} stand for
// a blank text field.
std::vector<uint8_t> Packet(uint16_t id, std::initializer_list<std::pair<int64_t, int>> fields) {
  std::vector<uint8_t> bytes = {uint8_t(id), uint8_t(id >> 8)};
  for (const auto& [value, width] : fields)
    for (int i = 0; i < width; ++i) bytes.push_back(i < 8 ? uint8_t(i < 8 ? value >> (8 * i) : 0) : 0);
  return bytes;
}

class ClientActorTargetTest : public roottest::FieldClientTest {};

TEST_F(ClientActorTargetTest, TargetRangeGroupsAndMarksReachTheirOwners) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  CPlayer* player = game->World()->player;
  ASSERT_NE(player, nullptr);
  const int64_t self = client.State().Character().accountId;
  ClientActors* actors = Handlers().Adapter<ClientActors>();
  ASSERT_NE(actors, nullptr);
  // Fetched once and read again after each packet, so the checks below also show that the range
  // changes behind this same pointer.
  const PlayerRules* rules = game->World()->ObjectsContext().actors->playerRules;
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->AttackRange(), 1);
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(300, true, 0, 0));
  CGameActor* other = game->World()->GetActor(300);
  ASSERT_NE(other, nullptr);

  Deliver(Packet(0x013A, {{4, 2}}));
  EXPECT_EQ(rules->AttackRange(), 4);
  // Target id, target cell, player cell, range. The four coordinates differ so that a swapped pair
  // would fail, and range 2 must replace the 4 set just before.
  Deliver(Packet(0x0139, {{300, 4}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {2, 2}}));
  EXPECT_EQ(rules->AttackRange(), 2);
  EXPECT_EQ(other->cellX, 20);
  EXPECT_EQ(other->cellY, 21);
  EXPECT_EQ(player->cellX, 22);
  EXPECT_EQ(player->cellY, 23);
  EXPECT_EQ(player->targetId, 300u);

  // The player's own value is kept apart from the other actors', so looking it up by the account
  // id still gives 0.
  Deliver(Packet(0x02DD, {{self, 4}, {0, 24}, {5, 1}, {0, 1}}));
  EXPECT_EQ(actors->PlayerGroupValue(), 5);
  EXPECT_EQ(actors->GroupValueOf(static_cast<uint32_t>(self)), 0);
  Deliver(Packet(0x02DD, {{300, 4}, {0, 24}, {7, 1}, {0, 1}}));
  EXPECT_EQ(actors->GroupValueOf(300), 7);
  Deliver(Packet(0x02DD, {{300, 4}, {0, 24}, {5, 1}, {0, 1}}));
  EXPECT_EQ(actors->GroupValueOf(300), 5);
  EXPECT_EQ(other->extraWnd, nullptr);
  Deliver(Packet(0x0080, {{300, 4}, {0, 1}}));  // out of sight: its value goes with it
  EXPECT_EQ(actors->GroupValueOf(300), 0);
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(300, true, 0, 0));
  // Fetched again because the earlier pointer belonged to the actor that went out of sight.
  other = game->World()->GetActor(300);
  ASSERT_NE(other, nullptr);

  // Marking twice must list the id once.
  for (int i = 0; i < 2; ++i) Deliver(Packet(0x0220, {{300, 4}, {1, 4}}));
  EXPECT_EQ(game->overlays.balloons.redNames, std::vector<uint32_t>{300});
  EXPECT_EQ(game->GetNameColor(0, 300), 0x6A6DEEu);
  // Unmarking an id that was never marked leaves the list alone.
  Deliver(Packet(0x0220, {{301, 4}, {0, 4}}));
  EXPECT_EQ(game->overlays.balloons.redNames, std::vector<uint32_t>{300});
  Deliver(Packet(0x0220, {{300, 4}, {0, 4}}));
  EXPECT_TRUE(game->overlays.balloons.redNames.empty());

  // The shell holds a plain pointer to the mode this test owns, so it is cleared before the mode
  // is destroyed.
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

}  // namespace
