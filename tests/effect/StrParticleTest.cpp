// The ".str" particle on synthetic clips built in memory: key stepping,
// timing (start delay, repeats, loop, play limit), texture-frame sequences,
// the low-detail name rule and the quads it submits.
#include <gtest/gtest.h>

#include <set>

#include "EffectFakes.h"
#include "effect/particles/ParticlePools.h"
#include "effect/str/StrParticle.h"

namespace {

using effect_test::FakeEffectWorld;
using effect_test::Key;
using effect_test::MakeClip;
using effect_test::SimpleLayer;

class StrParticleTest : public ::testing::Test {
 protected:
  StrParticleTest() : pools(CEffectMemoryMgr::Create(world.context)) {}
  CEZ2STRParticle* Play(const std::string& name, std::unique_ptr<CEZeffectRes> clip) {
    world.clips[name] = std::move(clip);
    CEZ2STRParticle* p = Hold(pools->AllocStrParticle(C3dVector(), 5));
    p->Load(name);
    return p;
  }
  // Updates until the particle answers false; the number of true answers.
  static int RunOut(CEZ2STRParticle* p, int limit = 1000) {
    int n = 0;
    while (n < limit && p->Update(0, 0, 0)) ++n;
    return n;
  }

  FakeEffectWorld world;
  std::unique_ptr<CEffectMemoryMgr> pools;
  // Particles taken are the test's to give back, as an effect's are.
  effect_test::HeldParticles Hold{pools};
};

TEST_F(StrParticleTest, KeysStepFrameByFrameAndTheLastKeyEndsTheLayer) {
  STR_KEYFRAME b0 = Key(0, 0), d0 = Key(0, 1), b10 = Key(10, 0), d10 = Key(10, 1), last = Key(20, 1);
  b0.x = 100, d0.x = 1, b10.x = 200, d10.x = 2, last.x = 1000;
  CEZ2STRParticle* p = Play("a.str", MakeClip({{}, {b0, d0, b10, d10, last}}));
  for (int f = 0; f <= 20; ++f) {
    ASSERT_TRUE(p->Update(0, 0, 0));
    const float expected = f < 10 ? 100.0f + static_cast<float>(f) : 200.0f + 2.0f * static_cast<float>(f - 10);
    EXPECT_EQ(p->LayerState(1).posX, expected) << f;
    EXPECT_TRUE(p->LayerShown(1)) << f;
  }
  EXPECT_EQ(p->KeyCursor(1), -1);
  // The pass is over: without loop or repeats the particle finishes.
  EXPECT_FALSE(p->Update(0, 0, 0));
  EXPECT_EQ(p->lifetime, -1.0f);
  EXPECT_FALSE(p->Update(0, 0, 0));
}

TEST_F(StrParticleTest, StartDelayRepeatsLoopAndPlayLimit) {
  {
    CEZ2STRParticle* p = Play("d.str", MakeClip({{}, SimpleLayer(5)}));
    p->startDelay = 100;
    for (int i = 0; i < 7; ++i) {
      EXPECT_TRUE(p->Update(0, 0, 0));
      EXPECT_EQ(p->clipFrame, 0);
    }
    EXPECT_EQ(p->startDelay, -12);
    EXPECT_TRUE(p->Update(0, 0, 0));
    EXPECT_EQ(p->clipFrame, 1);
  }
  {
    // One pass is frames 0..5: six updates.
    CEZ2STRParticle* once = Play("r1.str", MakeClip({{}, SimpleLayer(5)}));
    EXPECT_EQ(RunOut(once), 6);
    CEZ2STRParticle* thrice = Play("r2.str", MakeClip({{}, SimpleLayer(5)}));
    thrice->repeatsLeft = 2;
    EXPECT_EQ(RunOut(thrice), 18);
    CEZ2STRParticle* looping = Play("r3.str", MakeClip({{}, SimpleLayer(5)}));
    looping->loop = true;
    EXPECT_EQ(RunOut(looping, 500), 500);
    EXPECT_EQ(looping->lifetime, 0.0f);
  }
  {
    CEZ2STRParticle* p = Play("l.str", MakeClip({{}, SimpleLayer(40)}));
    p->playLimit = 160;
    EXPECT_EQ(RunOut(p), 10);
    EXPECT_EQ(p->clipFrame, 10);
    EXPECT_EQ(p->playLimit, 0);
    EXPECT_EQ(p->lifetime, -1.0f);
  }
  {
    // A short clip restarts while the limit is still above its frame.
    CEZ2STRParticle* p = Play("s.str", MakeClip({{}, SimpleLayer(2)}));
    p->playLimit = 160;
    EXPECT_EQ(RunOut(p), 10);
  }
}

TEST_F(StrParticleTest, TextureFrameSequences) {
  struct Case {
    int32_t type;
    float start, delta;
    int textures;
    std::vector<float> expected;
  } cases[] = {
      {2, 0.0f, 1.5f, 4, {1.5f, 3.0f, 3.0f, 3.0f}},
      {3, 0.0f, 1.5f, 4, {1.5f, 3.0f, 0.5f, 2.0f}},
      {4, 0.5f, 1.0f, 4, {3.5f, 2.5f, 1.5f}},
      {5, 0.0f, 1.0f, 4, {1.0f, 2.0f, 3.0f, 2.0f, 1.0f, 0.0f, 1.0f}},
      // One texture: the back-and-forth type has nothing to divide by; frame 0.
      {5, 0.0f, 1.0f, 1, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    STR_KEYFRAME base = Key(0, 0), delta = Key(0, 1);
    base.textureIndex = c.start;
    delta.animType = c.type;
    delta.animStep = c.delta;
    // Each case its own clip: a particle holds the one it plays.
    const std::string name = "t" + std::to_string(&c - cases) + ".str";
    CEZ2STRParticle* p = Play(name, MakeClip({{}, {base, delta, Key(100, 1)}}, 0, c.textures));
    ASSERT_TRUE(p->Update(0, 0, 0));
    EXPECT_EQ(p->LayerState(1).texFrame, c.start);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      ASSERT_TRUE(p->Update(0, 0, 0));
      EXPECT_FLOAT_EQ(p->LayerState(1).texFrame, c.expected[i]) << "type " << c.type << " step " << i;
    }
  }
}

TEST_F(StrParticleTest, LowDetailNames) {
  world.existing["hackandslash\\hackandslash\\min_hackandslash.str"] = true;
  world.existing["min_SafetyWall.str"] = true;
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"hackandslash\\hackandslash\\hackandslash.str", "hackandslash\\hackandslash\\min_hackandslash.str"},
      {"stormslash\\stormslash\\stormslash_1.str", "stormslash\\stormslash\\stormslash_1.str"},  // no such file
      {"SafetyWall.str", "SafetyWall.str"},  // no folder
      {"diluvio\\diluvio_cold_force _bottom\\diluvio_cold_force _bottom.str",
       "diluvio\\diluvio_cold_force _bottom\\diluvio_cold_force _bottom.str"},
      {"hackandslash\\hackandslash\\hackandslash.STR", "hackandslash\\hackandslash\\hackandslash.STR"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeLowDetailStrPath(c.name, world), c.expected) << c.name;
}

TEST_F(StrParticleTest, ScreenAnchoredQuadsMirroringAndRotation) {
  std::vector<std::pair<RenderPrimQuad, int32_t>> submitted;
  CEZ2STRParticle* p = Play("q.str", MakeClip({SimpleLayer(30), SimpleLayer(30)}));
  p->submit = [&](RenderPrim* prim, int32_t flags) {
    submitted.emplace_back(*static_cast<RenderPrimQuad*>(prim), flags);
  };
  p->drawFlags = 517;
  p->screenOffsetX = 10, p->screenOffsetY = 5;
  p->position = C3dVector(30, 20, 0);
  ASSERT_TRUE(p->Update(0, -80, 0));
  p->Render(world.view);
  ASSERT_EQ(submitted.size(), 1u);  // layer 0 is never drawn
  const RenderPrimQuad q = submitted[0].first;
  EXPECT_EQ(submitted[0].second, 549);
  EXPECT_EQ(p->drawFlags, 549);
  float cx = 0, cy = 0;
  for (const TLVertex& v : q.quad) cx += v.x / 4, cy += v.y / 4;
  EXPECT_NEAR(cx, 320.0f + 10.0f, 1e-3);
  EXPECT_NEAR(cy, 240.0f - 48.0f + 5.0f, 1e-3);
  EXPECT_EQ(q.quad[0].diffuse, 0xffffffffu);
  EXPECT_EQ(q.quad[0].specular, 0xffffffffu);

  // Mirroring swaps the texture coordinates left and right; a rotation of 0
  // or below changes nothing.
  submitted.clear();
  p->rotation = -30;
  p->Render(world.view);
  p->mirrorU = true;
  p->Render(world.view);
  ASSERT_EQ(submitted.size(), 2u);
  const RenderPrimQuad &plain = submitted[0].first, &mirrored = submitted[1].first;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(plain.quad[k].x, q.quad[k].x);
    EXPECT_EQ(mirrored.quad[k].u, plain.quad[k ^ 2].u);
  }
  // A screen-anchored clip bound to a window follows it, and hides without it.
  p->anchorToWindow = true;
  p->windowId = 40;
  p->Update(0, 0, 0);
  EXPECT_FALSE(p->visible);
  submitted.clear();
  p->Render(world.view);
  EXPECT_TRUE(submitted.empty());
  world.windows[40] = {100, 200};
  p->Update(0, 0, 0);
  EXPECT_TRUE(p->visible);
  EXPECT_EQ(p->screenX, 110.0f);
  EXPECT_EQ(p->screenY, 205.0f);
}

TEST_F(StrParticleTest, AMissingClipOverAPlayingOneDrawsNothing) {
  int submits = 0;
  CEZ2STRParticle* p = Play("x.str", MakeClip({{}, SimpleLayer(30)}));
  p->submit = [&](RenderPrim*, int32_t) { ++submits; };
  p->Update(0, 0, 0);
  p->Render(world.view);
  EXPECT_EQ(submits, 1);
  p->Load("missing.str");
  EXPECT_FALSE(p->Update(0, 0, 0));
  p->Render(world.view);
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(p->filePath, "missing.str");
  // A clip that fails to load never marks the particle finished, however
  // often it is stepped; loading a clip that is there plays again.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(p->Update(0, 0, 0));
  EXPECT_EQ(p->lifetime, 0.0f);
  p->Load("x.str");
  EXPECT_EQ(p->lifetime, 0.0f);
  EXPECT_TRUE(p->Update(0, 0, 0));
}

// A particle holds the layers of the clip it plays: another clip, longer or
// shorter, is stepped and drawn layer for layer.
TEST_F(StrParticleTest, AnotherClipIsSteppedAndDrawnForEachOfItsLayers) {
  int submits = 0;
  CEZ2STRParticle* p = Play("two.str", MakeClip({{}, SimpleLayer(30)}));
  p->submit = [&](RenderPrim*, int32_t) { ++submits; };
  world.clips["four.str"] = MakeClip({{}, SimpleLayer(30), SimpleLayer(30), SimpleLayer(30)});
  const std::pair<const char*, int> clips[] = {{"two.str", 2}, {"four.str", 4}, {"two.str", 2}};
  for (const auto& [name, layers] : clips) {
    SCOPED_TRACE(name);
    p->Load(name);
    submits = 0;
    ASSERT_TRUE(p->Update(0, 0, 0));
    p->Render(world.view);
    EXPECT_EQ(p->LayerCount(), layers);
    EXPECT_EQ(submits, layers - 1);  // layer 0 is never drawn
    for (int i = 1; i < layers; ++i) EXPECT_TRUE(p->LayerShown(i)) << i;
    EXPECT_FALSE(p->LayerShown(layers));
    EXPECT_EQ(p->KeyCursor(layers), 0);
  }
}

}  // namespace
