// Every effect id of the main-road classes, launched together with owners
// present and gone, targets that resolve, are 0 or resolve to nothing, and
// extra values from none to far beyond their tables, run for 400 frames: no
// crash, every queued vertex finite, and every particle back in its pool once
// the effects are cleared. (The sanitizer build checks the same run for
// overflows and divisions by zero.)
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "BsonWriter.h"
#include "EffectClassFixture.h"
#include "ResTestSupport.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "effect/classes/strclips/StrClipEffects.h"
#include "effect/str/KeyedStrTable.h"

namespace {

using effect_test::EffectClassTest;
using effect_test::RecordedPrim;

// The classes of this package (the fixed ids of each come from the table).
constexpr const char* kClasses[] = {
    "CSmokeEffect",       "CLevel99Effect",       "CEnergyOrbEffect",   "CHealEffect",
    "CThrowItemEffect",   "CStormKickEffect",     "CEmitterEffect",     "CLevel99Orb1Effect",
    "CLevel99Orb2Effect", "CLevel150Effect",      "CLevel150SubEffect", "CRotateItemEffect",
    "CRotateLineEffect",  "CSpriteEffect",        "CSquareRangeEffect", "CScatterEffect",
    "CCellRangeEffect",   "CCherryBlossomEffect", "CMapChainEffect",    "CMagicFloorEffect",
    "CEvilsPawEffect",    "CCommonFloorEffect",   "CAnimatedEmitterEffect", "CCloudKillEffect",
    "CCloud",             "CItemDropEffect",      "CBrisingamenEffect", "CLightSphereEffect",
    "CEvilLandEffect",    "CAxeBoomerang",        "CAstralStrikeEffect", "CAMachineEffect",
    "CAcidifiedThrow",    "CBlastForge",          "CWindEffect",
    // traps, clips, walls and clouds, storms, counted effects
    "CSevereRainStorm",   "CFullScreenEffect",    "CCylinderEffect",    "CNewCloudKillEffect",
    "CRichsCoinEffect",   "CFromTheAbyssEffect",  "CRandomOptEffect",   "CJupitelThunderHit",
    "CBindTrapEffect", "CFriggSongEffect", "CCartCannon", "CFuumaShouakuEffect", "CChangeSizeEffect", "CChargingPierceEffect", "CCurseOfCubeEffect", "CClimaxEffect", "CNyanggrassEffect", "CCompetentia", "CRectUpEffect", "CPowderingEffect", "CWarningPlaneEffect",
    "CGaleStorm", "CFloralFlareRoad", "CRandomHitEffect", "CPetitioEffect", "CPneumaticusProcellaEffect", "CSavageImpactEffect",
    "CCrimsonArrowEffect", "CCresciveBolt", "CJupitelThunderStormEffect", "CHawkVumerangEffect",
    "CDancingKnifeEffect", "CEternalSlashAttackEffect", "CEternalSlashCountEffect", "CFallenAngelEffect", "CCaneOfEvilEyeEffect",
    "CStormCannonEffect", "CTriangleShotArrow", "CViolentQuakeEffect", "CShadowExceed", "CMassControlEffect",
    "CMeteorEffect", "CStemSpearEffect", "CSvgSpiritEffect", "CRootTwistEffect", "CSpriteMableEffect",
    "CTunaPartyEffect"};
// Effects shown for a count are told one after their launch.
constexpr int32_t kCounted[] = {1135, 2109};

struct Scenario {
  bool owner;
  int32_t target;  // 50 resolves, 0 none, 999 names nothing
  int32_t extra;
};

TEST_F(EffectClassTest, EveryIdRunsFourHundredFramesFiniteAndGivesItsParticlesBack) {
  // Two keyed rows, one looping, on a one-layer clip.
  CEZ2STREffectMgr keyed;
  world.clips["k\\k.str"] = effect_test::MakeClip({{}, effect_test::SimpleLayer(5)});
  const std::vector<uint8_t> table =
      effect_test::Table({{"loop", effect_test::Row("k\\k.str", 50, 3, true, true, "k.wav")},
                          {"once", effect_test::Row("k\\k.str", 0, -1)}});
  ASSERT_TRUE(keyed.LoadFromBytes(table.data(), table.size(), 949));
  world.context.keyedStr = &keyed;
  mgr->ClearAll();
  mgr = CEffectMgr::Create(world.context, keyed.GetAllEffectIds());
  // Every other clip, sprite and act name gives one synthetic resource, so
  // that the clip and sprite paths run too.
  std::unique_ptr<CEZeffectRes> anyClip = effect_test::MakeClip({{}, effect_test::SimpleLayer(7)});
  world.anyClip = anyClip.get();
  CSprRes spr;
  CActRes act;
  {
    restest::SprIndexed image;
    image.w = 4, image.h = 4;
    image.pixels.assign(16, 1);
    const std::vector<uint8_t> sprBytes = restest::MakeSpr(0x201, {image});
    ASSERT_TRUE(spr.LoadFromMemory("any.spr", sprBytes.data(), sprBytes.size()));
    restest::ActSpec spec;
    restest::ActMotionSpec motion;
    motion.clips = {restest::ActClipSpec()};
    spec.actions = {{motion, motion, motion}, {motion, motion}, {motion}};
    spec.delays = {4.0f, 4.0f, 4.0f};
    const std::vector<uint8_t> actBytes = restest::MakeAct(spec);
    ASSERT_TRUE(act.LoadFromMemory("any.act", actBytes.data(), actBytes.size()));
  }
  world.anySprite = &spr;
  world.anyAct = &act;
  std::vector<int32_t> ids;
  for (const char* name : kClasses) {
    const std::vector<int32_t> own = FixedEffectIds(name);
    ASSERT_FALSE(own.empty()) << name;
    ids.insert(ids.end(), own.begin(), own.end());
  }
  ASSERT_GT(ids.size(), 130u);
  ids.push_back(10000);
  ids.push_back(10001);
  const Scenario scenarios[] = {{true, 50, -1}, {false, 0, 0}, {true, 999, 1},
                                {false, 50, 3}, {true, 0, 99}, {false, 999, -1}};
  std::set<int32_t> flagsSeen;
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(testing::Message() << "owner " << s.owner << " target " << s.target << " extra " << s.extra);
    world.owners.clear();
    world.groundItems.clear();
    world.owners[50].position = C3dVector(30.0f, 0.0f, 12.0f);
    if (s.owner) {
      EffectOwner& o = world.owners[7];
      o.position = C3dVector(2.0f, 0.0f, -3.0f);
      o.isPlayerCharacter = true;
      o.sphereKind = 2;
      o.sphereCount = 3;
      o.cellRange = 2;
      o.mountOffset = 4.0f;
      world.groundItems.insert(7);
    }
    const int32_t owner = s.owner ? 7 : 0;
    // The last pass finds no clip file at all.
    world.anyClip = &s == &scenarios[std::size(scenarios) - 1] ? nullptr : anyClip.get();
    for (int32_t id : ids) {
      CEffect* e = mgr->LaunchEffect(owner, id, 1.0f, 0.0f, 1.0f, s.target, s.extra, false, 0);
      if (e && std::find(std::begin(kCounted), std::end(kCounted), id) != std::end(kCounted)) e->SetParam(s.extra);
    }
    ASSERT_GT(mgr->RunningCount(), 0u);
    for (int frame = 0; frame < 400; ++frame) {
      if (frame == 200) world.owners.erase(7);  // the owner goes half way
      Step();
      if (frame % 8 != 0) continue;
      for (const RecordedPrim& q : Draw()) {
        ASSERT_TRUE(q.Finite()) << "frame " << frame;
        flagsSeen.insert(q.flags);
      }
    }
    mgr->ClearAll();
    EXPECT_EQ(InUse(), 0u);
  }
  // World quads, ground-level quads and clips, sprites on their lists.
  for (int32_t flags : {1, 5, 13, 257, 512}) EXPECT_EQ(flagsSeen.count(flags), 1u) << flags;
  // The pooled particles still hold the resources above: they go first.
  pools.reset();
}

}  // namespace
