// The acid throw's curve and arrival, the script-set effect parameters and
// the map effect tool's names, load-once rule and version dispatch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "EffectFakes.h"
#include "effect/classes/AcidThrow.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectAllocators.h"
#include "effect/core/EffectParams.h"
#include "effect/core/MapEffectTool.h"
#include "effect/str/StrParticle.h"

namespace {

using effect_test::FakeEffectWorld;
using effect_test::MakeClip;
using effect_test::SimpleLayer;

// ---------------------------------------------------------------------------
// The acid throw

class AcidThrowTest : public ::testing::Test {
 protected:
  // Owner 7 throws from the origin at owner 8, and the player stands apart from both so that sound
  // offsets can be told from positions. The clips are entered before any launch, because the
  // effect loads all four of its files while it is being launched.
  AcidThrowTest() {
    world.owners[7].position = C3dVector(0.0f, 0.0f, 0.0f);
    world.owners[8].position = C3dVector(50.0f, 0.0f, 20.0f);
    world.playerPosition = C3dVector(10.0f, 0.0f, 0.0f);
    for (const char* part : {"c", "b", "b_bottom", "water"}) {
      const std::string leaf = std::string("acidified_zone_water_") + part;
      world.clips["acidified_zone_water\\" + leaf + "\\" + leaf + ".str"] = MakeClip({SimpleLayer(3)}, 4);
    }
    pools = CEffectMemoryMgr::Create(world.context);
    mgr = CEffectMgr::Create(world.context);
  }
  // The cast is unchecked, so pass only types that create a CAcidifiedThrow, such as 2214 or 2206.
  // Owner 7 is the thrower and 8 the target.
  CAcidifiedThrow* Launch(int type = 2214) {
    return static_cast<CAcidifiedThrow*>(mgr->LaunchEffect(7, type, 0, 0, 0, 8, -1, false, 0));
  }

  // Members are destroyed in reverse order: the manager goes first, then the pools, then the world
  // whose context both were created with. Keep this order.
  FakeEffectWorld world;
  std::unique_ptr<CEffectMemoryMgr> pools;
  std::unique_ptr<CEffectMgr> mgr;
};

// The weights are those of a quadratic curve with t falling from 1 towards 0: start t * t, bend
// 2t(1 - t), target (1 - t) * (1 - t). For t = 0.93 that gives 0.8649, 0.1302 and 0.0049. They
// must add up to 1, or the point would drift off the curve.
TEST(AcidThrowCurve, WeightsAndBend) {
  const ThrowWeights w = AcidThrowWeights(0.93f);
  EXPECT_NEAR(w.start, 0.8649f, 1e-6f);
  EXPECT_NEAR(w.bend, 0.1302f, 1e-6f);
  EXPECT_NEAR(w.target, 0.0049f, 1e-6f);
  EXPECT_NEAR(w.start + w.bend + w.target, 1.0f, 1e-6f);
  // The bend point turns the horizontal part of target - start; height kept.
  const C3dVector c = AcidThrowBendPoint(C3dVector(0, -10, 0), C3dVector(10, 0, 0), CAcidifiedThrow::kLeftBend);
  // Target minus start is (10, 10, 0). Its horizontal part, length 10, is turned by 2.0943947
  // radians (120 degrees) and added to the target, giving x = 10 - 5 = 5 and z = -8.66. The height
  // difference of 10 is added unturned, so y = 0 + 10.
  EXPECT_NEAR(c.x, 10.0f + 10.0f * std::cos(2.0943947f), 1e-4f);
  EXPECT_NEAR(c.y, 10.0f, 1e-5f);
  EXPECT_NEAR(c.z, -10.0f * std::sin(2.0943947f), 1e-4f);
  // Start and target together: the bend point is the target.
  const C3dVector same = AcidThrowBendPoint(C3dVector(3, 4, 5), C3dVector(3, 4, 5), CAcidifiedThrow::kRightBend);
  EXPECT_FLOAT_EQ(same.x, 3.0f);
  EXPECT_FLOAT_EQ(same.z, 5.0f);
}

TEST_F(AcidThrowTest, FliesFifteenUpdatesThenPlaysItsImpacts) {
  // Names recorded before the launch are dropped, so the count and the indices below cover this
  // throw's loads alone.
  world.loadedNames.clear();
  CAcidifiedThrow* throwEffect = Launch();
  ASSERT_NE(throwEffect, nullptr);
  ASSERT_EQ(world.loadedNames.size(), 4u);
  EXPECT_EQ(world.loadedNames[0], "acidified_zone_water\\acidified_zone_water_c\\acidified_zone_water_c.str");
  EXPECT_EQ(world.loadedNames[2],
            "acidified_zone_water\\acidified_zone_water_b_bottom\\acidified_zone_water_b_bottom.str");
  // The impact clips take the files after the thrown one in load order: 0 is "b", 1 is "b_bottom"
  // and 2 is "water".
  EXPECT_EQ(throwEffect->impactClips[1]->drawFlags, 13);
  EXPECT_TRUE(throwEffect->thrownClip->loop);

  // The first update: t = 0.93 on the curve from just above the owner.
  mgr->Process();
  // Negative y is up here, so the curve starts 10 above the owner. Type 2214 bends to the right.
  const C3dVector target(50.0f, 0.0f, 20.0f), start(0.0f, -10.0f, 0.0f);
  const C3dVector bend = AcidThrowBendPoint(start, target, CAcidifiedThrow::kRightBend);
  const ThrowWeights w = AcidThrowWeights(0.93f);
  const C3dVector expected = start * w.start + bend * w.bend + target * w.target;
  ASSERT_NE(throwEffect->thrownClip, nullptr);
  EXPECT_NEAR(throwEffect->thrownClip->position.x, expected.x, 1e-3f);
  EXPECT_NEAR(throwEffect->thrownClip->position.z, expected.z, 1e-3f);

  // A target that moves is still reached at the 15th update.
  world.owners[8].position = C3dVector(40.0f, 0.0f, 30.0f);
  // Updates 2 to 14 must keep the thrown clip and stay silent. The assertion stops the test at the
  // first update that lets the clip go too early.
  for (int update = 2; update <= 14; ++update) {
    mgr->Process();
    ASSERT_NE(throwEffect->thrownClip, nullptr) << update;
  }
  EXPECT_TRUE(world.waves.empty());
  // The 15th update is the arrival: the thrown clip is given back, its pointer cleared, and both
  // sounds start in this same update.
  mgr->Process();
  EXPECT_EQ(throwEffect->thrownClip, nullptr);
  ASSERT_EQ(world.waves.size(), 2u);
  EXPECT_EQ(world.waves[0].name, "effect\\BO_ACIDIFIED_ZONE.wav");
  EXPECT_EQ(world.waves[1].name, "effect\\BO_ACIDIFIED_ZONE_WATER.wav");
  // Both at the player's offset from the landing point (target 40, 30;
  // player 10, 0).
  for (const auto& wave : world.waves) {
    EXPECT_FLOAT_EQ(wave.x, 10.0f - 40.0f);
    EXPECT_FLOAT_EQ(wave.y, 0.0f);
    EXPECT_FLOAT_EQ(wave.z, 0.0f - 30.0f);
  }

  // The impact clips follow the target until they have played out.
  mgr->Process();
  // The target stands at (40, 0, 30) by now, and this clip is drawn 1 to the side of it and 14
  // above: 40 - 1 = 39 and 0 - 14 = -14.
  EXPECT_FLOAT_EQ(throwEffect->impactClips[0]->position.x, 39.0f);
  EXPECT_FLOAT_EQ(throwEffect->impactClips[0]->position.y, -14.0f);
  // Counting starts at 1 for the Process call above. The loop calls Update directly because the
  // manager drops an effect that is no longer alive, after which throwEffect could not be read.
  // The limit of 50 turns a throw that never ends into a failure instead of a hang.
  int updates = 1;
  while (throwEffect->alive && updates < 50) {
    throwEffect->Update();
    ++updates;
  }
  EXPECT_FALSE(throwEffect->alive);
  EXPECT_LT(updates, 50);
  for (CEZ2STRParticle* p : throwEffect->impactClips) EXPECT_EQ(p, nullptr);
  throwEffect->Clear();  // nothing more to give back
}

// An impact clip whose file is missing never plays out: the throw stays,
// drawing nothing for it, until its owner is gone.
TEST_F(AcidThrowTest, AMissingImpactClipKeepsTheThrowUntilItsOwnerIsGone) {
  // This has to come before Launch, since the files are looked up during the launch.
  world.clips.erase("acidified_zone_water\\acidified_zone_water_water\\acidified_zone_water_water.str");
  CAcidifiedThrow* throwEffect = Launch();
  ASSERT_NE(throwEffect, nullptr);
  // A hundred updates are far more than the 15 of the flight and the few frames of the impact
  // clips, so whatever is still held afterwards is held for good.
  for (int update = 0; update < 100; ++update) mgr->Process();
  EXPECT_EQ(throwEffect->thrownClip, nullptr);
  EXPECT_EQ(throwEffect->impactClips[0], nullptr);
  EXPECT_EQ(throwEffect->impactClips[1], nullptr);
  ASSERT_NE(throwEffect->impactClips[2], nullptr);
  // The particle object exists even though its file did not load; only its resource pointer is
  // null. Code that walks impactClips must allow for both a null particle and a particle without a
  // resource.
  EXPECT_EQ(throwEffect->impactClips[2]->strRes, nullptr);
  EXPECT_TRUE(throwEffect->alive);
  EXPECT_EQ(mgr->FindEffect(7, 2214), throwEffect);
  world.owners.erase(7);
  // Ending takes two passes: the first finds the owner missing and clears alive while the effect
  // can still be read, and after the second the manager no longer finds it.
  mgr->Process();
  EXPECT_FALSE(throwEffect->alive);
  mgr->Process();
  EXPECT_EQ(mgr->FindEffect(7, 2214), nullptr);
}

// The owner vanishes before the first update, so the throw ends in mid-flight. Update only marks
// the end; Clear gives the clip back and nulls the pointer, which lets a second Clear do nothing.
TEST_F(AcidThrowTest, EndsWhenItsOwnerIsGone) {
  CAcidifiedThrow* throwEffect = Launch(2206);
  world.owners.erase(7);
  throwEffect->Update();
  EXPECT_FALSE(throwEffect->alive);
  EXPECT_NE(throwEffect->thrownClip, nullptr);  // still held until Clear
  throwEffect->Clear();
  EXPECT_EQ(throwEffect->thrownClip, nullptr);
  throwEffect->Clear();
}

// ---------------------------------------------------------------------------
// Script-set parameters

class TunedEffect : public CEffect {
 public:
  TunedEffect() : CEffect(-1) {}
  // One class hands out every parameter group, so it can stand in for any indexed type. The
  // pointers lead into the effect itself and are valid only while it lives.
  EmitterParams* Emitter() override { return &emitter; }
  EvilsPawParams* EvilsPaw() override { return &paw; }
  WindParams* Wind() override { return &wind; }
  void Restart() override { ++restarts; }
  void Init() override { ++inits; }
  void EmitterSpeedChanged() override { ++speedChanges; }
  void SetAlpha(float alpha) override { this->alpha = alpha; }
  void SetDrawFlags(int flags) override { drawFlags = flags; }
  void SetStrFile(const std::string& name) override { strFile = name; }
  EmitterParams emitter;
  EvilsPawParams paw;
  WindParams wind;
  int restarts = 0, inits = 0, speedChanges = 0, drawFlags = 0;
  // The start value lies outside the 0 to 1 range that the setter clamps to, so a missing SetAlpha
  // call shows up.
  float alpha = -1.0f;
  std::string strFile;
};

class EffectSetters : public ::testing::Test {
 protected:
  EffectSetters() : mgr(world.context) {
    // Every indexed type creates a TunedEffect, which is what makes the cast in Launch valid.
    // Launching a type outside this list would break it.
    for (int32_t type : CEffectMgr::kIndexedTypes)
      mgr.RegisterAllocator(type, std::make_unique<effect_detail::CEffectAllocator<TunedEffect>>());
  }
  TunedEffect* Launch(int32_t type) {
    return static_cast<TunedEffect*>(mgr.LaunchEffect(0, type, 0, 0, 0, 0, -1, false, 0));
  }
  static std::vector<script::ScriptValue> Numbers(std::initializer_list<double> values) {
    return {values.begin(), values.end()};
  }
  FakeEffectWorld world;
  CEffectMgr mgr;
};

TEST_F(EffectSetters, ConversionsByParameter) {
  TunedEffect* emitter = Launch(974);
  // A launch may already have run Init, so later checks compare against this count and not against
  // zero.
  const int inits = emitter->inits;
  struct Case {
    int setter, param;
    std::vector<script::ScriptValue> values;
  };
  // The colour row shows a bound at the top only: 300 becomes 255 while -5 is kept. A continuous
  // value of 2 counts as false, whereas 1 further down counts as true.
  const Case cases[] = {
      {974, 6, Numbers({300, -5, 128, 255})},
      {974, 51, Numbers({2})},
      {974, 43, Numbers({0.5})},
      {974, 14, Numbers({40})},  // the current count: nothing happens
      {974, 11, Numbers({1.5})},
      {974, 10, {std::string("smoke3.bmp")}},
      {974, 4, Numbers({1, 2, 3})},
  };
  for (const Case& c : cases) SetIndexedEffectInfo(mgr, c.setter, 974, 0, c.param, c.values);
  EXPECT_EQ(emitter->emitter.colour[0], 255);
  EXPECT_EQ(emitter->emitter.colour[1], -5);
  EXPECT_EQ(emitter->emitter.colour[2], 128);
  EXPECT_FALSE(emitter->emitter.continuous);
  EXPECT_FALSE(emitter->emitter.keepDepth);
  EXPECT_EQ(emitter->inits, inits);
  EXPECT_EQ(emitter->speedChanges, 1);
  EXPECT_EQ(emitter->emitter.texture, "smoke3.bmp");
  EXPECT_FLOAT_EQ(emitter->position.y, 2.0f);
  SetIndexedEffectInfo(mgr, 974, 974, 0, 51, Numbers({1}));
  EXPECT_TRUE(emitter->emitter.continuous);
  SetIndexedEffectInfo(mgr, 974, 974, 0, 14, Numbers({10}));  // a new count rebuilds at once
  EXPECT_EQ(emitter->inits, inits + 1);
  // Parameter 0 restarts the effect and needs no values, so an empty list must be accepted.
  SetIndexedEffectInfo(mgr, 974, 974, 0, 0, {});
  EXPECT_EQ(emitter->restarts, 1);

  TunedEffect* str = Launch(1412);
  SetIndexedEffectInfo(mgr, 1412, 1412, 0, 50, Numbers({1.7}));
  EXPECT_FLOAT_EQ(str->alpha, 1.0f);
  SetIndexedEffectInfo(mgr, 1412, 1412, 0, 50, Numbers({-0.3}));
  EXPECT_FLOAT_EQ(str->alpha, 0.0f);
  // 4294967295 does not fit a signed 32-bit integer. The flags are taken as a 32-bit pattern with
  // all bits set, which reads back as -1.
  SetIndexedEffectInfo(mgr, 1412, 1412, 0, 48, Numbers({4294967295.0}));
  EXPECT_EQ(str->drawFlags, -1);

  // The other-effect setter writes the general parameters, whatever the class.
  TunedEffect* floor = Launch(1025);
  // The fraction is cut off before storing, so 2.9 becomes 2. This slot holds the bits of a float,
  // hence the memcpy, while parameter 17 below holds an integer.
  SetIndexedEffectInfo(mgr, 1025, 1025, 0, 18, Numbers({2.9}));
  float value = 0.0f;
  std::memcpy(&value, &floor->generalParams[18 - CEffect::kFirstGeneralParam], sizeof value);
  EXPECT_FLOAT_EQ(value, 2.0f);
  // The first number picks the setter and the second the type of the effect to change, so this
  // reaches the emitter. Cutting goes toward zero: -7.8 gives -7, not -8.
  SetIndexedEffectInfo(mgr, 1025, 974, 0, 17, Numbers({-7.8}));
  EXPECT_EQ(static_cast<int32_t>(emitter->generalParams[17 - CEffect::kFirstGeneralParam]), -7);

  TunedEffect* wind = Launch(2343);
  // Only the low bits survive: 65540 is 65536 + 4, which leaves 4. The colour below wraps
  // likewise, 258 to 2, where the emitter's would stop at 255; red is also the second value here,
  // not the first.
  SetIndexedEffectInfo(mgr, 2343, 2343, 0, 53, Numbers({65540}));
  EXPECT_EQ(wind->wind.strands, 4);
  SetIndexedEffectInfo(mgr, 2343, 2343, 0, 6, Numbers({1, 256 + 2, 3, 4}));
  EXPECT_EQ(wind->wind.red, 2);

  TunedEffect* paw = Launch(1039);
  SetIndexedEffectInfo(mgr, 1039, 1039, 0, 8, Numbers({60.9}));
  EXPECT_EQ(paw->paw.size, 60);

  // Index 5 with one effect running: nothing, no matter the values.
  SetIndexedEffectInfo(mgr, 974, 974, 5, 6, Numbers({1, 1, 1, 1}));
  // A negative index is ignored too. The fourth colour value is still the 255 from the table
  // above; either call getting through would have made it 1.
  SetIndexedEffectInfo(mgr, 974, 974, -1, 6, Numbers({1, 1, 1, 1}));
  EXPECT_EQ(emitter->emitter.colour[3], 255);
}

// ---------------------------------------------------------------------------
// The map effect tool

class FakeToolScript : public EffectToolScript {
 public:
  bool IsExistValue(const std::string& name) override { return globals.count(name) != 0; }
  // A missing name leaves value untouched, so callers must go by the result.
  bool GetValue(const std::string& name, int32_t& value) override {
    auto it = globals.find(name);
    if (it == globals.end()) return false;
    value = it->second;
    return true;
  }
  bool CallReader(const char* function, const std::string& name) override {
    calls.push_back(std::string(function) + "(" + name + ")");
    return true;
  }
  // Loading copies onLoad into globals, as running a script would define its variables. They stay
  // there for later calls, and the name is recorded whatever the result.
  bool LoadFile(const std::string& name) override {
    loads.push_back(name);
    for (const auto& [key, value] : onLoad) globals[key] = value;
    return loadWorks;
  }
  std::map<std::string, int32_t> globals, onLoad;
  std::vector<std::string> calls, loads;
  bool loadWorks = true;
};

TEST(MapEffectToolNames, StemsAndGlobals) {
  EXPECT_EQ(GetEffectToolMapName("town01.rsw"), "town01");
  EXPECT_EQ(GetEffectToolMapName("1@cave.rsw"), "1@cave");
  // Only one character before the "@" is kept, so "0011@cave" and "1@cave" lead to the same
  // script.
  EXPECT_EQ(GetEffectToolMapName("0011@cave.rsw"), "1@cave");
  // The "@" is dropped and an underscore put in front because a Lua identifier can neither contain
  // the one nor begin with a digit.
  EXPECT_EQ(MakeEffectToolName("1@cave", "effect_version"), "_1cave_effect_version");
  EXPECT_EQ(MakeEffectToolName("town01", "emitterInfo"), "_town01_emitterInfo");
}

TEST_F(EffectSetters, EffectToolLoadsOnceAndReadsByVersion) {
  FakeToolScript script;
  // No indexed effect runs: the script is not even loaded.
  EXPECT_FALSE(ApplyMapEffectTool(mgr, script, "town01.rsw"));
  EXPECT_TRUE(script.loads.empty());
  // The first emitter gone, a later one running: there is something to tune.
  TunedEffect* first = Launch(974);
  Launch(974);
  // Removing the first emitter leaves index 0 empty and does not move the second one down. A check
  // of index 0 alone would wrongly find nothing to tune. Do not use first after this.
  mgr.RemoveEffect(first, true);
  mgr.FlushDeleted();
  ASSERT_EQ(mgr.GetIndexedEffect(974, 0), nullptr);
  // The version appears only once the file is loaded, so it has to be read after the load. Version
  // 2 calls six readers, from the emitters to the wind.
  script.onLoad["_town01_effect_version"] = 2;
  EXPECT_TRUE(ApplyMapEffectTool(mgr, script, "town01.rsw"));
  EXPECT_EQ(script.loads, std::vector<std::string>{"Lua Files\\EffectTool\\town01"});
  ASSERT_EQ(script.calls.size(), 6u);
  EXPECT_EQ(script.calls[0], "ReadEmitterInfoz(_town01_emitterInfo)");
  EXPECT_EQ(script.calls[5], "ReadWindEffectInfoz(_town01_windEffectInfo)");
  // A second entry reads again without loading again.
  EXPECT_TRUE(ApplyMapEffectTool(mgr, script, "town01.rsw"));
  EXPECT_EQ(script.loads.size(), 1u);
  EXPECT_EQ(script.calls.size(), 12u);
  // No version global: the version 0/1 readers; version 3: nothing.
  script.calls.clear();
  script.onLoad.clear();
  EXPECT_TRUE(ApplyMapEffectTool(mgr, script, "0011@cave.rsw"));
  EXPECT_EQ(script.loads.back(), "Lua Files\\EffectTool\\1@cave");
  EXPECT_EQ(script.calls, (std::vector<std::string>{"ReadEmitterInfoz_ver_1_0(_1cave_emitterInfo)",
                                                    "ReadEffectInfoz(_1cave_Effect)"}));
  // The version is placed straight into the globals, as if an earlier load had defined it.
  script.globals["_prt_effect_version"] = 3;
  script.calls.clear();
  EXPECT_FALSE(ApplyMapEffectTool(mgr, script, "prt.rsw"));
  EXPECT_TRUE(script.calls.empty());
  // Names with path characters name no script file.
  const size_t loads = script.loads.size();
  // Backslash, slash and colon are each refused, and so is a name with nothing before its
  // extension. The unchanged load count proves the refusal comes before any file is asked for.
  for (const char* name : {"..\\..\\x.rsw", "a/b.rsw", "c:x.rsw", "", ".rsw"}) {
    EXPECT_FALSE(ApplyMapEffectTool(mgr, script, name)) << name;
  }
  EXPECT_EQ(script.loads.size(), loads);
}

}  // namespace
