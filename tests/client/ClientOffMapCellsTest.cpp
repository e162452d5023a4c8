// The map server's cells are checked where they enter the running client:
// on the field map (40 x 40 cells) a packet that places, moves, walks, stops,
// knocks back or launches something at a cell inside the map is taken, one
// whose cell lies outside it (x = 40, y = 40, or far away) is refused with its
// packet (no actor made or moved, no item or unit laid, no cast, hit or
// effect started), and the handlers' log says so once per packet kind.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "effect/core/EffectMgr.h"
#include "mode/game/GameMode.h"
#include "mode/router/PacketRouter.h"
#include "resource/AttrRes.h"
#include "script/LuaBridge.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "world/actors/Actor.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kSelf = 2000001;
// The field map's cell grid.
constexpr int kWidth = 40, kHeight = 40;

// A packet of a length with fields written at their offsets (little-endian).
struct Packet {
  Bytes bytes;
  Packet(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Packet& At(size_t offset, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.at(offset + size_t(i)) = uint8_t(value >> (8 * i));
    return *this;
  }
  Packet& Text(size_t offset, const std::string& text) {
    std::memcpy(bytes.data() + offset, text.data(), text.size());
    return *this;
  }
  Bytes Sized() {
    At(2, bytes.size(), 2);
    return bytes;
  }
};

// The packed cell (10-bit x and y, then the direction) at an offset.
Packet& PackedCell(Packet& p, size_t at, int x, int y) {
  return p.At(at, (x >> 2) & 0xFF, 1).At(at + 1, ((x & 3) << 6) | ((y >> 4) & 0x3F), 1).At(at + 2, (y & 0xF) << 4, 1);
}
// The packed walk from one cell to another at an offset.
Packet& PackedMove(Packet& p, size_t at, int sx, int sy, int dx, int dy) {
  return p.At(at, (sx >> 2) & 0xFF, 1)
      .At(at + 1, ((sx & 3) << 6) | ((sy >> 4) & 0x3F), 1)
      .At(at + 2, ((sy & 0xF) << 4) | ((dx >> 6) & 0xF), 1)
      .At(at + 3, ((dx & 0x3F) << 2) | ((dy >> 8) & 3), 1)
      .At(at + 4, dy & 0xFF, 1)
      .At(at + 5, 0x88, 1);
}

// 0x0857, a player character (job 1) standing in sight on a cell.
Bytes Standing(uint32_t id, int x, int y) {
  Packet p(0x0857, 69);
  p.At(4, 0, 1).At(5, id, 4).At(9, 150, 2).At(19, 1, 2).At(21, 3, 2).At(65, 10, 2);
  return PackedCell(p, 59, x, y).Sized();
}

class ClientOffMapCellsTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMemoryMgr));
    client.State().Character().accountId = kSelf;
    client.State().LoadLuaDataFiles();
    ASSERT_NE(client.State().m_luaBridge, nullptr);
    std::string error;
    ASSERT_TRUE(client.State().m_luaBridge->RunChunk(
        "function GetSkillScale(skill, level) return 3, 3 end", "scale", &error))
        << error;
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->World(), nullptr);
    ASSERT_EQ(game_->World()->attr->Width(), kWidth);
    ASSERT_EQ(game_->World()->attr->Height(), kHeight);
    client.State().SetMapName("field");
    Handlers().Dispatcher().Router().SetLog(
        [](void* sink, std::string_view line) { static_cast<std::vector<std::string>*>(sink)->emplace_back(line); },
        &logged_);
  }
  void TearDown() override {
    if (game_) {
      client.GetShell().modes.currentMode = nullptr;
      client.GetShell().modes.modeType = 0;
      game_->OnExit();
    }
    mode_.reset();
    client.Managers().DestroyManager(Manager::EffectMemoryMgr);
    client.Managers().DestroyManager(Manager::EffectMgr);
  }

 public:
  CWorld& World() { return *game_->World(); }
  CPlayer& Player() { return *dynamic_cast<CPlayer*>(World().player); }
  // An actor of the id standing on cell (18, 20).
  CGameActor* Stand(uint32_t id) {
    Deliver(Standing(id, 18, 20));
    return World().GetActor(id);
  }
  size_t Refusals(uint16_t id) const {
    const std::string said = "map server: a cell outside the map is refused (packet " + PacketIdText(id) + ")";
    size_t n = 0;
    for (const std::string& line : logged_) n += line == said;
    return n;
  }
  CEffectMgr* Effects() { return client.Effects().Manager(); }
  const state::MapRecord& Map() { return client.State().Map(); }

  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
  std::vector<std::string> logged_;
};

// One packet kind: what stands ready before it (an actor of the id), the
// packet for an id and a cell, and whether the client took it.
struct Kind {
  const char* what;
  uint16_t id;
  bool needsActor;
  std::function<Bytes(uint32_t id, int x, int y)> packet;
  std::function<bool(ClientOffMapCellsTest&, uint32_t id, int x, int y)> taken;
};

bool OnCell(const CGameActor* a, int x, int y) { return a && a->cellX == x && a->cellY == y; }
// A tick for each id: a walk taken leaves it as the walker's path time when
// no path is found, else the walker on its way to the destination.
uint32_t TickOf(uint32_t id) { return 7000000 + id; }
bool Walked(const CGameActor* a, uint32_t id, int x, int y) { return a && (a->pathTime == TickOf(id) || OnCell(a, x, y)); }

TEST_F(ClientOffMapCellsTest, ACellOutsideTheMapIsRefusedWithItsPacketAndSaidOnce) {
  const Kind kinds[] = {
      {"an actor standing in sight", 0x0857, false, [](uint32_t id, int x, int y) { return Standing(id, x, y); },
       [](ClientOffMapCellsTest& t, uint32_t id, int, int) { return t.World().GetActor(id) != nullptr; }},
      {"an actor walking into sight", 0x0856, false,
       [](uint32_t id, int x, int y) {
         Packet p(0x0856, 75);
         p.At(4, 0, 1).At(5, id, 4).At(9, 150, 2).At(19, 1, 2).At(21, 3, 2).At(71, 10, 2);
         return PackedMove(p, 63, 12, 20, x, y).Sized();
       },
       [](ClientOffMapCellsTest& t, uint32_t id, int, int) { return t.World().GetActor(id) != nullptr; }},
      {"a player figure", 0x0A89, false,
       [](uint32_t id, int x, int y) {
         return Packet(0x0A89, 61).At(2, id, 4).At(6, 1, 4).At(10, x, 2).At(12, y, 2).At(14, 1, 1).At(15, 3, 2).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t id, int, int) { return t.World().GetActor(id) != nullptr; }},
      {"an actor's walk", 0x0086, true,
       [](uint32_t id, int x, int y) {
         Packet p(0x0086, 16);
         p.At(2, id, 4).At(12, TickOf(id), 4);
         return PackedMove(p, 6, 18, 20, x, y).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t id, int x, int y) { return Walked(t.World().GetActor(id), id, x, y); }},
      {"the player's walk", 0x0087, false,
       [](uint32_t id, int x, int y) {
         Packet p(0x0087, 12);
         p.At(2, TickOf(id), 4);
         return PackedMove(p, 6, 18, 20, x, y).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t, int x, int y) {
         return t.Player().destCellX == x && t.Player().destCellY == y;
       }},
      {"an actor's stop", 0x0088, true,
       [](uint32_t id, int x, int y) { return Packet(0x0088, 10).At(2, id, 4).At(6, x, 2).At(8, y, 2).bytes; },
       [](ClientOffMapCellsTest& t, uint32_t id, int x, int y) { return OnCell(t.World().GetActor(id), x, y); }},
      {"an actor's stop of the newer form", 0x08CD, true,
       [](uint32_t id, int x, int y) { return Packet(0x08CD, 10).At(2, id, 4).At(6, x, 2).At(8, y, 2).bytes; },
       [](ClientOffMapCellsTest& t, uint32_t id, int x, int y) { return OnCell(t.World().GetActor(id), x, y); }},
      {"a position fix", 0x01FF, true,
       [](uint32_t id, int x, int y) { return Packet(0x01FF, 10).At(2, id, 4).At(6, x, 2).At(8, y, 2).bytes; },
       [](ClientOffMapCellsTest& t, uint32_t id, int x, int y) { return OnCell(t.World().GetActor(id), x, y); }},
      {"a dash", 0x08D2, true,
       [](uint32_t id, int x, int y) { return Packet(0x08D2, 10).At(2, id, 4).At(6, x, 2).At(8, y, 2).bytes; },
       [](ClientOffMapCellsTest& t, uint32_t id, int x, int y) { return OnCell(t.World().GetActor(id), x, y); }},
      // The target's cell is in the map; only the player's may not be: a
      // refused packet moves neither.
      {"the player's attack on a target", 0x0139, true,
       [](uint32_t id, int x, int y) {
         return Packet(0x0139, 16).At(2, id, 4).At(6, 10, 2).At(8, 12, 2).At(10, x, 2).At(12, y, 2).At(14, 1, 2).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t id, int x, int y) {
         const bool target = OnCell(t.World().GetActor(id), 10, 12), player = OnCell(&t.Player(), x, y);
         EXPECT_EQ(target, player) << "the player and the target move together";
         return target && player;
       }},
      {"a ground item", 0x009E, false,
       [](uint32_t id, int x, int y) {
         return Packet(0x009E, 19).At(2, id, 4).At(6, 501, 4).At(10, 1, 1).At(11, x, 2).At(13, y, 2).At(17, 1, 2).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t id, int, int) { return t.World().GetItem(id) != nullptr; }},
      {"a ground unit", 0x011F, false,
       [](uint32_t id, int x, int y) {
         return Packet(0x011F, 16).At(2, id, 4).At(6, kSelf, 4).At(10, x, 2).At(12, y, 2).At(14, 131, 1).At(15, 1, 1).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t id, int, int) { return t.World().GetSkill(id) != nullptr; }},
      {"a copy of the player laid as a unit", 0x09CA, false,
       [](uint32_t id, int x, int y) {
         return Packet(0x09CA, 23).At(2, 23, 2).At(4, id, 4).At(8, kSelf, 4).At(12, x, 2).At(14, y, 2).At(16, 294, 4)
             .At(21, 1, 1).At(22, 1, 1).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t id, int, int) { return t.World().GetActor(id) != nullptr; }},
      {"a cast on a cell", 0x07FB, true,
       [](uint32_t id, int x, int y) {
         return Packet(0x07FB, 25).At(2, id, 4).At(10, x, 2).At(12, y, 2).At(14, 21, 2).At(20, 1500, 4).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t id, int, int) { return t.World().GetActor(id)->state == 8; }},
      {"a skill used on a cell", 0x0117, true,
       [](uint32_t id, int x, int y) {
         return Packet(0x0117, 18).At(2, 21, 2).At(4, id, 4).At(8, 1, 2).At(10, x, 2).At(12, y, 2).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t id, int, int) { return t.World().GetActor(id)->targetGid == 0; }},
      // The knock-back's cell is where its hit on the target (the player)
      // slides it.
      {"a skill's knock-back", 0x0115, true,
       [](uint32_t id, int x, int y) {
         return Packet(0x0115, 35).At(2, 5, 2).At(4, id, 4).At(8, kSelf, 4).At(16, 300, 4).At(20, 300, 4)
             .At(24, x, 2).At(26, y, 2).At(28, 12, 2).At(30, 1, 2).At(32, 1, 2).At(34, 5, 1).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t, int x, int y) {
         for (const DelayedMsg& hit : t.Player().delayedActions)
           if (hit.cellX == x && hit.cellY == y) return true;
         return false;
       }},
      {"a skill's warning area", 0x0A41, true,
       [](uint32_t id, int x, int y) {
         return Packet(0x0A41, 18).At(2, id, 4).At(6, 2300, 2).At(8, 1, 2).At(10, x, 2).At(12, y, 2).At(14, 3000, 4).bytes;
       },
       [](ClientOffMapCellsTest& t, uint32_t id, int, int) {
         return t.Effects()->FindEffect(static_cast<int32_t>(id), 1114) != nullptr;
       }},
      {"a move on the same map", 0x0091, false,
       [](uint32_t, int x, int y) { return Packet(0x0091, 22).Text(2, "field.gat").At(18, x, 2).At(20, y, 2).bytes; },
       [](ClientOffMapCellsTest& t, uint32_t, int x, int y) {
         return t.Map().startX == x && t.Map().startY == y;
       }},
  };
  const struct {
    int x, y;
  } offMap[] = {{kWidth, 5}, {5, kHeight}, {1000, 1000}};
  uint32_t next = 150000;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    auto ready = [&](uint32_t id) {
      if (!k.needsActor) return;
      CGameActor* actor = Stand(id);
      ASSERT_NE(actor, nullptr);
      actor->targetGid = 4242;
    };
    const uint32_t in = next++;
    ready(in);
    Deliver(k.packet(in, 10 + int(in % 7), 12));
    EXPECT_TRUE(k.taken(*this, in, 10 + int(in % 7), 12)) << "a cell inside the map";
    EXPECT_EQ(Refusals(k.id), 0u);
    for (const auto& cell : offMap) {
      SCOPED_TRACE(testing::Message() << cell.x << "," << cell.y);
      const uint32_t out = next++;
      ready(out);
      Deliver(k.packet(out, cell.x, cell.y));
      EXPECT_FALSE(k.taken(*this, out, cell.x, cell.y));
    }
    EXPECT_EQ(Refusals(k.id), 1u) << "said once for the packet kind";
  }
}

// Without a map, or with a grid of no size, nothing is refused: an actor
// standing far outside where a map would end comes into sight.
TEST_F(ClientOffMapCellsTest, WithoutAGridEveryCellIsTaken) {
  World().attr->Reset();
  ASSERT_EQ(World().attr->Width(), 0);
  Deliver(Standing(150900, 1000, 1000));
  EXPECT_NE(World().GetActor(150900), nullptr);
  EXPECT_EQ(Refusals(0x0857), 0u);
}

}  // namespace
