// The registration table: counts, spot ids, the hat-effect run, and the
// classes still to be built (whose ids answer null until they land).
#include <gtest/gtest.h>

#include <typeinfo>

#include "EffectFakes.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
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

TEST(EffectTypes, RegistrationServesBuiltClassesAndLeavesTheOthersWithoutAllocator) {
  FakeEffectWorld world;
  world.hatCount = 3;
  std::unique_ptr<CEffectMgr> mgr = CEffectMgr::Create(world.context);
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(world.context.manager, mgr.get());
  EXPECT_EQ(mgr->RegisteredCount(), 1023u + 4u + 3u);  // the .str player's ids, the acid throw's four, the hats
  for (int id : {141, 1001, 2206, 2230, 2372, 2413, 2415}) EXPECT_TRUE(mgr->IsEffectTypeRegistered(id)) << id;
  for (int id : {0, 43, 140, 1000, 1201, 2376, 2412, 2416, 10000}) EXPECT_FALSE(mgr->IsEffectTypeRegistered(id)) << id;
  CEffect* e = mgr->LaunchEffect(0, 1001, 0, 0, 0, 0, -1, false, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(typeid(*e), typeid(CEZ2STREffect));
  EXPECT_EQ(mgr->LaunchEffect(0, 1201, 0, 0, 0, 0, -1, false, 0), nullptr);
  EXPECT_EQ(mgr->LaunchEffect(0, 1000, 0, 0, 0, 0, -1, false, 0), nullptr);
}

TEST(EffectTypes, HatRunFollowsTheScriptTable) {
  for (int count : {0, -4, 7600}) {
    FakeEffectWorld world;
    world.hatCount = count;
    std::unique_ptr<CEffectMgr> mgr = CEffectMgr::Create(world.context, {10000, 10001});
    ASSERT_NE(mgr, nullptr) << count;
    const size_t hats = count > 0 ? static_cast<size_t>(count) : 0;
    EXPECT_EQ(mgr->RegisteredCount(), 1023u + 4u + hats) << count;
    // A run long enough reaches the keyed range: the hat effect keeps id 10000.
    EXPECT_EQ(mgr->IsEffectTypeRegistered(10000), count >= 7588) << count;
  }
}

TEST(EffectTypes, ClassesStillMissing) {
  // The ".str" player and the acid throw are built; every other class of the
  // table is not yet, and its ids answer null. This list shrinks as classes land.
  const std::vector<std::string> missing = MissingEffectClasses();
  EXPECT_EQ(missing.size(), 90u);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "CEZ2STREffect"), 0);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "CAcidifiedThrow"), 0);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "CEZ2STREffectEx"), 1);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "CMassControlEffect"), 1);
}

}  // namespace
