// Orbs by count and status: servant weapons summoned, hovering and shot off;
// soul orbs following their count (and keeping their look past 20 souls);
// the soul-unity orb's lift; the star sphere's curve and ring; stance orbs;
// element balls out of phase; guardian marks through their clips; effects
// shown and stopped under their keys.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EffectClassFixture.h"
#include "effect/classes/orbs/OrbEffects.h"
#include "effect/classes/orbs/StatusSets.h"

namespace {

using effect_test::EffectClassTest;

class OrbTest : public EffectClassTest {
 protected:
  OrbTest() {
    world.owners[7].position = C3dVector();
    world.anyClip = clip.get();
  }
  // Clips of 20 frames (a still first layer and one that ends at frame 20).
  std::unique_ptr<CEZeffectRes> clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(20)}, 20);
};

// Which slots hold which clips, as "i" (idle), "c" (cast), "s" (shot) per slot.
std::string Slots(const CServantWeaponEffect& w) {
  std::string out;
  for (int i = 0; i < CServantWeaponEffect::kSlots; ++i) {
    if (i) out += ' ';
    out += w.idleClips[i] ? "i" : "";
    out += w.castClips[i] ? "c" : "";
    out += w.shotClips[i] ? "s" : "";
    if (!w.idleClips[i] && !w.castClips[i] && !w.shotClips[i]) out += "-";
  }
  return out;
}

TEST_F(OrbTest, ServantWeaponsAreSummonedThenHoverAndTheOldestIsFiredFirst) {
  auto* w = Launch<CServantWeaponEffect>(effect_ids::kServantWeapon, 7);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Launch<CServantWeaponEffect>(effect_ids::kServantWeapon, 7), w);  // one per owner
  EXPECT_EQ(Slots(*w), "c c c c c");
  w->AddWeapon();  // all five there: nothing
  EXPECT_EQ(InUse(), 5u);
  // Fired while still being summoned: slot 0's summoning clip, then slot 1's.
  w->FireWeapon(CServantWeaponEffect::kShotStandard);
  w->FireWeapon(CServantWeaponEffect::kShotSign);
  EXPECT_EQ(Slots(*w), "s s c c c");
  EXPECT_EQ(w->CountWeapons(), 3);
  // Each summoning clip turns into a looping weapon in the frame it ends.
  int frames = 0;
  while (w->castClips[2] && frames < 60) Step(), ++frames;
  ASSERT_LT(frames, 60);
  EXPECT_EQ(Slots(*w).substr(4), "i i i");
  Step(40);
  EXPECT_EQ(Slots(*w), "- - i i i");  // the shots ended, the idle weapons loop on
  // The weapon refilled last is the youngest: the oldest of the first ones goes.
  w->AddWeapon();
  while (w->castClips[0]) Step();
  w->FireWeapon(CServantWeaponEffect::kShotPhantom);
  EXPECT_EQ(Slots(*w), "i - s i i");
  w->AddWeapon();
  w->AddWeapon();
  EXPECT_EQ(Slots(*w), "i c cs i i");
  // Among equally old weapons the lowest slot goes; the youngest goes last.
  const char* const after[] = {"i c cs s i", "i c cs s s", "s c cs s s",
                               // no hovering weapon left: the summoned ones in slot order
                               "s s cs s s", "s s s s s"};
  for (const char* slots : after) {
    w->FireWeapon(CServantWeaponEffect::kShotSign);
    EXPECT_EQ(Slots(*w), slots);
  }
  // Slot 2's earlier shot was replaced, not kept beside the new one.
  EXPECT_EQ(InUse(), 5u);
  w->FireWeapon(CServantWeaponEffect::kShotSign);  // nothing left to fire
  EXPECT_EQ(InUse(), 5u);
  mgr->ClearAll();
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(OrbTest, ServantWeaponCountsFireTheSurplusAndRefillTheLowestSlots) {
  auto* w = Launch<CServantWeaponEffect>(effect_ids::kServantWeapon, 7);
  Step(40);
  ASSERT_EQ(Slots(*w), "i i i i i");
  w->MatchCount(2);  // 5 to 2: three shots
  EXPECT_EQ(w->CountWeapons(), 2);
  int shots = 0;
  for (auto* s : w->shotClips) shots += s ? 1 : 0;
  EXPECT_EQ(shots, 3);
  Step(40);
  const std::string two = Slots(*w);
  w->MatchCount(4);  // 2 to 4: the two lowest empty slots summon again
  int refilled = 0;
  for (int i = 0; i < CServantWeaponEffect::kSlots; ++i) {
    if (!w->castClips[i]) continue;
    EXPECT_EQ(two.substr(static_cast<size_t>(i) * 2, 1), "-") << i;
    // Every empty slot below it was refilled too.
    for (int j = 0; j < i; ++j) EXPECT_TRUE(w->idleClips[j] || w->castClips[j]) << j;
    ++refilled;
  }
  EXPECT_EQ(refilled, 2);
  for (int count : {-3, 0}) {
    w->MatchCount(count);
    EXPECT_EQ(w->CountWeapons(), 0) << count;
  }
  w->MatchCount(40);
  EXPECT_EQ(w->CountWeapons(), 5);
}

TEST_F(OrbTest, ServantWeaponsWhoseClipsAreMissingStillComeIntoView) {
  world.anyClip = nullptr;
  auto* w = Launch<CServantWeaponEffect>(effect_ids::kServantWeapon, 7);
  Step();
  // The summoning clips could not load: they end at once instead of waiting forever.
  EXPECT_EQ(Slots(*w), "i i i i i");
  w->FireWeapon(CServantWeaponEffect::kShotBurst);
  Step();
  EXPECT_EQ(Slots(*w), "- i i i i");
  w->FireWeapon(77);  // a kind without a shot only removes the weapon
  EXPECT_EQ(Slots(*w), "- - i i i");
  world.owners.erase(7);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

// The soul's ring angle in degrees (0..360) from its place around the effect.
float RingDegrees(const CParticle& p) {
  float d = std::atan2(p.position.x, p.position.z) / 3.141592f * 180.0f;
  return d < 0.0f ? d + 360.0f : d;
}

CSoulCollectEffect* SetSouls(CSoulCollectEffect* souls, int count) {
  souls->extraValue = count;
  souls->Init();
  return souls;
}

TEST_F(OrbTest, SoulsFollowTheCountAndOnlyTheFiveNewestShow) {
  auto* souls = Launch<CSoulCollectEffect>(effect_ids::kSoulCollect, 7);
  ASSERT_NE(souls, nullptr);
  EXPECT_TRUE(souls->particles.empty());  // the launch alone builds none
  SetSouls(souls, 3);
  ASSERT_EQ(souls->particles.size(), 6u);
  Step();
  for (int k = 0; k < 3; ++k) {
    const CParticle& orb = *souls->particles[static_cast<size_t>(2 * k)];
    EXPECT_EQ(orb.index, k);
    EXPECT_NEAR(RingDegrees(orb), 120.0f * static_cast<float>(k), 1e-2) << k;
    EXPECT_FLOAT_EQ(orb.position.y, -10.0f);
    EXPECT_FLOAT_EQ(orb.size, 2.0f);
    EXPECT_EQ(orb.green, 255);
    EXPECT_EQ(orb.red, 0);
    EXPECT_FLOAT_EQ(souls->particles[static_cast<size_t>(2 * k + 1)]->size, 1.0f);
  }
  Step(130);
  EXPECT_EQ(souls->particles[0]->alpha, 150);  // tier 0's ceiling
  EXPECT_EQ(souls->particles[1]->alpha, 255);  // the core's
  // Twelve: souls 7..11 show at places 2, 3, 4, 0, 1 of a five-place ring.
  SetSouls(souls, 12);
  souls->ringAngle = 0.0f;
  Step();
  for (int b = 0; b < 12; ++b) {
    const CParticle& orb = *souls->particles[static_cast<size_t>(2 * b)];
    if (b < 7) {
      EXPECT_EQ(orb.alpha, 0) << b;
      continue;
    }
    EXPECT_NEAR(RingDegrees(orb), static_cast<float>((b % 5) * 72), 1e-2) << b;
    EXPECT_FLOAT_EQ(orb.size, 3.5f) << b;
    EXPECT_EQ(orb.red, b >= 10 ? 255 : 0) << b;
  }
  // Lowering removes the newest; the survivors keep their alpha.
  const int32_t kept = souls->particles[2 * 4]->alpha;
  SetSouls(souls, 5);
  EXPECT_EQ(souls->SoulCount(), 5);
  EXPECT_EQ(souls->particles.back()->index, 4);
  EXPECT_EQ(souls->particles[2 * 4]->alpha, kept);
  SetSouls(souls, 0);
  EXPECT_TRUE(souls->particles.empty());
  Step();
  EXPECT_EQ(mgr->RunningCount(), 1u);  // alive without souls while its owner is
  EXPECT_EQ(InUse(), 0u);
}

// Souls 20 and on have no look of their own: an orb keeps the size and
// colour it has, and its core, white, halves its size every frame.
TEST_F(OrbTest, SoulsPastTwentyKeepTheirLookWhileTheirCoresShrinkAndHugeCountsAreCapped) {
  auto* souls = SetSouls(Launch<CSoulCollectEffect>(effect_ids::kSoulCollect, 7), 25);
  for (size_t i = 2 * 20; i < souls->particles.size(); ++i) {
    CParticle& p = *souls->particles[i];
    p.size = p.subIndex == 0 ? 1.0f : 8.0f;
    p.SetRGB(10, 20, 30);
  }
  for (int frame = 1; frame <= 200; ++frame) {
    Step();
    for (size_t i = 2 * 20; i < souls->particles.size(); ++i) {
      const CParticle& p = *souls->particles[i];
      if (p.subIndex == 0) {
        EXPECT_FLOAT_EQ(p.size, 1.0f) << i;
        EXPECT_EQ(p.red, 10) << i;
        EXPECT_EQ(p.blue, 30) << i;
      } else {
        EXPECT_FLOAT_EQ(p.size, 8.0f * std::pow(0.5f, static_cast<float>(frame))) << i << " frame " << frame;
        EXPECT_EQ(p.red, 255) << i;
        EXPECT_EQ(p.green, 255) << i;
      }
      if (frame == 200) {
        EXPECT_EQ(p.alpha, 255) << i;
      }
    }
    if (HasFailure()) break;
  }
  EXPECT_EQ(Draw().size(), 10u);  // five orbs, five cores
  SetSouls(souls, 32767);
  EXPECT_EQ(souls->SoulCount(), CSoulCollectEffect::kMaxSouls);
  SetSouls(souls, -1);  // negative: unchanged
  EXPECT_EQ(souls->SoulCount(), CSoulCollectEffect::kMaxSouls);
  Step();
  // Every soul stays finite; a core past the fourth tier may have shrunk to 0.
  for (const CParticle* p : souls->particles)
    EXPECT_TRUE(std::isfinite(p->position.x) && std::isfinite(p->size) && p->size >= 0.0f);
}

TEST_F(OrbTest, SoulUnityOrbRisesHigherOverALiftedOwner) {
  for (bool lifted : {false, true}) {
    world.owners[7].offsetFlag = lifted;
    auto* unity = Launch<CSoulUnityEffect>(effect_ids::kSoulUnity, 7);
    ASSERT_NE(unity, nullptr);
    ASSERT_EQ(unity->particles.size(), 1u);
    Step();
    // The orb's centre: the translation row of its matrix.
    EXPECT_FLOAT_EQ(unity->particles[0]->matrix.TransformPoint(C3dVector()).y, lifted ? -20.0f : -15.0f);
    mgr->StopEffect(7, effect_ids::kSoulUnity);
    Step();
  }
}

TEST_F(OrbTest, StarSphereSwellsOrCollapsesOverItsLifetime) {
  auto* once = Launch<CStarEmperorEffect>(effect_ids::kStarEmperor, 7);
  auto* twice = Launch<CStarEmperorEffect>(effect_ids::kStarEmperorTwice, 8);
  ASSERT_TRUE(once && twice);
  EXPECT_EQ(once->domeParticles.size(), 72u);
  EXPECT_EQ(once->ringParticles.size(), 10u);
  EXPECT_EQ(once->lifetime, 30);
  EXPECT_EQ(twice->lifetime, 60);
  EXPECT_TRUE(once->soundCues.empty());
  ASSERT_EQ(twice->soundCues.size(), 2u);
  EXPECT_EQ(twice->soundCues[1].frame, 31);
  // The alpha curves: 1202 rises to 255 and falls back; 1203 pulses twice.
  const std::pair<int, int> onceAlpha[] = {{0, 17}, {14, 255}, {29, 0}};
  for (const auto& [age, alpha] : onceAlpha) EXPECT_EQ(once->CurveAlpha(age), alpha) << age;
  const std::pair<int, int> twiceAlpha[] = {{0, 0}, {15, 255}, {30, 0}, {45, 255}, {59, 17}};
  for (const auto& [age, alpha] : twiceAlpha) EXPECT_EQ(twice->CurveAlpha(age), alpha) << age;
  EXPECT_FLOAT_EQ(twice->SphereScale(30), 0.0f);
  EXPECT_FLOAT_EQ(twice->RingRadius(30), 0.0f);
  EXPECT_NEAR(once->SphereScale(0), 1.13f, 0.01f);
  EXPECT_NEAR(once->SphereScale(29), 25.6f, 0.1f);
  // The unit sphere: every dome corner one unit from the centre.
  for (const CParticle* p : once->domeParticles)
    for (const TLVertex& v : p->corners) EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1.0f, 1e-4);
  // The ring: a full disc while its radius is at most 12, a 12-unit band after.
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    const CParticle& sector = *once->ringParticles[0];
    const float r = std::hypot(sector.corners[0].x, sector.corners[0].y);
    const float inner = std::hypot(sector.corners[2].x, sector.corners[2].y);
    EXPECT_NEAR(inner, r > 12.0f ? r - 12.0f : 0.0f, 1e-3) << frame;
    for (const effect_test::RecordedPrim& prim : Draw()) EXPECT_TRUE(prim.Finite()) << frame;
  }
  Step();
  EXPECT_EQ(mgr->FindEffect(7, effect_ids::kStarEmperor), nullptr);  // gone after 30 frames
  EXPECT_NE(mgr->FindEffect(8, effect_ids::kStarEmperorTwice), nullptr);
  Step(30);
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
  ASSERT_EQ(world.waves.size(), 2u);
}

TEST_F(OrbTest, StanceOrbsCircleTheirOwnerUntilItLeaves) {
  const std::pair<int32_t, size_t> kinds[] = {{effect_ids::kSunStance, 1}, {effect_ids::kLunarStance, 1},
                                              {effect_ids::kStarStance, 1}, {effect_ids::kUniverseStance, 3}};
  for (const auto& [type, pictures] : kinds) {
    world.textureNames.clear();
    auto* stance = Launch<CSunStanceEffect>(type, 7);
    ASSERT_NE(stance, nullptr) << type;
    ASSERT_EQ(stance->orbs.size(), 3u);
    EXPECT_EQ(world.textureNames.size(), pictures) << type;
    Step();
    for (const CParticle* orb : stance->orbs) {
      EXPECT_NEAR(std::hypot(orb->position.x, orb->position.z), 8.0f, 1e-4);
      EXPECT_FLOAT_EQ(orb->position.y, -10.0f);
    }
    EXPECT_NEAR(stance->orbs[1]->angle - stance->orbs[0]->angle, 2.0943947f, 1e-5);
    mgr->StopEffect(7, type);
    Step();
  }
  Launch<CSunStanceEffect>(effect_ids::kSunStance, 7);
  Step(5000);
  world.owners.erase(7);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(OrbTest, ElementBallsKeepTheirSlotsAndRunOutOfPhase) {
  auto* balls = Launch<CTetraBallEffect>(effect_ids::kFireBall, 7);
  ASSERT_NE(balls, nullptr);
  EXPECT_EQ(Launch<CTetraBallEffect>(effect_ids::kFireBall, 7), balls);
  ASSERT_NE(balls->ballSlots[0], nullptr);
  balls->MoveFirstBall(0);  // nothing
  EXPECT_NE(balls->ballSlots[0], nullptr);
  balls->MoveFirstBall(2);
  EXPECT_EQ(balls->ballSlots[0], nullptr);
  ASSERT_NE(balls->ballSlots[2], nullptr);
  balls->AddBall(effect_ids::kWaterBall, 0);
  // Two balls: slot index over count of the clip's 20 frames, 0 and 20.
  EXPECT_EQ(balls->ballSlots[0]->clipFrame, 0);
  EXPECT_EQ(balls->ballSlots[2]->clipFrame, 20);
  balls->AddBall(effect_ids::kEarthBall, 3);
  EXPECT_EQ(balls->GetBallCount(), 3);
  EXPECT_EQ(balls->ballSlots[3]->clipFrame, 20);
  balls->AddBall(effect_ids::kWindBall, 3);  // an occupied slot is replaced
  EXPECT_EQ(balls->GetBallCount(), 3);
  for (int ignored : {-1, 5}) balls->AddBall(effect_ids::kWindBall, ignored);
  balls->AddBall(1261, 1);
  EXPECT_EQ(balls->GetBallCount(), 3);
  balls->RemoveBall(1);  // empty: nothing
  balls->RemoveBall(3);
  EXPECT_EQ(balls->GetBallCount(), 2);
  Step();
  for (const CEZ2STRParticle* b : balls->ballSlots)
    if (b) {
      EXPECT_EQ(b->age, 1);
    }
  mgr->ClearAll();
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(OrbTest, GuardianMarksStartLoopAndEndThroughTheirClips) {
  const std::pair<int32_t, size_t> counts[] = {{0, 0}, {2, 2}, {7, 4}, {-1, 4}};
  for (const auto& [extra, marks] : counts) {
    auto* t = Launch<CTalismanMarkEffect>(effect_ids::kTalismanMarks, 7, C3dVector(), 0, extra);
    ASSERT_NE(t, nullptr) << extra;
    EXPECT_EQ(t->marks.size(), marks) << extra;
    mgr->StopEffect(7, effect_ids::kTalismanMarks);
    Step();
  }
  auto* t = Launch<CTalismanMarkEffect>(effect_ids::kTalismanMarks, 7, C3dVector(), 0, 4);
  const int angles[] = {0, 180, 90, 270};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(CTalismanMarkEffect::OrbitAngle(*t->marks[i]), angles[i]);
  // A mark still starting goes straight to its end clip.
  t->PlayEnd();
  for (const CEZ2STRParticle* m : t->marks) EXPECT_EQ(CTalismanMarkEffect::StateOf(*m), CTalismanMarkEffect::kEnd);
  Step(60);
  EXPECT_EQ(mgr->RunningCount(), 0u);  // every end clip played: the effect is gone
  t = Launch<CTalismanMarkEffect>(effect_ids::kTalismanMarks, 7, C3dVector(), 0, 1);
  Step(30);
  ASSERT_EQ(t->marks.size(), 1u);
  EXPECT_EQ(CTalismanMarkEffect::StateOf(*t->marks[0]), CTalismanMarkEffect::kLoop);
  const int angle = CTalismanMarkEffect::OrbitAngle(*t->marks[0]);
  Step(10);
  EXPECT_EQ(CTalismanMarkEffect::OrbitAngle(*t->marks[0]), angle + 10);  // a degree a frame while looping
  // Circling 8.5 units around a point 20 units up the screen from the owner.
  const C3dVector c = world.view.TransformPoint(t->marks[0]->position);
  EXPECT_NEAR(std::hypot(c.x, c.y + 20.0f), 8.5f, 1e-3);
  world.anyClip = nullptr;  // end clips that cannot load end at once
  t->PlayEnd();
  Step();
  EXPECT_TRUE(t->marks.empty());
  Step();  // the effect without marks goes at the next frame
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_EQ(InUse(), 0u);
}

TEST_F(OrbTest, ShownEffectsStopOnlyUnderTheirOwnKeys) {
  auto* shows = Launch<CShowEffect>(effect_ids::kShowEffects, 7);
  ASSERT_NE(shows, nullptr);
  shows->AddShow(363, 1001);
  shows->AddShow(364, 141);
  shows->AddShow(363, 992);   // key already held
  shows->AddShow(365, 1001);  // the owner runs 1001 already
  world.refusedObjectEffects.insert(43);
  shows->AddShow(366, 43);    // neither a class nor the owner makes it
  shows->AddShow(367, 44000); // no class: the owner carries it under the key
  EXPECT_EQ(shows->shows, (std::map<int32_t, int32_t>{{363, 1001}, {364, 141}, {367, 44000}}));
  EXPECT_TRUE(world.keyedCarried.count(effect_test::FakeEffectWorld::KeyedName(7, 44000, 367)));
  shows->RemoveShow(999);  // not held: nothing
  shows->RemoveShow(363);
  Step();
  EXPECT_EQ(mgr->FindEffect(7, 1001), nullptr);
  EXPECT_NE(mgr->FindEffect(7, 141), nullptr);
  EXPECT_EQ(shows->GetShowCount(), 2);
  // An owner that cannot be reached keeps the entry.
  const EffectOwner owner = world.owners[7];
  world.owners.erase(7);
  shows->RemoveShow(364);
  EXPECT_EQ(shows->GetShowCount(), 2);
  world.owners[7] = owner;
  // Stopping the book stops what it holds.
  mgr->StopEffect(7, effect_ids::kShowEffects);
  Step();
  EXPECT_EQ(mgr->RunningCount(), 0u);
  EXPECT_TRUE(world.keyedCarried.empty());
}

}  // namespace
