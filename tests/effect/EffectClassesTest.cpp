// The main-road effect classes, run by the manager over the fake world and
// recorded as they queue their quads: lifetimes, quad counts, colours and
// blends, the ribbon joints, the orbit and whirlwind geometry, the owner
// turns, the sprite table, and the faults mended in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EffectClassFixture.h"
#include "effect/classes/actors/RollingCutter.h"
#include "effect/classes/auras/AuraEffects.h"
#include "effect/classes/emitters/EmitterEffects.h"
#include "effect/classes/floors/FloorEffects.h"
#include "effect/classes/ground/GroundEffects.h"
#include "effect/classes/heal/HealEffects.h"
#include "effect/classes/kit/EffectKit.h"
#include "effect/classes/ribbons/RibbonEffects.h"
#include "effect/classes/sky/CloudEffects.h"
#include "effect/classes/sprites/SpriteEffects.h"
#include "effect/classes/strclips/StrClipEffects.h"
#include "effect/classes/thrown/ThrownEffects.h"
#include "effect/core/EffectParams.h"
#include "world/actors/Actor.h"

namespace {

using effect_test::EffectClassTest;
using effect_test::RecordedPrim;

C3dVector Corner(const CParticle& p, int k) { return {p.corners[k].x, p.corners[k].y, p.corners[k].z}; }

float Distance(const C3dVector& a, const C3dVector& b) { return (a - b).Length(); }

// Consecutive segments of one band share an edge: corners 0 and 2 of a
// segment are corners 1 and 3 of the one before.
template <class Seg>
void ExpectJoined(const std::vector<Seg>& segments, CParticle* Seg::*particle) {
  for (size_t i = 1; i < segments.size(); ++i) {
    const CParticle& p = *(segments[i].*particle);
    const CParticle& prev = *(segments[i - 1].*particle);
    if (p.index == 0) continue;
    ASSERT_EQ(p.subIndex, prev.subIndex) << i;
    EXPECT_EQ(Corner(p, 0), Corner(prev, 1)) << i;
    EXPECT_EQ(Corner(p, 2), Corner(prev, 3)) << i;
  }
}

// ---------------------------------------------------------------------------
// The square range: one grey quad of scale 17.5 for exactly 300 frames

TEST_F(EffectClassTest, SquareRangeLivesExactly300FramesAsOneGreyQuad) {
  CSquareRangeEffect* square = Launch<CSquareRangeEffect>(effect_ids::kSquareRange);
  ASSERT_NE(square, nullptr);
  Step();
  const std::vector<RecordedPrim>& quads = Draw();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].flags, 5);
  EXPECT_EQ(quads[0].v[0].diffuse, 0xFF5C5C5Cu);  // (92, 92, 92), alpha 255
  EXPECT_EQ(quads[0].srcBlend, 5);
  EXPECT_EQ(quads[0].destBlend, 6);
  ASSERT_EQ(square->particles.size(), 1u);
  EXPECT_FLOAT_EQ(square->particles[0]->matrix.m[0], 17.5f);  // the unit quad's x scaled by 7 x 2.5
  Step(299);
  EXPECT_EQ(mgr->RunningCount(), 1u);
  EXPECT_EQ(square->frameCount, 300);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

// ---------------------------------------------------------------------------
// Auras: quad counts, colours, the hiding test, wrapped band angles

TEST_F(EffectClassTest, AurasDrawTheirQuadCounts) {
  const struct {
    int32_t type;
    size_t quads;
  } cases[] = {{effect_ids::kLevel150, 172u}, {effect_ids::kLevel99, 65u}, {effect_ids::kLevel150Sub, 8u},
               {effect_ids::kLevel99Orb1, 32u}, {effect_ids::kCherryBlossom, 32u}};
  for (const auto& c : cases) {
    mgr->ClearAll();
    ASSERT_NE(Launch(c.type), nullptr) << c.type;
    Step();
    EXPECT_EQ(Draw().size(), c.quads) << c.type;
  }
  // Level 150 on list 13, with the gold ribbon colour.
  mgr->ClearAll();
  CLevel150Effect* gold = Launch<CLevel150Effect>(effect_ids::kLevel150Gold);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->ribbon[0].p->drawFlags, 13);
  EXPECT_EQ(gold->ribbon[0].p->Color() & 0xFFFFFFu, 0xFFFF64u);
  // The bands' alphas after one update: Init alpha minus the first fade of 3.
  Step();
  EXPECT_EQ(gold->ribbon[0].p->alpha, 177);
  EXPECT_EQ(gold->ribbon[22 * 3].p->alpha, 42);
}

TEST_F(EffectClassTest, Level99HidesWithItsOwnerUnlessColouredAndKeepsBandAnglesInATurn) {
  world.owners[1].isPlayerCharacter = true;  // the player's own actor: the core does not hide it
  CLevel99Effect* plain = Launch<CLevel99Effect>(effect_ids::kLevel99, 1);
  CLevel99Effect* blue = Launch<CLevel99Effect>(1165, 1);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(blue, nullptr);
  Step();
  EXPECT_EQ(Draw().size(), 130u);
  world.owners[1].option = 4;
  EXPECT_EQ(Draw().size(), 65u);  // type 200 stops drawing; 1165 goes on
  world.owners[1].option = 0;
  world.owners[1].visible2 = false;
  EXPECT_EQ(Draw().size(), 65u);
  EXPECT_EQ(blue->glows[0].p->destBlend, 6);
  EXPECT_EQ(blue->bands[0].p->Color() & 0xFFFFFFu, 0x0033FFu);
  // The discs pulse by the sine table; the band edges are joined.
  EXPECT_FLOAT_EQ(plain->glows[0].p->matrix.m[0], (SinDeg(3) + 1.0f) * 0.9f + 9.0f);
  ExpectJoined(plain->bands, &CLevel99Effect::Band::p);
  // Band angles turn 3, 4 and 5 degrees a frame and stay within a turn.
  Step(400);
  for (const CLevel99Effect::Band& band : plain->bands) {
    EXPECT_GE(band.p->angle, 0.0f);
    EXPECT_LT(band.p->angle, 360.0f);
  }
  EXPECT_FLOAT_EQ(plain->bands[0].p->angle, static_cast<float>(401 * 3 % 360));
}

TEST_F(EffectClassTest, OrbCountRebuildsWithoutDoubling) {
  CEnergyOrbEffect* orbs = Launch<CEnergyOrbEffect>(effect_ids::kWaterOrb, 0);
  ASSERT_NE(orbs, nullptr);
  EXPECT_TRUE(orbs->orbs.empty());
  orbs->SetParam(5);
  ASSERT_EQ(orbs->orbs.size(), 10u);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(orbs->orbs[2 * static_cast<size_t>(i)].angle, 72.0f * i);
  orbs->SetOrbCount(3);
  EXPECT_EQ(orbs->orbs.size(), 6u);
  orbs->SetOrbCount(3);
  EXPECT_EQ(orbs->orbs.size(), 6u);
  EXPECT_EQ(InUse(), 6u);
  orbs->SetOrbCount(1000000);  // a hostile count is bounded
  EXPECT_EQ(orbs->orbs.size(), 2u * CEnergyOrbEffect::kMaxOrbs);
  orbs->SetOrbCount(-3);
  EXPECT_TRUE(orbs->orbs.empty());
  EXPECT_EQ(InUse(), 0u);
}

// ---------------------------------------------------------------------------
// The map chain and the magic floor

TEST_F(EffectClassTest, MapChainDraws1200QuadsOnCirclesOfRadius14) {
  CMapChainEffect* chain = Launch<CMapChainEffect>(effect_ids::kMapChain);
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->particles.size(), 1260u);
  Step(3);
  EXPECT_EQ(Draw().size(), 1200u);
  for (const CMapChainEffect::Link& link : chain->particles) {
    const C3dVector centre = (Corner(*link.p, 1) + Corner(*link.p, 3)) * 0.5f;
    EXPECT_NEAR(Distance(centre, C3dVector(0.0f, -14.0f, 0.0f)), 14.0f, 1e-3f);
  }
  ExpectJoined(chain->particles, &CMapChainEffect::Link::p);
  // The pulsing rows blend by destination alpha.
  EXPECT_EQ(chain->particles[6 * 21].p->destBlend, 7);
}

TEST_F(EffectClassTest, MagicFloorStartsFromZeroedParamsAndTakesTheScriptsValues) {
  CMagicFloorEffect* floor = Launch<CMagicFloorEffect>(effect_ids::kMagicFloor);
  ASSERT_NE(floor, nullptr);
  for (uint32_t word : floor->generalParams) EXPECT_EQ(word, 0u);
  EXPECT_EQ(floor->heroes.size(), 6u);
  EXPECT_EQ(floor->clouds.size(), 168u);
  Step();
  // The cloud alpha: 200 replaced by 51 at the first step; the rings lie on
  // radius 0 until a script gives the floor its size.
  EXPECT_EQ(floor->clouds[0].p->alpha, 51);
  EXPECT_EQ(Corner(*floor->clouds[5].p, 3).x, 0.0f);
  using script::ScriptValue;
  SetIndexedEffectInfo(*mgr, 1025, 1025, 0, 42, {ScriptValue(25.0)});
  SetIndexedEffectInfo(*mgr, 1025, 1025, 0, 19, {ScriptValue(120.0)});
  SetIndexedEffectInfo(*mgr, 1025, 1025, 0, 0, {});
  EXPECT_FLOAT_EQ(floor->heroes[0]->size, 25.0f);
  EXPECT_EQ(floor->heroes[0]->alpha, 120);
  EXPECT_EQ(floor->heroes[0]->destBlend, 7);
  Step();
  EXPECT_NEAR(Distance(Corner(*floor->clouds[5].p, 3), C3dVector(0, Corner(*floor->clouds[5].p, 3).y, 0)), 25.0f,
              1e-3f);
}

// ---------------------------------------------------------------------------
// Heal and the light sphere

TEST_F(EffectClassTest, HealBuildsItsRingsInTheFirstStepAndEndsAfter100) {
  CHealEffect* heal = Launch<CHealEffect>(effect_ids::kHeal);
  ASSERT_NE(heal, nullptr);
  EXPECT_TRUE(heal->wallParticles.empty());
  ASSERT_EQ(heal->soundCues.size(), 1u);
  EXPECT_EQ(heal->soundCues[0].wave, "_heal_effect.wav");
  Step();
  EXPECT_EQ(heal->wallParticles.size(), 42u);
  EXPECT_EQ(heal->coneParticles.size(), 42u);
  EXPECT_EQ(heal->sparkleParticles.size(), 4u);
  ExpectJoined(heal->wallParticles, &CHealEffect::RingSegment::p);
  Step(48);
  EXPECT_EQ(heal->sparkleParticles.size(), 36u);
  Step(51);
  EXPECT_EQ(mgr->RunningCount(), 1u);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(EffectClassTest, HealSparklesAreDimmedOnOneMapOnly) {
  world.mapName = "ecl_fild01.rsw";
  CHealEffect* heal = Launch<CHealEffect>(effect_ids::kHeal);
  Step(11);
  for (const CHealEffect::Sparkle& s : heal->sparkleParticles) EXPECT_LE(s.p->alpha, 100);
  world.mapName = "ECL_FILD01.rsw";  // the name is compared exactly
  Step(6);
  int brightest = 0;
  for (const CHealEffect::Sparkle& s : heal->sparkleParticles) brightest = std::max(brightest, s.p->alpha);
  EXPECT_GT(brightest, 100);
}

TEST_F(EffectClassTest, LightSphereLivesWhileAnyParticleShows) {
  CLightSphereEffect* sphere = Launch<CLightSphereEffect>(effect_ids::kLightSphereBlue);
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->coreParticles.size() + sphere->rayParticles.size(), 644u);
  // The rays fade from age 501 and are out after age 540; the core fades from
  // age 300 and is out after age 554.
  Step(541);
  for (const auto& ray : sphere->rayParticles) EXPECT_EQ(ray.p->alpha, 0);
  EXPECT_GT(sphere->coreParticles[0].p->alpha, 0);
  Step(14);
  EXPECT_EQ(mgr->RunningCount(), 1u);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

// ---------------------------------------------------------------------------
// Thrown things

TEST_F(EffectClassTest, KunaiFanLeavesAt45DegreeStepsAndSpinsItsThrower) {
  world.owners[7].position = C3dVector();
  CThrowItemEffect* fan = Launch<CThrowItemEffect>(effect_ids::kThrowKunaiFan, 7);
  ASSERT_NE(fan, nullptr);
  ASSERT_EQ(fan->particles.size(), 32u);
  for (int i = 0; i < 8; ++i) {
    const CThrowItemEffect::Item& item = fan->particles[static_cast<size_t>(i) * 4];
    EXPECT_EQ(item.direction, (180 + 45 * i) % 360) << i;  // no target: toward smaller x
  }
  for (int frame = 1; frame <= 3; ++frame) {
    Step();
    EXPECT_FLOAT_EQ(world.owners[7].facing, static_cast<float>(45 * frame)) << frame;
  }
  for (const RecordedPrim& q : Draw()) EXPECT_TRUE(q.Finite());
}

TEST_F(EffectClassTest, ThrowsAtTheirOwnSpotOrWithoutFlightFramesStayFinite) {
  world.owners[7].position = C3dVector(3, 0, 3);
  world.owners[8].position = C3dVector(3, -5, 3);  // straight above the thrower: distance 0
  for (int32_t type : {effect_ids::kThrowBottle, effect_ids::kThrowPotion, effect_ids::kThrowFireBottle,
                       effect_ids::kThrowKunai, effect_ids::kThrowCoinShower}) {
    CThrowItemEffect* t = Launch<CThrowItemEffect>(type, 7, C3dVector(3, 0, 3), 8);
    ASSERT_NE(t, nullptr) << type;
    EXPECT_EQ(t->particles[0].distance, 0.0f);
    EXPECT_EQ(t->particles[0].direction, 0);
  }
  for (int i = 0; i < 30; ++i) {
    Step();
    for (const RecordedPrim& q : Draw()) ASSERT_TRUE(q.Finite()) << i;
  }
}

TEST_F(EffectClassTest, BoomerangWithItsTargetOnItsOwnerStaysFiniteAndComesBack) {
  world.owners[7].position = C3dVector(1, 0, 1);
  world.owners[8].position = C3dVector(1, 0, 1);
  world.clips["new_axeboomerang\\new_axeboomerang\\new_axeboomerang.str"] =
      effect_test::MakeClip({{}, effect_test::SimpleLayer(3)});
  CAxeBoomerang* axe = Launch<CAxeBoomerang>(effect_ids::kAxeBoomerang, 7, C3dVector(), 8);
  ASSERT_NE(axe, nullptr);
  int frames = 0;
  bool returned = false;
  while (mgr->RunningCount() && frames < 200) {
    ASSERT_TRUE(std::isfinite(axe->flightPos.x) && std::isfinite(axe->flightPos.z)) << frames;
    returned = returned || axe->returning;
    Step();
    ++frames;
  }
  // About 20 frames out and 50 back (the steps add up in single precision).
  EXPECT_TRUE(returned);
  EXPECT_GE(frames, 70);
  EXPECT_LE(frames, 73);
}

// ---------------------------------------------------------------------------
// The storm kick and the rolling cutter turn their owner

TEST_F(EffectClassTest, StormKickRingsNarrowAndTheOwnerTurns30DegreesForFrames0To47) {
  const float radii[10] = {40.0f, 36.0f, 32.4f, 29.2f, 26.4f, 24.0f, 22.0f, 20.4f, 19.2f, 18.4f};
  for (int n = 0; n < 10; ++n) EXPECT_NEAR(CStormKickEffect::RingRadius(n, 2.0f), radii[n], 1e-4f) << n;
  world.owners[7].facing = 0.0f;
  CStormKickEffect* storm = Launch<CStormKickEffect>(effect_ids::kStormKick, 7);
  ASSERT_NE(storm, nullptr);
  ASSERT_EQ(storm->rings.size(), 10u);
  EXPECT_EQ(storm->clouds.size(), 168u);
  for (int n = 0; n < 10; ++n) {
    const C3dVector c = Corner(*storm->rings[static_cast<size_t>(n)], 2);
    EXPECT_NEAR(std::sqrt(c.x * c.x + c.z * c.z), radii[n], 1e-3f) << n;
    EXPECT_FLOAT_EQ(c.y, static_cast<float>(5 * n - 51));
  }
  float expected = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    if (frame <= 47) {
      expected += 30.0f;
      if (expected > 360.0f) expected -= 360.0f;
    }
    ASSERT_FLOAT_EQ(world.owners[7].facing, expected) << frame;
  }
  ExpectJoined(storm->clouds, &CStormKickEffect::Cloud::p);
}

TEST(RollingCutter, TurnsTwelveDegreesAFrameAndTwoOverlappingRestoreTheSavedAngle) {
  ObjectContext context;
  CGameActor actor(context);
  actor.angle = 50.0f;
  CountRollingCutter(actor);
  CRollingCutterTovEffect first(context);
  first.Init(&actor, effect_ids::kRollingCutter, C3dVector());
  // The spinning owner's draw flags are reset as its own process would.
  actor.drawnFlag = 1;
  actor.renderFlags = 0x40;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(first.OnProcess());
  EXPECT_FLOAT_EQ(actor.angle, 170.0f);
  EXPECT_EQ(actor.drawnFlag, 0);
  EXPECT_EQ(actor.renderFlags, 0u);
  // A second cutter joins: the actor turns 24 degrees a frame while both run.
  CountRollingCutter(actor);
  EXPECT_EQ(actor.GetVar(1), 2);
  EXPECT_EQ(actor.GetVar(0), 50000);
  CRollingCutterTovEffect second(context);
  second.Init(&actor, effect_ids::kRollingCutter, C3dVector());
  const float before = actor.angle;
  ASSERT_TRUE(first.OnProcess());
  ASSERT_TRUE(second.OnProcess());
  EXPECT_FLOAT_EQ(std::fmod(actor.angle - before + 360.0f, 360.0f), 24.0f);
  int firstLeft = 1;
  while (first.OnProcess()) ++firstLeft;
  EXPECT_EQ(firstLeft, 60 - 11);
  EXPECT_EQ(actor.GetVar(1), 1);
  while (second.OnProcess()) {
  }
  EXPECT_EQ(second.spinCount, 60);
  EXPECT_EQ(actor.GetVar(1), 0);
  EXPECT_FLOAT_EQ(actor.angle, 50.0f);
  // Without an owner the cutter ends at once.
  CRollingCutterTovEffect orphan(context);
  EXPECT_FALSE(orphan.OnProcess());
}

// ---------------------------------------------------------------------------
// Sprites and drop beams

TEST(SpriteEffectTable, Holds33IdsAllServedByTheSpriteClass) {
  const std::vector<SpriteEffectRow>& rows = SpriteEffectRows();
  ASSERT_EQ(rows.size(), 33u);
  std::vector<int32_t> ids;
  for (const SpriteEffectRow& row : rows) ids.push_back(row.typeId);
  EXPECT_EQ(ids, FixedEffectIds("CSpriteEffect"));
  EXPECT_EQ(FindSpriteEffectRow(1212)->action, 0);
  EXPECT_EQ(FindSpriteEffectRow(1213)->action, 1);
  EXPECT_FLOAT_EQ(FindSpriteEffectRow(1377)->depthBias, 0.001f);
  EXPECT_EQ(FindSpriteEffectRow(1191), nullptr);
}

TEST_F(EffectClassTest, SleipnirLeavesAnAfterImageEveryFifthFrame) {
  world.owners[7].isPlayerCharacter = true;
  CSpriteEffect* horse = Launch<CSpriteEffect>(effect_ids::kSleipnir, 7);
  ASSERT_NE(horse, nullptr);
  Step(20);
  EXPECT_EQ(world.afterImages, (std::vector<int32_t>(4, 7)));
  world.owners.erase(7);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
}

TEST_F(EffectClassTest, MountedImmunityMarkHangsAboveItsOwner) {
  world.owners[7].position = C3dVector();
  world.owners[7].mountOffset = 6.0f;
  CSpriteEffect* mark = Launch<CSpriteEffect>(1151, 7);
  CSpriteEffect* lone = Launch<CSpriteEffect>(1151, 0, C3dVector());
  Step();
  EXPECT_FLOAT_EQ(mark->particles[0]->position.y, -31.0f);
  EXPECT_FLOAT_EQ(lone->particles[0]->position.y, -25.0f);
}

TEST_F(EffectClassTest, DropBeamsPlayTheirColourAndLastAsLongAsTheirItem) {
  world.groundItems = {500, 501};
  CItemDropEffect* blue = Launch<CItemDropEffect>(effect_ids::kDropBlue, 500);
  CItemDropEffect* pink = Launch<CItemDropEffect>(effect_ids::kDropPink, 501);
  ASSERT_NE(blue, nullptr);
  ASSERT_NE(pink, nullptr);
  EXPECT_EQ(blue->particles[0]->filePath, "new_dropitem\\dropitem_blue\\dropitem_blue\\dropitem_blue.str");
  EXPECT_EQ(pink->particles[1]->filePath,
            "new_dropitem\\dropitem_pink\\dropitem_pink_bottom\\dropitem_pink_bottom.str");
  EXPECT_EQ(blue->particles[1]->drawFlags, 13);
  ASSERT_EQ(blue->soundCues.size(), 1u);
  EXPECT_EQ(blue->soundCues[0].wave, "wav\\effect\\drop_blue.wav");
  Step(100);
  EXPECT_EQ(mgr->RunningCount(), 2u);
  world.groundItems.erase(500);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 1u);
  EXPECT_EQ(mgr->FindEffect(501, effect_ids::kDropPink), pink);
}

// ---------------------------------------------------------------------------
// The astral strike

// The rain of small strikes goes on while the owner lives: small strikes whose
// files the data lacks are not kept, so the particles in use stay few.
TEST_F(EffectClassTest, AstralRainWithoutItsSmallStrikeFilesHoldsNoParticles) {
  world.owners[7] = EffectOwner();
  world.clips["astralstrike\\astralstrike_bottom\\astralstrike_bottom.str"] =
      effect_test::MakeClip({{}, effect_test::SimpleLayer(3)});
  world.clips["astralstrike\\astralstrike\\astralstrike.str"] = effect_test::MakeClip({{}, effect_test::SimpleLayer(3)});
  CAstralStrikeEffect* strike = Launch<CAstralStrikeEffect>(effect_ids::kAstralStrike, 7);
  ASSERT_NE(strike, nullptr);
  ASSERT_EQ(strike->strikeClips.size(), 2u);
  Step(300);
  EXPECT_TRUE(strike->strikeClips.empty());
  EXPECT_TRUE(strike->subClips.empty());
  EXPECT_EQ(InUse(), 0u);
  // The small strikes still sound.
  const auto rain = std::count_if(world.waves.begin(), world.waves.end(), [](const effect_test::Wave& w) {
    return w.name == "effect\\AG_ASTRAL_STRIKE2.wav";
  });
  EXPECT_GT(rain, 50);
  EXPECT_EQ(mgr->FindEffect(7, effect_ids::kAstralStrike), strike);
}

// ---------------------------------------------------------------------------
// The emitter

TEST_F(EffectClassTest, EmitterCarriesItsRateStopsAfterItsFrameAndFreezesWhenFar) {
  CEmitterEffect* e = Launch<CEmitterEffect>(effect_ids::kEmitter);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->particles.size(), 40u);
  EXPECT_EQ(e->ActiveCount(), 0u);
  e->params.rate[0] = e->params.rate[1] = 30.0f;
  e->params.life[0] = e->params.life[1] = 100.0f;
  std::vector<size_t> active;
  for (int i = 0; i < 8; ++i) {
    Step();
    active.push_back(e->ActiveCount());
  }
  // Half a particle a frame: the carry releases one about every second frame
  // (when it exceeds 1, so first in the third).
  EXPECT_EQ(active, (std::vector<size_t>{0, 0, 1, 1, 2, 2, 3, 3}));

  // A player far away: no new particles; once the live ones have run out the
  // emitter is frozen; back in range it goes on.
  e->params.life[0] = e->params.life[1] = 0.2f;
  e->Restart();
  world.playerPosition = C3dVector(1000, 0, 0);
  Step(30);
  EXPECT_EQ(e->ActiveCount(), 0u);
  const int frozenAt = e->frameCount;
  Step(10);
  EXPECT_EQ(e->frameCount, frozenAt);
  world.playerPosition = C3dVector();
  Step(4);
  EXPECT_EQ(e->frameCount, frozenAt + 4);
  EXPECT_GT(e->ActiveCount(), 0u);

  // A stop frame of 1250 ends the emitter at frame 1251.
  e->stopFrame = 1250;
  Step(1251 - e->frameCount);
  EXPECT_EQ(e->frameCount, 1251);
  EXPECT_EQ(mgr->RunningCount(), 1u);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(EffectClassTest, ScriptCountsAreBoundedAndATextlessWindTextureChangesNothing) {
  using script::ScriptValue;
  CEmitterEffect* e = Launch<CEmitterEffect>(effect_ids::kEmitter);
  SetIndexedEffectInfo(*mgr, 974, 974, 0, 14, {ScriptValue(1e9)});
  EXPECT_EQ(e->particles.size(), static_cast<size_t>(CEmitterEffect::kMaxParticles));
  SetIndexedEffectInfo(*mgr, 974, 974, 0, 7, {ScriptValue(1e30), ScriptValue(-1e30)});
  Step(3);  // rates beyond the int range spawn nothing and do not overflow
  CWindEffect* wind = Launch<CWindEffect>(effect_ids::kWind);
  ASSERT_NE(wind, nullptr);
  EXPECT_EQ(wind->particles.size(), 4u * 21u);
  SetIndexedEffectInfo(*mgr, 2343, 2343, 0, 10, {ScriptValue(3.0)});
  EXPECT_EQ(wind->params.texture, "effect\\cloud11.tga");
  SetIndexedEffectInfo(*mgr, 2343, 2343, 0, 10, {ScriptValue(std::string("effect\\x.tga"))});
  EXPECT_EQ(wind->params.texture, "effect\\x.tga");
  SetIndexedEffectInfo(*mgr, 2343, 2343, 0, 53, {ScriptValue(60000.0)});
  SetIndexedEffectInfo(*mgr, 2343, 2343, 0, 0, {});
  EXPECT_EQ(wind->particles.size(), static_cast<size_t>(CWindEffect::kMaxRibbons) * 21u);
  Step();
  ExpectJoined(wind->particles, &CWindEffect::Segment::p);
  // Ribbon 1 of 60000 lies at the spread over 59999 ribbons below ribbon 0.
  EXPECT_FLOAT_EQ(wind->particles[21].drop, 50.0f / 59999.0f);
}

// ---------------------------------------------------------------------------
// The kit: the view-space shift keeps its place on the screen

TEST_F(EffectClassTest, ViewSpaceShiftKeepsItsScreenOffsetUnderAnyHeading) {
  const C3dVector point(10.0f, -5.0f, 20.0f);
  for (float heading : {0.0f, 45.0f, 90.0f, 200.0f, 315.0f}) {
    C3dMatrix view;
    world.ViewMatrixForRotation(heading, view);
    const C3dVector shifted = effect_kit::ShiftInView(point, 0.0f, -8.0f, view);
    float x0, y0, r0, x1, y1, r1;
    world.renderer.ProjectPoint(point, view, &x0, &y0, &r0);
    world.renderer.ProjectPoint(shifted, view, &x1, &y1, &r1);
    EXPECT_NEAR(x1, x0, 1e-3f) << heading;
    EXPECT_LT(y1, y0) << heading;
    // In view space the point moved 8 straight up, at the same depth.
    const C3dVector d = view.TransformPoint(shifted) - view.TransformPoint(point);
    EXPECT_NEAR(d.x, 0.0f, 1e-4f) << heading;
    EXPECT_NEAR(d.y, -8.0f, 1e-4f) << heading;
    EXPECT_NEAR(d.z, 0.0f, 1e-4f) << heading;
  }
  // Screen angles: right 0, below 90, above 270, one spot 0.
  C3dMatrix view;
  world.ViewMatrixForRotation(0.0f, view);
  EXPECT_NEAR(effect_kit::GetScreenAngle(C3dVector(), C3dVector(10, 0, 0), view, world.renderer), 0.0f, 1e-3f);
  EXPECT_NEAR(effect_kit::GetScreenAngle(C3dVector(), C3dVector(0, 10, 0), view, world.renderer), 90.0f, 1e-2f);
  EXPECT_NEAR(effect_kit::GetScreenAngle(C3dVector(), C3dVector(0, -10, 0), view, world.renderer), 270.0f, 1e-2f);
  EXPECT_EQ(effect_kit::GetScreenAngle(C3dVector(1, 2, 3), C3dVector(1, 2, 3), view, world.renderer), 0.0f);
  EXPECT_EQ(effect_kit::GetScreenAngleSnapped(C3dVector(), C3dVector(10, 0, 0), world), 360.0f);
}

// ---------------------------------------------------------------------------
// Clouds of the sky

TEST_F(EffectClassTest, CloudFadesInToItsStepsAndStartsAgainWhenFadedOut) {
  CCloud* cloud = Launch<CCloud>(effect_ids::kCloud);
  ASSERT_NE(cloud, nullptr);
  cloud->sizeBase = 20.0f;
  cloud->fadeInFrames = 100;
  cloud->fadeInStep = 2.0f;
  cloud->fadeOutFrames = 150;
  cloud->fadeOutStep = 5.0f;
  cloud->rangeX = cloud->rangeY = cloud->rangeZ = 30.0f;
  cloud->Restart();
  Step(100);
  EXPECT_EQ(cloud->cloudParticle->alpha, 200);
  Step(50);
  EXPECT_EQ(cloud->cloudParticle->alpha, 200);
  Step(41);  // 200 / 5 = 40 frames of fading; the 41st starts a new cloud
  EXPECT_LT(cloud->cloudParticle->age, 5);
  EXPECT_LE(cloud->cloudParticle->alpha, 4);
  EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(EffectClassTest, CloudKillSpawnsItsPuffsAndEnds50FramesAfterItsOwner) {
  world.owners[7].position = C3dVector();
  CCloudKillEffect* cloud = Launch<CCloudKillEffect>(effect_ids::kCloudKill, 7);
  ASSERT_NE(cloud, nullptr);
  Step();
  EXPECT_EQ(cloud->coreParticles.size(), 1u);
  EXPECT_EQ(cloud->fieldParticles.size(), 36u);
  Step(299);
  world.owners.erase(7);
  Step();
  EXPECT_EQ(cloud->lifetime, 350);
  Step(49);
  EXPECT_EQ(mgr->RunningCount(), 1u);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

}  // namespace
