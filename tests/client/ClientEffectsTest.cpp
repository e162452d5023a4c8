// The effects in the composed client: the keyed .str table read at start-up
// before the effect manager takes its ids, the sky's clouds taking the map's
// cloud values, and the effects the running client launches: on actors and
// ground items from the map server's packets, by the actors' own code, and
// from the map's placed effects, retuned by the map's effect-tool script; a
// ".str" effect's clip follows the minimal-effects option and the game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "BsonWriter.h"
#include "FieldMap.h"
#include "ModelTestSupport.h"
#include "SyntheticSprites.h"
#include "TempDir.h"
#include "client/Client.h"
#include "client/game/ClientGameOverlay.h"
#include "client/map/ClientMap.h"
#include "client/windows/ClientWindows.h"
#include "effect/classes/AcidThrow.h"
#include "effect/classes/auras/AuraEffects.h"
#include "effect/classes/orbs/OrbEffects.h"
#include "effect/classes/emitters/EmitterEffects.h"
#include "effect/classes/floors/FloorEffects.h"
#include "effect/classes/ribbons/RibbonEffects.h"
#include "effect/classes/sky/CloudEffects.h"
#include "effect/classes/strclips/StrClipEffects.h"
#include "effect/core/Effect.h"
#include "shell/ActorState.h"
#include "effect/core/EffectMgr.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovEffect.h"
#include "effect/str/StrEffect.h"
#include "effect/str/StrParticle.h"
#include "mode/game/CommandToggles.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "mode/game/GameMode.h"
#include "platform/CrashHandler.h"
#include "platform/MessageBox.h"
#include "resource/AttrRes.h"
#include "script/LuaBridge.h"
#include "shell/Ports.h"
#include "state/ClientState.h"
#include "state/skills/Cooltimer.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorMarks.h"
#include "world/actors/Player.h"
#include "world/ground/GroundItem.h"
#include "world/ground/GroundObjects.h"
#include "world/ground/GroundSkill.h"
#include "ui/manager/UIWindowMgr.h"
#include "state/companions/CompanionsRecord.h"
#include "world/view/MapSky.h"
#include "world/view/World.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.realRenderSystem = true, .nullRenderBackEnd = true};

class ClientEffectsTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
};

// Little-endian packet bytes: an id, then 32- and 16-bit fields and bytes.
struct PacketBytes {
  std::vector<uint8_t> bytes;
  explicit PacketBytes(uint16_t id) { U16(id); }
  PacketBytes& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  PacketBytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  PacketBytes& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
};

// The composed client on the map "field" with its effect manager and pools,
// as the start-up chain makes them.
class ClientRunningEffectsTest : public ClientEffectsTest {
 protected:
  void Enter() {
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMemoryMgr));
    client.State().Character().accountId = kSelf;
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->World(), nullptr);
    manager_ = client.Effects().Manager();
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
  ClientMapHandlers& Handlers() { return *dynamic_cast<ClientMapHandlers*>(&client.GameContext().packets); }
  void Deliver(const PacketBytes& p) { ASSERT_TRUE(Handlers().Handle(p.bytes.data(), p.bytes.size())); }
  // 0x0ADD: an identified item dropped on a cell with the drop display flag
  // and value.
  void DropItem(uint32_t objectId, int x, int y, uint8_t flag, uint16_t value) {
    Deliver(PacketBytes(0x0ADD).U32(objectId).U32(501).U16(0).U8(1).U16(uint16_t(x)).U16(uint16_t(y)).U8(8).U8(8)
                .U16(1).U8(flag).U16(value));
  }
  CEffect* Find(uint32_t owner, int32_t type) const { return manager_->FindEffect(static_cast<int32_t>(owner), type); }

  static constexpr uint32_t kSelf = 2000001;
  static constexpr uint32_t kNpc = 110001;
  Client client{kOnTheNullBackEnd};
  std::optional<roottest::ClientNullRenderer> renderer_;  // for tests that run whole game frames
  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
  CEffectMgr* manager_ = nullptr;
};

TEST_F(ClientEffectsTest, TheKeyedTableIsReadBeforeTheManagerRegistersItsIds) {
  const std::vector<uint8_t> table = effect_test::Table(
      {{"Mega_Sonic_Blow", effect_test::Row("mega\\mega.str")}, {"kagegissen", effect_test::Row("k\\k.str")}});
  dir_.WriteFile("ContentData/EffectData/EZ2STREffect.bson", std::string(table.begin(), table.end()));
  Client client(kOnTheNullBackEnd);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EZ2STREffectMgr));
  ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::EZ2STREffectLoad));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMemoryMgr));
  const CEZ2STREffectMgr& keyed = client.Effects().KeyedTable();
  EXPECT_EQ(keyed.GetEffectId("MEGA_SONIC_BLOW"), 10000);
  EXPECT_EQ(keyed.GetEffectId("kagegissen"), 10001);
  CEffectMgr* manager = client.Effects().Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsEffectTypeRegistered(10001));
  EXPECT_FALSE(manager->IsEffectTypeRegistered(10002));
  CEffect* effect = manager->LaunchEffect(0, 10001, 0, 0, 0, 0, -1, false, 0);
  ASSERT_NE(dynamic_cast<CEZ2STREffectEx*>(effect), nullptr);
  client.Managers().DestroyManager(Manager::EffectMemoryMgr);
  client.Managers().DestroyManager(Manager::EffectMgr);
}

TEST_F(ClientEffectsTest, WithoutTheTableFileNoKeyedIdIsRegistered) {
  Client client(kOnTheNullBackEnd);
  EXPECT_FALSE(client.Managers().RunManagerLoad(ManagerLoad::EZ2STREffectLoad));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
  EXPECT_FALSE(client.Effects().Manager()->IsEffectTypeRegistered(10000));
  // The map's placed kinds have their classes now.
  for (int32_t type : {974, 1024, 1025, 1039, 1056, 1073, 2343, 1146})
    EXPECT_TRUE(client.Effects().Manager()->IsEffectTypeRegistered(type)) << type;
  client.Managers().DestroyManager(Manager::EffectMgr);
}

TEST_F(ClientEffectsTest, ASkyCloudTakesTheMapsCloudValues) {
  Client client(kOnTheNullBackEnd);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMemoryMgr));
  ClientSkyServices& sky = client.SkyServices();
  CloudParams p;
  p.first = 400;
  p.bytes[0] = 250, p.bytes[1] = 240, p.bytes[2] = 230;
  p.floats[0] = 40.0f, p.floats[1] = 0.0f, p.floats[2] = 0.1f;
  p.ints[0] = 100, p.ints[1] = 0, p.ints[2] = 300, p.ints[3] = 0;
  p.float11 = 2.0f, p.float14 = 1.5f, p.float16 = 0.0f;
  p.spacingX = 0.0f, p.spacingZ = 0.0f;
  ASSERT_TRUE(sky.LaunchCloud(C3dVector(10, -80, 20), p));
  auto* cloud = dynamic_cast<CCloud*>(client.Effects().Manager()->FindEffect(0, effect_ids::kCloud));
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->cullDistance, 400);
  EXPECT_EQ(cloud->cloudColor[1], 240);
  EXPECT_FLOAT_EQ(cloud->cloudSize, 40.0f);
  EXPECT_EQ(cloud->fadeInEnd, 100);
  EXPECT_EQ(cloud->fadeOutStart, 300);
  EXPECT_FLOAT_EQ(cloud->fadeOutStep, 1.5f);
  ASSERT_NE(cloud->cloudParticle, nullptr);
  EXPECT_EQ(cloud->cloudParticle->Color() & 0xFFFFFFu, 0xFAF0E6u);
  client.Managers().DestroyManager(Manager::EffectMemoryMgr);
  client.Managers().DestroyManager(Manager::EffectMgr);
}

// 0x01F3 starts the effect owned by its actor at the actor's place (and an id
// no class makes is carried by the actor itself), 0x08CF the orbs of an aura
// kind with their count, 0x0ADD with a drop display value the item's beam,
// which lasts as long as its item; 0x0B0D takes an effect off.
TEST_F(ClientRunningEffectsTest, MapServerPacketsLaunchTheEffectsOnTheirActorsAndItems) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  CGameActor* npc = game_->World()->GetActor(kNpc);
  ASSERT_NE(npc, nullptr);
  npc->pos = C3dVector(15.0f, 0.0f, -10.0f);

  for (uint32_t actor : {kNpc, kSelf}) {
    Deliver(PacketBytes(0x01F3).U32(actor).U32(991));
    CEffect* square = Find(actor, 991);
    ASSERT_NE(square, nullptr) << actor;
    EXPECT_EQ(square->ownerId, static_cast<int32_t>(actor));
  }
  EXPECT_EQ(Find(kNpc, 991)->position.x, 15.0f);
  EXPECT_EQ(Find(0, 991), nullptr) << "nothing is left without an owner";
  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(978));
  EXPECT_NE(dynamic_cast<CLevel150Effect*>(Find(kSelf, 978)), nullptr);
  // The rolling cutter is no manager effect: the actor carries it.
  Deliver(PacketBytes(0x01F3).U32(kNpc).U32(837));
  EXPECT_EQ(Find(kNpc, 837), nullptr);
  EXPECT_TRUE(npc->HasEffect(837));

  Deliver(PacketBytes(0x08CF).U32(kNpc).U16(3).U16(4));
  auto* orbs = dynamic_cast<CEnergyOrbEffect*>(Find(kNpc, 735));
  ASSERT_NE(orbs, nullptr);
  EXPECT_EQ(orbs->orbCount, 4);
  Deliver(PacketBytes(0x08CF).U32(kNpc).U16(3).U16(0));
  manager_->Process();
  EXPECT_EQ(Find(kNpc, 735), nullptr);

  const int32_t beams[] = {1869, 1189, 1190, 1870, 1871};
  for (uint16_t value = 0; value <= 6; ++value) DropItem(900000 + value, 20 + value, 18, 1, value);
  DropItem(900010, 20, 16, 0, 2);  // no drop effect asked for
  for (uint16_t value = 0; value <= 6; ++value)
    for (int32_t beam : beams) {
      const bool expected = value >= 1 && value <= 5 && beam == beams[value - 1];
      EXPECT_EQ(Find(900000 + value, beam) != nullptr, expected) << value << " " << beam;
    }
  for (int32_t beam : beams) EXPECT_EQ(Find(900010, beam), nullptr);
  CEffect* beam = Find(900002, 1189);
  CItem* item = game_->World()->GetItem(900002);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(beam->position.x, item->pos.x);
  EXPECT_EQ(beam->position.z, item->pos.z);

  manager_->Process();
  EXPECT_NE(Find(900002, 1189), nullptr);
  Deliver(PacketBytes(0x00A1).U32(900002));
  manager_->Process();
  EXPECT_EQ(Find(900002, 1189), nullptr) << "a beam ends with its item";
  EXPECT_NE(Find(900003, 1190), nullptr);

  Deliver(PacketBytes(0x0B0D).U32(kNpc).U32(991));
  EXPECT_EQ(Find(kNpc, 991), nullptr);
  EXPECT_NE(Find(kSelf, 991), nullptr);
}

// A ".str" effect launched in the running client takes its per-id cues at
// its launch: the storm slash (1672) three sound cues 15 frames apart, each
// one of its four waves; the glass wall (1654) its one cue at frame 30.
TEST_F(ClientRunningEffectsTest, AClipEffectTakesItsSoundCuesWhenItIsLaunched) {
  roottest::WriteFieldMap(dir_);
  Enter();
  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(1672));
  auto* slash = dynamic_cast<CEZ2STREffect*>(Find(kSelf, 1672));
  ASSERT_NE(slash, nullptr);
  ASSERT_EQ(slash->soundCues.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(slash->soundCues[i].frame, static_cast<int>(i) * 15) << i;
    EXPECT_EQ(slash->soundCues[i].wave.rfind("effect\\DK_STORMSLASH", 0), 0u) << slash->soundCues[i].wave;
  }
  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(1654));
  auto* glass = dynamic_cast<CEZ2STREffect*>(Find(kSelf, 1654));
  ASSERT_NE(glass, nullptr);
  ASSERT_EQ(glass->soundCues.size(), 1u);
  EXPECT_EQ(glass->soundCues[0].wave, "effect\\EF_GlassWall.wav");
  EXPECT_EQ(glass->soundCues[0].frame, 30);
}

// A clip layer of one picture shown from frame 0 to its last key's frame.
modeltest::StrLayer TwoKeyLayer(const char* texture, uint32_t lastFrame) {
  modeltest::StrLayer layer;
  layer.textures = {texture};
  std::array<uint32_t, 31> first{}, last{};
  last[0] = lastFrame, last[1] = 1;
  layer.keys = {first, last};
  return layer;
}

// The belt clip (1194) in the running client: launched on an actor it loads
// its clip from the game folder and waits unseen while its owner stands or
// walks; the owner's attack starts it, and it plays on when the owner stands
// again.
TEST_F(ClientRunningEffectsTest, TheBeltClipWaitsUnseenForItsOwnersAttack) {
  roottest::WriteFieldMap(dir_);
  const std::vector<uint8_t> clip = modeltest::MakeStr({modeltest::StrLayer{}, TwoKeyLayer("belt.bmp", 5)});
  dir_.WriteFile("data/texture/effect/megingjord/megingjord.str", std::string(clip.begin(), clip.end()));
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  CGameActor* npc = game_->World()->GetActor(kNpc);
  ASSERT_NE(npc, nullptr);
  ASSERT_NE(game_->World()->player, nullptr);
  npc->pos = game_->World()->player->pos;  // within the effects' reach of the player
  Deliver(PacketBytes(0x01F3).U32(kNpc).U32(1194));
  auto* belt = dynamic_cast<CEZ2STREffect*>(Find(kNpc, 1194));
  ASSERT_NE(belt, nullptr);
  ASSERT_NE(belt->particle, nullptr);
  ASSERT_NE(belt->particle->strRes, nullptr) << "the clip is loaded";
  EXPECT_EQ(belt->particle->lifetime, -1.0f) << "waiting";
  const struct {
    int32_t ownerState;
    float lifetime;
  } kFrames[] = {{actor::kStand, -1.0f}, {actor::kWalk, -1.0f}, {actor::kAttack, 0.0f}, {actor::kStand, 0.0f}};
  for (const auto& f : kFrames) {
    SCOPED_TRACE(f.ownerState);
    npc->state = f.ownerState;
    manager_->Process();
    ASSERT_EQ(Find(kNpc, 1194), belt);
    EXPECT_EQ(belt->particle->lifetime, f.lifetime);
  }
}

// The acid throw (2214, water) in the running client: from the player to an
// actor its clip flies for 15 updates along its curve, then the three impact
// clips play at the target and follow it until they have played out.
TEST_F(ClientRunningEffectsTest, TheAcidThrowFliesToItsTargetThenPlaysItsImpactsThere) {
  roottest::WriteFieldMap(dir_);
  const std::vector<uint8_t> clip = modeltest::MakeStr({TwoKeyLayer("acid.bmp", 20)});
  for (const char* part : {"c", "b", "b_bottom", "water"}) {
    const std::string leaf = std::string("acidified_zone_water_") + part;
    dir_.WriteFile("data/texture/effect/acidified_zone_water/" + leaf + "/" + leaf + ".str",
                   std::string(clip.begin(), clip.end()));
  }
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  CGameActor* npc = game_->World()->GetActor(kNpc);
  ASSERT_NE(npc, nullptr);
  ASSERT_NE(game_->World()->player, nullptr);
  npc->pos = game_->World()->player->pos + C3dVector(20.0f, 0.0f, 10.0f);
  auto* acid = dynamic_cast<CAcidifiedThrow*>(
      manager_->LaunchEffect(static_cast<int32_t>(kSelf), 2214, 0, 0, 0, static_cast<int32_t>(kNpc), -1, false, 0));
  ASSERT_NE(acid, nullptr);
  for (int update = 1; update <= 14; ++update) {
    manager_->Process();
    ASSERT_NE(acid->thrownClip, nullptr) << update;
  }
  manager_->Process();
  EXPECT_EQ(acid->thrownClip, nullptr) << "arrived at the 15th update";
  npc->pos = npc->pos + C3dVector(5.0f, 0.0f, 0.0f);
  manager_->Process();
  ASSERT_NE(acid->impactClips[0], nullptr);
  EXPECT_FLOAT_EQ(acid->impactClips[0]->position.x, npc->pos.x - 1.0f);
  EXPECT_FLOAT_EQ(acid->impactClips[0]->position.z, npc->pos.z);
}

// Ids no effect class serves ride on their actors as skill effects: 0x01F3
// (hit flash, casting circle, fire wall, Fire Arrow, Ice Spikes, heal) on the
// player and on an NPC, a level-up kind of 0x019B and a status change's
// effect. In the game's logic frames they launch their primitives into the
// world and end by themselves; their primitives leave after them.
TEST_F(ClientRunningEffectsTest, SkillEffectsRideOnTheirActorsAndEndByThemselves) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  CGameActor* npc = game_->World()->GetActor(kNpc);
  CAbleToMakeEffect* player = game_->World()->player;
  ASSERT_NE(npc, nullptr);
  ASSERT_NE(player, nullptr);
  auto carried = [](CAbleToMakeEffect* actor, int32_t id) -> CTovEffect* {
    for (AttachedEffect* e : actor->effectList)
      if (e && e->effectId == id) return dynamic_cast<CTovEffect*>(e);
    return nullptr;
  };
  auto prims = [&] {
    std::vector<CEffectPrim*> out;
    for (CGameObject* o : game_->World()->objects)
      if (auto* p = dynamic_cast<CEffectPrim*>(o)) out.push_back(p);
    return out;
  };

  const int32_t ids[] = {0, 12, 25, 31, 27, 14};
  for (int32_t id : ids)
    for (uint32_t actor : {kSelf, kNpc}) Deliver(PacketBytes(0x01F3).U32(actor).U32(static_cast<uint32_t>(id)));
  for (int32_t id : ids) {
    EXPECT_NE(carried(npc, id), nullptr) << id;
    EXPECT_NE(carried(player, id), nullptr) << id;
    EXPECT_EQ(Find(kNpc, id), nullptr) << id << ": no manager effect";
  }
  Deliver(PacketBytes(0x019B).U32(kNpc).U32(1));  // the job level-up
  EXPECT_NE(carried(npc, 158), nullptr);
  // 0x043F: status 121 switched on for the NPC carries effect 396.
  Deliver(PacketBytes(0x043F).U16(121).U32(kNpc).U8(1).U32(60000).U32(0).U32(0).U32(0));
  EXPECT_NE(carried(npc, 396), nullptr);

  size_t most = 0;
  for (int frame = 0; frame < 400; ++frame) {
    game_->OnUpdate();
    most = std::max(most, prims().size());
  }
  EXPECT_GT(most, 20u) << "the effects launched their primitives";
  for (int32_t id : ids) {
    EXPECT_EQ(carried(npc, id), nullptr) << id << " ended";
    EXPECT_EQ(carried(player, id), nullptr) << id << " ended";
  }
  for (CEffectPrim* p : prims()) {
    ASSERT_NE(p->Owner(), nullptr) << "a primitive outlived its effect";
    EXPECT_EQ(std::count(std::begin(ids), std::end(ids), p->Owner()->Type()), 0) << p->Owner()->Type();
  }
}

// The weather effects a packet starts on the player launch their particles on
// their first frame only: one four-particle primitive per call of their kind
// (1115 forty of each of its four kinds), drawn with flags 5, living as long
// as the effect, with three cloud or fog textures or the six stars.
TEST_F(ClientRunningEffectsTest, AWeatherEffectScattersItsParticlesOnItsFirstFrame) {
  roottest::WriteFieldMap(dir_);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  struct Case {
    int32_t id;
    std::vector<std::pair<int, size_t>> kinds;  // kind, primitives of it
    int32_t textures;
  };
  const Case cases[] = {{229, {{0, 40}}, 3},   {515, {{3, 80}}, 3},  {945, {{9, 65}}, 6},
                        {1045, {{5, 30}}, 3},  {1145, {{15, 65}}, 6},
                        {1115, {{11, 40}, {12, 40}, {13, 40}, {14, 40}}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Deliver(PacketBytes(0x01F3).U32(kSelf).U32(uint32_t(c.id)));
    CTovEffect* effect = nullptr;
    for (AttachedEffect* e : player->effectList)
      if (e && e->effectId == c.id) effect = dynamic_cast<CTovEffect*>(e);
    ASSERT_NE(effect, nullptr);
    auto owned = [&] {
      std::vector<CEffectPrim*> out;
      for (CGameObject* o : game_->World()->objects)
        if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->Owner() == effect) out.push_back(p);
      return out;
    };
    game_->OnUpdate();
    const std::vector<CEffectPrim*> prims = owned();
    std::map<int, size_t> byKind;
    for (CEffectPrim* p : prims) {
      EXPECT_EQ(p->drawFlags, 5);
      EXPECT_EQ(p->life, effect->GetDuration());
      EXPECT_EQ(p->texCount, c.textures);
      for (const PrimRing& r : p->ring) EXPECT_EQ(r.pointHeight[7], p->ring[0].pointHeight[7]);
      ++byKind[int(p->ring[0].pointHeight[7])];
    }
    EXPECT_EQ(byKind, (std::map<int, size_t>(c.kinds.begin(), c.kinds.end())));
    game_->OnUpdate();
    EXPECT_EQ(owned().size(), prims.size()) << "nothing after the first frame";
    effect->SetDuration(effect->frameCount + 1);
    for (int i = 0; i < 3; ++i) game_->OnUpdate();
  }
}

// Ring effects a packet starts on the player launch their one primitive on
// their first frame: its size and flags by the id, the four stacked rings on,
// their full arcs and their quarter-turn spins.
TEST_F(ClientRunningEffectsTest, ARingEffectLaysItsRingsByItsId) {
  roottest::WriteFieldMap(dir_);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  struct Case {
    int32_t id;
    float size;
    int rings;        // rings on, from ring 0
    int16_t arcSpan;
    std::array<int16_t, 4> spins;
  };
  const Case cases[] = {
      {231, 4.0f, 4, 360, {0, 90, 180, 270}}, {259, 7.0f, 4, 360, {0, 90, 180, 270}},
      {260, 6.0f, 4, 360, {0, 90, 180, 270}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Deliver(PacketBytes(0x01F3).U32(kSelf).U32(uint32_t(c.id)));
    CTovEffect* effect = nullptr;
    for (AttachedEffect* e : player->effectList)
      if (e && e->effectId == c.id) effect = dynamic_cast<CTovEffect*>(e);
    ASSERT_NE(effect, nullptr);
    game_->OnUpdate();
    std::vector<CEffectPrim*> prims;
    for (CGameObject* o : game_->World()->objects)
      if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->Owner() == effect) prims.push_back(p);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& p = *prims[0];
    EXPECT_EQ(p.size, c.size);
    EXPECT_EQ(p.drawFlags, 5);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(p.ring[size_t(k)].active, k < c.rings ? 1 : 0);
      if (k >= c.rings) continue;
      EXPECT_EQ(p.ring[size_t(k)].arcSpan, c.arcSpan);
      // The rings have turned one frame alike since: their quarter turns apart stay.
      EXPECT_EQ(p.ring[size_t(k)].startAngle - p.ring[0].startAngle, c.spins[size_t(k)] - c.spins[0]);
    }
    effect->SetDuration(effect->frameCount + 1);
    for (int i = 0; i < 3; ++i) game_->OnUpdate();
  }
}

// Effects a packet starts on the player launch their primitives on the frame
// their routine names and not before: the crosses of four rings (two calls
// of 45 degrees apart), the fire pillar's four lights, the white light points,
// the frost pillars, the standing rings; and the volleys, one on each frame.
TEST_F(ClientRunningEffectsTest, AnEffectLaunchesItsPrimitivesOnItsFrame) {
  roottest::WriteFieldMap(dir_);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  struct Case {
    int32_t id;
    int frame;  // the launch frame
    size_t prims;
    float size;
    int rings;  // rings on, from ring 0
  };
  const Case cases[] = {{444, 0, 2, 4.0f, 4},  {337, 5, 2, 9.0f, 4},  {590, 15, 2, 4.0f, 4}, {518, 30, 4, 0.0f, 4},
                        {713, 0, 1, 0.0f, 4},  {714, 0, 1, 0.0f, 1},  {811, 0, 1, 0.0f, 4},  {884, 0, 1, 16.0f, 3},
                        {514, 0, 1, 4.0f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Deliver(PacketBytes(0x01F3).U32(kSelf).U32(uint32_t(c.id)));
    CTovEffect* effect = nullptr;
    for (AttachedEffect* e : player->effectList)
      if (e && e->effectId == c.id) effect = dynamic_cast<CTovEffect*>(e);
    ASSERT_NE(effect, nullptr);
    auto owned = [&] {
      std::vector<CEffectPrim*> out;
      for (CGameObject* o : game_->World()->objects)
        if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->Owner() == effect) out.push_back(p);
      return out;
    };
    for (int frame = 0; frame < c.frame; ++frame) {
      game_->OnUpdate();
      ASSERT_TRUE(owned().empty()) << "frame " << frame;
    }
    game_->OnUpdate();
    const std::vector<CEffectPrim*> prims = owned();
    ASSERT_EQ(prims.size(), c.prims);
    for (const CEffectPrim* p : prims) {
      EXPECT_EQ(p->size, c.size);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(p->ring[size_t(k)].active, k < c.rings ? 1 : 0) << k;
    }
    game_->OnUpdate();
    EXPECT_EQ(owned().size(), c.prims) << "nothing more the frame after";
    effect->SetDuration(effect->frameCount + 1);
    for (int i = 0; i < 3; ++i) game_->OnUpdate();
  }
  // Volleys: one primitive on each of the routine's frames.
  struct Volley {
    int32_t id;
    int frames;  // the frames run
    size_t prims;
  };
  for (const Volley& v : {Volley{520, 13, 5}, Volley{624, 5, 5}, Volley{895, 3, 3}, Volley{432, 24, 8},
                          Volley{888, 15, 8}, Volley{757, 11, 2}}) {
    SCOPED_TRACE(v.id);
    Deliver(PacketBytes(0x01F3).U32(kSelf).U32(uint32_t(v.id)));
    CTovEffect* effect = nullptr;
    for (AttachedEffect* e : player->effectList)
      if (e && e->effectId == v.id) effect = dynamic_cast<CTovEffect*>(e);
    ASSERT_NE(effect, nullptr);
    size_t most = 0;
    for (int frame = 0; frame < v.frames + 2; ++frame) {
      game_->OnUpdate();
      size_t n = 0;
      for (CGameObject* o : game_->World()->objects)
        if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->Owner() == effect) ++n;
      if (frame == v.frames - 2) EXPECT_LT(n, v.prims) << "the last comes on the last frame";
      most = std::max(most, n);
    }
    EXPECT_EQ(most, v.prims);
    effect->SetDuration(effect->frameCount + 1);
    for (int i = 0; i < 3; ++i) game_->OnUpdate();
  }
}

// The single-sprite effects a packet starts on the player take their sprite
// and act from the game folder on their launch frame (frame 30 for the
// triple action, 0 for the rest), live as long as their effect and carry
// their kind's height shift, draw flags, frame delay, looping, look and
// action; the breeze (921) lays two, and an effect whose counter comes back
// to the lasting mark lays its sprite anew with its duration unchanged.
TEST_F(ClientRunningEffectsTest, ASpriteEffectLaysItsKindsSpriteOnItsFrame) {
  roottest::WriteFieldMap(dir_);
  struct Sprite {
    float offsetY;
    int drawFlags;
    int delayLow, delayHigh;
    int loop;
    int action;     // -1: none started (0 kept)
    int actionMax;  // the highest of a random action
    uint32_t flags;
    float alpha;  // < 0: not changed
    float size;   // < 0: not changed
    int red, green, blue;
  };
  struct Case {
    int32_t id;
    const char* base;  // under the sprite folder
    int frame;         // the launch frame
    std::vector<Sprite> sprites;
  };
  const Case cases[] = {
      {570, reinterpret_cast<const char*>(u8"이팩트/캐슬링"), 0, {{0, 0x201, 2, 2, 0, -1, -1, 0x200, -1, -1, 0, 0, 0}}},
      {648, reinterpret_cast<const char*>(u8"이팩트/트리플액션"), 30, {{0, 0x201, 2, 2, 0, 0, 0, 0x200, -1, -1, 0, 0, 0}}},
      {631, reinterpret_cast<const char*>(u8"이팩트/다다미"), 0, {{-6, 1, 6, 6, 0, 0, 0, 0x200, -1, -1, 0, 0, 0}}},
      {634, reinterpret_cast<const char*>(u8"이팩트/화염진"), 0, {{-1, 1, 3, 7, 1, 0, 0, 0x200, -1, -1, 0, 0, 0}}},
      {1028, reinterpret_cast<const char*>(u8"이팩트/icemine_"), 0, {{-1, 1, 10, 10, 0, 0, 0, 0x200, -1, -1, 0, 0, 0}}},
      {2356, reinterpret_cast<const char*>(u8"이팩트/Barmund_Magic_Circle/Angel_Magic_Circle"), 0,
       {{0, 13, 4, 4, 1, -1, -1, 0x200, -1, -1, 0, 0, 0}}},
      {583, reinterpret_cast<const char*>(u8"이팩트/m_ef01"), 0, {{0, 0x201, 3, 3, 0, -1, -1, 0, 220, -1, 0, 0, 0}}},
      {919, reinterpret_cast<const char*>(u8"몬스터/mavka_bullet"), 0,
       {{-12, 5, 6, 6, 1, 0, 7, 0, 255, 0.7f, 155, 255, 155}}},
      {921, reinterpret_cast<const char*>(u8"몬스터/breeze"), 0,
       {{-1, 5, 3, 3, 1, 0, 0, 0, 205, 2.5f, 155, 155, 155}, {-1, 5, 2, 2, 1, 4, 4, 0, 205, 2.5f, 155, 155, 155}}},
  };
  for (const Case& c : cases) worldtest::WriteWalkerSprite(dir_, c.base, 200, 200, 255);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Deliver(PacketBytes(0x01F3).U32(kSelf).U32(uint32_t(c.id)));
    CTovEffect* effect = nullptr;
    for (AttachedEffect* e : player->effectList)
      if (e && e->effectId == c.id) effect = dynamic_cast<CTovEffect*>(e);
    ASSERT_NE(effect, nullptr);
    auto owned = [&] {
      std::vector<CEffectPrim*> out;
      for (CGameObject* o : game_->World()->objects)
        if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->Owner() == effect && p->primId == PRIM_SPRITE_PARTICLE)
          out.push_back(p);
      return out;
    };
    for (int frame = 0; frame < c.frame; ++frame) {
      game_->OnUpdate();
      ASSERT_TRUE(owned().empty()) << "frame " << frame;
    }
    game_->OnUpdate();
    const std::vector<CEffectPrim*> prims = owned();
    ASSERT_EQ(prims.size(), c.sprites.size());
    for (size_t i = 0; i < prims.size(); ++i) {
      const CEffectPrim& p = *prims[i];
      const Sprite& s = c.sprites[i];
      SCOPED_TRACE(i);
      EXPECT_NE(p.Sprite(), nullptr);
      EXPECT_NE(p.Act(), nullptr);
      EXPECT_EQ(p.life, effect->GetDuration());
      EXPECT_EQ(p.posAdjust.y, s.offsetY);
      EXPECT_EQ(p.drawFlags, s.drawFlags);
      EXPECT_GE(p.frameDelay, s.delayLow);
      EXPECT_LE(p.frameDelay, s.delayHigh);
      EXPECT_EQ(p.loop, s.loop);
      EXPECT_EQ(p.flags, s.flags);
      if (s.action >= 0) {
        EXPECT_GE(p.curAction, s.action);
        EXPECT_LE(p.curAction, s.actionMax);
      }
      if (s.alpha >= 0) EXPECT_NEAR(p.alpha, s.alpha, 2.0f);  // less a step of the primitive's own fade
      if (s.size >= 0) EXPECT_FLOAT_EQ(p.size, s.size);
      if (s.red > 0) EXPECT_EQ(std::make_tuple(p.red, p.green, p.blue), std::make_tuple(s.red, s.green, s.blue));
    }
    game_->OnUpdate();
    EXPECT_EQ(owned().size(), c.sprites.size()) << "nothing more the frame after";
    if (c.id == 570) {
      const int32_t duration = effect->GetDuration();
      effect->frameCount = 99999998;
      game_->OnUpdate();
      EXPECT_EQ(owned().size(), 2u) << "laid anew at the lasting mark";
      EXPECT_EQ(effect->GetDuration(), duration);
    }
    effect->SetDuration(effect->frameCount + 1);
    for (int i = 0; i < 3; ++i) game_->OnUpdate();
  }
}

// A character whose option word has bit 14 leaves footprints while it walks:
// every twelfth logic frame it is drawn, left (326) and right (327) in turn,
// each held by a launcher at the character's place. Standing still it leaves
// only the first, for the way from where it was made; without the bit none.
TEST_F(ClientRunningEffectsTest, AWalkingCharacterOfTheTrailStateLeavesFootprintsInTurn) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  // The footprints launched since the last look, in order.
  std::set<const AttachedEffect*> looked;
  auto prints = [&] {
    std::vector<int32_t> ids;
    for (CGameObject* o : game_->World()->objects)
      if (auto* launcher = dynamic_cast<CDummyEffectLauncher*>(o))
        for (AttachedEffect* e : launcher->effectList)
          if (e && (e->effectId == 326 || e->effectId == 327) && looked.insert(e).second) ids.push_back(e->effectId);
    return ids;
  };
  struct Case {
    uint32_t id;
    bool trail;   // bit 14 of the option word
    bool walks;
    size_t prints;
  };
  const Case cases[] = {{150101, true, true, 4}, {150102, true, false, 1}, {150103, false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(c.id, true, 0, -1));
    CGameActor* pc = game_->World()->GetActor(c.id);
    ASSERT_NE(pc, nullptr);
    pc->pos = player->pos;
    if (c.trail) pc->option |= 0x4000u;
    prints();
    std::vector<int32_t> seen;
    for (int frame = 0; frame < 48; ++frame) {
      if (c.walks) pc->pos.x += 0.5f;
      game_->OnUpdate();
      for (int32_t id : prints()) seen.push_back(id);
    }
    ASSERT_EQ(seen.size(), c.prints);
    for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_NE(seen[i], seen[i + 1]) << "left and right in turn";
    if (!seen.empty()) EXPECT_EQ(seen[0], 326) << "the left first";
    if (c.walks && c.trail) {
      // Each print lies flat under the walk's heading: a walk along x turns
      // it to 135 degrees (the first one's way came from where the character
      // was made), one ring of the print's texture.
      game_->OnUpdate();  // the last print's first frame
      size_t flat = 0;
      for (CGameObject* o : game_->World()->objects) {
        auto* p = dynamic_cast<CEffectPrim*>(o);
        if (!p || !p->Owner() || (p->Owner()->Type() != 326 && p->Owner()->Type() != 327)) continue;
        EXPECT_EQ(p->drawFlags, 1);
        EXPECT_EQ(p->size, 0.0f);
        EXPECT_EQ(p->ring[0].active, 1);
        if (flat++ > 0) EXPECT_EQ(p->ring[0].startAngle, 135);
        for (size_t k = 1; k < 4; ++k) EXPECT_EQ(p->ring[k].active, 0);
      }
      EXPECT_EQ(flat, c.prints);
    }
    pc->option &= ~0x4000u;
  }
}

// The crash report's notes follow the play: each effect launched on an actor
// goes to the front of the launch history (eight kept), the game mode's frames
// note the map, the player's cell and job, and leaving the map clears the
// place.
TEST_F(ClientRunningEffectsTest, TheCrashReportsNotesFollowTheLaunchesThePlaceAndTheJob) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  client.State().Map().startX = 17;
  client.State().Map().startY = 23;
  Enter();
  platform::CrashNotes* notes = client.Environment().crashReport.Notes();
  ASSERT_NE(notes, nullptr);
  const std::vector<int32_t> launched = {0, 12, 25, 31, 27, 14, 158, 12, 25};
  for (int32_t id : launched) Deliver(PacketBytes(0x01F3).U32(kSelf).U32(static_cast<uint32_t>(id)));
  // Newest first; the oldest launch fell off the eighth place.
  const std::vector<int32_t> history = {25, 12, 158, 14, 27, 31, 25, 12};
  for (size_t i = 0; i < history.size(); ++i) EXPECT_EQ(notes->LaunchAt(int(i)), history[i]) << i;
  EXPECT_EQ(notes->LaunchAt(8), 0);

  client.State().m_jobNames = {"Novice"};
  game_->OnUpdate();
  EXPECT_EQ(std::string(notes->Map()), game_->GetMapName());
  EXPECT_NE(std::string(notes->Map()).find("field"), std::string::npos) << notes->Map();
  EXPECT_EQ(notes->X(), 17);
  EXPECT_EQ(notes->Y(), 23);
  CClientState& state = client.State();
  EXPECT_EQ(std::string(notes->Job()), state.GetJobName(state.GetDisplayJob(), state.Character().sex));
  EXPECT_EQ(std::string(notes->Job()), "Novice");

  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game_->OnExit();
  game_ = nullptr;
  EXPECT_STREQ(notes->Map(), "") << "no game mode: no map line";
}

// A ground unit that keeps its effect alive (kind 131 keeps effect 319)
// raises the skill effect's end frame by 21 each frame, so the effect lasts
// while the unit does and ends when the unit leaves.
TEST_F(ClientRunningEffectsTest, AKeepAliveGroundUnitLengthensItsSkillEffectUntilItLeaves) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  constexpr uint32_t kUnit = 5001;
  Deliver(PacketBytes(0x011F).U32(kUnit).U32(kSelf).U16(40).U16(52).U8(131).U8(1));
  CSkill* unit = game_->World()->GetSkill(kUnit);
  ASSERT_NE(unit, nullptr);
  game_->OnUpdate();
  auto* kept = dynamic_cast<CTovEffect*>(unit->keptEffect);
  ASSERT_NE(kept, nullptr) << "the unit keeps a skill effect";
  EXPECT_EQ(kept->effectId, 319);
  const int32_t first = kept->GetEndFrame();
  const int32_t frames = std::max(first, 0) + 60;
  for (int frame = 0; frame < frames; ++frame) game_->OnUpdate();
  ASSERT_EQ(unit->keptEffect, kept) << "the same effect is kept past its own duration";
  EXPECT_EQ(kept->GetEndFrame(), first + 21 * frames);
  EXPECT_LT(kept->frameCount, kept->GetEndFrame());

  Deliver(PacketBytes(0x0120).U32(kUnit));
  for (int frame = 0; frame < 5; ++frame) game_->OnUpdate();
  for (CGameObject* o : game_->World()->objects) {
    auto* effect = dynamic_cast<CTovEffect*>(o);
    EXPECT_FALSE(effect && effect->effectId == 319) << "the kept effect ended with its unit";
  }
}

// The actor's own code: the level auras of messages 125 and 146 run in the
// effect manager, owned by the actor (with the full aura switched on; without
// it only the lower part shows), and leave with the job effects.
TEST_F(ClientRunningEffectsTest, TheActorsLevelAurasRunInTheEffectManager) {
  roottest::WriteFieldMap(dir_);
  Enter();
  client.GameContext().slash->Toggles()->Set(CmdSwitch::kAura, 1);
  struct Case {
    uint32_t id;
    int message;
    int32_t upper, lower;
  };
  for (const Case& c : {Case{kNpc, 125, 200, 976}, Case{kNpc + 1, 146, 1022, 1023}}) {
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(c.id, true, 0, 0));
    CGameActor* pc = game_->World()->GetActor(c.id);
    ASSERT_NE(pc, nullptr);
    pc->SendMsg(nullptr, c.message, 0, 0, 0, 0);
    CEffect* upper = Find(c.id, c.upper);
    CEffect* lower = Find(c.id, c.lower);
    ASSERT_NE(upper, nullptr) << c.message;
    ASSERT_NE(lower, nullptr) << c.message;
    EXPECT_EQ(upper->ownerId, static_cast<int32_t>(c.id));
    if (c.message == 125) {
      EXPECT_NE(dynamic_cast<CLevel99Effect*>(upper), nullptr);
      EXPECT_NE(dynamic_cast<CLevel99Orb1Effect*>(lower), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<CLevel150Effect*>(upper), nullptr);
      EXPECT_NE(dynamic_cast<CLevel150SubEffect*>(lower), nullptr);
    }
    pc->ClearJobEffects();
    manager_->Process();
    EXPECT_EQ(Find(c.id, c.upper), nullptr);
    EXPECT_EQ(Find(c.id, c.lower), nullptr);
  }
  // The full aura switched off: only the lower part starts.
  client.GameContext().slash->Toggles()->Set(CmdSwitch::kAura, 0);
  CGameActor* pc = game_->World()->GetActor(kNpc);
  pc->SendMsg(nullptr, 125, 0, 0, 0, 0);
  EXPECT_EQ(Find(kNpc, 200), nullptr);
  EXPECT_NE(Find(kNpc, 976), nullptr);
}

// A map's placed effects of the classes built start with the map, owned by
// no one at their places; its effect-tool script then retunes the emitter,
// the magic floor and the wind; the sky launches its clouds.
TEST_F(ClientRunningEffectsTest, AMapsPlacedEffectsStartAndItsEffectToolRetunesThem) {
  maptest::RswSpec rsw;
  rsw.major = 2;
  rsw.minor = 0;
  rsw.ground = "field.gnd";
  rsw.attr = "field.gat";
  const int32_t placed[] = {974, 1024, 1025, 1039, 1056, 1073, 2343};
  for (size_t i = 0; i < std::size(placed); ++i) {
    maptest::RswObject o;
    o.type = 4;
    o.effect.id = placed[i];
    o.effect.pos[0] = 10.0f * static_cast<float>(i), o.effect.pos[1] = 0.0f, o.effect.pos[2] = 5.0f;
    rsw.objects.push_back(o);
  }
  const std::vector<uint8_t> world = maptest::MakeRsw(rsw);
  const std::vector<uint8_t> gnd = maptest::MakeGnd(worldtest::FlatGround(20, 20));
  const std::vector<uint8_t> gat = worldtest::FlatGat(40, 40);
  dir_.WriteFile("data/field.rsw", std::string(world.begin(), world.end()));
  dir_.WriteFile("data/field.gnd", std::string(gnd.begin(), gnd.end()));
  dir_.WriteFile("data/field.gat", std::string(gat.begin(), gat.end()));
  // The map's effect-tool data with the look-ups and readers the data
  // scripts provide.
  dir_.WriteFile("data/LuaFiles514/Lua Files/EffectTool/field.lua",
                 "function IsExistValue(name) return _G[name] ~= nil end\n"
                 "function GetValue(name) return _G[name] end\n"
                 "_field_effect_version = 2\n"
                 "function ReadEmitterInfoz(name) SetEmitterInfo(0, 7, 30, 30) SetEmitterInfo(0, 0) end\n"
                 "function ReadMagicFloorInfoz(name)\n"
                 "  SetMagicFloorInfo(0, 42, 12) SetMagicFloorInfo(0, 19, 128) SetMagicFloorInfo(0, 0)\n"
                 "end\n"
                 "function ReadEvilsPawInfoz(name) end\n"
                 "function ReadAnimatedEmitterInfoz(name) end\n"
                 "function ReadEZ2STRInfoz(name) end\n"
                 "function ReadWindEffectInfoz(name) SetWindEffectInfo(0, 53, 3) SetWindEffectInfo(0, 0) end\n");
  dir_.WriteFile("data/LuaFiles514/Lua Files/MapSkyData/MapSkyData.lua",
                 "function IsExistMapSkyData(name) return name == 'field.rsw' end\n"
                 "function GetBackgroundColor(name) return 10, 20, 30 end\n"
                 "function GetCloudTypeNum(name) return 1 end\n"
                 "function GetCloudInfo(name, t)\n"
                 "  return 3, 400, 250, 250, 250, 40, 0, 0.1, 100, 0, 2, 300, 0, 1.5, -80, 0\n"
                 "end\n");
  client.State().LoadLuaDataFiles();
  ASSERT_TRUE(client.Managers().CreateManager(Manager::MapSkyMgr));
  ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::MapSkyLoad));
  Enter();

  for (size_t i = 0; i < std::size(placed); ++i) {
    CEffect* effect = Find(0, placed[i]);
    ASSERT_NE(effect, nullptr) << placed[i];
    EXPECT_EQ(effect->position.x, 10.0f * static_cast<float>(i)) << placed[i];
  }
  auto* emitter = dynamic_cast<CEmitterEffect*>(manager_->GetIndexedEffect(974, 0));
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->Emitter()->rate[0], 30.0f);
  EXPECT_EQ(emitter->Emitter()->rate[1], 30.0f);
  auto* floor = dynamic_cast<CMagicFloorEffect*>(manager_->GetIndexedEffect(1025, 0));
  ASSERT_NE(floor, nullptr);
  ASSERT_FALSE(floor->heroes.empty());
  EXPECT_EQ(floor->heroes[0]->size, 12.0f);
  EXPECT_EQ(floor->heroes[0]->alpha, 128);
  auto* wind = dynamic_cast<CWindEffect*>(manager_->GetIndexedEffect(2343, 0));
  ASSERT_NE(wind, nullptr);
  EXPECT_EQ(wind->params.strands, 3);
  EXPECT_EQ(wind->particles.size(), 3u * 21u);
  // The sky's three clouds, owned by no one, beside the placed effects.
  EXPECT_NE(dynamic_cast<CCloud*>(Find(0, effect_ids::kCloud)), nullptr);
  EXPECT_EQ(manager_->RunningCount(), std::size(placed) + 3u);
}

// What the skill rows reach beside effects: the actor's play interval, the
// game mode's effect toward a target with its level, the owner of an
// elemental, the cell size, a mark told where its carrier stands, the
// carrier's direction, the falcon flying to a trap, the servant weapons spent
// by skill use and cast, and the homunculus vaporized by the player.
class ClientSkillPeripheryTest : public ClientRunningEffectsTest {
 protected:
  // 0x011A: a skill used without damage, with result 1.
  void NoDamage(uint16_t skill, int16_t amount, uint32_t target, uint32_t source) {
    Deliver(PacketBytes(0x011A).U16(skill).U16(uint16_t(amount)).U32(target).U32(source).U8(1));
  }
  CGameActor* AddNpc(uint32_t id, float x, float z) {
    if (!Handlers().Port<ActorsPort>().MakeActor(id, false, 86, 6)) return nullptr;
    CGameActor* actor = game_->World()->GetActor(id);
    if (actor) actor->pos = C3dVector(x, 0.0f, z);
    return actor;
  }
  // A companion sprite that keeps the point of its last message 29.
  struct Companion : CRenderObject {
    using CRenderObject::CRenderObject;
    void SendMsg(CGameObject*, int64_t msg, int64_t par1, int64_t, int64_t, int64_t) override {
      if (msg == 29 && par1) flewTo = *reinterpret_cast<const C3dVector*>(static_cast<intptr_t>(par1));
    }
    std::optional<C3dVector> flewTo;
  };
  CServantWeaponEffect* Weapons(uint32_t owner, int count) {
    CEffect* made = manager_->LaunchEffect(int32_t(owner), effect_ids::kServantWeapon, 0, 0, 0, 0, -1, false, 0);
    if (made) made->SetParam(count);
    return dynamic_cast<CServantWeaponEffect*>(made);
  }
};

TEST_F(ClientSkillPeripheryTest, NoDamageRowsReachTheirActorsOwnersAndCompanions) {
  roottest::WriteFieldMap(dir_);
  Enter();
  CGameActor* npc = AddNpc(kNpc, 15.0f, -10.0f);
  CGameActor* elemental = AddNpc(kNpc + 1, 30.0f, 5.0f);
  ASSERT_NE(npc, nullptr);
  ASSERT_NE(elemental, nullptr);

  NoDamage(270, 1, kNpc, kNpc);
  EXPECT_EQ(npc->play.holdCount, 30) << "frame interval 30";
  // 231: effect 299 from the user toward the target, told the level.
  NoDamage(231, 3, kSelf, kNpc);
  EXPECT_NE(Find(kNpc, 299), nullptr);
  // 8444: the elemental's owner (the player) gets the effect too.
  elemental->ownerGid = int32_t(kSelf);
  NoDamage(8444, 1, kNpc + 1, kNpc);
  EXPECT_NE(Find(kNpc + 1, 2040), nullptr);
  EXPECT_NE(Find(kSelf, 2040), nullptr) << "the owner O";
  elemental->ownerGid = 0;
  NoDamage(8444, 1, kNpc + 1, kNpc);  // without an owner only T's effect
  // 5007: nine effects a cell size x (amount + 2) apart, the first up left.
  NoDamage(5007, 1, kNpc, kNpc);
  CEffect* corner = Find(0, 1059);
  ASSERT_NE(corner, nullptr);
  const float d = float(game_->World()->attr->CellSize()) * 3.0f;
  EXPECT_FLOAT_EQ(corner->position.x, 15.0f - d);
  EXPECT_FLOAT_EQ(corner->position.z, -10.0f + d);
  // 5010: the mark is told where its carrier stands.
  NoDamage(5010, 1, kNpc, kNpc);
  CTovEffect* mark = nullptr;
  for (AttachedEffect* e : npc->effectList)
    if (e && e->effectId == 1081) mark = dynamic_cast<CTovEffect*>(e);
  ASSERT_NE(mark, nullptr);
  EXPECT_FLOAT_EQ(mark->targetPos.x, 15.0f);
  EXPECT_FLOAT_EQ(mark->targetPos.z, -10.0f);
  // 5295: the effect of the user's direction (its action index less its
  // base, as the skill's motion left it facing each way).
  std::set<int> directions;
  for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
    npc->angle = angle;
    NoDamage(5295, 3, kNpc, kNpc);
    const int direction = npc->curAction - npc->baseAction;
    directions.insert(direction);
    for (int32_t id = 1942; id <= 1949; ++id) {
      EXPECT_EQ(Find(kNpc, id) != nullptr, id == 1942 + direction) << angle << " " << id;
      manager_->StopEffect(int32_t(kNpc), id);
    }
  }
  EXPECT_GT(directions.size(), 1u) << "the facing changes the direction";
  manager_->Process();

  // 131: the falcon flies to the trap the skill was used on.
  auto unit = std::make_unique<CSkill>(game_->World()->ObjectsContext(), 77);
  unit->pos = C3dVector(40.0f, 0.0f, 45.0f);
  game_->World()->AddSkill(std::move(unit));
  auto* falcon = static_cast<Companion*>(
      game_->World()->AddObject(std::make_unique<Companion>(game_->World()->ObjectsContext())));
  npc->marks.slots[ActorMarks::Falcon] = falcon;
  NoDamage(131, 1, 77, kNpc);
  ASSERT_TRUE(falcon->flewTo.has_value());
  EXPECT_FLOAT_EQ(falcon->flewTo->x, 40.0f);
  EXPECT_FLOAT_EQ(falcon->flewTo->z, 45.0f);
  npc->marks.slots[ActorMarks::Falcon] = nullptr;
}

// 0x07FB, a skill cast: the player's own cast is said in the chat (unless
// silent) in its colour, a ground cast leaves the ground scope on its cell,
// and the caster takes its cast pose; another actor's cast says nothing.
TEST_F(ClientSkillPeripheryTest, ACastIsSaidAndMarksItsCellAndItsCaster) {
  roottest::WriteFieldMap(dir_);
  roottest::LoadMessageTexts(client, {{1625, "cast %s"}, {1624, "on %s, "}});
  Enter();
  ASSERT_NE(AddNpc(kNpc, 15.0f, -10.0f), nullptr);
  auto scopes = [&] {
    int n = 0;
    for (CGameObject* o : game_->World()->objects) n += dynamic_cast<CGroundScope*>(o) != nullptr;
    return n;
  };
  const struct {
    const char* what;
    uint32_t caster, target;
    uint8_t silent;
    bool line;
    int scopes;
  } cases[] = {
      {"the player's ground cast", kSelf, 0, 0, true, 1},
      {"a silent one", kSelf, 0, 1, false, 1},
      {"another's cast on the player", kNpc, kSelf, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t said = client.WindowManager().RecentChatLines().size();
    const int before = scopes();
    CGameActor* caster = game_->World()->GetActorOrPlayer(c.caster, kSelf);
    ASSERT_NE(caster, nullptr);
    caster->ChangeState(0, 1);
    Deliver(PacketBytes(0x07FB).U32(c.caster).U32(c.target).U16(40).U16(52).U16(21).U32(0).U32(1500).U8(c.silent));
    const auto& lines = client.WindowManager().RecentChatLines();
    ASSERT_EQ(lines.size() - said, c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_EQ(lines.back().text.rfind("cast ", 0), 0u) << lines.back().text;
      EXPECT_EQ(lines.back().colour, 0x0000FFFFu);
    }
    EXPECT_EQ(scopes() - before, c.scopes);
    EXPECT_EQ(caster->state, 8) << "the cast pose";
  }
}

// The casting effect a cast (0x07FB) starts in the caster's first slot: the
// generic casting circle of a skill becomes the circle of the cast's element
// (1-6), a skill with its own row keeps its effect.
TEST_F(ClientSkillPeripheryTest, ACastStartsTheCircleOfItsElement) {
  roottest::WriteFieldMap(dir_);
  Enter();
  struct Case {
    uint16_t skill;
    uint32_t element;
    int32_t effect;
  };
  const Case cases[] = {{19, 3, 55}, {19, 1, 54}, {19, 6, 58}, {19, 0, 12}, {19, 7, 12}, {2419, 3, 840}};
  uint32_t id = kNpc;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skill << " " << c.element);
    CGameActor* caster = AddNpc(++id, 15.0f, -10.0f);
    ASSERT_NE(caster, nullptr);
    Deliver(PacketBytes(0x07FB).U32(id).U32(kSelf).U16(0).U16(0).U16(c.skill).U32(c.element).U32(1500).U8(0));
    ASSERT_NE(caster->firstSlotEffect, nullptr);
    EXPECT_EQ(caster->firstSlotEffect->effectId, c.effect);
  }
}

// The generic casting circle a cast starts (effect 12) puts two sets of four
// pulsing rings under the caster on its first frame, 45 alpha apart, the
// second set 20 fainter: size 8, lasting at least 56 frames; a cast of 60
// frames or less starts them dark, five frames one after the other.
TEST_F(ClientSkillPeripheryTest, TheCastingCircleLaysItsRingsUnderTheCaster) {
  roottest::WriteFieldMap(dir_);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  struct Case {
    uint32_t castTime;
    int32_t life;
    bool dark;
  };
  uint32_t id = kNpc;
  for (const Case& c : {Case{1500, 1500 / 16, false}, Case{800, 56, true}}) {
    SCOPED_TRACE(c.castTime);
    CGameActor* caster = AddNpc(++id, 15.0f, -10.0f);
    ASSERT_NE(caster, nullptr);
    Deliver(PacketBytes(0x07FB).U32(id).U32(kSelf).U16(0).U16(0).U16(19).U32(0).U32(c.castTime).U8(0));
    ASSERT_NE(caster->firstSlotEffect, nullptr);
    ASSERT_EQ(caster->firstSlotEffect->effectId, 12);
    auto* circle = dynamic_cast<CTovEffect*>(caster->firstSlotEffect);
    ASSERT_NE(circle, nullptr);
    game_->OnUpdate();
    std::vector<CEffectPrim*> prims;
    for (CGameObject* o : game_->World()->objects)
      if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->Owner() == circle) prims.push_back(p);
    ASSERT_EQ(prims.size(), 2u);
    for (size_t n = 0; n < prims.size(); ++n) {
      const CEffectPrim& p = *prims[n];
      const int startAlpha = n == 0 ? 45 : 25;
      EXPECT_EQ(p.size, 8.0f);
      EXPECT_EQ(p.life, c.life);
      EXPECT_EQ(p.drawFlags, 5);
      static constexpr int16_t kSpins[4] = {180, 270, 0, 90};
      for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const PrimRing& r = p.ring[size_t(k)];
        EXPECT_EQ(r.active, 1);
        EXPECT_EQ(r.arcSpan, 360);
        EXPECT_EQ(r.variant, 1);
        EXPECT_EQ(r.startAngle, kSpins[k]);
        EXPECT_EQ(r.height, 20.0f - float(k));
        // The rings have pulsed one frame alike since: their steps apart stay.
        if (k == 0) continue;
        const PrimRing& before = p.ring[size_t(k - 1)];
        EXPECT_EQ(before.ringFrame - r.ringFrame, c.dark ? 5 : 0);
        if (!c.dark) EXPECT_EQ(before.alpha - r.alpha, 45);
        EXPECT_EQ(before.radius, r.radius);
      }
      if (!c.dark && n == 1) EXPECT_EQ(prims[0]->ring[0].alpha - p.ring[0].alpha, 45 - startAlpha);
    }
  }
}

// The servant weapons: 5204 and 5205 spend every weapon, 5203's cast one;
// with no weapons running nothing happens.
TEST_F(ClientSkillPeripheryTest, SkillsSpendTheServantWeapons) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_NE(AddNpc(kNpc, 15.0f, -10.0f), nullptr);
  NoDamage(5204, 1, kNpc, kNpc);  // none running
  EXPECT_EQ(Find(kNpc, effect_ids::kServantWeapon), nullptr);
  struct Spend { uint16_t skill; int before, after; };
  for (const Spend spend : {Spend{5204, 3, 0}, Spend{5205, 5, 0}}) {
    CServantWeaponEffect* weapons = Weapons(kNpc, spend.before);
    ASSERT_NE(weapons, nullptr);
    ASSERT_EQ(weapons->CountWeapons(), spend.before);
    NoDamage(spend.skill, 1, kNpc, kNpc);
    EXPECT_EQ(weapons->CountWeapons(), spend.after) << spend.skill;
    manager_->StopEffect(int32_t(kNpc), effect_ids::kServantWeapon);
    manager_->Process();
  }
  // 0x07FB: the cast of 5203 on the player gives up one weapon.
  CServantWeaponEffect* weapons = Weapons(kNpc, 4);
  ASSERT_NE(weapons, nullptr);
  Deliver(PacketBytes(0x07FB).U32(kNpc).U32(kSelf).U16(0).U16(0).U16(5203).U32(0).U32(1000).U8(0));
  EXPECT_EQ(weapons->CountWeapons(), 3);
}

// Skill 244 by the player: the homunculus windows close, its values clear
// and it no longer counts as present; by another user nothing changes.
TEST_F(ClientSkillPeripheryTest, VaporizingTheHomunculusClearsItsWindowsAndState) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_NE(AddNpc(kNpc, 15.0f, -10.0f), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  state::CompanionsRecord& companions = client.State().Companions();
  companions.homunId = 5;  // the homunculus windows open only with one
  for (uint32_t user : {kNpc, kSelf}) {
    SCOPED_TRACE(user);
    companions.homun.present = true;
    companions.homun.windowValues[2] = 40;
    for (int id : {WindowId::HomunculusInfo, WindowId::HomunculusSkillList}) ASSERT_NE(windows.MakeWindow(id), nullptr);
    NoDamage(244, 1, user, user);
    const bool mine = user == kSelf;
    EXPECT_EQ(companions.homun.present, !mine);
    EXPECT_EQ(companions.homun.windowValues[2], mine ? 0 : 40);
    for (int id : {WindowId::HomunculusInfo, WindowId::HomunculusSkillList})
      EXPECT_EQ(windows.GetWindow(id) == nullptr, mine) << id;
  }
}

// Map flag 1 of the map-property packet (property 15) picks the second
// effect of a skill-use pair: 2332 carries 1545 instead of 886.
TEST_F(ClientSkillPeripheryTest, TheMapsEffectVariantPicksTheSkillUseEffect) {
  roottest::WriteFieldMap(dir_);
  Enter();
  for (uint32_t bits : {0u, 1u << 3}) {
    const uint32_t user = kNpc + bits;
    CGameActor* npc = AddNpc(user, 15.0f, -10.0f);
    ASSERT_NE(npc, nullptr);
    Deliver(PacketBytes(0x099B).U16(5).U32(bits));
    // 0x0114: skill 2332 by the NPC on the player, action type 6.
    Deliver(PacketBytes(0x0114).U16(2332).U32(user).U32(kSelf).U32(0).U32(100).U32(100).U16(10).U16(1).U16(1).U8(6));
    const bool variant = bits != 0;
    EXPECT_EQ(npc->HasEffect(1545), variant) << bits;
    EXPECT_EQ(npc->HasEffect(886), !variant) << bits;
  }
}

// The further hits of a multi-hit skill take the alternate effect set while
// the option of minimal effects is on: skill 2211's hits lose their effect,
// skill 2213's even hits take 1537 and 1538 in place of 1416 and 1417.
TEST_F(ClientSkillPeripheryTest, TheMinimalEffectsOptionPicksTheAlternateHitsOfAMultiHit) {
  roottest::WriteFieldMap(dir_);
  Enter();
  CGameActor* caster = AddNpc(kNpc, 15.0f, -10.0f);
  CGameActor* target = AddNpc(kNpc + 1, 20.0f, -10.0f);
  ASSERT_NE(caster, nullptr);
  ASSERT_NE(target, nullptr);
  const struct {
    uint16_t skill;
    int minimal;
    int32_t crit, hit;  // of the first further hit
  } cases[] = {{2211, 0, -1, 1298}, {2211, 1, -1, -1}, {2213, 0, 1416, 1417}, {2213, 1, 1537, 1538}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "skill " << c.skill << ", minimal " << c.minimal);
    client.State().Options().effects.minEffectOption = c.minimal;
    target->delayedActions.clear();
    // 0x0114: the skill by the NPC on the other, three hits of 100, action type 8.
    Deliver(PacketBytes(0x0114).U16(c.skill).U32(kNpc).U32(kNpc + 1).U32(0).U32(100).U32(100).U16(300).U16(1).U16(3).U8(8));
    ASSERT_EQ(target->delayedActions.size(), 3u);
    const DelayedMsg& further = *std::next(target->delayedActions.begin());
    EXPECT_EQ(further.critEffect, c.crit);
    EXPECT_EQ(further.hitEffect, c.hit);
  }
  client.State().Options().effects.minEffectOption = 0;
}

// A skill used on a ground skill unit (0x0114 naming the unit's id, which
// 0x011F put on the map) queues its hit on the unit, as on an actor.
TEST_F(ClientSkillPeripheryTest, ASkillOnAGroundUnitQueuesItsHitOnTheUnit) {
  roottest::WriteFieldMap(dir_);
  Enter();
  CGameActor* npc = AddNpc(kNpc, 15.0f, -10.0f);
  ASSERT_NE(npc, nullptr);
  constexpr uint32_t kUnit = 5001;
  Deliver(PacketBytes(0x011F).U32(kUnit).U32(kNpc).U16(40).U16(52).U8(131).U8(1));
  CSkill* unit = game_->World()->GetSkill(kUnit);
  ASSERT_NE(unit, nullptr);
  // Skill 5 by the NPC on the unit, action type 6, 100 damage.
  Deliver(PacketBytes(0x0114).U16(5).U32(kNpc).U32(kUnit).U32(0).U32(100).U32(100).U16(100).U16(1).U16(1).U8(6));
  EXPECT_EQ(npc->targetGid, static_cast<int32_t>(kUnit));
  ASSERT_EQ(unit->delayedActions.size(), 1u);
  EXPECT_EQ(unit->delayedActions.front().damage, 100);
  EXPECT_EQ(unit->delayedActions.front().skillId, 5);
}

// An effect id on an actor: through the effect manager when it makes the id,
// else carried by the actor.
bool Shows(CEffectMgr* manager, CGameActor* actor, int32_t id) {
  if (manager->IsEffectTypeRegistered(id)) return manager->FindEffect(actor->gid, id) != nullptr;
  return actor->HasEffect(id);
}

int CountCarried(const CGameActor* actor, int32_t id) {
  return static_cast<int>(std::count_if(actor->effectList.begin(), actor->effectList.end(),
                                        [id](const AttachedEffect* e) { return e && e->effectId == id; }));
}

// 0x0117, a skill used on a cell: the user takes its ground-skill message and
// shouts the skill's name; the listed skills show their own effects (arrows
// to the cells around, effects on the user, the camera shake), a monster only
// two of them and no shout; the psychic wave's column has level + 2 rounds of
// two effects on the cell.
TEST_F(ClientSkillPeripheryTest, AGroundSkillShowsItsOwnEffectsOrOnlyAMonstersTwo) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  auto ground = [&](uint16_t skill, uint32_t user, int16_t level) {
    Deliver(PacketBytes(0x0117).U16(skill).U32(user).U16(uint16_t(level)).U16(40).U16(52).U32(1000));
  };
  auto arrows = [&] {
    int n = 0;
    for (CGameObject* o : game_->World()->objects) n += dynamic_cast<CArrowEffect*>(o) != nullptr;
    return n;
  };
  const struct Case {
    const char* what;
    uint16_t skill;
    bool monster;
    int arrows;        // new arrows in the world
    int32_t attached;  // the effect on the user (-1 none)
    bool shout, shake;
  } cases[] = {
      {"arrows to the user and the eight cells around", 47, false, 9, -1, true, false},
      {"a monster's 47 has no arrows", 47, true, 0, -1, false, false},
      {"a monster's 712", 712, true, 0, 409, false, false},
      {"the psychic wave on its user", 736, false, 0, 886, true, false},
      {"a monster's psychic wave", 736, true, 0, 886, false, false},
      {"the veil and the camera shake", 2417, false, 0, 863, true, true},
      {"a sound alone", 362, false, 0, -1, true, false},
  };
  uint32_t id = kNpc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(id, false, c.monster ? 1002 : 86, c.monster ? 5 : 6));
    CGameActor* user = game_->World()->GetActor(id);
    ASSERT_NE(user, nullptr);
    user->job = c.monster ? 1002 : 86;
    user->pos = C3dVector(15.0f, 0.0f, -10.0f);
    user->targetGid = 99;
    CView* view = game_->View();
    ASSERT_NE(view, nullptr);
    view->shakeActive = 0;
    const int before = arrows();
    ground(c.skill, id, 1);
    EXPECT_EQ(user->targetGid, 0) << "the ground-skill message";
    EXPECT_EQ(arrows() - before, c.arrows);
    if (c.attached >= 0) {
      EXPECT_TRUE(Shows(manager_, user, c.attached)) << c.attached;
    }
    EXPECT_EQ(user->chatBalloon != nullptr, c.shout);
    EXPECT_EQ(view->shakeActive != 0, c.shake);
  }
  // The column: level + 2 rounds of 1288 and 1289 on the cell, none below -1.
  ASSERT_TRUE(manager_->IsEffectTypeRegistered(1288));
  ASSERT_TRUE(manager_->IsEffectTypeRegistered(1289));
  auto launched = [&](int16_t level) {
    manager_->ClearAll();
    manager_->FlushDeleted();
    const size_t before = manager_->RunningCount();
    ground(736, kNpc + 1, level);
    return static_cast<int>(manager_->RunningCount() - before);
  };
  const int none = launched(-2);
  EXPECT_EQ(launched(3) - none, 10);
  EXPECT_EQ(launched(0) - none, 4);
  CEffect* column = Find(0, 1288);
  ASSERT_NE(column, nullptr);
  float x = 0.0f, z = 0.0f;
  game_->World()->CellToWorld(40, 52, x, z);
  EXPECT_FLOAT_EQ(column->position.x, x);
  EXPECT_FLOAT_EQ(column->position.z, z);
}

// 0x01DE, a skill used with 32-bit damage: the user takes the use and the
// target or the user shows the skill's built-in effect; skill 2242 on the player shows
// nothing at all, not even the user's motion.
TEST_F(ClientSkillPeripheryTest, ADamageSkillShowsItsBuiltInEffectOnTheTarget) {
  roottest::WriteFieldMap(dir_);
  Enter();
  const struct {
    const char* what;
    uint16_t skill;
    int16_t level;
    bool onPlayer;
    int32_t effect;  // shown on the target (-1 none)
    bool used;       // the user took the use
    int32_t onUser;  // shown on the user (-1 none)
  } cases[] = {
      {"2238", 2238, 1, false, 146, true, -1},
      {"2253", 2253, 1, false, 583, true, -1},
      {"141 at level -1", 141, -1, false, 129, true, -1},
      {"2242 on another", 2242, 1, false, -1, true, -1},
      {"2242 on the player", 2242, 1, true, -1, false, -1},
      {"21, the target's own", 21, 1, false, 30, true, -1},
      {"2225, the target's own", 2225, 1, false, 49, true, -1},
      {"153, the user's own", 153, 1, false, -1, true, 170},
      {"15, the user's aimed at the target", 15, 1, false, -1, true, 27},
  };
  uint32_t id = kNpc;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t userId = ++id;
    CGameActor* user = AddNpc(userId, 15.0f, -10.0f);
    ASSERT_NE(user, nullptr);
    user->targetGid = 99;
    const uint32_t targetId = c.onPlayer ? kSelf : ++id;
    CGameActor* target = c.onPlayer ? game_->World()->player : AddNpc(targetId, 20.0f, -10.0f);
    ASSERT_NE(target, nullptr);
    Deliver(PacketBytes(0x01DE).U16(c.skill).U32(userId).U32(targetId).U32(0).U32(100).U32(100).U32(50)
                .U16(uint16_t(c.level)).U16(1).U8(6));
    EXPECT_EQ(user->targetGid, c.used ? static_cast<int32_t>(targetId) : 99);
    if (c.effect >= 0) {
      EXPECT_TRUE(Shows(manager_, target, c.effect)) << c.effect;
    }
    if (c.onUser >= 0) {
      EXPECT_TRUE(Shows(manager_, user, c.onUser)) << c.onUser;
    }
  }
}

// A skill the skill-effect scripts describe shows what they give in place of
// the built-in rows: the begin effect of a cast (with no element circle) and
// the target's effects of a use; a skill they do not describe keeps its own.
TEST_F(ClientSkillPeripheryTest, ASkillTheScriptsDescribeShowsTheScriptsEffects) {
  roottest::WriteFieldMap(dir_);
  Enter();
  CClientState& state = client.State();
  if (!state.m_luaBridge) state.m_luaBridge = std::make_unique<script::CLuaBridge>();
  state.m_luaBridge->Open();
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk(
      "function HaveSkillEffectInfo(id) return id == 19 or id == 21 end\n"
      "function GetBeginEffectID(id) return 77 end\n"
      "function GetTargetEffectWaveFileName(id) return '' end\n"
      "function GetTargetEffectNum(id) return 1 end\n"
      "function GetTargetEffectID(id, i) return 52 end\n",
      "skill effects", &error))
      << error;
  uint32_t id = kNpc;
  struct Cast {
    uint16_t skill;
    int32_t effect;
  };
  for (const Cast& c : {Cast{19, 77}, Cast{20, 55}}) {
    SCOPED_TRACE(c.skill);
    CGameActor* caster = AddNpc(++id, 15.0f, -10.0f);
    ASSERT_NE(caster, nullptr);
    Deliver(PacketBytes(0x07FB).U32(id).U32(kSelf).U16(0).U16(0).U16(c.skill).U32(3).U32(1500).U8(0));
    ASSERT_NE(caster->firstSlotEffect, nullptr);
    EXPECT_EQ(caster->firstSlotEffect->effectId, c.effect);
  }
  struct Use {
    uint16_t skill;
    int32_t shown, notShown;
  };
  // 21's own row is T 30; 2226's T 52.
  for (const Use& c : {Use{21, 52, 30}, Use{2226, 52, 30}}) {
    SCOPED_TRACE(c.skill);
    const uint32_t userId = ++id;
    CGameActor* user = AddNpc(userId, 15.0f, -10.0f);
    const uint32_t targetId = ++id;
    CGameActor* target = AddNpc(targetId, 20.0f, -10.0f);
    ASSERT_TRUE(user && target);
    Deliver(PacketBytes(0x01DE).U16(c.skill).U32(userId).U32(targetId).U32(0).U32(100).U32(100).U32(50).U16(1)
                .U16(1).U8(6));
    EXPECT_TRUE(Shows(manager_, target, c.shown));
    EXPECT_FALSE(Shows(manager_, target, c.notShown));
  }
}

// Each slice of the built-in rows of 0x011A reaches its target in the
// running client: a row of every range of skill ids attaches its effect.
TEST_F(ClientSkillPeripheryTest, EverySliceOfTheNoDamageRowsShowsItsEffectOnTheTarget) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_NE(AddNpc(kNpc, 15.0f, -10.0f), nullptr);
  const struct {
    uint16_t skill;
    int32_t effect;
  } cases[] = {{6, 67}, {536, 635}, {771, 1600}, {2207, 797}, {2593, 1239}, {5009, 1043}, {8239, 42}};
  uint32_t id = kNpc + 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    CGameActor* target = AddNpc(++id, 20.0f, -10.0f);
    ASSERT_NE(target, nullptr);
    NoDamage(c.skill, 1, id, kNpc);
    EXPECT_TRUE(Shows(manager_, target, c.effect)) << c.effect;
  }
}

// 0x01C8 answers an item use: the player's own answer ends the waiting use,
// spends the item and ends what item 607 armed; a refusal changes nothing
// more. Every success shows the item's visual on its user (the player or
// another actor); the older 0x00A8 tells the player actor (message 20, its
// effect 7).
TEST_F(ClientRunningEffectsTest, AnItemUseAnswerSpendsTheItemAndShowsItsVisualOnTheUser) {
  roottest::WriteFieldMap(dir_);
  Enter();
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  CGameActor* npc = game_->World()->GetActor(kNpc);
  ASSERT_NE(npc, nullptr);
  ITEM_INSTANCE held;
  held.index = 5;
  held.SetItemId(607);
  held.count = 3;
  held.identified = 1;
  client.State().Items().inventory.Append(held);
  // struct.pack('<HHIIhB', 0x01C8, index, item, user, left, result)
  auto use = [&](uint32_t item, uint32_t user, int16_t left, uint8_t result) {
    Deliver(PacketBytes(0x01C8).U16(5).U32(item).U32(user).U16(uint16_t(left)).U8(result));
  };

  game_->itemUseRequestPending = 1;
  game_->armedItemFlag = 1;
  use(607, kSelf, 2, 0);
  EXPECT_EQ(game_->itemUseRequestPending, 0);
  EXPECT_EQ(game_->armedItemFlag, 1);
  EXPECT_EQ(client.State().Items().inventory.Get(5).count, 3);
  EXPECT_FALSE(Shows(manager_, player, 211));

  game_->itemUseRequestPending = 1;
  use(607, kSelf, 2, 1);
  EXPECT_EQ(game_->itemUseRequestPending, 0);
  EXPECT_EQ(game_->armedItemFlag, 0);
  EXPECT_EQ(client.State().Items().inventory.Get(5).count, 2);
  EXPECT_TRUE(Shows(manager_, player, 211));

  // Another character's use: its visual on it, nothing of the player's.
  game_->itemUseRequestPending = 1;
  use(501, kNpc, 0, 1);
  EXPECT_EQ(game_->itemUseRequestPending, 1);
  EXPECT_EQ(client.State().Items().inventory.Get(5).count, 2);
  EXPECT_TRUE(Shows(manager_, npc, 204));
  EXPECT_FALSE(Shows(manager_, player, 204));

  // struct.pack('<HHhB', 0x00A8, index, left, success)
  ASSERT_FALSE(player->HasEffect(7));
  Deliver(PacketBytes(0x00A8).U16(5).U16(1).U8(1));
  EXPECT_EQ(game_->itemUseRequestPending, 0);
  EXPECT_EQ(client.State().Items().inventory.Get(5).count, 1);
  EXPECT_TRUE(player->HasEffect(7));
}

// The player's statuses are one list for the client's run: a status begun
// before the map comes back on the map's player once (the map type's restore
// does not repeat it), the actors read it, and a change the status table
// does not name still tells the player's status-icon row (effect 164) to
// rebuild.
TEST_F(ClientRunningEffectsTest, ThePlayersStatusesOutliveTheMapAndComeBackOnItsPlayer) {
  roottest::WriteFieldMap(dir_);
  client.State().Character().accountId = kSelf;
  // struct.pack('<HhIBiiii', 0x043F, 86, self, 1, 9999, 0, 0, 0): status 86 without end.
  Deliver(PacketBytes(0x043F).U16(86).U32(kSelf).U8(1).U32(9999).U32(0).U32(0).U32(0));
  Enter();
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(CountCarried(player, 203), 1);
  const ActorClient* actors = game_->World()->ObjectsContext().actors->client;
  ASSERT_NE(actors, nullptr);
  EXPECT_EQ(actors->ActiveStatuses(), (std::vector<std::pair<int32_t, int32_t>>{{86, 0}}));
  Deliver(PacketBytes(0x01D6).U16(0));
  EXPECT_EQ(CountCarried(player, 203), 1);

  auto* row = dynamic_cast<CTovEffect*>(player->StatusAura());
  ASSERT_NE(row, nullptr);
  row->level = 0;
  // struct.pack('<HhIB', 0x0196, 9000, self, 1): a status no table names.
  Deliver(PacketBytes(0x0196).U16(9000).U32(kSelf).U8(1));
  EXPECT_EQ(row->level, 1);
  EXPECT_EQ(actors->ActiveStatuses(), (std::vector<std::pair<int32_t, int32_t>>{{86, 0}, {9000, 0}}));

  Deliver(PacketBytes(0x043F).U16(86).U32(kSelf).U8(0).U32(0).U32(0).U32(0).U32(0));
  EXPECT_EQ(actors->ActiveStatuses(), (std::vector<std::pair<int32_t, int32_t>>{{9000, 0}}));
}

// The interface's hide and restore (the client's hot-key facts) end the
// player's status-icon row and launch a new one that the player keeps, as the
// interface style's change does; the kept row is the one a status refresh
// reaches.
TEST_F(ClientRunningEffectsTest, HidingAndRestoringTheInterfaceKeepsTheNewStatusIconRow) {
  roottest::WriteFieldMap(dir_);
  Enter();
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->StatusAura(), nullptr);
  Later<ClientMapHandlers> map;
  Later<ClientMapHandlers>::Binding mapBound(map, Handlers());
  ClientHotKeyFacts facts(client.State(), [this] { return game_; }, map);
  facts.EndInterfaceEffect();
  EXPECT_EQ(player->StatusAura(), nullptr);
  EXPECT_EQ(CountCarried(player, 164), 0);
  facts.LaunchInterfaceEffect();
  auto* row = dynamic_cast<CTovEffect*>(player->StatusAura());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(CountCarried(player, 164), 1);
  row->level = 0;
  // struct.pack('<HhIB', 0x0196, 9000, self, 1): a status no table names.
  Deliver(PacketBytes(0x0196).U16(9000).U32(kSelf).U8(1));
  EXPECT_EQ(row->level, 1);

  client.WindowManager().ApplyInterfaceStyle();
  EXPECT_EQ(CountCarried(player, 164), 1);
  ASSERT_NE(player->StatusAura(), nullptr);
  EXPECT_NE(player->StatusAura(), static_cast<AttachedEffect*>(row));
}

// A timed status of the player: its icon in the status-icon row counts the
// seconds left, and the countdown wipe the status started is drawn over the
// icon.
TEST_F(ClientRunningEffectsTest, ATimedStatusIconCountsDownUnderItsWipe) {
  roottest::WriteFieldMap(dir_);
  // The built-in image of status 8 (its file name in UTF-8 on disk).
  const std::u8string iconFile = u8"data/texture/effect/콰그마이어.tga";
  dir_.WriteFile(std::string(iconFile.begin(), iconFile.end()), "x");
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);
  // struct.pack('<HhIBiiiii', 0x0983, 8, self, 1, 120000, 90000, 0, 0, 0):
  // status 8 for 90 s of its 120 s.
  Deliver(PacketBytes(0x0983).U16(8).U32(kSelf).U8(1).U32(120000).U32(90000).U32(0).U32(0).U32(0));
  for (int frame = 0; frame < 3; ++frame) game_->OnUpdate();
  CEffectPrim* icon = nullptr;
  for (CGameObject* o : game_->World()->objects)
    if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->primId == 0 && p->ring[0].startAngle == 8) icon = p;
  ASSERT_NE(icon, nullptr);
  EXPECT_GE(icon->ring[0].ringFrame, 88);
  EXPECT_LE(icon->ring[0].ringFrame, 90);
  const CCooltimer* timer = client.State().StatusIcons().Countdown(8);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->X(), static_cast<int32_t>(icon->pos.x));
  EXPECT_EQ(timer->Y(), static_cast<int32_t>(icon->pos.y));
  EXPECT_EQ(timer->VertexCount(), 9);  // a quarter swept
  EXPECT_EQ(icon->countdownVertices.size(), static_cast<size_t>(CCooltimer::kVertexCount));
  // The state-icon descriptions find the status at the row's first place.
  auto* overlay = dynamic_cast<ClientGameOverlay*>(client.GameContext().overlays);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->IconOrder(0), 8);
  EXPECT_EQ(overlay->IconOrder(1), -1);
}

}  // namespace

namespace {

// Status 339 (0x043F with its level) shows the effect of its level on the
// actor: 1299 + level, or, with the option of minimal effects on, the
// alternate set 1466 + level; switched off it ends both.
TEST_F(ClientRunningEffectsTest, TheMinimalEffectsOptionShowsTheAlternateStatusVisual) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  CGameActor* npc = game_->World()->GetActor(kNpc);
  ASSERT_NE(npc, nullptr);
  for (const int minimal : {0, 1}) {
    client.State().Options().effects.minEffectOption = minimal;
    Deliver(PacketBytes(0x043F).U16(339).U32(kNpc).U8(1).U32(60000).U32(3).U32(0).U32(0));
    EXPECT_EQ(Shows(manager_, npc, 1302), minimal == 0) << minimal;
    EXPECT_EQ(Shows(manager_, npc, 1469), minimal == 1) << minimal;
    Deliver(PacketBytes(0x043F).U16(339).U32(kNpc).U8(0).U32(0).U32(0).U32(0).U32(0));
    EXPECT_FALSE(Shows(manager_, npc, 1302)) << minimal;
    EXPECT_FALSE(Shows(manager_, npc, 1469)) << minimal;
  }
}

// A ".str" effect takes its clip from the game folder's "texture\effect\":
// with the minimal-effects option on, the low-detail "min_" clip where the
// folder holds one, else the full clip; an id without a low-detail clip plays
// none under the option.
TEST_F(ClientRunningEffectsTest, AClipEffectTakesItsLowDetailClipFromTheGameFolderUnderMinimalEffects) {
  roottest::WriteFieldMap(dir_);
  Enter();
  const struct {
    int32_t type;
    bool lowDetailFile;
    int option;
    const char* clip;  // "" for none
  } kLaunches[] = {
      {1661, true, 0, "hackandslash\\hackandslash\\hackandslash.str"},
      {1661, true, 1, "hackandslash\\hackandslash\\min_hackandslash.str"},
      {1661, false, 1, "hackandslash\\hackandslash\\hackandslash.str"},
      {1965, true, 0, "sincerefaith\\sincerefaith_bottom\\sincerefaith_bottom.str"},
      {1965, true, 1, ""},
  };
  dir_.WriteFile("data/texture/effect/hackandslash/hackandslash/hackandslash.str", "clip");
  dir_.WriteFile("data/texture/effect/sincerefaith/sincerefaith_bottom/sincerefaith_bottom.str", "clip");
  for (const auto& l : kLaunches) {
    SCOPED_TRACE(testing::Message() << l.type << " " << l.lowDetailFile << " " << l.option);
    const std::string lowDetail = "data/texture/effect/hackandslash/hackandslash/min_hackandslash.str";
    if (l.lowDetailFile) dir_.WriteFile(lowDetail, "clip");
    else std::remove((dir_.Path() + "/" + lowDetail).c_str());
    client.State().Options().effects.minEffectOption = l.option;
    auto* clip = dynamic_cast<CEZ2STREffect*>(manager_->LaunchEffect(0, l.type, 0, 0, 0, 0, -1, false, 0));
    ASSERT_NE(clip, nullptr);
    const std::string loaded = clip->particle ? clip->particle->filePath : std::string();
    EXPECT_EQ(loaded, l.clip);
    manager_->RemoveEffect(clip, true);
  }
}

}  // namespace
