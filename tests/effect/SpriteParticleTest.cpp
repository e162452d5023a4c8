// The sprite particle: its motion stepping by frame delay and play mode, and
// the quads of one motion's clips (mirroring, clip colour, depth steps).
#include <gtest/gtest.h>

#include <set>

#include "EffectFakes.h"
#include "ResTestSupport.h"
#include "effect/particles/Particle.h"
#include "effect/particles/ParticlePools.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace {

using effect_test::FakeEffectWorld;

class SpriteParticleTest : public ::testing::Test {
 protected:
  SpriteParticleTest() : pools(CEffectMemoryMgr::Create(world.context)) {
    restest::SprIndexed image;
    image.w = 4, image.h = 2;
    image.pixels.assign(8, 1);
    const std::vector<uint8_t> sprBytes = restest::MakeSpr(0x201, {image});
    spr.LoadFromMemory("p.spr", sprBytes.data(), sprBytes.size());
    // Action 0: four motions of one clip; motion 3 has three clips, the second
    // mirrored and coloured (alpha 128), the third without image.
    restest::ActSpec spec;
    restest::ActClipSpec clip;
    restest::ActMotionSpec one;
    one.clips = {clip};
    restest::ActMotionSpec three = one;
    restest::ActClipSpec mirrored = clip;
    mirrored.flags = 1;
    mirrored.colour[0] = 10, mirrored.colour[1] = 20, mirrored.colour[2] = 30, mirrored.colour[3] = 128;
    restest::ActClipSpec empty = clip;
    empty.index = -1;
    three.clips = {clip, mirrored, empty};
    spec.actions = {{one, one, one, three}};
    spec.delays = {4.0f};
    const std::vector<uint8_t> actBytes = restest::MakeAct(spec);
    act.LoadFromMemory("p.act", actBytes.data(), actBytes.size());
    world.sprites["p.spr"] = &spr;
    world.acts["p.act"] = &act;
  }
  CSpriteParticle* Make(int playMode, float frameDelay) {
    CSpriteParticle* p = Hold(pools->AllocSpriteParticle(C3dVector(), 5));
    p->SetSpr("p.spr");
    p->SetAct("p.act");
    p->playMode = playMode;
    p->frameDelay = frameDelay;
    return p;
  }

  FakeEffectWorld world;
  // The resources outlive the pools, whose particles give back their use.
  CSprRes spr;
  CActRes act;
  std::unique_ptr<CEffectMemoryMgr> pools;
  // Particles taken are the test's to give back, as an effect's are.
  effect_test::HeldParticles Hold{pools};
};

TEST_F(SpriteParticleTest, MotionStepsByDelayAndEndsByPlayMode) {
  CSpriteParticle* every = Make(0, 0.5f);
  CSpriteParticle* third = Make(0, 3.0f);
  std::vector<int> everyMotions, thirdMotions;
  for (int age = 1; age <= 9; ++age) {
    every->age = third->age = age;
    every->Render();
    third->Render();
    everyMotions.push_back(every->motion);
    thirdMotions.push_back(third->motion);
  }
  EXPECT_EQ(everyMotions, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
  EXPECT_EQ(thirdMotions, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));

  CSpriteParticle* once = Make(1, 0.0f);
  CSpriteParticle* hold = Make(2, 0.0f);
  CSpriteParticle* frozen = Make(3, 0.0f);
  // One logic frame is one step of age; each draw of a new frame steps once.
  auto frame = [&] {
    for (CSpriteParticle* p : {once, hold, frozen}) {
      p->age += 1;
      p->Render();
    }
  };
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(once->lifetime, 0.0f);
  frame();
  EXPECT_EQ(once->lifetime, -1.0f);
  const size_t before = world.QueuedPrims();
  once->age += 1;
  once->Render();
  EXPECT_EQ(world.QueuedPrims(), before);  // finished: nothing drawn any more
  frame();
  frame();
  EXPECT_EQ(hold->motion, 3);
  EXPECT_EQ(frozen->motion, 0);
  // Every draw makes the test, so a particle drawn again in the same logic
  // frame steps again where its delay lets it. (The motion used to step at
  // most once per logic frame however often it was drawn.)
  const struct {
    float delay;
    int age, draws, motion;
  } kRedraws[] = {
      {0.5f, 1, 2, 2},  // below 1: a step on every draw
      {0.0f, 1, 5, 1},  // five steps round the four motions
      {3.0f, 3, 2, 2},  // a multiple of the delay: a step on each draw
      {3.0f, 4, 3, 0},  // between the multiples: none
  };
  for (const auto& r : kRedraws) {
    SCOPED_TRACE(testing::Message() << "delay " << r.delay << ", age " << r.age);
    CSpriteParticle* redrawn = Make(0, r.delay);
    redrawn->age = r.age;
    for (int i = 0; i < r.draws; ++i) redrawn->Render();
    EXPECT_EQ(redrawn->motion, r.motion);
  }
  // Without its act the particle draws nothing.
  CSpriteParticle* bare = Hold(pools->AllocSpriteParticle(C3dVector(), 5));
  bare->Render();
  EXPECT_EQ(bare->motion, 0);
}

TEST_F(SpriteParticleTest, ClipQuadsMirrorColourAndDepth) {
  CSpriteParticle* p = Make(3, 0.0f);
  p->motion = 3;
  p->flags = 0x200;
  p->drawFlags = 13;
  p->Render();
  std::vector<const RenderPrimQuad*> quads;
  for (int list = 1; list <= CRenderer::kListCount; ++list)
    for (RenderPrim* prim : world.renderer.List(static_cast<RenderList>(list)).prims)
      quads.push_back(static_cast<const RenderPrimQuad*>(prim));
  ASSERT_EQ(quads.size(), 2u);  // the clip without image is skipped
  const RenderPrimQuad& plain = *quads[0];
  const RenderPrimQuad& mirrored = *quads[1];
  EXPECT_EQ(plain.quad[0].u, mirrored.quad[1].u);
  EXPECT_EQ(plain.quad[1].u, mirrored.quad[0].u);
  EXPECT_EQ(plain.quad[0].diffuse, 0xffffffffu);
  EXPECT_EQ(mirrored.quad[0].diffuse, 0x800a141eu);
  EXPECT_EQ(plain.srcBlend, 5);
  EXPECT_EQ(plain.destBlend, 6);  // draw flags other than 5
  // The first clip keeps the projected depth; later ones come 0.00001 nearer each.
  EXPECT_NEAR(mirrored.quad[0].rhw - plain.quad[0].rhw, 0.00001f, 1e-8);
  EXPECT_FLOAT_EQ(mirrored.quad[0].z, ProjectDepth(mirrored.quad[0].rhw));
}

}  // namespace
