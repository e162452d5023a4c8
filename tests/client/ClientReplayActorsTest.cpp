// The actors a recording writes when it starts: a walking actor's record
// starts where the actor stands on the server's clock, which its path's step
// times count in, not on the client's own tick.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace {

struct Cells {
  int fromX, fromY, toX, toY;
};

// The 6-byte packed walk of a 0x09FD record (10 bits a cell, 4 a sub-cell).
Cells PackedWalk(const uint8_t* p) {
  return {p[0] << 2 | p[1] >> 6, (p[1] & 0x3F) << 4 | p[2] >> 4, (p[2] & 0x0F) << 6 | p[3] >> 2, (p[3] & 0x03) << 8 | p[4]};
}

class ClientReplayActorsTest : public roottest::FieldClientTest {};

TEST_F(ClientReplayActorsTest, AWalkingActorsRecordStartsWhereTheServersClockPutsIt) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  // The server's clock stands far behind the client's tick.
  client.State().SetServerTimeBase(5000);
  const uint32_t serverNow = client.State().GetServerTime();
  ASSERT_GT(clock_.TickMs() - serverNow, 100000u);

  auto walker = std::make_unique<CGameActor>(game->World()->ObjectsContext());
  walker->gid = 9001;
  walker->objectType = 5;
  walker->state = actor::kWalk;
  // From cell 10 to cell 30 over 2 s of server time, a quarter of the way now.
  walker->path.Assign({{10, 10, 6, serverNow - 500}, {30, 10, 6, serverNow + 1500}}, 10.5f, 10.5f);
  game->World()->AddActor(std::move(walker));

  const std::vector<uint8_t> chunk = game->WriteReplayActors();
  // Blocks: u16 tag, u32 length, the bytes; 214 holds a walking actor's record.
  bool found = false;
  for (size_t at = 0; at + 6 <= chunk.size();) {
    const uint16_t tag = uint16_t(chunk[at] | chunk[at + 1] << 8);
    const uint32_t length = uint32_t(chunk[at + 2] | chunk[at + 3] << 8 | chunk[at + 4] << 16 | uint32_t(chunk[at + 5]) << 24);
    ASSERT_LE(at + 6 + length, chunk.size());
    if (tag == 214 && length >= 73) {
      found = true;
      const Cells cells = PackedWalk(chunk.data() + at + 6 + 67);
      EXPECT_EQ(cells.fromX, 15) << "a quarter of the way from 10 to 30";
      EXPECT_EQ(cells.fromY, 10);
    }
    at += 6 + length;
  }
  EXPECT_TRUE(found);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

}  // namespace
