// The registration table: counts, spot ids, the hat-effect run, and that no
// class of the table is left without an allocator (its ids would answer null).
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "EffectFakes.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "effect/classes/strclips/StrClipEffects.h"
#include "effect/str/StrEffect.h"

namespace {

using effect_test::FakeEffectWorld;

TEST(EffectTypes, TheTableHolds1240FixedIdsOf91Classes) {
  EXPECT_EQ(FixedEffectIds("CEZ2STREffect").size(), 1023u);
  size_t others = 0;
  for (const char* name : {"CSmokeEffect", "CLevel99Effect", "CSpriteEffect", "CShowEffect", "CMassControlEffect",
                           "CRotateLineEffect"})
    others += FixedEffectIds(name).empty() ? 0 : 1;
  EXPECT_EQ(others, 6u);
  EXPECT_EQ(FixedEffectIds("CLevel99Effect"), (std::vector<int32_t>{200, 1164, 1165, 1166, 1167, 1168, 1169, 1170,
                                                                     1171, 1172, 1173}));
  EXPECT_EQ(FixedEffectIds("CMassControlEffect"), std::vector<int32_t>{1201});
  EXPECT_EQ(FixedEffectIds("CRotateLineEffect"), (std::vector<int32_t>{986, 1000}));
  EXPECT_TRUE(FixedEffectIds("CNoSuchEffect").empty());
}

// The fixed ids of the classes that are built besides the ".str" player.
constexpr size_t kBuiltFixedIds = 217;
size_t BuiltFixedIds() {
  size_t n = 0;
  const std::vector<std::string> missing = MissingEffectClasses();
  for (const char* name :
       {"CSmokeEffect", "CLevel99Effect", "CEnergyOrbEffect", "CHealEffect", "CThrowItemEffect", "CStormKickEffect",
        "CEmitterEffect", "CLevel99Orb1Effect", "CLevel99Orb2Effect", "CLevel150Effect", "CLevel150SubEffect",
        "CRotateItemEffect", "CRotateLineEffect", "CSpriteEffect", "CSquareRangeEffect", "CScatterEffect",
        "CCellRangeEffect", "CCherryBlossomEffect", "CMapChainEffect", "CMagicFloorEffect", "CEvilsPawEffect",
        "CCommonFloorEffect", "CAnimatedEmitterEffect", "CCloudKillEffect", "CCloud", "CItemDropEffect",
        "CBrisingamenEffect", "CLightSphereEffect", "CEvilLandEffect", "CAxeBoomerang", "CAstralStrikeEffect",
        "CAMachineEffect", "CAcidifiedThrow", "CBlastForge", "CWindEffect",
        // the storm rain family, the frost overlay, the cast cylinder
        "CSevereRainStorm", "CFullScreenEffect", "CCylinderEffect",
        // the lasting cloud, coins, shadow balls, option ribbons, the thunder flash
        "CNewCloudKillEffect", "CRichsCoinEffect", "CFromTheAbyssEffect", "CRandomOptEffect", "CJupitelThunderHit",
        // traps, flying clips, the size marker, charge marks, curse cubes, placed clips
        "CBindTrapEffect", "CFriggSongEffect", "CCartCannon", "CFuumaShouakuEffect", "CChangeSizeEffect", "CChargingPierceEffect", "CCurseOfCubeEffect", "CClimaxEffect", "CNyanggrassEffect", "CCompetentia",
        // walls, powder, warning planes
        "CRectUpEffect", "CPowderingEffect", "CWarningPlaneEffect",
        // the gale storm, the flower road
        "CGaleStorm", "CFloralFlareRoad",
        // hits in turn, petitio, the rain under its mark, the savage impact
        "CRandomHitEffect", "CPetitioEffect", "CPneumaticusProcellaEffect", "CSavageImpactEffect",
        // aimed shots, the bolt, the thunder storm
        "CCrimsonArrowEffect", "CCresciveBolt", "CJupitelThunderStormEffect", "CHawkVumerangEffect",
        // clips bound to a character
        "CDancingKnifeEffect", "CEternalSlashAttackEffect", "CEternalSlashCountEffect", "CFallenAngelEffect", "CCaneOfEvilEyeEffect",
        // travelling and camera-offset clips
        "CStormCannonEffect", "CTriangleShotArrow", "CViolentQuakeEffect", "CShadowExceed",
        // sprite-clip skill effects, the lift of mass control
        "CMeteorEffect", "CStemSpearEffect", "CSvgSpiritEffect", "CRootTwistEffect", "CSpriteMableEffect",
        "CTunaPartyEffect", "CMassControlEffect",
        // orbs by count, the star sphere and stances, the status-driven sets
        "CStarEmperorEffect", "CSunStanceEffect", "CSoulUnityEffect", "CSoulCollectEffect", "CTetraBallEffect",
        "CServantWeaponEffect", "CTalismanMarkEffect", "CShowEffect"}) {
    EXPECT_EQ(std::count(missing.begin(), missing.end(), name), 0) << name;
    n += FixedEffectIds(name).size();
  }
  return n;
}

TEST(EffectTypes, RegistrationServesBuiltClassesAndLeavesTheOthersWithoutAllocator) {
  FakeEffectWorld world;
  world.hatCount = 3;
  std::unique_ptr<CEffectMgr> mgr = CEffectMgr::Create(world.context);
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(world.context.manager, mgr.get());
  // The .str player's ids, those of the other built classes, the hats.
  EXPECT_EQ(BuiltFixedIds(), kBuiltFixedIds);
  EXPECT_EQ(mgr->RegisteredCount(), 1023u + kBuiltFixedIds + 3u);
  for (int id : {141, 1000, 1001, 1146, 1202, 1262, 1694, 2206, 2230, 2343, 2372, 2375, 2413, 2415})
    EXPECT_TRUE(mgr->IsEffectTypeRegistered(id)) << id;
  for (int id : {0, 43, 140, 1204, 1286, 2376, 2412, 2416, 10000}) EXPECT_FALSE(mgr->IsEffectTypeRegistered(id)) << id;
  CEffect* e = mgr->LaunchEffect(0, 1001, 0, 0, 0, 0, -1, false, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(typeid(*e), typeid(CEZ2STREffect));
  EXPECT_EQ(mgr->LaunchEffect(0, 1204, 0, 0, 0, 0, -1, false, 0), nullptr);
}

TEST(EffectTypes, HatRunFollowsTheScriptTableAndKeyedIdsFollowIt) {
  for (int count : {0, -4, 7600}) {
    FakeEffectWorld world;
    world.hatCount = count;
    std::unique_ptr<CEffectMgr> mgr = CEffectMgr::Create(world.context, {10000, 10001});
    ASSERT_NE(mgr, nullptr) << count;
    const size_t hats = count > 0 ? static_cast<size_t>(count) : 0;
    // A run long enough reaches the keyed range: the hat effect keeps 10000
    // and 10001, and the keyed rows there are passed over.
    const size_t keyed = count >= 7589 ? 0u : 2u;
    EXPECT_EQ(mgr->RegisteredCount(), 1023u + kBuiltFixedIds + hats + keyed) << count;
    CEffect* e = mgr->LaunchEffect(0, 10000, 0, 0, 0, 0, -1, false, 0);
    ASSERT_NE(e, nullptr) << count;
    if (count >= 7588) {
      EXPECT_EQ(typeid(*e), typeid(CEZ2STREffect)) << count;
    }
    else EXPECT_EQ(typeid(*e), typeid(CEZ2STREffectEx)) << count;
  }
}

TEST(EffectTypes, NoClassIsMissing) {
  // Every class of the table is built: no id of it answers null.
  const std::vector<std::string> missing = MissingEffectClasses();
  EXPECT_TRUE(missing.empty());
  for (const char* built : {"CEZ2STREffect", "CEZ2STREffectEx", "CAcidifiedThrow", "CCloud", "CWindEffect"})
    EXPECT_EQ(std::count(missing.begin(), missing.end(), built), 0) << built;
}

}  // namespace
