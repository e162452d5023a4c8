// The effect-carrying ground objects and the small world objects: ground
// scope sizes, arrow speeds, attack sprite timing, map effect sources,
// launcher lifetimes, sound source edges, corpse fades and the copies' fades.
#include "ActorFixture.h"

#include <memory>
#include <utility>
#include <vector>

#include "resource/WorldRes.h"
#include "world/actors/ActorRecords.h"
#include "world/ground/GroundObjects.h"
#include "world/view/SmallObjects.h"

namespace actortest {
namespace {

class GroundObjects : public ActorWorld {
 protected:
  GroundObjects() {
    world->CreatePlayer();
    world->player->gid = static_cast<int32_t>(client.accountId);
    effects.made.clear();  // the player's own status effect
  }
  template <class T>
  T* Add(std::unique_ptr<T> object) {
    T* raw = object.get();
    world->AddObject(std::move(object));
    return raw;
  }
};

TEST(GroundScope, SidesByTable) {
  EXPECT_EQ(GroundScopeSide(85, 0), 11);
  EXPECT_EQ(GroundScopeSide(2213, 0), 18);
  EXPECT_EQ(GroundScopeSide(5278, 0), 19);
  EXPECT_EQ(GroundScopeSide(736, 0), -2);
  EXPECT_EQ(GroundScopeSide(12345, 4), 4);  // the registered skill action's side
}

TEST_F(GroundObjects, ScopeMarksItsSquareUntilItsEnd) {
  auto scope = std::make_unique<CGroundScope>(Context());
  scope->SendMsg(nullptr, 14, 10, 12, 0, 0);
  scope->SendMsg(nullptr, 115, platform::GetTickMs() + 100, 0, 0, 0);
  scope->SendMsg(nullptr, 117, 85, 0, 0, 0);
  EXPECT_EQ(scope->size, 13);
  EXPECT_FLOAT_EQ(scope->angleStep, 0.5f / 13.0f);
  // The texture turns about the square's centre: unturned its corners are
  // the texture's, a half turn swaps them, a quarter turn moves each on.
  const float pi = 3.14159265f;
  const struct {
    float angle;
    int dx, dy;
    float u, v;
  } corners[] = {
      {0, 0, 0, 0, 0}, {0, 13, 13, 1, 1}, {pi, 0, 0, 1, 1}, {pi, 13, 13, 0, 0}, {pi / 2, 0, 0, 0, 1}, {pi / 2, 13, 0, 0, 0},
  };
  for (const auto& c : corners) {
    SCOPED_TRACE(testing::Message() << c.angle << " (" << c.dx << ", " << c.dy << ")");
    scope->angle = c.angle;
    float u = 0, v = 0;
    scope->CornerUv(c.dx, c.dy, u, v);
    EXPECT_NEAR(u, c.u, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
  }
  scope->angle = 0;
  EXPECT_TRUE(scope->OnProcess());
  clock.Advance(101);
  EXPECT_FALSE(scope->OnProcess());
  // No marker: size 0 and no turning.
  scope->SendMsg(nullptr, 117, 736, 0, 0, 0);
  EXPECT_EQ(scope->size, 0);
  EXPECT_EQ(scope->angleStep, 0.0f);
  EXPECT_STREQ(scope->TextureName(false), "effect\\magic_target.tga");
}

TEST_F(GroundObjects, ArrowSpeedsUpOverShortDistances) {
  struct Row {
    float distance, factor, ticks;
  };
  for (const Row& row : {Row{20.0f, 2.0f, 4.0f}, Row{80.0f, 1.0f, 8.0f}}) {
    SCOPED_TRACE(row.distance);
    CArrowEffect* arrow = Add(std::make_unique<CArrowEffect>(Context()));
    C3dVector from(0.0f, 0.0f, 0.0f), to(row.distance, 0.0f, 0.0f);
    float delay = 2.0f;
    arrow->SendMsg(nullptr, 64, RecordParam(&from), RecordParam(&to), RecordParam(&delay), 0);
    EXPECT_FALSE(arrow->isVisible);
    clock.Advance(24);
    EXPECT_TRUE(arrow->OnProcess());  // still waiting
    EXPECT_FALSE(arrow->isVisible);
    clock.Advance(24);
    EXPECT_TRUE(arrow->OnProcess());
    EXPECT_TRUE(arrow->isVisible);
    EXPECT_FLOAT_EQ(arrow->speedFactor, row.factor);
    // It stays until it has flown 8 / factor ticks and is at the target then.
    int ticks = 0;
    bool keep = true;
    while (keep && ticks < 20) {
      clock.Advance(24);
      ++ticks;
      keep = arrow->OnProcess();
      if (static_cast<float>(ticks) == row.ticks) {
        EXPECT_NEAR(arrow->pos.x, row.distance, 1e-3f);
      }
    }
    EXPECT_EQ(static_cast<float>(ticks), row.ticks + 1.0f);
  }
  EXPECT_EQ(ArrowSpriteOf(1666), "CANON_BULLET_2");
  EXPECT_EQ(ArrowSpriteOf(4308), "su_soulattack");
  EXPECT_EQ(AttackSpriteOf(1959), "ENTWEIHEN_BULLET");
}

// A monster's attack sprite plays its act's delay (2 ticks for the hydra),
// scaled by the replay's speed as the actors' delays are: at half the delay
// it plays its four motions in half the time and is gone then.
TEST_F(GroundObjects, AttackSpriteFollowsTheReplaySpeed) {
  restest::ActSpec act;
  act.actions.push_back(std::vector<restest::ActMotionSpec>(4));
  act.delays = {3.0f};
  const std::string monsters = "sprite/" + std::string(reinterpret_cast<const char*>(u8"몬스터")) + "/";
  folder.Write(monsters + "hydra_atk.act", restest::MakeAct(act));
  folder.Write(monsters + "mandragora_atk.act", restest::MakeAct(act));
  const struct {
    float replay;
    int32_t job;
    float delay;
  } kCases[] = {{1.0f, 1068, 2.0f}, {0.5f, 1068, 1.0f}, {1.0f, 1020, 3.0f}, {0.5f, 1020, 1.5f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "replay " << c.replay << ", job " << c.job);
    mode.replay = c.replay;
    auto sprite = std::make_unique<CMandraAttackEffect>(Context());
    sprite->SendMsg(nullptr, 14, 0, 0, c.job, 0);
    ASSERT_NE(sprite->GetActRes(), nullptr);
    EXPECT_FLOAT_EQ(sprite->motionDelay, c.delay);
    const int lastTick = static_cast<int>(4.0f * c.delay) - 1;  // still on the fourth motion
    clock.Advance(uint32_t(24 * lastTick));
    EXPECT_TRUE(sprite->OnProcess());
    EXPECT_EQ(sprite->curMotion, 3);
    clock.Advance(24);
    EXPECT_FALSE(sprite->OnProcess());
  }
}

TEST_F(GroundObjects, LaunchersAlwaysLiveTheirLife) {
  for (bool managerTakes : {false, true}) {
    SCOPED_TRACE(managerTakes);
    effects.registered.clear();
    if (managerTakes) effects.registered.insert(500);
    effects.made.clear();
    auto launcher = std::make_unique<CDummyEffectLauncher>(Context());
    C3dVector at(5.0f, 0.0f, 5.0f);
    launcher->SendMsg(nullptr, 14, RecordParam(&at), 500, 300, 0);
    EXPECT_EQ(launcher->lifeTicks, 300);
    EXPECT_FLOAT_EQ(launcher->pos.x, 5.0f);
    EXPECT_EQ(effects.made.empty(), managerTakes);  // carried only when the manager did not take it
    clock.Advance(7200);
    EXPECT_TRUE(launcher->OnProcess());
    clock.Advance(24);
    EXPECT_FALSE(launcher->OnProcess());  // 7.2 s and a tick later
  }
  // Life 333 hands the angle to the carried effect.
  auto launcher = std::make_unique<CDummyEffectLauncher>(Context());
  C3dVector at;
  launcher->SendMsg(nullptr, 14, RecordParam(&at), 600, 333, 45);
  ASSERT_FALSE(launcher->effectList.empty());
  auto* effect = static_cast<RecordingEffect*>(launcher->effectList.front());
  ASSERT_FALSE(effect->messages.empty());
  EXPECT_EQ(effect->messages[0].first, 14);
}

TEST_F(GroundObjects, MapEffectSourceWaitsForThePlayer) {
  RSW_EFFECT record;
  record.position = C3dVector(200.0f, 0.0f, 0.0f);
  record.effectId = 47;
  record.params[0] = 30.0f;
  auto source = std::make_unique<CEffectMaker>(Context());
  source->SendMsg(nullptr, 14, RecordParam(&record), 0, 0, 0);
  EXPECT_EQ(source->period, 30u);
  EXPECT_LE(source->counter, 30u);
  world->player->pos = C3dVector(0.0f, 0.0f, 0.0f);
  for (int i = 0; i < 100; ++i) source->OnProcess();
  EXPECT_TRUE(effects.made.empty());  // 200 units away: counts, launches nothing
  world->player->pos = C3dVector(150.0f, 0.0f, 0.0f);
  source->OnProcess();  // counter long past the period: at once
  EXPECT_EQ(effects.made, std::vector<int32_t>{47});
  ASSERT_FALSE(source->effectList.empty());
  EXPECT_EQ(static_cast<RecordingEffect*>(source->effectList.front())->messages[0].first, 46);
}

TEST_F(GroundObjects, SoundSourceEdgesAndPlays) {
  auto source = std::make_unique<CSoundMaker>(Context());
  RSW_SOUND record;
  record.waveName = "wave.wav";
  record.position = C3dVector(0.0f, 0.0f, 0.0f);
  record.volume = 0.5f;
  record.width = 10;
  record.height = 4;
  record.range = 60.0f;
  record.cycle = 0.0f;
  source->SendMsg(nullptr, 14, RecordParam(&record), 0, 0, 0);
  struct Row {
    float px, pz, ex, ez;
  };
  for (const Row& row : {Row{0.0f, 0.0f, 5.0f, 0.0f},      // at the centre: the middle of the +x edge
                         Row{-20.0f, 2.0f, -5.0f, 0.5f},   // leaves through the -x edge
                         Row{2.0f, 20.0f, 0.2f, 2.0f},     // leaves through the +z edge
                         Row{0.0f, -20.0f, 0.0f, -2.0f}}) {  // straight down
    float ex = 0, ez = 0;
    source->EdgePoint(row.px, row.pz, ex, ez);
    EXPECT_NEAR(ex, row.ex, 0.01f) << row.px << "," << row.pz;
    EXPECT_NEAR(ez, row.ez, 0.01f) << row.px << "," << row.pz;
  }
  // A cycle of 0 plays on every frame with the player in reach.
  world->player->pos = C3dVector(30.0f, 0.0f, 0.0f);
  clock.Advance(16);
  source->OnProcess();
  clock.Advance(16);
  source->OnProcess();
  EXPECT_EQ(sounds.waves.size(), 2u);
  // Out of reach, or a width of 0: silent.
  world->player->pos = C3dVector(400.0f, 0.0f, 0.0f);
  clock.Advance(16);
  source->OnProcess();
  source->areaWidth = 0;
  world->player->pos = C3dVector(30.0f, 0.0f, 0.0f);
  clock.Advance(16);
  source->OnProcess();
  EXPECT_EQ(sounds.waves.size(), 2u);
}

TEST_F(GroundObjects, CorpseFadesOverItsLastFrame) {
  WriteWalker(folder, "corpse", 16, 3);
  CorpseRequest request;
  request.actName = "sprite\\corpse.act";
  request.sprName = "sprite\\corpse.spr";
  request.action = 8;
  auto corpse = std::make_unique<CCorpse>(Context());
  corpse->SetUp(request);
  EXPECT_EQ(corpse->perspectiveDepth, 1);  // sorted as lying, like the dead actor
  EXPECT_TRUE(corpse->OnProcess());
  EXPECT_EQ(corpse->curMotion, 2);
  clock.Advance(24 * 100);
  EXPECT_TRUE(corpse->OnProcess());
  EXPECT_EQ(corpse->colorA, 155);
  clock.Advance(6120 - 2400 - 1);
  EXPECT_TRUE(corpse->OnProcess());
  clock.Advance(1);
  EXPECT_FALSE(corpse->OnProcess());
}

TEST_F(GroundObjects, HallucinationOfAnotherActorTakesItsSpriteOverrideJob) {
  CNpc* source = AddActor<CNpc>(78, 1002);
  source->sex = 1;
  source->SetForcedOverrideJob(1003);
  CHalluNPC copy(Context(), *source);
  EXPECT_EQ(copy.GetSpriteOverrideJob(), 1003);
  EXPECT_EQ(copy.job, 1002);
  EXPECT_EQ(copy.sex, 1);
  EXPECT_EQ(copy.gid, 0);
  // Without one it keeps none.
  CNpc* plain = AddActor<CNpc>(79, 1002);
  CHalluNPC plainCopy(Context(), *plain);
  EXPECT_EQ(plainCopy.GetSpriteOverrideJob(), -1);
}

// Every copy takes the source's pose with it: the lying and flat bytes that
// sort its quads, the flash byte, and the action and motion whose frame
// sounds were played with the named-palette switch; its flash colour and its
// motion-frozen flag stay its own.
TEST_F(GroundObjects, CopiesTakeTheSourcesLyingFlashAndSoundState) {
  const auto dress = [](CGameActor& s) {
    s.perspectiveDepth = 1;
    s.isFlat = 1;
    s.useForcedColor = 1;
    s.forcedColor = 0xFF042BA4u;
    s.holdMotion = 1;
    s.baseAction = 32, s.curAction = 35, s.curMotion = 2;
    s.soundAction = 32, s.soundMotion = 2;
    s.usePaletteName = 1;
  };
  CPc* pc = AddActor<CPc>(77, 0);
  CNpc* npc = AddActor<CNpc>(78, 1002);
  dress(*pc);
  dress(*npc);
  std::vector<std::pair<const char*, std::unique_ptr<CGameActor>>> copies;
  copies.emplace_back("blur", std::make_unique<CBlurPC>(Context(), *pc));
  copies.emplace_back("hallucination", std::make_unique<CHalluPC>(Context(), *pc));
  copies.emplace_back("red trail", std::make_unique<CHalluPC2>(Context(), *pc));
  copies.emplace_back("another actor's", std::make_unique<CHalluNPC>(Context(), *npc));
  for (const auto& [what, copy] : copies) {
    SCOPED_TRACE(what);
    EXPECT_EQ(copy->perspectiveDepth, 1);
    EXPECT_EQ(copy->isFlat, 1);
    EXPECT_EQ(copy->useForcedColor, 1);
    EXPECT_EQ(copy->forcedColor, 0xFFFF0000u);
    EXPECT_EQ(copy->holdMotion, 0);
    EXPECT_EQ(copy->curAction, 35);
    EXPECT_EQ(copy->curMotion, 2);
    EXPECT_EQ(copy->soundAction, 32);
    EXPECT_EQ(copy->soundMotion, 2);
    EXPECT_EQ(copy->usePaletteName, 1);
  }
  // A standing source gives a standing copy.
  CNpc* standing = AddActor<CNpc>(79, 1002);
  CHalluNPC upright(Context(), *standing);
  EXPECT_EQ(upright.perspectiveDepth, 0);
  EXPECT_EQ(upright.useForcedColor, 0);
}

TEST_F(GroundObjects, CopiesFadeAndForgetAGoneSource) {
  CPc* source = AddActor<CPc>(77, 0);
  source->renderFlags = 0x10;
  auto blur = std::make_unique<CBlurPC>(Context(), *source);
  auto red = std::make_unique<CHalluPC2>(Context(), *source);
  auto hallu = std::make_unique<CHalluPC>(Context(), *source);
  blur->SendMsg(nullptr, 0, 10, 20, 30, 0);
  red->SendMsg(nullptr, 0, 10, 20, 30, 0);
  hallu->SendMsg(nullptr, 0, 10, 20, 30, 0);
  EXPECT_EQ(ColourWord(*blur), 0xB40A141Eu);
  EXPECT_EQ(ColourWord(*red), 0xB4FF3737u);
  // The standard fade removes a blur copy on its 23rd frame.
  int frames = 0;
  while (blur->OnProcess()) ++frames;
  EXPECT_EQ(frames + 1, 23);
  EXPECT_EQ(blur->renderFlags, 0x10u);  // copied from the source while it was there
  EXPECT_EQ(blur->shrinkPhase, 45);      // at the shrink's end, as small as the source
  // The source goes; the copies look it up by id and carry on.
  world->RemoveActor(77);
  red->renderFlags = 0;
  EXPECT_TRUE(red->OnProcess());
  EXPECT_EQ(red->renderFlags, 0u);
  // A hallucination stays at full tint for 105 frames, launches 793 at 110.
  for (int i = 0; i < 105; ++i) ASSERT_TRUE(hallu->OnProcess());
  EXPECT_EQ(hallu->colorA, 180);
  for (int i = 0; i < 5; ++i) hallu->OnProcess();
  EXPECT_EQ(hallu->colorA, 180 - 8);
  EXPECT_EQ(effects.made.back(), 793);
  // Message 1 with a step of 0: never fades; with alpha 0: goes next frame.
  red->SendMsg(nullptr, 1, 255, 0, 0, 0);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(red->OnProcess());
  red->SendMsg(nullptr, 1, 0, 8, 0, 0);
  EXPECT_EQ(red->colorA, 0);
  EXPECT_FALSE(red->OnProcess());
  // The plant lives 60 frames.
  CHalluPlant plant(Context());
  int lived = 0;
  while (plant.OnProcess()) ++lived;
  EXPECT_EQ(lived, 60);
}

}  // namespace
}  // namespace actortest

namespace actortest {
namespace {

// A client with a service type and an admin list.
class GroundObjectsAdminClient : public RecordingClient {
 public:
  int ServiceType() const override { return service; }
  bool IsAdminAccount(uint32_t id) const override { return admins.count(id) != 0; }
  int service = 4;
  std::set<uint32_t> admins;
};

TEST_F(GroundObjects, CopiesOfOtherAdminsAreNotDrawnOnServiceType4) {
  GroundObjectsAdminClient admin;
  admin.accountId = client.accountId;
  admin.admins = {77, client.accountId};
  services.client = &admin;
  enum class Kind { Blur, Hallucination };
  struct Case {
    Kind kind;
    int service;
    int32_t sourceId;
    bool drawn;
  };
  const int32_t own = static_cast<int32_t>(client.accountId);
  const Case cases[] = {
      {Kind::Blur, 4, 77, false},  // another admin's copy
      {Kind::Blur, 4, own, true},  // the player's own
      {Kind::Blur, 0, 77, true},   // other service types
      {Kind::Blur, 4, 78, true},   // not an admin
      {Kind::Hallucination, 4, 77, false},
      {Kind::Hallucination, 4, own, true},
      {Kind::Hallucination, 0, 77, true},
      {Kind::Hallucination, 4, 78, true},
  };
  for (const Case& c : cases) {
    admin.service = c.service;
    CPc* source = AddActor<CPc>(c.sourceId, 0);
    source->pos = {0.0f, 0.0f, 100.0f};
    std::unique_ptr<CPcCopy> copy;
    if (c.kind == Kind::Blur) {
      copy = std::make_unique<CBlurPC>(Context(), *source);
    } else {
      copy = std::make_unique<CHalluPC>(Context(), *source);
    }
    copy->isShown = 0;  // drawn as far as the screen point only
    copy->screenX = -12345;
    copy->Render(view.view);
    EXPECT_EQ(copy->screenX != -12345, c.drawn)
        << (c.kind == Kind::Blur ? "blur " : "hallucination ") << c.service << " " << c.sourceId;
    world->RemoveActor(static_cast<uint32_t>(c.sourceId));
  }
}

}  // namespace
}  // namespace actortest
