// The effects in the composed client: the keyed .str table read at start-up
// before the effect manager takes its ids, the sky's clouds taking the map's
// cloud values, and the effects the running client launches: on actors and
// ground items from the map server's packets, by the actors' own code, and
// from the map's placed effects, retuned by the map's effect-tool script; a
// ".str" effect's clip follows the minimal-effects option and the game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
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

#include "../shell/SoundFakeBackend.h"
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
#include "effect/classes/storms/StormEffects.h"
#include "effect/classes/scatter/ScatterClips.h"
#include "effect/classes/travel/TravelClips.h"
#include "effect/classes/single/SingleClips.h"
#include "effect/classes/counted/CountedEffects.h"
#include "effect/classes/bound/BoundClips.h"
#include "effect/classes/auras/AuraEffects.h"
#include "effect/classes/flying/FlyingClips.h"
#include "effect/classes/orbs/OrbEffects.h"
#include "effect/classes/orbs/StatusSets.h"
#include "effect/classes/emitters/EmitterEffects.h"
#include "effect/classes/floors/FloorEffects.h"
#include "effect/classes/ground/GroundEffects.h"
#include "effect/classes/ribbons/RibbonEffects.h"
#include "effect/classes/sky/CloudEffects.h"
#include "effect/classes/sky/NewCloudKill.h"
#include "effect/classes/sprites/SpriteEffects.h"
#include "3dlib/Renderer.h"
#include "effect/classes/strclips/StrClipEffects.h"
#include "effect/classes/thrown/ThrownEffects.h"
#include "effect/classes/aimed/AimedStrikes.h"
#include "effect/classes/spriteclips/SpriteClips.h"
#include "effect/classes/heal/HealEffects.h"
#include "effect/classes/screen/ScreenEffects.h"
#include "effect/classes/areas/AreaEffects.h"
#include "effect/classes/placed/PlacedClips.h"
#include "effect/classes/marks/MarkEffects.h"
#include "effect/classes/flying/FlyingClips.h"
#include "effect/classes/eyes/EvilEye.h"
#include "effect/classes/traps/TrapEffects.h"
#include "effect/core/Effect.h"
#include "shell/ActorState.h"
#include "shell/Environment.h"
#include "effect/core/EffectMgr.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/primitives/PrimKinds.h"
#include "effect/skill/SkillEnv.h"
#include "effect/skill/TovEffect.h"
#include "effect/str/StrEffect.h"
#include "effect/str/StrParticle.h"
#include "math/Math3d.h"
#include "mode/game/CommandToggles.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "platform/audio/AudioWave.h"
#include "platform/CrashHandler.h"
#include "platform/MessageBox.h"
#include "platform/Rand.h"
#include "resource/AttrRes.h"
#include "script/LuaBridge.h"
#include "shell/Ports.h"
#include "state/BuiltinScripts.h"
#include "state/ClientState.h"
#include "state/skills/Cooltimer.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorMarks.h"
#include "world/actors/Player.h"
#include "world/ground/GroundItem.h"
#include "world/ground/GroundObjects.h"
#include "world/ground/CellSpace.h"
#include "world/ground/GroundSkill.h"
#include "ui/manager/UIWindowMgr.h"
#include "state/companions/CompanionsRecord.h"
#include "world/view/MapSky.h"
#include "world/view/SmallObjects.h"
#include "world/view/World.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.nullRenderBackEnd = true};

class ClientEffectsTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
};

// The last effect of the id an actor carries (null when it carries none).
CTovEffect* LastCarried(CAbleToMakeEffect* actor, int32_t id) {
  CTovEffect* found = nullptr;
  for (AttachedEffect* e : actor->effectList)
    if (e && e->effectId == id) found = dynamic_cast<CTovEffect*>(e);
  return found;
}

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
  // The primitives of the world an effect owns.
  std::vector<CEffectPrim*> PrimsOf(const CTovEffect* effect) const {
    std::vector<CEffectPrim*> out;
    for (CGameObject* o : game_->World()->objects)
      if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->Owner() == effect) out.push_back(p);
    return out;
  }
  void Enter(const char* map = "field.rsw") {
    roottest::KeepMissingArtOutOfTheChat(client);
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
    ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMemoryMgr));
    client.State().Character().accountId = kSelf;
    // Effects shown, as the options file's "/effect" switch has it by default.
    client.State().Options().game.isEffectOn = 1;
    mode_ = roottest::EnterFieldMap(client, map);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->World(), nullptr);
    manager_ = client.Effects().Manager();
  }
  // Enters the field map with one logic frame per update.
  void EnterStepping() {
    roottest::WriteFieldMap(dir_);
    Enter();
    client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  }
  // Ends an effect at its next frame and lets the world step past it.
  void EndEffect(CTovEffect* effect) {
    effect->SetDuration(effect->frameCount + 1);
    for (int i = 0; i < 3; ++i) game_->OnUpdate();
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
  // The player's own "/mineffect", set as the options file's script sets it
  // at the start (c_SetCmdOnOffList).
  void SetOwnMinimalEffects(int value) {
    CClientState& state = client.State();
    if (!state.m_luaBridge) {
      state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
      state.m_luaBridge->Open();
    }
    std::string error;
    const std::string set = "c_SetCmdOnOffList('/mineffect', " + std::to_string(value) + ")\n";
    ASSERT_TRUE(state.m_luaBridge->RunChunk(set, "options", &error)) << error;
  }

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
  // Effects that only a server's word starts: the hawk's boomerang, the
  // poison cloud and the three option ribbons.
  const struct {
    int32_t id;
    std::function<bool(CEffect*)> made;
  } byWord[] = {
      {1968, [](CEffect* e) { return dynamic_cast<CHawkVumerangEffect*>(e) != nullptr; }},
      {1196, [](CEffect* e) { return dynamic_cast<CNewCloudKillEffect*>(e) != nullptr; }},
      {1187, [](CEffect* e) { return dynamic_cast<CRandomOptEffect*>(e) != nullptr; }},
      {1188, [](CEffect* e) { return dynamic_cast<CRandomOptEffect*>(e) != nullptr; }},
      {1191, [](CEffect* e) { return dynamic_cast<CRandomOptEffect*>(e) != nullptr; }},
  };
  for (const auto& c : byWord) {
    Deliver(PacketBytes(0x01F3).U32(kNpc).U32(uint32_t(c.id)));
    EXPECT_TRUE(c.made(Find(kNpc, c.id))) << c.id;
  }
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
// A server's effect of an id without a step raises the error box of its id
// through the run's route, which shows one text once, and ends.
TEST_F(ClientRunningEffectsTest, AnEffectIdWithoutAStepShowsItsErrorBoxOnceAndEnds) {
  roottest::WriteFieldMap(dir_);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  boxes_.Clear();
  for (int k = 0; k < 2; ++k) {
    Deliver(PacketBytes(0x01F3).U32(kSelf).U32(19));
    EXPECT_NE(LastCarried(player, 19), nullptr) << k;
    for (int frame = 0; frame < 3; ++frame) game_->OnUpdate();
    EXPECT_EQ(LastCarried(player, 19), nullptr) << k << " ended";
  }
  size_t shown = 0;
  for (const platform::MessageBoxRequest& box : boxes_.Boxes())
    shown += box.caption == "Error" && box.text == "Invalid Effect Id 19";
  EXPECT_EQ(shown, 1u);
}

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

// A ".str" effect whose clip file the game folder lacks (the Hammer of God,
// 1062) in the running client: it shows nothing but is not over, and its
// launch wave reaches the sound library at its first frame.
TEST_F(ClientRunningEffectsTest, AClipEffectWithoutItsFileStillSoundsAndStays) {
  soundtest::ScopedFakeAudio audio;
  roottest::WriteFieldMap(dir_);
  const std::vector<uint8_t> wave = platform::MakePcm16WaveImage(1, 22050, std::vector<int16_t>(100, 7));
  dir_.WriteFile("data/wav/effect/RL_HAMMER_OF_GOD.wav", std::string(wave.begin(), wave.end()));
  ShellEnvironment& env = client.Environment();
  env.setup.soundMode = 1;
  ASSERT_TRUE(env.sound.CreateSoundMgr());
  Enter();
  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(1062));
  auto* hammer = dynamic_cast<CEZ2STREffect*>(Find(kSelf, 1062));
  ASSERT_NE(hammer, nullptr);
  ASSERT_NE(hammer->particle, nullptr);
  EXPECT_EQ(hammer->particle->strRes, nullptr) << "no clip in the game folder";
  EXPECT_EQ(audio.state->LastStarted(false), nullptr);
  manager_->Process();
  EXPECT_EQ(Find(kSelf, 1062), hammer);
  // Sound mode 1 plays the waves on 2D voices.
  const soundtest::FakeVoice* started = audio.state->LastStarted(false);
  ASSERT_NE(started, nullptr) << "the launch wave was not played";
  EXPECT_EQ(started->fileSize, wave.size());
  for (int i = 0; i < 200; ++i) manager_->Process();
  EXPECT_EQ(Find(kSelf, 1062), hammer);
  env.sound.DestroySoundMgr();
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
  EnterStepping();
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
    CTovEffect* effect = LastCarried(player, c.id);
    ASSERT_NE(effect, nullptr);
    auto owned = [&] { return PrimsOf(effect); };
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
    EndEffect(effect);
  }
}

// A server that starts effects faster than they end fills the world up to
// the caps and no further: past the skill-effect cap a packet's effect does
// not start, past the primitive cap an effect's primitives are not made; once
// those alive have ended, a packet's effect starts and lays its own again.
TEST_F(ClientRunningEffectsTest, EffectsStartedFasterThanTheyEndStayWithinTheirCaps) {
  EnterStepping();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  CGameActor* player = game_->World()->player;
  CGameActor* npc = game_->World()->GetActor(kNpc);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(npc, nullptr);
  auto alive = [&] {
    std::vector<CTovEffect*> effects;
    for (CGameObject* o : game_->World()->objects)
      if (auto* e = dynamic_cast<CTovEffect*>(o)) effects.push_back(e);
    return effects;
  };
  auto prims = [&] {
    size_t n = 0;
    for (CGameObject* o : game_->World()->objects) n += dynamic_cast<CEffectPrim*>(o) != nullptr;
    return n;
  };
  auto endAll = [&] {
    for (CTovEffect* e : alive()) e->SetDuration(e->frameCount + 1);
    for (int frame = 0; frame < 5; ++frame) game_->OnUpdate();
  };
  const size_t kEffects = SkillShared::kMaxEffects, kPrims = SkillShared::kMaxPrimitives;
  endAll();  // the player's own aura
  ASSERT_TRUE(alive().empty());

  // Ring effects of two primitives each, far more than the cap, on two actors.
  for (size_t i = 0; i < kEffects + 200; ++i) Deliver(PacketBytes(0x01F3).U32(i % 2 ? kNpc : kSelf).U32(444));
  EXPECT_EQ(alive().size(), kEffects);
  EXPECT_EQ(player->effectList.size() + npc->effectList.size(), kEffects);
  game_->OnUpdate();
  EXPECT_EQ(prims(), 2 * kEffects);
  endAll();
  ASSERT_TRUE(alive().empty());
  ASSERT_EQ(prims(), 0u);

  // Weather effects of 160 primitives each: the thirteenth reaches the cap.
  for (int i = 0; i < 20; ++i) Deliver(PacketBytes(0x01F3).U32(kSelf).U32(1115));
  EXPECT_EQ(alive().size(), 20u);
  game_->OnUpdate();
  EXPECT_EQ(prims(), kPrims);
  game_->OnUpdate();
  EXPECT_EQ(prims(), kPrims);
  endAll();
  ASSERT_TRUE(alive().empty());
  ASSERT_EQ(prims(), 0u);

  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(444));
  CTovEffect* ring = LastCarried(player, 444);
  ASSERT_NE(ring, nullptr);
  game_->OnUpdate();
  EXPECT_EQ(PrimsOf(ring).size(), 2u);
}

// Ring effects a packet starts on the player launch their one primitive on
// their first frame: its size and flags by the id, the four stacked rings on,
// their full arcs and their quarter-turn spins.
TEST_F(ClientRunningEffectsTest, ARingEffectLaysItsRingsByItsId) {
  EnterStepping();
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
    CTovEffect* effect = LastCarried(player, c.id);
    ASSERT_NE(effect, nullptr);
    game_->OnUpdate();
    const std::vector<CEffectPrim*> prims = PrimsOf(effect);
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
    EndEffect(effect);
  }
}

// Effects a packet starts on the player launch their primitives on the frame
// their routine names and not before: the crosses of four rings (two calls
// of 45 degrees apart), the fire pillar's four lights, the white light points,
// the frost pillars, the standing rings; and the volleys, one on each frame.
TEST_F(ClientRunningEffectsTest, AnEffectLaunchesItsPrimitivesOnItsFrame) {
  EnterStepping();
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
    CTovEffect* effect = LastCarried(player, c.id);
    ASSERT_NE(effect, nullptr);
    auto owned = [&] { return PrimsOf(effect); };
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
    EndEffect(effect);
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
    CTovEffect* effect = LastCarried(player, v.id);
    ASSERT_NE(effect, nullptr);
    size_t most = 0;
    for (int frame = 0; frame < v.frames + 2; ++frame) {
      game_->OnUpdate();
      const size_t n = PrimsOf(effect).size();
      if (frame == v.frames - 2) {
        EXPECT_LT(n, v.prims) << "the last comes on the last frame";
      }
      most = std::max(most, n);
    }
    EXPECT_EQ(most, v.prims);
    EndEffect(effect);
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
    CTovEffect* effect = LastCarried(player, c.id);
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
      if (s.alpha >= 0) {
        EXPECT_NEAR(p.alpha, s.alpha, 2.0f);  // less a step of the primitive's own fade
      }
      if (s.size >= 0) {
        EXPECT_FLOAT_EQ(p.size, s.size);
      }
      if (s.red > 0) {
        EXPECT_EQ(std::make_tuple(p.red, p.green, p.blue), std::make_tuple(s.red, s.green, s.blue));
      }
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
    EndEffect(effect);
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
    if (!seen.empty()) {
      EXPECT_EQ(seen[0], 326) << "the left first";
    }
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
        if (flat++ > 0) {
          EXPECT_EQ(p->ring[0].startAngle, 135);
        }
        for (size_t k = 1; k < 4; ++k) EXPECT_EQ(p->ring[k].active, 0);
      }
      EXPECT_EQ(flat, c.prints);
    }
    pc->option &= ~0x4000u;
  }
}

// A whip of 20 segments of length 5 at alpha 100: its segments fade by 10
// each, so ten are drawn, three faces each.
void Whip(CEffectPrim& p) {
  PrimRing& r = p.ring[0];
  r.active = 1;
  r.alpha = 100;
  r.height = 1.0f;
  r.radius = 5.0f;
  r.point[1] = C3dVector(1.0f, 20.0f, 0.0f);
}

// A drawing whose triangle count the case does not check.
constexpr size_t kAnyCount = ~size_t{0};

// A bright glow of size 2 and three shown, still dark afterimages.
void BobGlow(CEffectPrim& p) {
  for (PrimRing& r : p.ring) r.active = 1, r.radius = 2.0f;
  p.ring[0].alpha = 200;
}

// A curtain of kind 1 between two ground points, half bright.
void Curtain(CEffectPrim& p) {
  PrimRing& r = p.ring[0];
  r.active = 1;
  r.alpha = 128;
  r.pointHeight[0] = 1.0f;
  r.point[0] = C3dVector(-5.0f, 0.0f, 0.0f);
  r.point[2] = C3dVector(5.0f, 0.0f, 0.0f);
}

// Two flat squares of size 5, transparent, under a colour preset.
void FlatSquares(CEffectPrim& p, float preset) {
  p.size = preset;
  for (int k = 0; k < 2; ++k) {
    p.ring[k].active = 1;
    p.ring[k].alpha = 0;
    p.ring[k].radius = 5.0f;
  }
}

// A shape sprite's first record: shown, transparent, of size 5, mode 0
// (fading in by 1 a frame) and of a colour sub-type.
void ShapeSprite(CEffectPrim& p, int subType) {
  p.ring[0].active = 1;
  p.ring[0].alpha = 0;
  p.ring[0].radius = 5.0f;
  p.ring[0].pointFlag[2] = static_cast<uint8_t>(subType);
  p.ring[0].pointFlag[4] = 0;
}

// Primitives of a skill effect that an actor carries live in the running
// world: the game mode steps them once a logic frame and the view draws them.
// Each kind keeps its shape: the screen ring of 10 segments, the sphere of 5
// bands of 10 cells, the funnel's ring band of 10 quads (none at alpha 0),
// the screen fan's one triangle, the shape sprite fading in by its mode and
// turned to the camera, its glowing sub-type stacking six quads, flat
// squares swelling and fading in, a doubled preset drawn twice, a whip
// unrolling and fading along its segments, light rays, a framed square and
// a waving curtain, a pulsing glow, a bobbing glow's afterimage, a shaded
// box and a crossfading square, a flying square and a fan wall. Each ends
// after its life; another player's hide their primitives with that player.
// A trigger spark launches its follow-up on the actor it names.
TEST_F(ClientRunningEffectsTest, PrimitiveKindsStepAndDrawInTheRunningWorld) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  CAbleToMakeEffect* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(0));
  CTovEffect* carrier = LastCarried(player, 0);
  ASSERT_NE(carrier, nullptr);
  carrier->SetDuration(100000);
  CRenderer* renderer = client.Render().Renderer();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(game_->View(), nullptr);
  auto inWorld = [&](const CEffectPrim* prim) {
    return std::count(game_->World()->objects.begin(), game_->World()->objects.end(), prim) != 0;
  };
  auto drawn = [&](CEffectPrim* prim) {
    renderer->ClearLists();
    prim->Render(game_->View()->view);
    size_t n = 0;
    for (int l = 1; l <= CRenderer::kListCount; ++l) {
      const CRenderer::DrawList& list = renderer->List(static_cast<RenderList>(l));
      n += list.prims.size() + list.keyed.size();
    }
    return n;
  };
  const struct {
    const char* what;
    int32_t kind;
    void (*setUp)(CEffectPrim&);
    size_t triangles;
  } kinds[] = {
      {"screen ring", PRIM_SCREEN_RING, [](CEffectPrim& p) { p.radius = 20.0f, p.extent = 5.0f, p.arcStep = 36.0f; }, 20},
      {"sphere", PRIM_SPHERE, [](CEffectPrim& p) { p.radius = 10.0f, p.arcStep = 36.0f; }, 100},
      {"funnel", PRIM_FUNNEL, [](CEffectPrim& p) { p.ring[0].active = 1, p.ring[0].alpha = 255, p.ring[0].height = 2.0f; }, 20},
      {"funnel at alpha 0", PRIM_FUNNEL, [](CEffectPrim& p) { p.ring[0].active = 1, p.ring[0].alpha = 0; }, 0},
      {"screen fan", PRIM_SCREEN_FAN, [](CEffectPrim& p) { p.arcStep = 36.0f, p.dirAngle = 90.0f, p.height = 100.0f; }, 1},
      {"shape sprite", PRIM_SHAPE_SPRITE_MODES, [](CEffectPrim& p) { ShapeSprite(p, 0); }, 2},
      {"glowing shape sprite", PRIM_SHAPE_SPRITE_MODES, [](CEffectPrim& p) { ShapeSprite(p, 2); }, 12},
      {"two swelling flat squares of a doubled preset", PRIM_FLAT_SWELL, [](CEffectPrim& p) { FlatSquares(p, 100); }, 8},
      {"two swelling flat squares", PRIM_FLAT_SWELL, [](CEffectPrim& p) { FlatSquares(p, 1); }, 4},
      {"a whip of 20 segments at alpha 100", PRIM_TUBE_WHIPS, [](CEffectPrim& p) { Whip(p); }, 60},
      {"a light ray's two wedges", PRIM_LIGHT_RAYS, [](CEffectPrim& p) { p.ring[0].active = 1, p.ring[0].radius = 10.0f; }, 4},
      {"a framed square's quarters and frame", PRIM_FRAMED_SQUARE,
       [](CEffectPrim& p) { p.ring[0].active = 1, p.ring[0].radius = 10.0f; }, 16},
      {"a waving curtain", PRIM_LIGHT_CURTAINS, [](CEffectPrim& p) { Curtain(p); }, 2},
      {"a pulsing glow", PRIM_PULSE_GLOW, [](CEffectPrim& p) { p.ring[0].active = 1, p.ring[0].radius = 3.0f; }, 2},
      {"a bobbing glow and its one afterimage", PRIM_BOB_GLOW, [](CEffectPrim& p) { BobGlow(p); }, 4},
      {"a shaded box's six faces", PRIM_SHADED_BOX, [](CEffectPrim& p) { p.ring[0].active = 1, p.ring[0].radius = 4.0f; }, 12},
      {"a square crossfading its two textures", PRIM_CROSSFADE_SQUARE,
       [](CEffectPrim& p) { p.ring[0].active = 1, p.ring[0].radius = 4.0f; }, 4},
      {"a flying square", PRIM_FLYING_SQUARE, [](CEffectPrim& p) { p.ring[0].active = 1, p.ring[0].radius = 2.0f; }, kAnyCount},
      {"a fan wall", PRIM_FAN_WALL, [](CEffectPrim& p) { p.ring[0].active = 1, p.ring[0].radius = 10.0f; }, kAnyCount},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    CEffectPrim* prim = carrier->LaunchPrim(k.kind, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(prim, nullptr);
    prim->life = 12;
    prim->AllocTextures(2);
    k.setUp(*prim);
    ASSERT_TRUE(inWorld(prim));
    for (int frame = 0; frame < 10; ++frame) game_->OnUpdate();
    ASSERT_TRUE(inWorld(prim)) << "alive within its life";
    EXPECT_EQ(prim->age, 10);
    const size_t triangles = drawn(prim);
    if (k.triangles != kAnyCount) {
      EXPECT_EQ(triangles, k.triangles);
    }
    if (k.kind == PRIM_FLYING_SQUARE) {
      EXPECT_EQ(prim->ring[0].alpha, 225) << "25 a frame from its second";
      EXPECT_EQ(prim->ring[0].tilt, 300) << "30 a frame";
    }
    if (k.kind == PRIM_FAN_WALL) {
      EXPECT_EQ(prim->ring[0].startAngle, 50);
      EXPECT_EQ(prim->ring[0].arcSpan, 30);
      EXPECT_EQ(prim->ring[0].alpha, 100) << "10 a frame in its first eleven";
    }
    if (k.kind == PRIM_LIGHT_RAYS) {
      EXPECT_EQ(prim->ring[0].alpha, 180) << "18 a frame for ten frames";
    }
    if (k.kind == PRIM_FRAMED_SQUARE) {
      EXPECT_EQ(prim->ring[0].alpha, 10) << "1 a frame";
    }
    if (k.kind == PRIM_LIGHT_CURTAINS) {
      EXPECT_EQ(prim->ring[0].arcSpan, 40) << "kind 1 waves 4 a frame";
      EXPECT_NEAR(prim->ring[0].height, SinDeg(40) * 10.0f + 20.0f, 1e-4f);
    }
    if (k.kind == PRIM_PULSE_GLOW) {
      EXPECT_EQ(prim->ring[0].alpha, 40) << "4 a frame";
      EXPECT_FLOAT_EQ(prim->ring[0].pointHeight[8], 30.0f) << "the pulse 3 a frame";
    }
    if (k.kind == PRIM_BOB_GLOW) {
      EXPECT_EQ(prim->ring[1].alpha, 150) << "copied at the sixth frame, 50 dimmer";
      EXPECT_FLOAT_EQ(prim->ring[1].radius, 2.5f) << "and half a unit larger";
      EXPECT_EQ(prim->ring[2].alpha, 0);
    }
    if (k.kind == PRIM_SHADED_BOX) {
      EXPECT_EQ(prim->ring[0].alpha, 20) << "2 a frame";
    }
    if (k.kind == PRIM_CROSSFADE_SQUARE) {
      EXPECT_EQ(prim->ring[0].ringFrame, 10);
    }
    if (k.kind == PRIM_TUBE_WHIPS) {
      EXPECT_FLOAT_EQ(prim->ring[0].pointHeight[0], 60.0f) << "6 a frame";
      EXPECT_FLOAT_EQ(prim->ring[0].pointHeight[3], 48.0f) << "point 1 takes the grown first angle, each next one a frame later";
    }
    if (k.kind == PRIM_FLAT_SWELL) {
      EXPECT_EQ(prim->ring[0].alpha, 20) << "2 a frame for ten frames";
      EXPECT_NEAR(prim->ring[1].radius, 5.0f * std::pow(1.07f, 10.0f), 1e-3f);
    }
    if (k.kind == PRIM_SHAPE_SPRITE_MODES) {
      EXPECT_EQ(prim->ring[0].alpha, 10) << "one a frame";
      EXPECT_EQ(prim->ring[0].variant, 360 - static_cast<int>(game_->View()->rotation));
    }
    for (int frame = 0; frame < 3; ++frame) game_->OnUpdate();
    EXPECT_FALSE(inWorld(prim)) << "ended after its life";
  }

  // Another player's effect hides its primitives while that player's option
  // word has bit 0x4, and shows them again when it clears.
  constexpr uint32_t kOther = 2000077;
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kOther, true, 0, 0));
  CGameActor* other = game_->World()->GetActor(kOther);
  ASSERT_NE(other, nullptr);
  other->pos = player->pos;
  Deliver(PacketBytes(0x01F3).U32(kOther).U32(0));
  CTovEffect* theirs = LastCarried(other, 0);
  ASSERT_NE(theirs, nullptr);
  theirs->SetDuration(100000);
  CEffectPrim* ring = theirs->LaunchPrim(PRIM_SCREEN_RING, 0.0f, 0.0f, 0.0f);
  ASSERT_NE(ring, nullptr);
  ring->AllocTextures(1);
  ring->radius = 20.0f, ring->extent = 5.0f;
  game_->OnUpdate();
  for (const uint32_t option : {0u, 0x4u, 0u}) {
    other->option = option;
    EXPECT_EQ(drawn(ring), option ? 0u : 20u) << option;
  }

  // The trigger spark circling the player lights up and launches its
  // follow-up effect (850) on the actor it names, one at each drawn frame;
  // an actor that is not in the world gets none.
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  CGameActor* npc = game_->World()->GetActor(kNpc);
  ASSERT_NE(npc, nullptr);
  for (const uint32_t target : {kNpc + 7, kNpc}) {
    SCOPED_TRACE(target);
    CEffectPrim* spark = carrier->LaunchPrim(PRIM_TRIGGER_SPARKS, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(spark, nullptr);
    spark->life = 20;
    spark->ring[0].active = 1;
    spark->ring[0].radius = 1.0f;
    spark->ring[0].pointHeight[10] = static_cast<float>(target);
    for (int frame = 0; frame < 5; ++frame) game_->OnUpdate();
    EXPECT_EQ(npc->HasEffect(850), target == kNpc);
    for (int frame = 0; frame < 20; ++frame) game_->OnUpdate();
  }

  // The magic target lies on the map's ground as the ground's own cell
  // quads: 7 x 7 cells twice, in ordinary alpha blending (not additive),
  // a hair in front of the ground, with the two colours of its passes.
  CEffectPrim* target = carrier->LaunchPrim(PRIM_MAGIC_TARGET, 0.0f, 0.0f, 0.0f);
  ASSERT_NE(target, nullptr);
  target->pos = C3dVector(0.0f, 0.0f, 0.0f);
  target->ring[0].active = 1;
  target->ring[0].height = 1.0f;
  EXPECT_EQ(drawn(target), 98u);
  size_t blended = 0, bright = 0, faint = 0;
  for (int l = 1; l <= CRenderer::kListCount; ++l) {
    const CRenderer::DrawList& list = renderer->List(static_cast<RenderList>(l));
    std::vector<const RenderPrim*> prims(list.prims.begin(), list.prims.end());
    for (const auto& keyed : list.keyed) prims.push_back(keyed.second);
    for (const RenderPrim* prim : prims) {
      if (prim->srcBlend == 5 && prim->destBlend == 6) ++blended;
      const uint32_t colour = prim->vertexCount > 0 ? prim->vertices[0].diffuse : 0;
      bright += colour == 0xAA9999FFu;
      faint += colour == 0x559999FFu;
    }
  }
  EXPECT_EQ(blended, 98u);
  EXPECT_EQ(bright, 49u);
  EXPECT_EQ(faint, 49u);
}

// A skill effect's clip draws its shown layers but the first as screen quads
// in front of the scene; while the player is in state 3 it draws nothing.
TEST_F(ClientRunningEffectsTest, ASkillEffectsClipDrawsItsLayersUnlessThePlayerIsInState3) {
  roottest::WriteFieldMap(dir_);
  const std::vector<uint8_t> clip = modeltest::MakeStr({modeltest::StrLayer{}, TwoKeyLayer("wall.bmp", 200)});
  dir_.WriteFile("data/texture/effect/SafetyWall.str", std::string(clip.begin(), clip.end()));
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);
  CPlayer* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(13));
  CTovEffect* wall = LastCarried(player, 13);
  ASSERT_NE(wall, nullptr);
  game_->OnUpdate();
  game_->OnUpdate();
  CRenderer* renderer = client.Render().Renderer();
  ASSERT_NE(renderer, nullptr);
  const C3dMatrix view;
  auto queued = [renderer] {
    size_t n = 0;
    for (int list = 1; list <= CRenderer::kListCount; ++list) {
      const CRenderer::DrawList& l = renderer->List(static_cast<RenderList>(list));
      n += l.prims.size() + l.keyed.size();
    }
    return n;
  };
  for (int state : {0, 3}) {
    SCOPED_TRACE(state);
    player->state = state;
    renderer->ClearLists();
    wall->Render(view);
    EXPECT_EQ(queued(), state == 3 ? 0u : 1u);
  }
}

// The "/effect" switch: off, an effect is drawn only when it is forced (it
// still steps its frames) and the renderer's overlays leave out the screen
// distortion; on, both show again.
TEST_F(ClientRunningEffectsTest, TheEffectSwitchHidesUnforcedEffectsAndTheScreenDistortion) {
  roottest::WriteFieldMap(dir_);
  const std::vector<uint8_t> clip = modeltest::MakeStr({modeltest::StrLayer{}, TwoKeyLayer("wall.bmp", 200)});
  dir_.WriteFile("data/texture/effect/SafetyWall.str", std::string(clip.begin(), clip.end()));
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);
  CPlayer* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(13));
  CTovEffect* wall = LastCarried(player, 13);
  ASSERT_NE(wall, nullptr);
  game_->OnUpdate();
  game_->OnUpdate();
  CRenderer* renderer = client.Render().Renderer();
  ASSERT_NE(renderer, nullptr);
  const C3dMatrix view;
  auto queued = [renderer] {
    size_t n = 0;
    for (int list = 1; list <= CRenderer::kListCount; ++list) {
      const CRenderer::DrawList& l = renderer->List(static_cast<RenderList>(list));
      n += l.prims.size() + l.keyed.size();
    }
    return n;
  };
  struct Case {
    int32_t effectOn;
    bool forced;
    size_t drawn;
  };
  for (const Case& c : {Case{1, false, 1}, Case{0, false, 0}, Case{0, true, 1}, Case{1, true, 1}}) {
    SCOPED_TRACE(testing::Message() << "effects " << c.effectOn << " forced " << c.forced);
    client.State().Options().game.isEffectOn = c.effectOn;
    wall->forceRender = c.forced;
    renderer->ClearLists();
    wall->Render(view);
    EXPECT_EQ(queued(), c.drawn);
  }
  wall->forceRender = false;
  // Hidden, the effect goes on with its frames.
  client.State().Options().game.isEffectOn = 0;
  const int32_t frames = wall->frameCount;
  game_->OnUpdate();
  EXPECT_GT(wall->frameCount, frames);

  // The screen distortion of the frame's overlays asks the renderer the same
  // question (the null back end has no back buffer to band, so the answer is
  // what shows here).
  for (int32_t effectOn : {0, 1, 0}) {
    client.State().Options().game.isEffectOn = effectOn;
    EXPECT_EQ(renderer->AskEffectsOption(), effectOn != 0) << effectOn;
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
  Deliver(PacketBytes(0x011F).U32(kUnit).U32(kSelf).U16(20).U16(26).U8(131).U8(1));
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

// The ground marks under an actor: a PvP rank (0x019A on a PvP map) puts the
// turning lock-on mark under its actor, its colour fading from white with the
// rank; the party mark stands still in blue. Both keep the primitive's default
// draw-list flags (1) and last 9999 frames.
TEST_F(ClientRunningEffectsTest, TheRankAndPartyMarksLieOnTheGroundInTheirColours) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  Deliver(PacketBytes(0x0199).U16(1));       // a PvP map
  struct Case {
    uint32_t actor;
    int32_t effect, rank;
    int32_t red, green, blue;
    float turning;
  };
  const Case cases[] = {
      {kNpc, 159, 1, 250, 225, 225, 4.5f},
      {kNpc + 1, 159, 4, 250, 150, 150, 4.5f},
      {kNpc + 2, 159, 10, 250, 0, 0, 4.5f},
      {kNpc + 3, 160, 0, 50, 50, 253, 0.0f},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(c.actor, true, 0, 0));
    if (c.effect == 159) Deliver(PacketBytes(0x019A).U32(c.actor).U32(uint32_t(c.rank)).U32(0));
    else Deliver(PacketBytes(0x01F3).U32(c.actor).U32(uint32_t(c.effect)));
  }
  game_->OnUpdate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actor);
    CGameActor* actor = game_->World()->GetActor(c.actor);
    ASSERT_NE(actor, nullptr);
    CTovEffect* mark = LastCarried(actor, c.effect);
    ASSERT_NE(mark, nullptr) << "the mark rides on its actor";
    EXPECT_EQ(mark->level, c.rank);
    const std::vector<CEffectPrim*> prims = PrimsOf(mark);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& p = *prims[0];
    EXPECT_EQ(p.drawFlags, 1);
    EXPECT_EQ(p.life, 9999);
    EXPECT_EQ(p.red, c.red);
    EXPECT_EQ(p.green, c.green);
    EXPECT_EQ(p.blue, c.blue);
    EXPECT_FLOAT_EQ(p.dirAngleSpeed, c.turning);
    EXPECT_FLOAT_EQ(p.width, 4.0f);
    EXPECT_FLOAT_EQ(p.height, 4.0f);
    EXPECT_FLOAT_EQ(p.spin, 90.0f);
  }
}

// Skill effects launched on actors by the map server's effect packet set their
// own length on their first frame and launch what their routine gives: the
// casting circles (12 and 1556: two ring sets and at least 56 frames; 1418
// one set; 54: one flat circle drawn with flags 5 and at least 70, as the
// ground ring 1449), adrenaline rush (98) 300
// frames, the green wings (137) 9999 and two pairs of panels, the stone spikes
// (142) fifty frames more than their own and a grid of 25 spikes, the asura
// letters (328) at least 350; a type without a script (511) launches nothing
// and lives on, as the ground circle 145 without its clip does, while the wave
// and clip effect 30 without its clip ends at once; the sight (601) launches
// a sprite every second frame, the thunderstorm (622) one screen sprite for
// the effect's length, the jack frost rune (1448) its rune once and three ice
// effects. The sparks spiral (72) ends after frame 250, the coin (10) by
// frame 100.
TEST_F(ClientRunningEffectsTest, SkillEffectScriptsSetTheirLengthAndLaunchTheirPrimitives) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  enum Length { kExactly, kAtLeast, kFiftyMore, kOwn, kEnded };
  struct Case {
    int32_t effect;
    Length length;
    int32_t frames;  // kExactly, kAtLeast
    int32_t prims;   // launched on the first frame (-1: not counted)
  };
  const Case cases[] = {
      {12, kAtLeast, 56, 2},   {54, kAtLeast, 70, 1},  {98, kExactly, 300, -1}, {137, kExactly, 9999, 4},
      {142, kFiftyMore, 0, 25}, {328, kAtLeast, 350, -1}, {511, kOwn, 0, 0},      {145, kOwn, 0, -1},
      {30, kEnded, 0, 0},      {601, kOwn, 0, 1},      {622, kOwn, 0, 1},       {1448, kOwn, 0, 1},
      {1418, kAtLeast, 56, 1}, {1556, kAtLeast, 56, 2}, {1449, kAtLeast, 70, 1},
  };
  auto carried = [&](uint32_t actor, int32_t id) -> CTovEffect* {
    for (AttachedEffect* e : game_->World()->GetActor(actor)->effectList)
      if (e && e->effectId == id) return dynamic_cast<CTovEffect*>(e);
    return nullptr;
  };
  auto owned = [&](const CTovEffect* effect) { return PrimsOf(effect); };
  std::vector<int32_t> before;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const uint32_t actor = kNpc + uint32_t(i);
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(actor, true, 0, 0));
    Deliver(PacketBytes(0x01F3).U32(actor).U32(uint32_t(cases[i].effect)));
    CTovEffect* e = carried(actor, cases[i].effect);
    ASSERT_NE(e, nullptr) << cases[i].effect;
    before.push_back(e->duration);
  }
  game_->OnUpdate();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.effect);
    CTovEffect* e = carried(kNpc + uint32_t(i), c.effect);
    if (c.length == kEnded) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    ASSERT_NE(e, nullptr);
    const int32_t expected = c.length == kExactly    ? c.frames
                             : c.length == kAtLeast  ? std::max(before[i], c.frames)
                             : c.length == kFiftyMore ? before[i] + 50
                                                      : before[i];
    EXPECT_EQ(e->duration, expected);
    if (c.prims >= 0) {
      EXPECT_EQ(owned(e).size(), size_t(c.prims));
    }
    if (c.effect == 54 && owned(e).size() == 1) {
      EXPECT_EQ(owned(e)[0]->drawFlags, 5);
      EXPECT_EQ(owned(e)[0]->life, e->duration);
    }
    if (c.effect == 622 && owned(e).size() == 1) {
      EXPECT_EQ(owned(e)[0]->drawFlags & 0x200, 0x200);
      EXPECT_EQ(owned(e)[0]->life, e->duration);
    }
  }
  // The jack frost rune's three ice effects stand at points of their own.
  EXPECT_NE(Find(0, 1447), nullptr);
  // The sight launches a sprite on even frames only; the rune its one primitive.
  const size_t sight = size_t(std::find_if(std::begin(cases), std::end(cases), [](const Case& c) {
                         return c.effect == 601;
                       }) - std::begin(cases));
  const size_t rune = sight + 2;
  for (size_t expected : {1u, 2u, 2u, 3u}) {
    game_->OnUpdate();
    EXPECT_EQ(owned(carried(kNpc + uint32_t(sight), 601)).size(), expected);
    EXPECT_EQ(owned(carried(kNpc + uint32_t(rune), 1448)).size(), 1u);
  }

  // Run to the end: the coin by frame 100, the spiral after frame 250 (its
  // length follows its frame count).
  const struct {
    int32_t effect, most;
  } ends[] = {{10, 101}, {72, 251}};
  for (size_t i = 0; i < std::size(ends); ++i) {
    SCOPED_TRACE(ends[i].effect);
    const uint32_t actor = kNpc + 20 + uint32_t(i);
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(actor, true, 0, 0));
    Deliver(PacketBytes(0x01F3).U32(actor).U32(uint32_t(ends[i].effect)));
    ASSERT_NE(carried(actor, ends[i].effect), nullptr);
    int frames = 0;
    while (carried(actor, ends[i].effect) && frames < 400) {
      if (ends[i].effect == 72 && frames == 1) {
        EXPECT_EQ(carried(actor, 72)->duration, 500);
      }
      game_->OnUpdate();
      ++frames;
    }
    EXPECT_LE(frames, ends[i].most);
    if (ends[i].effect == 72) {
      EXPECT_EQ(frames, 251);
    }
  }
}

// Frame by frame: the primitives a skill effect launched on an actor holds
// after some frames. The napalm blow one explosion a frame, endure its sign
// and one ray a frame, the first hit its funnel and four sparks (the funnel alone
// with minimal effects on); the lord's bolts end with its missing clip on the
// first frame, while the cart revolution lives on without one.
TEST_F(ClientRunningEffectsTest, SkillEffectScriptsLaunchTheirPrimitivesFrameByFrame) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  struct Case {
    int32_t effect;
    int frames;
    int minimal;
    int prims;  // -1: the effect has ended
  } cases[] = {
      {32, 1, 0, 1}, {32, 14, 0, 14}, {11, 1, 0, 2},  {11, 10, 0, 11},
      {0, 1, 0, 5},  {0, 1, 1, 1},    {90, 1, 0, -1}, {170, 1, 0, 0},
  };
  uint32_t actor = kNpc;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effect << " after " << c.frames << ", minimal " << c.minimal);
    client.State().Options().effects.minEffectOption = c.minimal;
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(++actor, true, 0, 0));
    CGameActor* owner = game_->World()->GetActor(actor);
    Deliver(PacketBytes(0x01F3).U32(actor).U32(uint32_t(c.effect)));
    auto carried = [&]() -> CTovEffect* {
      for (AttachedEffect* e : owner->effectList)
        if (e && e->effectId == c.effect) return dynamic_cast<CTovEffect*>(e);
      return nullptr;
    };
    ASSERT_NE(carried(), nullptr);
    for (int f = 0; f < c.frames; ++f) game_->OnUpdate();
    CTovEffect* e = carried();
    if (c.prims < 0) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    ASSERT_NE(e, nullptr);
    const int n = int(PrimsOf(e).size());
    EXPECT_EQ(n, c.prims);
  }
  client.State().Options().effects.minEffectOption = 0;
}

// The hallucination copy (824) leaves one copy of its owner in the world on
// its first frame and no more; the march (1081) a copy every fifth frame.
TEST_F(ClientRunningEffectsTest, HallucinationEffectsLeaveCopiesOfTheirOwnerInTheWorld) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  auto copies = [&] {
    int n = 0;
    for (CGameObject* o : game_->World()->objects) n += dynamic_cast<CHalluPC*>(o) != nullptr;
    return n;
  };
  struct Case {
    int32_t effect;
    int frames, copies;
  } cases[] = {{824, 1, 1}, {824, 12, 1}, {1081, 11, 3}};  // the march last: it goes on
  uint32_t actor = kNpc;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effect << " after " << c.frames);
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(++actor, true, 0, 0));
    const int before = copies();
    Deliver(PacketBytes(0x01F3).U32(actor).U32(uint32_t(c.effect)));
    for (int f = 0; f < c.frames; ++f) game_->OnUpdate();
    EXPECT_EQ(copies() - before, c.copies);
  }
}

// The newer skills' visuals come from their action objects, reached through
// the running client's packets: a status change (0x043F) starts or ends the
// status action of its id on the actor (one of each skill family, the size
// change and the shown effect), a cast (0x07FB) runs the skill's cast step and
// a skill used on a target (0x011A) its use step. Keyed visuals are found in
// the keyed effect table read at start-up.
TEST_F(ClientRunningEffectsTest, TheNewerSkillsActionsShowTheirVisualsFromThePackets) {
  const char* keys[] = {"breakinglimit_buff", "hiddencard_thunder", "efst_nightmare", "ske_rising_sun_00",
                        "ske_rising_sun_01", "temporary_communion_buff_bottom", "temporary_communion_buff",
                        "hiddencard"};
  std::vector<std::pair<std::string, effect_test::Bson>> rows;
  for (const char* key : keys) rows.emplace_back(key, effect_test::Row(std::string(key) + "\\a.str"));
  const std::vector<uint8_t> table = effect_test::Table(rows);
  dir_.WriteFile("ContentData/EffectData/EZ2STREffect.bson", std::string(table.begin(), table.end()));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EZ2STREffectMgr));
  ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::EZ2STREffectLoad));
  roottest::WriteFieldMap(dir_);
  Enter();
  const CEZ2STREffectMgr& keyed = client.Effects().KeyedTable();
  auto keyedOn = [&](uint32_t owner, const char* key) { return Find(owner, keyed.GetEffectId(key)) != nullptr; };
  auto status = [&](uint16_t id, uint32_t actor, bool on, uint32_t value) {
    Deliver(PacketBytes(0x043F).U16(id).U32(actor).U8(on ? 1 : 0).U32(60000).U32(value).U32(0).U32(0));
  };
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, true, 0, 0));

  struct StatusCase {
    const char* family;
    uint16_t status;
    std::vector<const char*> started, leftAfterEnd;
  } cases[] = {
      {"HN", 1383, {"breakinglimit_buff"}, {}},
      {"NW", 1354, {"hiddencard_thunder"}, {}},
      {"SS", 1395, {"efst_nightmare"}, {}},
      {"SKE", 1385, {"ske_rising_sun_00", "ske_rising_sun_01"}, {"ske_rising_sun_00"}},
      {"SH", 1377, {"temporary_communion_buff_bottom", "temporary_communion_buff"}, {}},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.family);
    status(c.status, kNpc, true, 0);
    for (const char* key : c.started) EXPECT_TRUE(keyedOn(kNpc, key)) << key;
    status(c.status, kNpc, false, 0);
    for (const char* key : c.started) {
      const bool left = std::find_if(c.leftAfterEnd.begin(), c.leftAfterEnd.end(),
                                     [&](const char* k) { return std::string(k) == key; }) != c.leftAfterEnd.end();
      EXPECT_EQ(keyedOn(kNpc, key), left) << key;
    }
  }

  // SOA: the first god's talisman marks (2355) on the actor.
  status(1360, kNpc, true, 0);
  EXPECT_NE(dynamic_cast<CTalismanMarkEffect*>(Find(kNpc, 2355)), nullptr);
  // The size change: the bonus is the value in hundredths; a second start
  // reuses the running effect.
  status(1420, kNpc, true, 150);
  auto* size = dynamic_cast<CChangeSizeEffect*>(Find(kNpc, 2374));
  ASSERT_NE(size, nullptr);
  EXPECT_FLOAT_EQ(size->sizeFactor, 1.5f);
  status(1421, kNpc, true, 60);
  EXPECT_EQ(dynamic_cast<CChangeSizeEffect*>(Find(kNpc, 2374)), size);
  EXPECT_FLOAT_EQ(size->sizeFactor, 0.6f);
  status(1420, kNpc, false, 0);
  EXPECT_EQ(Find(kNpc, 2374), nullptr);
  // The shown effects: the marker goes with the last of them.
  status(1422, kNpc, true, 77);
  status(1423, kNpc, true, 78);
  auto* shown = dynamic_cast<CShowEffect*>(Find(kNpc, 2375));
  ASSERT_NE(shown, nullptr);
  status(1422, kNpc, false, 0);
  EXPECT_NE(Find(kNpc, 2375), nullptr);
  status(1423, kNpc, false, 0);
  EXPECT_EQ(Find(kNpc, 2375), nullptr);

  // HN's jack frost cast: the cast circle 1449 for 320 / 16 frames and the
  // manager effect 1446 on the caster ...
  Deliver(PacketBytes(0x07FB).U32(kNpc).U32(kSelf).U16(20).U16(26).U16(5457).U32(0).U32(320).U8(1));
  CTovEffect* circle = LastCarried(game_->World()->GetActor(kNpc), 1449);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->duration, 20);
  EXPECT_NE(Find(kNpc, 1446), nullptr);
  // ... and the rune placed at the cast's cell.
  bool rune = false;
  for (CGameObject* o : game_->World()->objects)
    if (auto* e = dynamic_cast<CTovEffect*>(o); e && e->effectId == 1448) rune = true;
  EXPECT_TRUE(rune);
  // NW's hidden card used: its visual on the user.
  Deliver(PacketBytes(0x011A).U16(5414).U16(1).U32(kSelf).U32(kNpc).U8(1));
  EXPECT_TRUE(keyedOn(kNpc, "hiddencard"));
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
                 "function ReadEvilsPawInfoz(name)\n"
                 "  SetEvilsPawInfo(0, 8, 80) SetEvilsPawInfo(0, 11, 0) SetEvilsPawInfo(0, 44, 1, -30, 2)\n"
                 "  SetEvilsPawInfo(0, 0)\n"
                 "end\n"
                 "function ReadAnimatedEmitterInfoz(name)\n"
                 "  SetAnimatedEmitterInfo(0, 14, 6) SetAnimatedEmitterInfo(0, 6, 300, 20, -5, 9)\n"
                 "  SetAnimatedEmitterInfo(0, 45, 1) SetAnimatedEmitterInfo(0, 52, 3, 3)\n"
                 "end\n"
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
  // The paw takes its size at command 0, its picture delay and its offset;
  // the animated emitter its count and colour, but not the plain emitter's
  // render mode or quad scale.
  auto* paw = dynamic_cast<CEvilsPawEffect*>(manager_->GetIndexedEffect(1039, 0));
  ASSERT_NE(paw, nullptr);
  ASSERT_EQ(paw->particles.size(), 1u);
  EXPECT_EQ(paw->particles[0]->size, 80.0f);
  EXPECT_EQ(paw->params.imageDelay, 0);
  EXPECT_EQ(paw->frameCountdown, 0);
  EXPECT_EQ(paw->params.offset.y, -30.0f);
  auto* animated = dynamic_cast<CAnimatedEmitterEffect*>(manager_->GetIndexedEffect(1073, 0));
  ASSERT_NE(animated, nullptr);
  EXPECT_EQ(animated->particles.size(), 6u);
  const EmitterParams& look = *animated->Emitter();
  EXPECT_EQ(look.colour[0], 255) << "cut to 255";
  EXPECT_EQ(look.colour[2], -5) << "no lower limit";
  EXPECT_EQ(look.colour[3], 9);
  EXPECT_FALSE(look.fixedOrientation);
  EXPECT_EQ(look.quadScale[0], 1.0f);
  auto* wind = dynamic_cast<CWindEffect*>(manager_->GetIndexedEffect(2343, 0));
  ASSERT_NE(wind, nullptr);
  EXPECT_EQ(wind->params.strands, 3);
  EXPECT_EQ(wind->particles.size(), 3u * 21u);
  // The sky's three clouds, owned by no one, beside the placed effects.
  EXPECT_NE(dynamic_cast<CCloud*>(Find(0, effect_ids::kCloud)), nullptr);
  EXPECT_EQ(manager_->RunningCount(), std::size(placed) + 3u);
}

// Effects that turn their owner in the running client: the storm kick
// whirlwind (435) 30 degrees a frame through its first 48 frames, the brighter
// whirlwind (1223) the same, the kunai fan (981) 45 degrees a frame while its
// first kunai shows; an effect whose owner is gone turns nothing.
TEST_F(ClientRunningEffectsTest, TheWhirlwindsAndTheKunaiFanTurnTheirThrower) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_NE(game_->World()->player, nullptr);
  const struct {
    int32_t effect;
    int steps;
    float turned;  // degrees after the steps, mod 360
    int32_t lifetime;
    size_t particles;  // rings and cloud segments, or kunai and afterimages
  } cases[] = {{435, 1, 30.0f, 100, 10 + 168}, {435, 5, 150.0f, 100, 178}, {435, 60, 0.0f, 100, 178},
               {1223, 47, 330.0f, 60, 168}, {981, 3, 135.0f, 200, 8 * 4}};
  uint32_t id = kNpc;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.effect << " after " << c.steps);
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(++id, false, 86, 6));
    CGameActor* thrower = game_->World()->GetActor(id);
    ASSERT_NE(thrower, nullptr);
    thrower->pos = game_->World()->player->pos;
    thrower->angle = 0.0f;
    Deliver(PacketBytes(0x01F3).U32(id).U32(uint32_t(c.effect)));
    CEffect* effect = Find(id, c.effect);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->lifetime, c.lifetime);
    if (auto* storm = dynamic_cast<CStormKickEffect*>(effect))
      EXPECT_EQ(storm->rings.size() + storm->clouds.size(), c.particles);
    else if (auto* fan = dynamic_cast<CThrowItemEffect*>(effect))
      EXPECT_EQ(fan->particles.size(), c.particles);
    else
      ADD_FAILURE() << "not a whirlwind or a throw";
    for (int step = 0; step < c.steps; ++step) manager_->Process();
    EXPECT_FLOAT_EQ(std::fmod(thrower->angle, 360.0f), c.turned);
  }
}

// The sprite effects in the running client: each rides at its height over
// the owner the packet names, the burst (990) ends after its 100 frames, the
// item sparkle (1192) lasts while its item lies on the ground, and the
// sleipnir (1241) leaves an after-image of its owner every fifth frame.
TEST_F(ClientRunningEffectsTest, TheSpriteEffectsRideTheirOwnersAndEndByTheirOwnRules) {
  roottest::WriteFieldMap(dir_);
  Enter();
  CPlayer* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  const struct {
    int32_t effect;
    float above;  // the sprite's height over its owner's position
  } heights[] = {{1151, 25.0f}, {1160, 25.0f}, {1147, 10.0f}, {2203, 13.0f}, {1241, 2.5f}, {1184, 0.0f}};
  for (const auto& h : heights) {
    SCOPED_TRACE(h.effect);
    Deliver(PacketBytes(0x01F3).U32(kSelf).U32(uint32_t(h.effect)));
    auto* sprite = dynamic_cast<CSpriteEffect*>(Find(kSelf, h.effect));
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->particles.size(), 1u);
    manager_->Process();
    EXPECT_FLOAT_EQ(sprite->particles[0]->position.y, player->pos.y - h.above);
    manager_->StopEffect(int32_t(kSelf), h.effect);
  }
  manager_->Process();

  auto afterImages = [&] {
    return std::count_if(game_->World()->actors.begin(), game_->World()->actors.end(),
                         [](CGameActor* a) { return dynamic_cast<CHalluPC2*>(a) != nullptr; });
  };
  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(1241));
  for (int step = 0; step < 12; ++step) manager_->Process();
  EXPECT_EQ(afterImages(), 2) << "at ages 5 and 10";
  manager_->StopEffect(int32_t(kSelf), 1241);

  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(990));
  for (int step = 0; step < 99; ++step) manager_->Process();
  EXPECT_NE(Find(kSelf, 990), nullptr);
  manager_->Process();
  manager_->Process();
  EXPECT_EQ(Find(kSelf, 990), nullptr) << "ended after 100 frames";

  DropItem(900001, 20, 18, 0, 0);
  ASSERT_NE(game_->World()->GetItem(900001), nullptr);
  ASSERT_NE(manager_->LaunchEffect(900001, 1192, 0, 0, 0, 0, -1, false, 0), nullptr);
  for (int step = 0; step < 150; ++step) manager_->Process();
  EXPECT_NE(Find(900001, 1192), nullptr) << "lasts while its item lies";
  Deliver(PacketBytes(0x00A1).U32(900001));
  manager_->Process();
  manager_->Process();
  EXPECT_EQ(Find(900001, 1192), nullptr);
}

// Status 571 on an actor (0x043F) starts the lightning aura (200) in the
// effect manager: the two glow discs and the three bands of 22 segments, all
// in the blue of the lightning; switched off, the aura goes with the job
// effects.
TEST_F(ClientRunningEffectsTest, TheLightningStatusStartsTheBlueAuraAndEndsIt) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  Deliver(PacketBytes(0x043F).U16(571).U32(kNpc).U8(1).U32(60000).U32(0).U32(0).U32(0));
  auto* aura = dynamic_cast<CLevel99Effect*>(Find(kNpc, 200));
  ASSERT_NE(aura, nullptr);
  ASSERT_EQ(aura->glows.size(), 2u);
  ASSERT_EQ(aura->bands.size(), 66u);
  std::vector<CParticle*> all;
  for (const auto& g : aura->glows) all.push_back(g.p);
  for (const auto& b : aura->bands) all.push_back(b.p);
  for (CParticle* p : all) {
    EXPECT_EQ(p->red, 80);
    EXPECT_EQ(p->green, 80);
    EXPECT_EQ(p->blue, 255);
  }
  Deliver(PacketBytes(0x043F).U16(571).U32(kNpc).U8(0).U32(0).U32(0).U32(0).U32(0));
  manager_->Process();
  EXPECT_EQ(Find(kNpc, 200), nullptr);
}

// Status 571 with a value (0x043F's first value) keeps what the actor shows:
// switched on it starts no aura, and a running aura neither goes nor gets a
// second one; switched off it leaves the aura running.
TEST_F(ClientRunningEffectsTest, AKeptLightningStatusLeavesTheAuraAsItIs) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  CEffect* first = nullptr;
  const struct {
    const char* what;
    bool on;
    uint32_t value;
    bool aura;  // the first aura runs afterwards
  } steps[] = {
      {"kept, on: no aura", true, 1, false}, {"on: the aura", true, 0, true},
      {"kept, on: the same aura", true, 1, true}, {"kept, off: the aura stays", false, 1, true},
      {"off: the aura goes", false, 0, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const size_t before = manager_->RunningCount();
    Deliver(PacketBytes(0x043F).U16(571).U32(kNpc).U8(step.on ? 1 : 0).U32(60000).U32(step.value).U32(0).U32(0));
    manager_->Process();
    if (!first) first = Find(kNpc, 200);
    EXPECT_EQ(Find(kNpc, 200) != nullptr, step.aura);
    if (step.aura) {
      EXPECT_EQ(Find(kNpc, 200), first);
    }
    if (step.value != 0) {
      EXPECT_EQ(manager_->RunningCount(), before) << "a kept status starts and ends nothing";
    }
  }
}

// A ground unit of kind 252 (0x09CA, with its range) marks every cell of its
// area with the cell markers (1007) in the effect manager, owned by the
// unit: (2 x range + 1) squared markers 5 units apart, each 1.2 units over
// the ground at its own spot.
TEST_F(ClientRunningEffectsTest, AGroundUnitMarksEveryCellOfItsRange) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  const struct {
    uint32_t unit;
    uint8_t range;
  } cases[] = {{5101, 0}, {5102, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.range));
    Deliver(PacketBytes(0x09CA).U16(23).U32(c.unit).U32(kSelf).U16(20).U16(26).U32(252).U8(c.range).U8(1).U8(1));
    CSkill* unit = game_->World()->GetSkill(c.unit);
    ASSERT_NE(unit, nullptr);
    game_->OnUpdate();
    auto* cells = dynamic_cast<CCellRangeEffect*>(Find(c.unit, 1007));
    ASSERT_NE(cells, nullptr);
    const int side = 2 * c.range + 1;
    ASSERT_EQ(cells->particles.size(), size_t(side * side));
    game_->World()->player->pos = unit->pos;  // within the markers' reach
    manager_->Process();
    const CParticle* corner = cells->particles.front();  // row -range, column -range
    EXPECT_FLOAT_EQ(corner->position.x, cells->position.x - 5.0f * c.range);
    EXPECT_FLOAT_EQ(corner->position.z, cells->position.z - 5.0f * c.range);
    EXPECT_FLOAT_EQ(corner->position.y,
                    game_->World()->attr->GetHeight(corner->position.x, corner->position.z) - 1.2f);
  }
}

// The square range (991) from 0x01F3 on an actor: a grey square of size 17.5
// with the blending-over blend, following its owner; frozen while the owner
// stands beyond the cull distance from the player, and ended after 300
// stepped frames.
TEST_F(ClientRunningEffectsTest, TheSquareRangeFollowsItsOwnerAndEndsAfterItsSteppedFrames) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  CGameActor* npc = game_->World()->GetActor(kNpc);
  ASSERT_NE(npc, nullptr);
  const C3dVector near = game_->World()->player->pos + C3dVector(10.0f, 0.0f, 0.0f);
  npc->pos = near + C3dVector(200.0f, 0.0f, 0.0f);
  Deliver(PacketBytes(0x01F3).U32(kNpc).U32(991));
  auto* square = dynamic_cast<CSquareRangeEffect*>(Find(kNpc, 991));
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->typeId, 991);
  EXPECT_EQ(square->lifetime, 300);
  ASSERT_EQ(square->particles.size(), 1u);
  const CParticle* p = square->particles[0];
  EXPECT_FLOAT_EQ(p->size, 17.5f);
  EXPECT_EQ(p->red, 92);
  EXPECT_EQ(p->green, 92);
  EXPECT_EQ(p->blue, 92);
  EXPECT_EQ(p->destBlend, 6);
  for (int step = 0; step < 10; ++step) manager_->Process();
  EXPECT_EQ(square->frameCount, 0) << "culled: frozen";
  npc->pos = near;
  for (int step = 0; step < 299; ++step) manager_->Process();
  EXPECT_EQ(square->frameCount, 299);
  EXPECT_FLOAT_EQ(p->position.x, near.x) << "on its owner";
  manager_->Process();
  manager_->Process();
  EXPECT_EQ(Find(kNpc, 991), nullptr);
}

// The dust effect (1021) from 0x01F3 first puts a smoke emitter (974) at its
// actor, without an owner: 30 wide yellowish puffs rising fast, which stop
// after frame 1250 (nothing else would end an emitter that has no owner).
TEST_F(ClientRunningEffectsTest, TheDustsSmokeEmitterStandsAtItsActorAndEndsAfterFrame1250) {
  roottest::WriteFieldMap(dir_);
  Enter();
  const C3dVector at = game_->World()->player->pos;
  Deliver(PacketBytes(0x01F3).U32(kSelf).U32(1021));
  auto* smoke = dynamic_cast<CEmitterEffect*>(Find(0, 974));
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->ownerId, 0);
  EXPECT_FLOAT_EQ(smoke->position.x, at.x);
  EXPECT_FLOAT_EQ(smoke->position.z, at.z);
  const EmitterParams& p = smoke->params;
  EXPECT_FLOAT_EQ(p.velocityHigh.x, 0.0f);
  EXPECT_FLOAT_EQ(p.acceleration.y, -7.5f);
  EXPECT_FLOAT_EQ(p.size[0], 30.0f);
  EXPECT_FLOAT_EQ(p.size[1], 30.0f);
  EXPECT_EQ(p.colour[2], 100);
  EXPECT_EQ(p.colour[3], 100);
  EXPECT_FLOAT_EQ(p.speedFactor, 3.0f);
  EXPECT_EQ(smoke->particles.size(), 30u);
  EXPECT_EQ(smoke->stopFrame, 1250);

  for (int step = 0; step < 1251; ++step) manager_->Process();
  ASSERT_EQ(Find(0, 974), smoke) << "alive through frame 1250";
  EXPECT_EQ(smoke->frameCount, 1251);
  manager_->Process();
  EXPECT_EQ(Find(0, 974), nullptr) << "gone once frame 1250 has passed";
}

// A skill visual action looks its clip up in the keyed table by key: the
// mega sonic blow (skill 5452) used by an actor (0x011A) starts the row's
// effect (10000 + its index) on the user, with the row's start delay, its
// sound cue after the delay, its quake and its loop; a second use while it
// loops keeps the one effect.
TEST_F(ClientRunningEffectsTest, ASkillActionStartsTheKeyedClipOfItsRowOnTheUser) {
  roottest::WriteFieldMap(dir_);
  const std::vector<uint8_t> table = effect_test::Table(
      {{"aaa_first", effect_test::Row("a\\a.str")},
       {"Mega_Sonic_Blow", effect_test::Row("mega\\mega.str", 100, 4, true, false, "effect\\mega.wav")}});
  dir_.WriteFile("ContentData/EffectData/EZ2STREffect.bson", std::string(table.begin(), table.end()));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EZ2STREffectMgr));
  ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::EZ2STREffectLoad));
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc + 1, false, 86, 6));
  auto use = [&] {
    Deliver(PacketBytes(0x011A).U16(5452).U16(1).U32(kNpc + 1).U32(kNpc).U8(1));
  };
  // The raw keys' byte order gives the ids: capitals first.
  EXPECT_EQ(client.Effects().KeyedTable().GetEffectId("aaa_first"), 10001);
  use();
  auto* clip = dynamic_cast<CEZ2STREffectEx*>(Find(kNpc, 10000));
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(clip->strParticle, nullptr);
  EXPECT_EQ(clip->strParticle->startDelay, 100);
  EXPECT_EQ(clip->soundFrame, 6);
  EXPECT_TRUE(clip->keepSingle) << "a looping row is kept single";
  std::vector<std::pair<int32_t, int32_t>> cues;
  for (const SoundCue& cue : clip->soundCues) cues.push_back({cue.kind, cue.frame});
  EXPECT_EQ(cues, (std::vector<std::pair<int32_t, int32_t>>{{0, 7}, {1, 4}}));
  use();
  EXPECT_EQ(manager_->RunningCount(), 1u);
}

// A skill used without damage (0x011A) puts its user into the skill's own
// motion: the skill tables' motion where they give one, else the default 7.
TEST_F(ClientRunningEffectsTest, ASkillUseMovesItsUserIntoTheSkillsMotion) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  const struct {
    uint16_t skill;
    int state;
  } cases[] = {{28, 7}, {416, 23}, {3004, 9}, {3005, 36}, {3011, 37}};
  uint32_t user = kNpc + 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    ++user;
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(user, true, 0, 0));
    Deliver(PacketBytes(0x011A).U16(c.skill).U16(1).U32(kNpc).U32(user).U8(1));
    CGameActor* actor = game_->World()->GetActor(user);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->state, c.state);
  }
}

// Ground units (0x09CA) start the effect classes of their kinds in the
// effect manager, owned by the unit: the bind trap's square in the size of
// its level, the evil land over twice the unit's range, the astral strike
// told the level, the evil eye's eight eyes with a beam each, the blast forge
// and the cloud kill, which ends 50 frames after its unit has left; the evil
// eye plays its end clips when its unit is asked away.
TEST_F(ClientRunningEffectsTest, GroundUnitsStartTheEffectClassesOfTheirKinds) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  struct Case {
    int32_t kind;
    uint8_t range, level;
    int32_t effect;
    std::function<void(CEffect*)> check;
  };
  const Case cases[] = {
      {260, 0, 1, 1069, [](CEffect* e) { EXPECT_EQ(dynamic_cast<CBindTrapEffect*>(e)->particles[0]->size, 9.0f); }},
      {260, 0, 3, 1070, [](CEffect* e) { EXPECT_EQ(dynamic_cast<CBindTrapEffect*>(e)->particles[0]->size, 15.0f); }},
      {260, 0, 5, 1071, [](CEffect* e) { EXPECT_EQ(dynamic_cast<CBindTrapEffect*>(e)->particles[0]->size, 21.0f); }},
      {199, 2, 1, 1555,
       [](CEffect* e) {
         auto* land = dynamic_cast<CEvilLandEffect*>(e);
         EXPECT_EQ(land->side, 4);
         EXPECT_EQ(land->particles.size(), 16u);
       }},
      {274, 0, 3, 1768,
       [](CEffect* e) {
         EXPECT_EQ(e->extraValue, 3);
         EXPECT_NE(dynamic_cast<CAstralStrikeEffect*>(e), nullptr);
       }},
      {285, 0, 1, 2307,
       [](CEffect* e) {
         auto* eye = dynamic_cast<CCaneOfEvilEyeEffect*>(e);
         EXPECT_EQ(eye->eyeClips.size(), 8u);
         EXPECT_EQ(eye->lightClips.size(), 8u);
       }},
      {21292, 0, 1, 2341, [](CEffect* e) { EXPECT_NE(dynamic_cast<CBlastForge*>(e)->loopClip, nullptr); }},
      {224, 0, 1, 1080, [](CEffect* e) { EXPECT_NE(dynamic_cast<CCloudKillEffect*>(e), nullptr); }},
  };
  uint32_t unitId = 5200;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << int(c.level));
    ++unitId;
    Deliver(PacketBytes(0x09CA).U16(23).U32(unitId).U32(kSelf).U16(20).U16(26).U32(uint32_t(c.kind)).U8(c.range)
                .U8(1).U8(c.level));
    CSkill* unit = game_->World()->GetSkill(unitId);
    ASSERT_NE(unit, nullptr);
    game_->World()->player->pos = unit->pos;
    game_->OnUpdate();
    CEffect* effect = Find(unitId, c.effect);
    ASSERT_NE(effect, nullptr);
    c.check(effect);
  }
  // The evil eye's unit asked away: every eye plays its end clip.
  auto* eye = dynamic_cast<CCaneOfEvilEyeEffect*>(Find(5206, 2307));
  ASSERT_NE(eye, nullptr);
  Deliver(PacketBytes(0x0120).U32(5206));
  for (CEZ2STRParticle* clip : eye->eyeClips)
    if (clip) {
      EXPECT_EQ(CCaneOfEvilEyeEffect::PhaseOf(*clip), CCaneOfEvilEyeEffect::kEnd);
    }
  // The cloud kill outlives its unit by 50 frames.
  Deliver(PacketBytes(0x0120).U32(5208));
  int frames = 0;
  while (Find(5208, 1080) && frames < 200) {
    game_->OnUpdate();
    ++frames;
  }
  EXPECT_GE(frames, 45);
  EXPECT_LE(frames, 60);
}

// The change-size status (1420) on an actor (0x043F) finds or starts the
// size marker (2374) on it and hands it the percentage; the status's end
// stops the marker.
TEST_F(ClientRunningEffectsTest, TheChangeSizeStatusKeepsTheSizeMarkerOfItsActor) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  auto status = [&](uint8_t on, uint32_t percent) {
    Deliver(PacketBytes(0x043F).U16(1420).U32(kNpc).U8(on).U32(60000).U32(percent).U32(0).U32(0));
  };
  status(1, 150);
  auto* marker = dynamic_cast<CChangeSizeEffect*>(Find(kNpc, 2374));
  ASSERT_NE(marker, nullptr);
  EXPECT_FLOAT_EQ(marker->sizeFactor, 1.5f);
  status(1, 200);
  EXPECT_EQ(Find(kNpc, 2374), marker) << "the running marker is found again";
  EXPECT_FLOAT_EQ(marker->sizeFactor, 2.0f);
  EXPECT_EQ(manager_->RunningCount(), 1u);
  status(0, 0);
  manager_->Process();
  EXPECT_EQ(Find(kNpc, 2374), nullptr);
}

// The owner's statuses drive the marks in the running client (0x043F): the
// charge count of status 1175 fills the charge slots with cast clips (a lower
// count clears them and casts the rest again; more than ten changes
// nothing); status 1337 starts the red curse cube with its start pair, and
// its end breaks the cube into the shock clip.
TEST_F(ClientRunningEffectsTest, TheOwnersStatusesDriveTheChargeMarksAndTheCurseCube) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  auto status = [&](uint16_t id, uint8_t on, uint32_t value) {
    Deliver(PacketBytes(0x043F).U16(id).U32(kNpc).U8(on).U32(60000).U32(value).U32(0).U32(0));
  };
  auto casting = [&](CChargingPierceEffect* marks) {
    std::vector<int> slots;
    for (int i = 0; i < CChargingPierceEffect::kSlots; ++i)
      if (marks->castClips[i] || marks->orbs[i]) slots.push_back(i);
    return slots;
  };
  status(1175, 1, 3);
  auto* marks = dynamic_cast<CChargingPierceEffect*>(Find(kNpc, 1764));
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(casting(marks), (std::vector<int>{0, 1, 2}));
  status(1175, 1, 2);
  EXPECT_EQ(Find(kNpc, 1764), marks);
  EXPECT_EQ(casting(marks), (std::vector<int>{0, 1}));
  status(1175, 1, 11);
  EXPECT_EQ(casting(marks), (std::vector<int>{0, 1}));

  status(1337, 1, 0);
  auto* cube = dynamic_cast<CCurseOfCubeEffect*>(Find(kNpc, 2305));
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->cubeStage, 1);
  EXPECT_EQ(cube->clips.size(), 2u);
  status(1337, 0, 0);
  EXPECT_EQ(cube->cubeStage, 3);
  EXPECT_EQ(cube->clips.size(), 1u);
}

// The heal (313, 0x01F3) takes its rings and sparkles in its first frames:
// two wall and two cone bands of 21 segments at once, four sparkles every
// sixth frame up to the 49th; on the map "ecl_fild01.rsw" (the game mode's
// map name) no sparkle is brighter than alpha 100.
TEST_F(ClientRunningEffectsTest, TheHealBuildsItsRingsAndSparklesDimmedOnTheEclipseField) {
  for (const char* map : {"field.rsw", "ecl_fild01.rsw"}) {
    SCOPED_TRACE(map);
    roottest::WriteFieldMap(dir_);
    dir_.WriteFile(std::string("data/") + map, [&] {
      maptest::RswSpec rsw;
      rsw.major = 2;
      rsw.minor = 0;
      rsw.ground = "field.gnd";
      rsw.attr = "field.gat";
      const std::vector<uint8_t> bytes = maptest::MakeRsw(rsw);
      return std::string(bytes.begin(), bytes.end());
    }());
    Enter(map);
    ASSERT_EQ(game_->GetMapName(), map);
    Deliver(PacketBytes(0x01F3).U32(kSelf).U32(313));
    auto* heal = dynamic_cast<CHealEffect*>(Find(kSelf, 313));
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->lifetime, 100);
    EXPECT_TRUE(heal->wallParticles.empty()) << "nothing before its first step";
    manager_->Process();
    EXPECT_EQ(heal->wallParticles.size(), 42u);
    EXPECT_EQ(heal->coneParticles.size(), 42u);
    EXPECT_EQ(heal->sparkleParticles.size(), 4u);
    int brightest = 0;
    for (int step = 1; step < 49; ++step) {
      manager_->Process();
      for (const auto& s : heal->sparkleParticles) brightest = std::max(brightest, s.p->alpha);
    }
    EXPECT_EQ(heal->sparkleParticles.size(), 36u);
    if (std::string(map) == "ecl_fild01.rsw")
      EXPECT_EQ(brightest, 100);
    else
      EXPECT_GT(brightest, 100);
    TearDown();
    game_ = nullptr;
  }
}

// The two auras that hide with their owner in the running client: the
// lightning aura (200) and the orange level aura (2275) draw nothing while
// the owner is hidden (its visible flag off, or its option word's hiding bit);
// their coloured kin (1165, 978) keep drawing.
TEST_F(ClientRunningEffectsTest, TheLightningAndOrangeAurasHideWithTheirOwner) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  CRenderer* renderer = client.Render().Renderer();
  ASSERT_NE(renderer, nullptr);
  auto queued = [&] {
    size_t n = 0;
    for (int list = 1; list <= 19; ++list) n += renderer->List(static_cast<RenderList>(list)).Size();
    return n;
  };
  const struct {
    int32_t effect;
    bool hides;
  } cases[] = {{200, true}, {2275, true}, {1165, false}, {978, false}};
  uint32_t id = kNpc;
  for (const auto& c : cases) {
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(++id, false, 86, 6));
    CGameActor* owner = game_->World()->GetActor(id);
    ASSERT_NE(owner, nullptr);
    owner->pos = game_->World()->player->pos;
    Deliver(PacketBytes(0x01F3).U32(id).U32(uint32_t(c.effect)));
    CEffect* aura = Find(id, c.effect);
    ASSERT_NE(aura, nullptr) << c.effect;
    for (int step = 0; step < 3; ++step) manager_->Process();
    for (const char* how : {"shown", "not visible", "option bit 2"}) {
      SCOPED_TRACE(testing::Message() << c.effect << " " << how);
      owner->isVisible = std::string(how) == "not visible" ? 0 : 1;
      owner->SetOptions(0, std::string(how) == "option bit 2" ? 4u : 0u, 0, 0);
      const size_t before = queued();
      aura->Render();
      const bool drawn = queued() > before;
      EXPECT_EQ(drawn, std::string(how) == "shown" || !c.hides);
    }
    owner->isVisible = 1;
    owner->SetOptions(0, 0, 0, 0);
  }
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
  CTovEffect* mark = LastCarried(npc, 1081);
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

// A thrown potion takes the colour of the kind its skill gives it: 231 the
// skill's level, 446 the kind 4 (white); the kind 6 keeps the additive blend.
// The item and its three afterimages all show it from the first frame.
TEST_F(ClientSkillPeripheryTest, AThrownPotionTakesTheColourOfTheKindItsSkillGives) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_NE(AddNpc(kNpc, 15.0f, -10.0f), nullptr);
  const struct {
    uint16_t skill;
    int16_t level;
    int32_t effect;
    int16_t red, green, blue;
    int32_t destBlend;
  } cases[] = {
      {231, 1, 299, 255, 135, 135, 6}, {231, 2, 299, 255, 205, 135, 6}, {231, 3, 299, 255, 255, 135, 6},
      {231, 4, 299, 255, 255, 255, 6}, {231, 5, 299, 135, 135, 255, 6}, {231, 6, 299, 255, 255, 255, 2},
      {446, 1, 541, 255, 255, 255, 6},
  };
  uint32_t id = kNpc;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skill << " level " << c.level);
    ASSERT_NE(AddNpc(++id, 45.0f, -10.0f), nullptr);
    NoDamage(c.skill, c.level, id, kNpc);
    auto* thrown = dynamic_cast<CThrowItemEffect*>(Find(kNpc, c.effect));
    ASSERT_NE(thrown, nullptr);
    ASSERT_EQ(thrown->particles.size(), 4u);
    for (const CThrowItemEffect::Item& item : thrown->particles) {
      EXPECT_EQ(item.p->red, c.red);
      EXPECT_EQ(item.p->green, c.green);
      EXPECT_EQ(item.p->blue, c.blue);
      EXPECT_EQ(item.p->destBlend, c.destBlend);
    }
    EXPECT_NEAR(thrown->particles[0].distance, 30.0f, 0.01f) << "aimed at the target";
    manager_->StopEffect(int32_t(kNpc), c.effect);
    manager_->Process();
  }
}

// The rolling cutter (skill 2036) spins its user 12 degrees a logic frame for
// 60 frames, counting the running cutters under key 1 of the user's
// variables; when the last one ends, the facing saved by the first comes back.
TEST_F(ClientSkillPeripheryTest, TheRollingCutterSpinsItsUserAndGivesBackItsFacing) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  CGameActor* user = AddNpc(kNpc, 15.0f, -10.0f);
  ASSERT_NE(user, nullptr);
  ASSERT_NE(AddNpc(kNpc + 1, 20.0f, -10.0f), nullptr);
  user->angle = 90.0f;
  NoDamage(2036, 1, kNpc + 1, kNpc);
  ASSERT_TRUE(user->HasEffect(837));
  EXPECT_EQ(user->GetVar(1), 1);
  EXPECT_EQ(user->GetVar(0), 90000);
  for (int frame = 0; frame < 5; ++frame) game_->OnUpdate();
  EXPECT_FLOAT_EQ(user->angle, 150.0f);
  for (int frame = 0; frame < 25; ++frame) game_->OnUpdate();
  NoDamage(2036, 1, kNpc + 1, kNpc);  // a second cutter while the first runs
  EXPECT_EQ(user->GetVar(1), 2);
  EXPECT_EQ(user->GetVar(0), 90000) << "the first cutter's facing is kept";
  const float before = user->angle;
  game_->OnUpdate();
  EXPECT_FLOAT_EQ(std::fmod(user->angle - before + 360.0f, 360.0f), 24.0f) << "both turn it";
  for (int frame = 0; frame < 40; ++frame) game_->OnUpdate();
  EXPECT_EQ(user->GetVar(1), 1) << "the first has ended";
  user->angle = 7.0f;
  for (int frame = 0; frame < 40; ++frame) game_->OnUpdate();
  EXPECT_FALSE(user->HasEffect(837));
  EXPECT_EQ(user->GetVar(1), 0);
  EXPECT_FLOAT_EQ(user->angle, 90.0f);
}

// The cart cannon (skill 2477) flies its ball from the user to the target
// 100 units away: it waits out the row's 200 ms, then takes 11 steps of 10
// units starting 4 units along the way, and ends.
TEST_F(ClientSkillPeripheryTest, TheCartCannonFliesFromItsUserToItsTargetInElevenSteps) {
  roottest::WriteFieldMap(dir_);
  Enter();
  const C3dVector from = game_->World()->player->pos;
  CGameActor* user = AddNpc(kNpc, from.x, from.z);
  CGameActor* target = AddNpc(kNpc + 1, from.x + 100.0f, from.z);
  ASSERT_NE(user, nullptr);
  ASSERT_NE(target, nullptr);
  NoDamage(2477, 1, kNpc + 1, kNpc);
  auto* cannon = dynamic_cast<CCartCannon*>(Find(kNpc + 1, 1357));
  ASSERT_NE(cannon, nullptr);
  EXPECT_EQ(cannon->delayMs, 200);
  EXPECT_NEAR(cannon->flyStep.x, 10.0f, 1e-3f);
  EXPECT_NEAR(cannon->flyStart.x, from.x + 4.0f, 1e-3f);
  int frames = 0;
  while (Find(kNpc + 1, 1357) && frames < 100) {
    manager_->Process();
    ++frames;
  }
  EXPECT_EQ(frames, 13 + 11 + 1) << "13 frames of delay, 11 steps, then it ends";
}

// Effects a cast or a warning places in the running client: the cast of
// skill 5278 (0x07FB) sets ten looping clips of the competentia that end
// with the cast time (not under minimal effects); the skill-area warning
// (0x0A41) lays a red plane over every cell of the skill's scale that pulses
// until the warning's time has passed.
TEST_F(ClientSkillPeripheryTest, ACastAndAWarningPlaceTheirClipsAndPlanes) {
  roottest::WriteFieldMap(dir_);
  client.State().LoadLuaDataFiles();
  ASSERT_NE(client.State().m_luaBridge, nullptr);
  Enter();
  ASSERT_NE(AddNpc(kNpc, 15.0f, -10.0f), nullptr);
  for (int32_t minimal : {0, 1}) {
    SCOPED_TRACE(minimal);
    client.State().Options().effects.minEffectOption = minimal;
    Deliver(PacketBytes(0x07FB).U32(kNpc).U32(kNpc).U16(20).U16(26).U16(5278).U32(0).U32(500).U8(0));
    auto* clips = dynamic_cast<CCompetentia*>(Find(kNpc, 1851));
    ASSERT_EQ(clips != nullptr, minimal == 0);
    if (!clips) continue;
    ASSERT_EQ(clips->particles.size(), 10u);
    for (CEZ2STRParticle* clip : clips->particles) {
      EXPECT_EQ(clip->playLimit, 500);
      EXPECT_TRUE(clip->loop);
    }
    manager_->StopEffect(int32_t(kNpc), 1851);
    manager_->Process();
  }
  client.State().Options().effects.minEffectOption = 0;

  std::string error;
  ASSERT_TRUE(client.State().m_luaBridge->RunChunk(
      "function GetSkillScale(skill, level) if skill == 2300 then return 3, 2 end return 0, 0 end", "scale", &error))
      << error;
  Deliver(PacketBytes(0x0A41).U32(kNpc).U16(2300).U16(1).U16(20).U16(26).U32(3000));
  auto* planes = dynamic_cast<CWarningPlaneEffect*>(Find(kNpc, 1114));
  ASSERT_NE(planes, nullptr);
  ASSERT_EQ(planes->particles.size(), 6u) << "3 x 2 cells";
  EXPECT_NE(planes->expireTime, 0u);
  for (const CParticle* p : planes->particles) {
    EXPECT_EQ(p->red, 255);
    EXPECT_EQ(p->green, 0);
    EXPECT_EQ(p->alpha, 150);
    EXPECT_FLOAT_EQ(p->size, 2.5f);
  }
  Deliver(PacketBytes(0x0A41).U32(kNpc).U16(9).U16(1).U16(20).U16(26).U32(3000));
  EXPECT_EQ(manager_->RunningCount(), 1u) << "no scale, no planes";
}

// The frost status (1208, 0x043F) lays the frost overlay (2272) over the
// screen only for the player's own character, one overlay however often it
// starts, and its end (the short status packet) takes it away; the cast of
// skill 5363 sets the turning
// funnel (2077) for the cast time in milliseconds.
TEST_F(ClientSkillPeripheryTest, TheFrostOverlayAndTheCastFunnelFollowTheirStatusAndCast) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_NE(AddNpc(kNpc, 15.0f, -10.0f), nullptr);
  auto frost = [&](uint32_t who, uint8_t on) {
    Deliver(PacketBytes(0x043F).U16(1208).U32(who).U8(on).U32(60000).U32(0).U32(0).U32(0));
  };
  frost(kNpc, 1);
  EXPECT_EQ(Find(kNpc, 2272), nullptr) << "not on another actor";
  EXPECT_NE(Find(kNpc, 2270), nullptr);
  frost(kSelf, 1);
  auto* overlay = dynamic_cast<CFullScreenEffect*>(Find(kSelf, 2272));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->quadrants.size(), 4u);
  for (const CParticle* q : overlay->quadrants) EXPECT_EQ(q->drawFlags, 513);
  frost(kSelf, 1);
  EXPECT_EQ(Find(kSelf, 2272), overlay) << "one overlay";
  Deliver(PacketBytes(0x0196).U16(1208).U32(kSelf).U8(0));
  manager_->Process();
  EXPECT_EQ(Find(kSelf, 2272), nullptr) << "the frost's end takes the overlay away";
  EXPECT_NE(Find(kSelf, 2271), nullptr) << "and thaws the player";

  Deliver(PacketBytes(0x07FB).U32(kNpc).U32(kNpc).U16(20).U16(26).U16(5363).U32(0).U32(3000).U8(0));
  auto* funnel = dynamic_cast<CCylinderEffect*>(Find(kNpc, 2077));
  ASSERT_NE(funnel, nullptr);
  EXPECT_EQ(funnel->lifetime, 3000);
  EXPECT_EQ(funnel->strips.size(), 21u);
  EXPECT_NE(Find(kNpc, 2076), nullptr);
}

// Skill 3009 (0x011A) starts the kunai orbit (984), the blue cloud ribbons
// (1000) and the petal scatter (1002) together on its target: four icons
// whose trail copies show alpha 105, 80 and 55 once they move, four bands of
// 21 segments with radii 10 to 7, and fifty petals for 300 frames.
TEST_F(ClientSkillPeripheryTest, OneSkillStartsTheKunaiOrbitTheRibbonsAndThePetalsOnItsTarget) {
  roottest::WriteFieldMap(dir_);
  Enter();
  const C3dVector at = game_->World()->player->pos;
  ASSERT_NE(AddNpc(kNpc, at.x, at.z), nullptr);
  ASSERT_NE(AddNpc(kNpc + 1, at.x + 5.0f, at.z), nullptr);
  NoDamage(3009, 1, kNpc + 1, kNpc);
  auto* orbit = dynamic_cast<CRotateItemEffect*>(Find(kNpc + 1, 984));
  auto* ribbons = dynamic_cast<CRotateLineEffect*>(Find(kNpc + 1, 1000));
  auto* petals = dynamic_cast<CScatterEffect*>(Find(kNpc + 1, 1002));
  ASSERT_NE(orbit, nullptr);
  ASSERT_NE(ribbons, nullptr);
  ASSERT_NE(petals, nullptr);
  ASSERT_EQ(orbit->particles.size(), 4u);
  ASSERT_EQ(ribbons->particles.size(), 84u);
  EXPECT_EQ(petals->particles.size(), 50u);
  EXPECT_EQ(petals->lifetime, 300);
  for (int band = 0; band < 4; ++band) {
    const CParticle* first = ribbons->particles[size_t(band) * 21].p;
    EXPECT_FLOAT_EQ(first->size, 10.0f - float(band));
    EXPECT_EQ(first->blue, 255);
    EXPECT_EQ(first->red, 100);
  }
  for (int step = 0; step < 7; ++step) manager_->Process();
  EXPECT_EQ(orbit->particles[1]->alpha, 105);
  EXPECT_EQ(orbit->particles[2]->alpha, 80);
  EXPECT_EQ(orbit->particles[3]->alpha, 55);
  for (int step = 7; step < 60; ++step) manager_->Process();
  manager_->Process();
  EXPECT_EQ(Find(kNpc + 1, 984), nullptr) << "60 frames";
  EXPECT_NE(Find(kNpc + 1, 1002), nullptr) << "300 frames";
}

// The attack machine (1839) on its owner waits until the owner uses skill
// 5298: then it plays its attack clip once (state 1).
TEST_F(ClientSkillPeripheryTest, TheAttackMachineFiresWhenItsOwnerUsesItsSkill) {
  roottest::WriteFieldMap(dir_);
  Enter();
  const C3dVector at = game_->World()->player->pos;
  ASSERT_NE(AddNpc(kNpc, at.x, at.z), nullptr);
  ASSERT_NE(AddNpc(kNpc + 1, at.x + 20.0f, at.z), nullptr);
  Deliver(PacketBytes(0x01F3).U32(kNpc).U32(1839));
  auto* machine = dynamic_cast<CAMachineEffect*>(Find(kNpc, 1839));
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->stateClips.size(), 3u);
  EXPECT_EQ(machine->machineState, 0);
  Deliver(PacketBytes(0x01DE).U16(5298).U32(kNpc).U32(kNpc + 1).U32(0).U32(100).U32(100).U32(50).U16(1).U16(1)
              .U8(6));
  EXPECT_EQ(machine->machineState, 1);
}

// Skill 5036 (0x011A) drops the carrots (1099) at its target, as many as
// the amount asks for: amount 3 gives ten carrots starting 10 frames apart
// (ages 0, -10 ... -90) scattered within 12 units, each quaking the screen
// when it lands; amount -1 gives two, the second 52 frames later.
TEST_F(ClientSkillPeripheryTest, TheCarrotVolleyTakesItsSpreadFromTheAmount) {
  roottest::WriteFieldMap(dir_);
  Enter();
  const C3dVector at = game_->World()->player->pos;
  ASSERT_NE(AddNpc(kNpc, at.x, at.z), nullptr);
  ASSERT_NE(AddNpc(kNpc + 1, at.x + 20.0f, at.z), nullptr);
  const struct {
    int16_t amount;
    std::vector<int> ages;
    int drift;
  } cases[] = {{3, {0, -10, -20, -30, -40, -50, -60, -70, -80, -90}, 12}, {-1, {0, -52}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    NoDamage(5036, c.amount, kNpc + 1, kNpc);
    auto* volley = dynamic_cast<CMeteorEffect*>(Find(0, 1099));
    ASSERT_NE(volley, nullptr);
    EXPECT_EQ(volley->extraValue, c.amount);
    std::vector<int> ages;
    for (const CSpriteParticle* p : volley->particles) {
      ages.push_back(p->age);
      EXPECT_LE(std::abs(p->userVector.x), float(c.drift));
    }
    EXPECT_EQ(ages, c.ages);
    EXPECT_EQ(volley->shakeAge, 48);
    manager_->RemoveEffect(volley, true);
    manager_->FlushDeleted();
  }
}

// The aimed strikes of the skills (0x011A) on their user toward the target:
// the crimson arrow (5235: 1756) and the crescive bolt (5334: 1951) with their
// one clip and sound; the thunder storm (5456: 2366) rains its strikes by the
// amount: 11 for 1, 15 for 5, 18 for 10, 80 ms apart, the storm sound with
// every fourth.
TEST_F(ClientSkillPeripheryTest, TheAimedStrikesTakeTheirClipsSoundsAndStrikesFromTheirSkills) {
  roottest::WriteFieldMap(dir_);
  Enter();
  const C3dVector at = game_->World()->player->pos;
  ASSERT_NE(AddNpc(kNpc, at.x, at.z), nullptr);
  ASSERT_NE(AddNpc(kNpc + 1, at.x + 30.0f, at.z), nullptr);
  auto waves = [](const CEffect* e) {
    std::vector<std::string> out;
    for (const SoundCue& cue : e->soundCues) out.push_back(cue.wave);
    return out;
  };
  NoDamage(5235, 1, kNpc + 1, kNpc);
  auto* arrow = dynamic_cast<CCrimsonArrowEffect*>(Find(kNpc, 1756));
  ASSERT_NE(arrow, nullptr);
  EXPECT_NE(arrow->shot, nullptr);
  EXPECT_EQ(waves(arrow), std::vector<std::string>{"effect\\AG_CRIMSON_ARROW1.wav"});
  NoDamage(5334, 1, kNpc + 1, kNpc);
  auto* bolt = dynamic_cast<CCresciveBolt*>(Find(kNpc, 1951));
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(waves(bolt), std::vector<std::string>{"effect\\WH_CRESCIVE_BOLT.wav"});
  const struct {
    int16_t amount;
    size_t strikes;
    std::vector<int32_t> soundFrames;
  } storms[] = {{1, 11, {6, 26, 46}}, {5, 15, {6, 26, 46, 66}}, {10, 18, {6, 26, 46, 66, 86}}};
  for (const auto& c : storms) {
    SCOPED_TRACE(c.amount);
    NoDamage(5456, c.amount, kNpc + 1, kNpc);
    auto* storm = dynamic_cast<CJupitelThunderStormEffect*>(Find(kNpc, 2366));
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->extraValue, c.amount);
    ASSERT_EQ(storm->strikes.size(), c.strikes);
    EXPECT_EQ(storm->strikes[0]->startDelay, 80);
    EXPECT_EQ(storm->strikes[1]->startDelay, 160);
    std::vector<int32_t> frames;
    for (const SoundCue& cue : storm->soundCues) frames.push_back(cue.frame);
    EXPECT_EQ(frames, c.soundFrames);
    manager_->StopEffect(int32_t(kNpc), 2366);
    manager_->FlushDeleted();
  }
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
    Deliver(PacketBytes(0x07FB).U32(c.caster).U32(c.target).U16(20).U16(26).U16(21).U32(0).U32(1500).U8(c.silent));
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

// The cast poses (0x07FB): 261 and 1015 play action 96 without an end time,
// 268 holds it until a second past the cast time, 401 also wears effect 402
// and 5316 plays action 88; none of them repeats its motions.
TEST_F(ClientSkillPeripheryTest, TheCastPosesPlayTheirActionWithoutRepeating) {
  roottest::WriteFieldMap(dir_);
  Enter();
  CGameActor* caster = AddNpc(kNpc, 15.0f, -10.0f);
  ASSERT_NE(caster, nullptr);
  platform::FakeClock clock;
  platform::ScopedClock scoped(&clock);
  const struct {
    uint16_t skill;
    int action;
    bool timed;
    bool wearsEffect402;
  } cases[] = {
      {261, 96, false, false}, {1015, 96, false, false}, {268, 96, true, false},
      {5316, 88, false, false}, {401, 96, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    caster->play = {};
    Deliver(PacketBytes(0x07FB).U32(kNpc).U32(0).U16(20).U16(26).U16(c.skill).U32(0).U32(1500).U8(1));
    const auto& play = caster->play;
    EXPECT_EQ(play.singleActive, 1u);
    EXPECT_EQ(play.action, c.action);
    EXPECT_EQ(play.motion, 0);
    EXPECT_EQ(play.lastIndex, 0);
    EXPECT_EQ(play.finalAction, c.action);
    EXPECT_EQ(play.finalMotion, 0);
    EXPECT_EQ(play.timed, c.timed ? 1u : 0u);
    EXPECT_EQ(play.endTime, c.timed ? clock.TickMs() + 1500 + 1000 : 0u);
    EXPECT_EQ(play.repeat, 0u);
    const bool wears402 = std::any_of(caster->effectList.begin(), caster->effectList.end(),
                                      [](const AttachedEffect* e) { return e->effectId == 402; });
    EXPECT_EQ(wears402, c.wearsEffect402);
  }
}

// A cast on a marked target (kind 9) locks the caster on it, except that a
// player-target skill does so only on a map whose type (0x0199) set the PvP
// flag (types 1 and 5) or the second battle flag (type 2).
TEST_F(ClientSkillPeripheryTest, APlayerTargetCastLocksOnOnlyOnABattleMap) {
  roottest::WriteFieldMap(dir_);
  Enter();
  CGameActor* caster = AddNpc(kNpc, 15.0f, -10.0f);
  CGameActor* target = AddNpc(kNpc + 1, 20.0f, -10.0f);
  ASSERT_NE(caster, nullptr);
  ASSERT_NE(target, nullptr);
  target->objectType = 9;
  struct Case {
    int mapType;  // 0: no map-type notice
    uint16_t skill;
    bool locked;
  };
  const Case cases[] = {{0, 28, false}, {1, 28, true},  {5, 28, true},  {2, 28, true},
                        {3, 28, false}, {0, 19, true},  {1, 19, true},  {2, 19, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "map type " << c.mapType << " skill " << c.skill);
    std::fill(std::begin(game_->World()->mapFlags), std::end(game_->World()->mapFlags), 0);
    if (c.mapType) Deliver(PacketBytes(0x0199).U16(uint16_t(c.mapType)));
    caster->targetGid = 0;
    Deliver(PacketBytes(0x07FB).U32(kNpc).U32(kNpc + 1).U16(0).U16(0).U16(c.skill).U32(0).U32(1500).U8(0));
    EXPECT_EQ(caster->targetGid, c.locked ? int32_t(kNpc + 1) : 0);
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
  EnterStepping();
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
    const std::vector<CEffectPrim*> prims = PrimsOf(circle);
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
        if (!c.dark) {
          EXPECT_EQ(before.alpha - r.alpha, 45);
        }
        EXPECT_EQ(before.radius, r.radius);
      }
      if (!c.dark && n == 1) {
        EXPECT_EQ(prims[0]->ring[0].alpha - p.ring[0].alpha, 45 - startAlpha);
      }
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

// Skill 2564 cast at once (0x07FB with no cast time) starts the fallen
// angel's feather (1140) on its caster; a second cast starts the same feather
// again from where the caster now stands. The caster's dash (0x08D2) takes
// the feather to the cell it lands on, 10 units up and a sixteenth of the
// camera's zoom past its nearest distance higher.
TEST_F(ClientSkillPeripheryTest, TheFallenAngelsFeatherRestartsOnARecastAndLandsWithTheDash) {
  roottest::WriteFieldMap(dir_);
  const std::vector<uint8_t> clip = modeltest::MakeStr({TwoKeyLayer("penne.bmp", 200)});
  dir_.WriteFile("data/texture/effect/RL_fallen_angel/Penne.str", std::string(clip.begin(), clip.end()));
  Enter();
  auto* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  auto cast = [&] {
    Deliver(PacketBytes(0x07FB).U32(kSelf).U32(0).U16(0).U16(0).U16(2564).U32(0).U32(0).U8(1));
  };
  cast();
  auto* feather = dynamic_cast<CFallenAngelEffect*>(Find(kSelf, 1140));
  ASSERT_NE(feather, nullptr);
  ASSERT_NE(feather->clip, nullptr);
  EXPECT_FLOAT_EQ(feather->startPoint.x, player->pos.x);
  player->pos = player->pos + C3dVector(7.0f, 0.0f, -3.0f);
  manager_->Process();  // the feather keeps to its owner
  cast();
  ASSERT_EQ(Find(kSelf, 1140), feather) << "started again, not a second feather";
  EXPECT_FLOAT_EQ(feather->startPoint.x, player->pos.x);
  EXPECT_FLOAT_EQ(feather->startPoint.z, player->pos.z);

  ASSERT_NE(game_->View(), nullptr);
  const struct {
    float cameraDistance;
    int16_t x, y;
  } dashes[] = {{game_->Camera().minDistance, 30, 31}, {game_->Camera().minDistance + 160.0f, 26, 22}};
  for (const auto& d : dashes) {
    SCOPED_TRACE(d.cameraDistance);
    game_->View()->distance = d.cameraDistance;
    const float height = player->pos.y;
    Deliver(PacketBytes(0x08D2).U32(kSelf).U16(uint16_t(d.x)).U16(uint16_t(d.y)));
    const WorldPoint cell = CellSpace(game_->World()->attr).CellToWorld(d.x, d.y);
    const float lift = (d.cameraDistance - game_->Camera().minDistance) * 0.0625f + 10.0f;
    EXPECT_FLOAT_EQ(feather->position.x, cell.x);
    EXPECT_FLOAT_EQ(feather->position.z, cell.z);
    EXPECT_FLOAT_EQ(feather->position.y, height + lift);
    EXPECT_FLOAT_EQ(feather->clip->position.x, cell.x);
    EXPECT_FLOAT_EQ(feather->clip->position.y, height + lift);
  }
}

// Statuses on an actor (0x043F) start their clip effects and end them: the
// dancing knives (1193), the eternal slash counter with the status value as
// its number (1196), mass control lifting its owner 20 units, half a unit a
// frame, and setting it down when the status ends (1050); the soul orb
// (1055).
TEST_F(ClientSkillPeripheryTest, StatusesStartTheirClipEffectsAndEndThem) {
  roottest::WriteFieldMap(dir_);
  const std::vector<uint8_t> clip = modeltest::MakeStr({TwoKeyLayer("count.bmp", 30)});
  dir_.WriteFile("data/texture/effect/eternal_slash/eternal_slash_count/eternal_slash_count_03.str",
                 std::string(clip.begin(), clip.end()));
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  ASSERT_NE(game_->World()->player, nullptr);
  const C3dVector near = game_->World()->player->pos + C3dVector(5.0f, 0.0f, 5.0f);
  CGameActor* npc = AddNpc(kNpc, near.x, near.z);
  ASSERT_NE(npc, nullptr);
  auto status = [&](uint16_t id, bool on, uint32_t value) {
    Deliver(PacketBytes(0x043F).U16(id).U32(kNpc).U8(on ? 1 : 0).U32(60000).U32(value).U32(0).U32(0));
  };
  const struct {
    uint16_t status;
    uint32_t value;
    int32_t effect;
    bool (*isClass)(CEffect*);
  } cases[] = {
      {1193, 0, 1829, [](CEffect* e) { return dynamic_cast<CDancingKnifeEffect*>(e) != nullptr; }},
      {1196, 3, 1913, [](CEffect* e) { return dynamic_cast<CEternalSlashCountEffect*>(e) != nullptr; }},
      {1055, 0, 1222, [](CEffect* e) { return dynamic_cast<CSoulUnityEffect*>(e) != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    status(c.status, true, c.value);
    CEffect* made = Find(kNpc, c.effect);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(c.isClass(made));
    manager_->Process();
    EXPECT_EQ(Find(kNpc, c.effect), made);
    status(c.status, false, 0);
    manager_->Process();
    EXPECT_EQ(Find(kNpc, c.effect), nullptr) << "ended with its status";
  }
  status(1196, true, 3);
  auto* counter = dynamic_cast<CEternalSlashCountEffect*>(Find(kNpc, 1913));
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(counter->clip, nullptr);
  EXPECT_EQ(counter->clip->filePath, "eternal_slash\\eternal_slash_count\\eternal_slash_count_03.str");
  status(1196, false, 0);
  status(1196, true, 6);  // no counter clip past 5: gone at the first check
  manager_->Process();
  EXPECT_EQ(Find(kNpc, 1913), nullptr);

  const float ground = game_->World()->attr->GetHeight(npc->pos.x, npc->pos.z);
  status(1050, true, 0);
  ASSERT_NE(dynamic_cast<CMassControlEffect*>(Find(kNpc, 1201)), nullptr);
  const struct {
    int frames;
    float lift;
  } lifts[] = {{20, -10.0f}, {20, -20.0f}, {30, -20.0f}};
  for (const auto& l : lifts) {
    for (int f = 0; f < l.frames; ++f) game_->OnUpdate();
    EXPECT_FLOAT_EQ(npc->pos.y, ground + l.lift) << l.frames;
  }
  status(1050, false, 0);
  game_->OnUpdate();
  EXPECT_EQ(Find(kNpc, 1201), nullptr);
  EXPECT_FLOAT_EQ(npc->pos.y, ground) << "set down when the status ended";
}

// Counts and skills in the running client: a shadow-ball user's count
// (0x01D0, job 4260) sets the balls of its one 2109 effect; the gale storm of
// skill 5330 (0x01DE on its target) takes its area by the skill level; the
// flower road of ground unit 273 (0x09CA) lays fifteen flowers 300 ms apart
// with their bloom cues; other ground units own their storm rain, thunder
// flash and rain clips.
TEST_F(ClientSkillPeripheryTest, CountsAndSkillsShapeTheirClipEffects) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_NE(game_->World()->player, nullptr);
  const C3dVector near = game_->World()->player->pos + C3dVector(5.0f, 0.0f, 5.0f);
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, true, 4260, 0));
  CGameActor* caster = game_->World()->GetActor(kNpc);
  ASSERT_NE(caster, nullptr);
  caster->pos = near;
  caster->job = 4260;
  for (int16_t count : {3, 5, 1}) {
    Deliver(PacketBytes(0x01D0).U32(kNpc).U16(uint16_t(count)));
    auto* balls = dynamic_cast<CFromTheAbyssEffect*>(Find(kNpc, 2109));
    ASSERT_NE(balls, nullptr) << count;
    EXPECT_EQ(balls->ballCount, count);
  }
  Deliver(PacketBytes(0x01D0).U32(kNpc).U16(0));
  manager_->Process();
  EXPECT_EQ(Find(kNpc, 2109), nullptr) << "a count of 0 ends the balls";

  const struct {
    int16_t level;
    int64_t area;
  } storms[] = {{3, 5}, {7, 7}, {9, 9}, {10, 11}};
  for (const auto& st : storms) {
    SCOPED_TRACE(st.level);
    Deliver(PacketBytes(0x01DE).U16(5330).U32(kNpc).U32(kSelf).U32(0).U32(0).U32(0).U32(0).U16(uint16_t(st.level))
                .U16(1).U8(6));
    auto* storm = dynamic_cast<CGaleStorm*>(Find(kSelf, 1973));
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->areaSize, st.area);
    EXPECT_FLOAT_EQ(storm->position.x, game_->World()->player->pos.x);
    manager_->StopEffect(int32_t(kSelf), 1973);
    manager_->Process();
  }

  constexpr int32_t kUnit = 5002;
  Deliver(PacketBytes(0x09CA).U16(23).U32(kUnit).U32(kNpc).U16(20).U16(26).U32(273).U8(2).U8(1).U8(3));
  auto* road = dynamic_cast<CFloralFlareRoad*>(Find(kUnit, 1804));
  ASSERT_NE(road, nullptr);
  ASSERT_NE(road->groundClip, nullptr);
  ASSERT_EQ(road->flowers.size(), 15u);
  int k = 0;
  for (CEZ2STRParticle* flower : road->flowers) {
    EXPECT_EQ(flower->startDelay, 300 * k) << k;
    EXPECT_LT(std::abs(flower->position.x - road->position.x), 20.0f) << k;
    ++k;
  }
  ASSERT_EQ(road->soundCues.size(), 15u);
  EXPECT_EQ(road->soundCues[1].frame, 18);
  EXPECT_EQ(road->soundCues[14].frame, 262);
  EXPECT_EQ(road->soundCues[0].wave, "effect\\AG_ALL_BLOOM.wav");
  Deliver(PacketBytes(0x0120).U32(kUnit));
  manager_->Process();
  EXPECT_EQ(Find(kUnit, 1804), nullptr) << "the road ends with its unit";

  // Other ground units owning their clip effects: the storm rain (266), the
  // thunder flash (265) and the rain of the level's spread (276).
  const struct {
    int32_t kind;
    int32_t effect;
    bool (*isClass)(CEffect*);
  } units[] = {
      {266, 1752, [](CEffect* e) { return dynamic_cast<CSevereRainStorm*>(e) != nullptr; }},
      {265, 1200, [](CEffect* e) { return dynamic_cast<CJupitelThunderHit*>(e) != nullptr; }},
      {276, 1957, [](CEffect* e) { return dynamic_cast<CPneumaticusProcellaEffect*>(e) != nullptr; }},
  };
  int32_t unitId = kUnit;
  for (const auto& u : units) {
    SCOPED_TRACE(u.kind);
    ++unitId;
    Deliver(PacketBytes(0x09CA).U16(23).U32(uint32_t(unitId)).U32(kNpc).U16(20).U16(26).U32(uint32_t(u.kind)).U8(2)
                .U8(1).U8(3));
    CEffect* made = Find(unitId, u.effect);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(u.isClass(made));
  }
}

// More of the running client's launchers, each reaching its class: skills
// without damage (0x011A) start the petitio on the target, the savage impact
// on the user toward the target, the storm cannon unowned toward the target
// and the eternal slash on the user, skill 2581 the star sphere; the
// stance statuses their orbs; an element-ball status (363..367) the
// ball of its element in its slot; a count (0x01D0) coins for a coin job and
// servant weapons for a summoner; a soul count (0x0B73) the soul orbs.
TEST_F(ClientSkillPeripheryTest, SkillsStatusesAndCountsReachTheirEffectClasses) {
  roottest::WriteFieldMap(dir_);
  Enter();
  ASSERT_NE(game_->World()->player, nullptr);
  const C3dVector near = game_->World()->player->pos + C3dVector(5.0f, 0.0f, 5.0f);
  CGameActor* npc = AddNpc(kNpc, near.x, near.z);
  ASSERT_NE(npc, nullptr);
  NoDamage(5283, 1, kSelf, kNpc);
  EXPECT_NE(dynamic_cast<CPetitioEffect*>(Find(kSelf, 1911)), nullptr);
  NoDamage(5287, 1, kSelf, kNpc);
  EXPECT_NE(dynamic_cast<CSavageImpactEffect*>(Find(kNpc, 1837)), nullptr);
  NoDamage(5234, 1, kSelf, kNpc);
  auto* cannon = dynamic_cast<CStormCannonEffect*>(Find(0, 1755));
  ASSERT_NE(cannon, nullptr);
  EXPECT_FLOAT_EQ(cannon->position.x, npc->pos.x);
  EXPECT_FLOAT_EQ(cannon->targetPosition.x, game_->World()->player->pos.x);
  NoDamage(5289, 1, kNpc, kNpc);
  EXPECT_NE(dynamic_cast<CEternalSlashAttackEffect*>(Find(kNpc, 1912)), nullptr);

  // The stance statuses' orbs (1038 moon 1215, 1040 sun 1214) and skill
  // 2581's collapsing star sphere (1203) on the user.
  for (const auto& [stance, orbs] : {std::pair<uint16_t, int32_t>{1040, 1214}, {1038, 1215}}) {
    Deliver(PacketBytes(0x043F).U16(stance).U32(kNpc).U8(1).U32(60000).U32(1).U32(0).U32(0));
    EXPECT_NE(dynamic_cast<CSunStanceEffect*>(Find(kNpc, orbs)), nullptr) << stance;
  }
  NoDamage(2581, 1, kNpc, kNpc);
  auto* sphere = dynamic_cast<CStarEmperorEffect*>(Find(kNpc, 1203));
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->lifetime, 60) << "the collapsing sphere lasts 60 frames";

  // Status 363 + slot with the element in the value: 0 fire, 1 wind, 2 water, 3 earth.
  Deliver(PacketBytes(0x043F).U16(365).U32(kNpc).U8(1).U32(60000).U32(2).U32(0).U32(0));
  auto* balls = dynamic_cast<CTetraBallEffect*>(Find(kNpc, 1263));
  ASSERT_NE(balls, nullptr) << "water";
  EXPECT_NE(balls->ballSlots[2], nullptr);
  EXPECT_EQ(balls->ballSlots[0], nullptr);

  const struct {
    uint32_t id;
    int job;
    uint16_t packet;
    int16_t count;
    int32_t effect;
  } counts[] = {{kNpc + 1, 4215, 0x01D0, 3, 1135}, {kNpc + 2, 4252, 0x01D0, 2, 1694}, {kNpc + 3, 4240, 0x0B73, 3, 1225}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.job);
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(c.id, true, c.job, 0));
    CGameActor* actor = game_->World()->GetActor(c.id);
    ASSERT_NE(actor, nullptr);
    actor->job = c.job;
    actor->pos = near;
    Deliver(PacketBytes(c.packet).U32(c.id).U16(uint16_t(c.count)));
    CEffect* shown = Find(c.id, c.effect);
    ASSERT_NE(shown, nullptr);
    if (auto* coins = dynamic_cast<CRichsCoinEffect*>(shown)) {
      EXPECT_EQ(coins->coinCount, c.count);
    }
    else if (auto* weapons = dynamic_cast<CServantWeaponEffect*>(shown)) EXPECT_EQ(weapons->CountWeapons(), c.count);
    else if (auto* souls = dynamic_cast<CSoulCollectEffect*>(shown)) EXPECT_EQ(souls->extraValue, c.count);
    else ADD_FAILURE() << "an effect of another class";
  }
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

// The homunculus keys go by whether the player's homunculus is present:
// once its update names it and its actor is in sight, its key toggles the
// homunculus window and its dismiss key sends the actor the dismiss command;
// after the player vaporizes it (skill 244) the id is still known but both
// keys do nothing.
TEST_F(ClientSkillPeripheryTest, TheHomunculusKeysDoNothingOnceItIsVaporized) {
  constexpr uint32_t kWindowKey = 51, kDismissKey = 52, kHomun = kNpc + 7;
  CClientState& state = client.State();
  if (!state.m_luaBridge) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
    state.m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk("function GetBehaviorOfHotKey2(set, key, modifier)\n"
                                          "  if key == 51 and modifier == 0 then return 124 end\n"
                                          "  if key == 52 and modifier == 0 then return 126 end\n"
                                          "  return -1\n"
                                          "end\n",
                                          "keys", &error))
      << error;
  roottest::WriteFieldMap(dir_);
  Enter();
  CGameActor* homun = AddNpc(kHomun, 15.0f, -10.0f);
  ASSERT_NE(homun, nullptr);
  // 0x0230 kind 0: the homunculus's id, its actor in sight.
  Deliver(PacketBytes(0x0230).U8(0).U8(0).U32(kHomun).U32(0));
  ASSERT_EQ(state.Companions().homunId, int32_t(kHomun));
  ASSERT_TRUE(state.Companions().homun.present);
  UIWindowMgr& windows = client.WindowManager();
  ASSERT_NE(windows.MakeWindow(WindowId::BasicInfo), nullptr);  // the window keys need it
  Deliver(PacketBytes(0x0B1B));  // the map is loaded: the keys work
  windows.chatInput = 0;         // no chat line takes the keys
  auto open = [&] { return windows.GetWindow(WindowId::HomunculusInfo) != nullptr; };
  auto dismissed = [&] { return homun->GetAiCommand(0)->values[0] == 9; };
  windows.OnKeyInput(kWindowKey, 0, true);
  EXPECT_TRUE(open());
  windows.OnKeyInput(kWindowKey, 0, true);
  EXPECT_FALSE(open());
  windows.OnKeyInput(kDismissKey, 0, true);
  EXPECT_TRUE(dismissed());
  homun->GetAiCommand(0)->values[0] = 0;

  NoDamage(244, 1, kSelf, kSelf);
  EXPECT_EQ(state.Companions().homunId, int32_t(kHomun));
  windows.OnKeyInput(kWindowKey, 0, true);
  EXPECT_FALSE(open());
  windows.OnKeyInput(kDismissKey, 0, true);
  EXPECT_FALSE(dismissed());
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

// Map flag 1 is the minimal-effects option, so the player's own "/mineffect"
// picks the second effect of a skill-use pair on a map without property 15
// too, from the map packet on that brings the setting back.
TEST_F(ClientSkillPeripheryTest, ThePlayersMinimalEffectsPickTheSkillUseEffectOnAnyMap) {
  roottest::WriteFieldMap(dir_);
  Enter();
  // One context for the whole run, as the running client has: making it again
  // binds the chat commands' switches anew.
  ClientMapHandlers& handlers = Handlers();
  auto deliver = [&](const PacketBytes& p) { ASSERT_TRUE(handlers.Handle(p.bytes.data(), p.bytes.size())); };
  const struct {
    int own;
    uint32_t bits;
    bool variant;
  } rows[] = {{1, 0, true}, {0, 0, false}, {1, 1u << 3, true}, {0, 1u << 3, true}};
  uint32_t user = kNpc;
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "own " << r.own << ", bits " << r.bits);
    CGameActor* npc = AddNpc(++user, 15.0f, -10.0f);
    ASSERT_NE(npc, nullptr);
    SetOwnMinimalEffects(r.own);
    deliver(PacketBytes(0x099B).U16(5).U32(r.bits));
    // 0x0114: skill 2332 by the NPC on the player, action type 6.
    deliver(PacketBytes(0x0114).U16(2332).U32(user).U32(kSelf).U32(0).U32(100).U32(100).U16(10).U16(1).U16(1).U8(6));
    EXPECT_EQ(npc->HasEffect(1545), r.variant);
    EXPECT_EQ(npc->HasEffect(886), !r.variant);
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
  Deliver(PacketBytes(0x011F).U32(kUnit).U32(kNpc).U16(20).U16(26).U8(131).U8(1));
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
// two of them and no shout, also in a costume that shows a player's job; the
// psychic wave's column has level + 2 rounds of two effects on the cell.
TEST_F(ClientSkillPeripheryTest, AGroundSkillShowsItsOwnEffectsOrOnlyAMonstersTwo) {
  roottest::WriteFieldMap(dir_);
  renderer_.emplace(client, 640, 480);
  Enter();
  auto ground = [&](uint16_t skill, uint32_t user, int16_t level) {
    Deliver(PacketBytes(0x0117).U16(skill).U32(user).U16(uint16_t(level)).U16(20).U16(26).U32(1000));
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
    bool costumed = false;  // the monster shows the wedding costume (option bit 12)
  } cases[] = {
      {"arrows to the user and the eight cells around", 47, false, 9, -1, true, false},
      {"a monster's 47 has no arrows", 47, true, 0, -1, false, false},
      {"a monster's 712", 712, true, 0, 409, false, false},
      {"a costumed monster's 712", 712, true, 0, 409, false, false, true},
      {"a costumed monster's 47 has no arrows", 47, true, 0, -1, false, false, true},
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
    user->option = c.costumed ? 1u << 12 : 0u;
    ASSERT_EQ(user->GetDisplayJob() == 22, c.costumed);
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
  game_->World()->CellToWorld(20, 26, x, z);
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

// Skill 2204 on a target (0x01DE) puts three effects around it with the
// game's own generator: the step between them, each one's distance and its
// kind (1443 to 1445) are the generator's next draws, in that order.
TEST_F(ClientSkillPeripheryTest, TheThreeEffectsAroundTheTargetFollowTheGamesGenerator) {
  roottest::WriteFieldMap(dir_);
  Enter();
  for (int32_t type : {1443, 1444, 1445}) ASSERT_TRUE(manager_->IsEffectTypeRegistered(type)) << type;
  ASSERT_NE(AddNpc(kNpc + 1, 15.0f, -10.0f), nullptr);
  CGameActor* target = AddNpc(kNpc + 2, 20.0f, -10.0f);
  ASSERT_NE(target, nullptr);
  // A seed whose three kinds differ, so that each effect is found by its kind.
  struct Draw {
    int32_t type;
    float radius, degrees;
  };
  uint32_t seed = 1;
  std::vector<Draw> draws;
  for (;; ++seed) {
    platform::MsvcRand expected(seed);
    const int step = (expected.Next() % 5 + 8) * 10;
    draws.clear();
    for (int i = 0; i < 3; ++i) {
      const float radius = float(expected.Next() % 10 + 5);
      draws.push_back({1443 + expected.Next() % 3, radius, float(i * step)});
    }
    if (draws[0].type != draws[1].type && draws[1].type != draws[2].type && draws[0].type != draws[2].type) break;
  }
  platform::SRand(seed);
  Deliver(PacketBytes(0x01DE).U16(2204).U32(kNpc + 1).U32(kNpc + 2).U32(0).U32(100).U32(100).U32(50).U16(1).U16(1)
              .U8(6));
  for (const Draw& d : draws) {
    SCOPED_TRACE(d.type);
    CEffect* around = Find(0, d.type);
    ASSERT_NE(around, nullptr);
    const float a = d.degrees * 3.14159265f / 180.0f;
    EXPECT_NEAR(around->position.x, target->pos.x + d.radius * std::cos(a), 1e-3f);
    EXPECT_NEAR(around->position.z, target->pos.z - d.radius * std::sin(a), 1e-3f);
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

// The looks of the player's statuses show once a map: a move within the map
// (0x0091 to the map the player stands on) makes a new player that does not
// attach them again, nor does the map's property packet after it; the player
// of the next map entered has them again.
TEST_F(ClientRunningEffectsTest, AMoveWithinTheMapDoesNotShowTheStatusLooksAgain) {
  roottest::WriteFieldMap(dir_);
  client.State().Character().accountId = kSelf;
  // struct.pack('<HhIBiiii', 0x043F, 86, self, 1, 9999, 0, 0, 0): status 86 without end.
  Deliver(PacketBytes(0x043F).U16(86).U32(kSelf).U8(1).U32(9999).U32(0).U32(0).U32(0));
  Enter();
  client.State().SetMapName("field");
  ASSERT_NE(game_->World()->player, nullptr);
  EXPECT_EQ(CountCarried(game_->World()->player, 203), 1);

  // struct.pack('<H16sHH', 0x0091, b'field.gat', 12, 14)
  PacketBytes move(0x0091);
  const std::string name = "field.gat";
  for (size_t i = 0; i < 16; ++i) move.U8(i < name.size() ? uint8_t(name[i]) : 0);
  Deliver(move.U16(12).U16(14));
  ASSERT_EQ(client.GetShell().modes.nextModeType, 0) << "no new game mode for the same map";
  const CGameActor* moved = game_->World()->player;
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(CountCarried(moved, 203), 0);
  Deliver(PacketBytes(0x01D6).U16(0));
  EXPECT_EQ(CountCarried(moved, 203), 0);

  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game_->OnExit();
  mode_ = roottest::EnterFieldMap(client);
  game_ = dynamic_cast<CGameMode*>(mode_.get());
  ASSERT_NE(game_, nullptr);
  ASSERT_NE(game_->World()->player, nullptr);
  EXPECT_EQ(CountCarried(game_->World()->player, 203), 1);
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

// The status-icon row the player carries lasts while the player is on the
// map: a status that comes long after the entry still gets its icon.
TEST_F(ClientRunningEffectsTest, TheStatusIconRowLastsPastItsFirstSeconds) {
  roottest::WriteFieldMap(dir_);
  const std::u8string iconFile = u8"data/texture/effect/콰그마이어.tga";
  dir_.WriteFile(std::string(iconFile.begin(), iconFile.end()), "x");
  renderer_.emplace(client, 640, 480);
  Enter();
  client.GetShell().frameTimer.SetCatchUp(0);
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  for (int frame = 0; frame < 600; ++frame) game_->OnUpdate();
  ASSERT_NE(player->StatusAura(), nullptr) << "the row ended by itself";
  EXPECT_EQ(CountCarried(player, 164), 1);
  Deliver(PacketBytes(0x0983).U16(8).U32(kSelf).U8(1).U32(120000).U32(90000).U32(0).U32(0).U32(0));
  for (int frame = 0; frame < 3; ++frame) game_->OnUpdate();
  bool shown = false;
  for (CGameObject* o : game_->World()->objects)
    if (auto* p = dynamic_cast<CEffectPrim*>(o); p && p->primId == 0 && p->ring[0].startAngle == 8) shown = true;
  EXPECT_TRUE(shown) << "no icon for a status after the first seconds";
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

// Map flag 1 is the minimal-effects option: each map packet (0x099B, 0x01D6)
// sets it back to the player's own setting (the options file's "/mineffect")
// and on where the map has property 15 (bit 3 of 0x099B) or is of a type that
// asks for it (0x01D6 type 8). Both the statuses starting on the map and the
// status looks that the map's restore (0x01D6) brings back go by it: 339 of
// level 3 shows 1469 in place of 1302, 1197 leaves out 1810 and 1201 leaves
// out 1852 but keeps 1853.
TEST_F(ClientRunningEffectsTest, TheMapPacketsSetTheAlternateStatusVisualsOverThePlayersOwnSetting) {
  roottest::WriteFieldMap(dir_);
  Enter();
  CGameActor* player = game_->World()->player;
  ASSERT_NE(player, nullptr);
  // One context for the whole run, as the running client has: making it again
  // binds the chat commands' switches anew.
  ClientMapHandlers& handlers = Handlers();
  auto deliver = [&](const PacketBytes& p) { ASSERT_TRUE(handlers.Handle(p.bytes.data(), p.bytes.size())); };
  auto status = [&](uint16_t id, bool on, uint32_t value) {
    deliver(PacketBytes(0x043F).U16(id).U32(kSelf).U8(on ? 1 : 0).U32(on ? 60000 : 0).U32(value).U32(0).U32(0));
  };
  auto shows = [&](int32_t id) { return Shows(manager_, player, id); };
  const int32_t kLooks[] = {1302, 1469, 1810, 1852, 1853};
  auto clear = [&] {
    for (int32_t id : kLooks)
      while (manager_->HasEffect(int32_t(player->gid), id)) manager_->StopEffect(int32_t(player->gid), id);
  };
  const struct {
    int own;           // the player's "/mineffect"
    uint32_t bits;     // the map's properties (0x099B for the map key below)
    int16_t type;      // the map type and key (0x01D6)
    bool byProperties; // the option after 0x099B
    bool byType;       // the option after 0x01D6
  } rows[] = {
      {0, 1u << 3, 0, true, true},   // property 15 forces it
      {0, 0, 0, false, false},       // the next map gives the player's setting back
      {1, 0, 0, true, true},         // the player's own setting
      {1, 1u << 3, 0, true, true},
      {0, 0, 8, false, true},        // a map type that asks for it
      {0, 0, 0, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "own " << r.own << ", bits " << r.bits << ", type " << r.type);
    SetOwnMinimalEffects(r.own);
    deliver(PacketBytes(0x099B).U16(uint16_t(r.type)).U32(r.bits));
    EXPECT_EQ(client.State().Options().effects.minEffectOption, r.byProperties ? 1 : 0);
    status(339, true, 3);
    status(1197, true, 0);
    status(1201, true, 0);
    EXPECT_EQ(shows(1469), r.byProperties);
    EXPECT_EQ(shows(1302), !r.byProperties);
    EXPECT_EQ(shows(1852), !r.byProperties);
    EXPECT_TRUE(shows(1853));

    // The map type's restore walks the player's statuses again.
    clear();
    game_->World()->statusVisualsApplied = 0;
    deliver(PacketBytes(0x01D6).U16(uint16_t(r.type)));
    EXPECT_EQ(game_->World()->statusVisualsApplied, 1);
    EXPECT_EQ(shows(1469), r.byType);
    EXPECT_EQ(shows(1302), !r.byType);
    EXPECT_EQ(shows(1810), !r.byType);
    EXPECT_EQ(shows(1852), !r.byType);
    EXPECT_TRUE(shows(1853));

    for (uint16_t id : {339, 1197, 1201}) status(id, false, 0);
    clear();
  }
}

// A map that forces the minimal effects on (property 15) leaves the player's
// own "/mineffect" as it was: the options file written while the player
// stands there keeps 0, so the next start shows the full effects again.
TEST_F(ClientRunningEffectsTest, TheOptionsFileKeepsThePlayersOwnMinimalEffectsOnAMapThatForcesThem) {
  roottest::WriteFieldMap(dir_);
  dir_.MakeDir("SaveData");
  Enter();
  ClientMapHandlers& handlers = Handlers();  // one context, as in the running client
  SetOwnMinimalEffects(0);
  ASSERT_TRUE(state::RunBuiltinScripts(*client.State().m_luaBridge));  // the options file's script
  const PacketBytes properties = PacketBytes(0x099B).U16(0).U32(1u << 3);
  ASSERT_TRUE(handlers.Handle(properties.bytes.data(), properties.bytes.size()));
  ASSERT_EQ(client.State().Options().effects.minEffectOption, 1);
  client.State().SaveOptions();
  const std::vector<uint8_t> bytes = dir_.ReadFile("SaveData/OptionInfo.lua");
  const std::string saved(bytes.begin(), bytes.end());
  EXPECT_NE(saved.find("CmdOnOffValue[\"/mineffect\"] = 0\r\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("CmdOnOffValue[\"/mineffect\"] = 1"), std::string::npos);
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

namespace {

// The skill effects of the running client, launched on the player by the map
// server's 0x01F3: what their steps launch and what the primitives draw.
class ClientSkillFxTest : public ClientRunningEffectsTest {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir_);
    renderer_.emplace(client, 640, 480);
    Enter();
    client.GetShell().frameTimer.SetCatchUp(0);  // one logic frame per update
  }
  void Launch(int32_t type, uint32_t on = kSelf) {
    Deliver(PacketBytes(0x01F3).U32(on).U32(static_cast<uint32_t>(type)));
  }
  std::vector<CEffectPrim*> Prims(int32_t kind = -1) const {
    std::vector<CEffectPrim*> out;
    for (CGameObject* o : game_->World()->objects)
      if (auto* p = dynamic_cast<CEffectPrim*>(o); p && (kind < 0 || p->primId == kind)) out.push_back(p);
    return out;
  }
  // The skill effects an actor carries, of one type.
  static std::vector<CTovEffect*> Carried(CAbleToMakeEffect* actor, int32_t type) {
    std::vector<CTovEffect*> out;
    for (AttachedEffect* e : actor->effectList)
      if (auto* tov = dynamic_cast<CTovEffect*>(e); tov && tov->Type() == type) out.push_back(tov);
    return out;
  }
  CAbleToMakeEffect* Player() const { return game_->World()->player; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game_->OnUpdate();
  }
};

// Each effect type names the primitive kinds its script launches; each kind
// runs its step and draws its triangles through the renderer (the sprite
// kinds draw sprite quads, and the field map holds no sprites: they only
// step; the emitter draws nothing of its own, and the ground target lays its
// cells through the ground, not as triangles of its own).
TEST_F(ClientSkillFxTest, KindsLaunchAndDraw) {
  struct Row {
    int32_t type;
    std::vector<int32_t> kinds;
    bool draws = true;
    // Launched again after so many frames while not yet drawn (0: once).
    int again = 0;
  };
  const std::vector<std::vector<Row>> groups = {
      // darts
      {{27, {9}}, {522, {117}}},
      // camera-facing orbs, flashes and glow stacks
      {{335, {72}}, {726, {131}}, {1051, {171}}, {669, {172}}},
      // image rows and screen sweeps
      {{503, {109}}, {787, {133}}, {791, {134}}},
      // ground strips, blades, boxes and tumbling squares
      {{226, {37}}, {303, {55}}, {337, {75}}, {347, {78}}, {416, {98}}, {895, {162}}},
      // prisms, funnels, rainbow bands, bouncing trails and crackling arcs
      {{307, {66}}, {330, {70}}, {410, {93}}, {432, {101}}, {703, {129}}},
      // blinking lights, wings, spark squares and the sprite primitive
      {{345, {76}}, {713, {130}}, {856, {156}}, {1240, {168}, false}},
      // screen fans and funnels
      {{16, {3}}, {0, {13}}},
      // missile cards
      {{13, {15}}, {9, {16}}},
      // wall and arc variants
      {{437, {105}}, {438, {106}}, {830, {144}}, {832, {146}}, {831, {149}}, {1286, {173}}},
      // ring-record shapes
      {{439, {56}}, {336, {61}}, {329, {69}}, {349, {79}}, {366, {89}}, {757, {132}}, {827, {143}}},
      // sparkle records (the fountain's sparkles start under the ground at
      // random depths and rise for its 100 frames: one launch may show none)
      {{202, {29}, true, 100}, {349, {80}}, {411, {94}}, {506, {111}}, {518, {115}}},
      // boxes, helices, arcs and blades
      {{374, {90}}, {794, {135}}, {796, {136}}, {882, {159}}},
      // streams, ribbons and sprite ghosts
      {{851, {152}, false}, {898, {165}}, {900, {166}}},
      // ring walls
      {{54, {23}}, {56, {25}}, {231, {41}}, {304, {57}}, {314, {60}}, {316, {63}}, {488, {108}}, {343, {110}},
       {514, {113}}, {537, {118}}},
      // pulsing ring walls
      {{222, {24}}, {12, {30}}, {223, {31}}, {239, {36}}, {280, {50}}, {321, {65}}, {487, {107}}, {805, {139}},
       {939, {169}}},
      // sprite particles
      {{0, {5}, false}, {10, {6}, false}, {7, {7}, false}, {117, {8}, false}, {162, {21}, false}, {163, {40}, false},
       {267, {46}, false}, {302, {51}, false}, {358, {84}, false}, {338, {85}, false}, {618, {124}, false}},
      // screen quads
      {{1, {0}}, {51, {2}}},
      // camera-facing squares
      {{651, {27}}, {297, {52}}, {411, {96}}, {811, {141}}, {883, {160}}},
      // echo icons and floating notes
      {{467, {68}}, {758, {147}}, {854, {155}}, {969, {170}}},
      // bands, halos and tubes
      {{339, {73}}, {346, {77}}, {408, {91}}, {718, {137}}},
      // flat blades and waves
      {{262, {44}}, {361, {86}}, {409, {92}}, {854, {154}}, {896, {163}}},
      // electric arc, shield dome, ground target and effect emitter
      {{433, {102}}, {436, {104}}, {513, {112}, false}, {551, {120}, false}},
      // sprite variants
      {{853, {153}, false}},
  };
  for (const std::vector<Row>& rows : groups) {
    std::map<int32_t, std::set<int32_t>> seen, drawn;
    for (const Row& row : rows) Launch(row.type);
    auto done = [&] {
      for (const Row& row : rows)
        for (int32_t kind : row.kinds)
          if (!seen[row.type].count(kind) || (row.draws && !drawn[row.type].count(kind))) return false;
      return true;
    };
    // The fireflies burst 300 to 349 frames after their launch and show from
    // the 155th frame of their burst.
    for (int frame = 0; frame < 600 && !done(); ++frame) {
      for (const Row& row : rows)
        if (row.again && frame > 0 && frame % row.again == 0 && !drawn[row.type].count(row.kinds.front()))
          Launch(row.type);
      game_->OnUpdate();
      for (CEffectPrim* p : Prims()) {
        if (!p->Owner()) continue;
        seen[p->Owner()->Type()].insert(p->primId);
        if (p->tri.data()) drawn[p->Owner()->Type()].insert(p->primId);
      }
    }
    for (const Row& row : rows)
      for (int32_t kind : row.kinds) {
        EXPECT_EQ(seen[row.type].count(kind), 1u) << "type " << row.type << " kind " << kind;
        EXPECT_EQ(drawn[row.type].count(kind), row.draws ? 1u : 0u) << "type " << row.type << " kind " << kind;
      }
    Frames(400);  // let them end
  }
}

// Primitives that launch effects of their own while they are drawn: the
// screen sweep that skill 445 attaches to its target (type 503, aimed at the
// target's id) starts effect 506 on that actor in the sweep's first 180
// frames, and the emitters start theirs on the player, handing them the
// emitter's point and, for 552 and 1205, the frame and its parity.
TEST_F(ClientSkillFxTest, DrawnKindsLaunchEffects) {
  struct Row {
    int32_t type;
    int32_t kind;
    int32_t launched;
    bool step;  // the second vector of message 14
  };
  const Row rows[] = {{503, 109, 506, false}, {551, 120, 552, true}, {555, 120, 556, false}, {1204, 120, 1205, true}};
  for (const Row& row : rows) {
    if (row.type == 503)  // 0x011A: skill 445 on the player, by the player
      Deliver(PacketBytes(0x011A).U16(445).U16(1).U32(kSelf).U32(kSelf).U8(1));
    else
      Launch(row.type);
    size_t most = 0;
    bool checked = false;
    std::optional<C3dVector> drawnAt;  // the emitter's point when it was last drawn
    for (int frame = 0; frame < 60; ++frame) {
      game_->OnUpdate();
      const std::vector<CTovEffect*> started = Carried(Player(), row.launched);
      most = std::max(most, started.size());
      const std::vector<CEffectPrim*> prims = Prims(row.kind);
      if (!started.empty() && !prims.empty() && !checked) {
        checked = true;
        const CTovEffect* last = started.back();
        if (row.kind == 120) {
          ASSERT_TRUE(drawnAt.has_value());
          EXPECT_EQ(last->targetPos.x, drawnAt->x) << row.type;
          EXPECT_EQ(last->targetPos.z, drawnAt->z) << row.type;
        }
        if (row.step) {
          EXPECT_EQ(std::fmod(last->stepVec.x, 8.0f), 0.0f) << row.type << ": a frame that is a multiple of 8";
          EXPECT_EQ(last->stepVec.y, std::fmod(last->stepVec.x, 16.0f) != 0.0f ? 1.0f : 0.0f) << row.type;
        }
      }
      if (!prims.empty()) drawnAt = prims.front()->ring[0].point[0];
    }
    EXPECT_TRUE(checked) << row.type << " launched " << row.launched;
    EXPECT_GT(most, 0u) << row.type;
    Frames(400);
  }
}

// A skill effect takes the duration of its type, the ".str" clip of its type
// (the reduced clip under the minimal-effects option where one exists, a
// random one of a numbered set, a restart limit) and steps once per logic
// frame, or once per pass for the types that always run.
TEST_F(ClientSkillFxTest, DurationClipAndGate) {
  struct Clip {
    int32_t type;
    int minimal;
    std::set<std::string> names;
    int32_t loopMax;
    int32_t duration;
  };
  const Clip clips[] = {
      {717, 0, {"Angelus.str"}, 0, -1},
      {717, 1, {"jong_mini.str"}, 0, -1},
      {40, 1, {"Cross.str"}, 0, -1},
      {10, 1, {"memor_min.str"}, 0, 100},
      {25, 0, {"Firewall1.str", "Firewall2.str"}, 0, -1},
      {1021, 0, {"dust.str"}, 10, -1},
      {1040, 0, {"gc_darkcrow.str"}, 9999, -1},
      {0, 0, {""}, 0, 50},
      {12, 0, {""}, 0, 40},
      {837, 0, {""}, 0, 60},
  };
  for (const Clip& c : clips) {
    client.State().Options().effects.minEffectOption = c.minimal;
    Launch(c.type);
    const std::vector<CTovEffect*> carried = Carried(Player(), c.type);
    ASSERT_EQ(carried.size(), 1u) << c.type;
    const CTovEffect* effect = carried.front();
    EXPECT_EQ(c.names.count(effect->StrName()), 1u) << c.type << ": " << effect->StrName();
    EXPECT_EQ(effect->strLoopMax, c.loopMax) << c.type;
    if (c.duration >= 0) {
      EXPECT_EQ(effect->GetDuration(), c.duration) << c.type;
    }
    Frames(120);
  }
  client.State().Options().effects.minEffectOption = 0;

  // A duration of 0 (type 161) or a type past the table's end still steps once.
  for (int32_t type : {161, 3001}) {
    Launch(type);
    ASSERT_EQ(Carried(Player(), type).size(), 1u) << type;
    Frames(1);
    EXPECT_TRUE(Carried(Player(), type).empty()) << type << " ended after one step";
  }

  // Screen frames without a logic frame step only the always-run types.
  platform::FakeClock clock;
  platform::ScopedClock scoped(&clock);
  client.GetShell().frameTimer.SetCatchUp(1);
  client.GetShell().frameTimer.Reset();
  Launch(0);
  Launch(37);  // always runs
  auto frameOf = [&](int32_t type) {
    const std::vector<CTovEffect*> carried = Carried(Player(), type);
    return carried.empty() ? -1 : carried.front()->frameCount;
  };
  Frames(3);
  EXPECT_EQ(frameOf(0), 0);
  EXPECT_EQ(frameOf(37), 3);
  clock.Advance(client.GetShell().frameTimer.Period());
  Frames(1);
  EXPECT_EQ(frameOf(0), 1);
  EXPECT_EQ(frameOf(37), 4);
}

// The scripts that mark their owner set its render flags and pass values
// each logic frame; the player's drawing spends the flags, so the first step
// after a draw clears them and each script sets its own again.
TEST_F(ClientSkillFxTest, MarkingScripts) {
  CRenderObject& player = *Player();
  struct Mark {
    int32_t type;
    int steps;  // the last step had the frame counter steps - 1
    uint32_t flags;
    int32_t (*pass)(const CRenderObject&);
    int32_t value;
  };
  auto phase = [](const CRenderObject& o) -> int32_t { return o.effectPhase; };
  auto overlay = [](const CRenderObject& o) -> int32_t { return o.overlayAlpha; };
  auto blink = [](const CRenderObject& o) -> int32_t { return o.blinkPhase; };
  auto none = [](const CRenderObject&) -> int32_t { return 0; };
  const Mark marks[] = {
      {424, 60, 0x800, overlay, 59},         // the frame counter, at most 200
      {414, 10, 0x40, phase, 18},            // twice the frame counter
      {414, 19, 0x00, phase, 34},            // past frame 17: unmarked, the last value kept
      {425, 30, 0x00, none, 0},              // unmarked up to frame 29
      {425, 31, 0x1000, phase, 0},           // from frame 30, counted from 30
      {425, 41, 0x1000, phase, 10},
      {446, 20, 0x20000 | 0x40, blink, 19},  // with the glow phase up to frame 24
      {446, 30, 0x20000, blink, 29},
      {375, 5, 0x8, none, 0},
      {396, 5, 0x1 | 0x8, none, 0},
  };
  for (const Mark& m : marks) {
    player.renderFlags = 0;
    player.effectPhase = 0;
    player.overlayAlpha = player.blinkPhase = 0;
    Launch(m.type);
    // The field map holds no body sprite: each frame marks the player drawn
    // as its sprite drawing would.
    for (int i = 0; i < m.steps; ++i) {
      player.drawnFlag = 1;
      game_->OnUpdate();
    }
    EXPECT_EQ(player.renderFlags, m.flags) << m.type << " after " << m.steps;
    EXPECT_EQ(m.pass(player), m.value) << m.type << " after " << m.steps;
    if (m.type == 446 && m.steps == 20) {
      EXPECT_EQ(player.effectPhase, 19 + 11);
    }
    for (CTovEffect* e : Carried(Player(), m.type)) e->SetDuration(0);
    Frames(2);
  }
}

// A marking effect that has ended leaves nothing set on the player: the
// player's own step does not clear its render flags, but the status-icon
// effect (164) it carries for good steps every logic frame and clears them
// after each draw, while the ended effect no longer sets its bits again.
TEST_F(ClientSkillFxTest, AnEndedMarkLeavesThePlayersRenderFlagsClear) {
  CRenderObject& player = *Player();
  ASSERT_EQ(Carried(Player(), 164).size(), 1u) << "the player carries its status icons";
  struct Mark {
    int32_t type;
    int steps;
    uint32_t flags;  // set while it runs
  };
  const Mark marks[] = {{375, 5, 0x8}, {396, 5, 0x1 | 0x8}, {425, 35, 0x1000}, {446, 20, 0x20000 | 0x40}};
  for (const Mark& m : marks) {
    Launch(m.type);
    ASSERT_EQ(Carried(Player(), m.type).size(), 1u) << m.type;
    for (int i = 0; i < m.steps; ++i) {
      player.drawnFlag = 1;  // drawn each frame, as its sprite drawing would
      game_->OnUpdate();
    }
    EXPECT_EQ(player.renderFlags, m.flags) << m.type << " while it runs";
    for (CTovEffect* e : Carried(Player(), m.type)) e->SetDuration(0);
    for (int i = 0; i < 3; ++i) {
      player.drawnFlag = 1;
      game_->OnUpdate();
    }
    EXPECT_TRUE(Carried(Player(), m.type).empty()) << m.type << " has ended";
    EXPECT_EQ(player.renderFlags, 0u) << m.type << " leaves its bits behind";
  }
  EXPECT_EQ(Carried(Player(), 164).size(), 1u);
}

// The inline scripts of the 300 types: the lute strike (303) shakes the view
// at its frame 44 only and tints its owner with flag 8 from frame 20 (to
// frame 120 or its end);
// the heart (343) raises its twenty rings at frame 0 only.
TEST_F(ClientSkillFxTest, InlineScripts300) {
  client.State().Options().effects.cameraShake = 1;
  CRenderObject& player = *Player();
  CView* view = game_->View();
  ASSERT_NE(view, nullptr);
  player.SetArgb(255, 255, 255, 255);
  Launch(303);
  ASSERT_EQ(Carried(Player(), 303).size(), 1u);
  const int duration = Carried(Player(), 303).front()->GetDuration();
  ASSERT_GT(duration, 45);
  for (int f = 0; f < std::min(duration, 121); ++f) {
    player.drawnFlag = 1;  // drawn each frame: the flags are set again
    const uint32_t shakes = view->shakeStart;
    game_->OnUpdate();
    // This frame's step had the frame counter f.
    EXPECT_EQ(view->shakeStart != shakes || (f == 44 && view->shakeActive), f == 44) << f;
    const bool tinted = f >= 20;
    EXPECT_EQ((player.renderFlags & 0x8) != 0, tinted) << f;
    if (tinted) {
      EXPECT_EQ(player.colorB, 150) << f;
    }
  }
  for (CTovEffect* e : Carried(Player(), 303)) e->SetDuration(0);
  Frames(200);

  Launch(343);
  Frames(1);
  const size_t rings = Prims(PRIM_FLAME_RING_OFFSET).size();
  EXPECT_EQ(rings, 20u);
  Frames(5);
  EXPECT_EQ(Prims(PRIM_FLAME_RING_OFFSET).size(), rings) << "nothing after frame 0";
}

// Primitive values that follow the client around them: the walls' fade-in
// under the minimal-effects option (173: +5 in frames 1 to 29, at most 150 or
// 80; 146: +25 in frames 1 to 9, at most 250 or 125; the cross flash 44 of
// style 24: +15 or +8 in frames 11 to 20),
// and the shield dome facing away from the actor that carries its effect.
TEST_F(ClientSkillFxTest, KindsFollowOptionAndCarrier) {
  struct Cap {
    int32_t type;
    int32_t kind;
    int minimal;
    int16_t cap;
  };
  const Cap caps[] = {{1286, 173, 0, 145}, {1286, 173, 1, 80}, {832, 146, 0, 225},
                      {832, 146, 1, 125}, {262, 44, 0, 150},  {262, 44, 1, 80}};
  for (const Cap& c : caps) {
    client.State().Options().effects.minEffectOption = c.minimal;
    Launch(c.type);
    int16_t most = 0;
    for (int frame = 0; frame < 70; ++frame) {
      game_->OnUpdate();
      for (CEffectPrim* p : Prims(c.kind))
        for (const PrimRing& r : p->ring)
          if (r.active == 1) most = std::max(most, r.alpha);
    }
    EXPECT_EQ(most, c.cap) << c.type << " minimal " << c.minimal;
    for (CTovEffect* e : Carried(Player(), c.type)) e->SetDuration(0);
    Frames(400);
  }
  client.State().Options().effects.minEffectOption = 0;

  // 436: the dome's start angle is the carrier's turn + 180, its centre five
  // units to the side; it fades in to 120.
  Player()->angle = 200.0f;
  Launch(436);
  Frames(60);
  const std::vector<CEffectPrim*> domes = Prims(PRIM_SHIELD_DOME);
  ASSERT_FALSE(domes.empty());
  const PrimRing& r = domes.front()->ring[0];
  EXPECT_EQ(r.startAngle, 20);
  EXPECT_FLOAT_EQ(r.point[1].x, 5.0f * CosDeg(110));
  EXPECT_FLOAT_EQ(r.point[1].z, 5.0f * SinDeg(110));
  EXPECT_EQ(r.alpha, 120);
}

// The sprite kinds take their sprite and act from the game folder's effect
// sprites ("이팩트\particle1" of the particle spray, type 1207).
TEST_F(ClientSkillFxTest, SpriteKindsLoadTheirSpritesFromTheGameFolder) {
  worldtest::WriteWalkerSprite(dir_, reinterpret_cast<const char*>(u8"이팩트/particle1"), 200, 200, 255);
  Launch(1207);
  Frames(3);
  const std::vector<CEffectPrim*> sprays = Prims(PRIM_SPRAY_SPRITE);
  ASSERT_FALSE(sprays.empty());
  for (CEffectPrim* p : sprays) {
    EXPECT_NE(p->Sprite(), nullptr);
    EXPECT_NE(p->Act(), nullptr);
  }
}

// The echo icon of the item-icon effects (type 467, kind 68): its ten layers
// grow by 13 a frame in frames 1 to 19 up to their caps 70, 90 … 250 (33, 56
// … 240 in mode 2), then the nine outer ones fade by 5 a frame (the eight
// outer ones by 2 in mode 2).
TEST_F(ClientSkillFxTest, EchoIconLayersGrowToTheirCapsThenFade) {
  Launch(467);
  CEffectPrim* icon = nullptr;
  std::array<float, 11> start{};
  for (int t = 1; t <= 25; ++t) {
    game_->OnUpdate();
    if (!icon) {
      const std::vector<CEffectPrim*> icons = Prims(PRIM_ECHO_ICON);
      ASSERT_FALSE(icons.empty());
      icon = icons.front();
      ASSERT_EQ(icon->ring[0].active, 1);
      ASSERT_EQ(icon->ring[0].ringFrame, 1);
      for (int j = 1; j <= 10; ++j) start[size_t(j)] = icon->ring[0].pointHeight[j] - 13.0f;
    }
    const PrimRing& r = icon->ring[0];
    const int m = r.pointFlag[4];
    for (int j = 1; j <= 10; ++j) {
      const float cap = m == 2 ? 33.0f + 23.0f * float(j - 1) : 70.0f + 20.0f * float(j - 1);
      const float grown = std::min(start[size_t(j)] + 13.0f * float(std::min(t, 19)), std::max(cap, start[size_t(j)]));
      const bool fades = j <= (m == 2 ? 8 : 9);  // the icon itself (and layer 9 in mode 2) stays
      const float faded = !fades ? grown : std::max(grown - (m == 2 ? 2.0f : 5.0f) * float(std::max(t - 19, 0)), 0.0f);
      EXPECT_FLOAT_EQ(r.pointHeight[j], faded) << "layer " << j << " frame " << t << " mode " << m;
    }
  }
}

// Effect ids from the map server are outside bytes: an id without a step,
// one past the duration table or past every table ends quietly, and the
// client goes on.
TEST_F(ClientSkillFxTest, HostileEffectIdsEndQuietly) {
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kNpc, false, 86, 6));
  const int32_t ids[] = {-1, 19, 243, 2999, 3000, 59999, 60000, 60001, 0x7FFFFFFF, INT32_MIN};
  for (int32_t id : ids) {
    Launch(id);
    Launch(id, kNpc);
  }
  Frames(3);
  CAbleToMakeEffect* npc = game_->World()->GetActor(kNpc);
  ASSERT_NE(npc, nullptr);
  for (int32_t id : ids) {
    EXPECT_TRUE(Carried(Player(), id).empty()) << id;
    EXPECT_TRUE(Carried(npc, id).empty()) << id;
  }
  Launch(0);
  EXPECT_EQ(Carried(Player(), 0).size(), 1u) << "the client goes on";
}

}  // namespace
