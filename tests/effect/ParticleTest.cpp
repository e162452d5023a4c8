// Particles and their pools: FIFO reuse and what a reset clears, the quad a
// particle queues (corners, colours, UVs, depth) and the two-texture ground tile.
#include <gtest/gtest.h>

#include <set>

#include "3dlib/Renderer.h"
#include "EffectFakes.h"
#include "effect/particles/Particle.h"
#include "effect/particles/ParticlePools.h"
#include "effect/str/StrParticle.h"

namespace {

using effect_test::FakeEffectWorld;

// Checks particle pooling and particle drawing against a fake effect world. Each test takes
// particles from the pools, changes their public fields, renders them and reads the result from
// the particle's own primitive or from the renderer's lists. The pools are created from the
// world's context, so the world must be declared first: members are built in declaration order and
// destroyed in reverse, so the world outlives the pools.
class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() : pools(CEffectMemoryMgr::Create(world.context)) {}
  FakeEffectWorld world;
  std::unique_ptr<CEffectMemoryMgr> pools;
  // Particles taken are the test's to give back, as an effect's are.
  effect_test::HeldParticles Hold{pools};
};

TEST_F(ParticleTest, PoolsHandOutTheLongestWaitingParticleReset) {
  ASSERT_NE(pools, nullptr);
  EXPECT_EQ(world.context.pools, pools.get());
  CParticle* a = Hold(pools->AllocParticle(C3dVector(1, 2, 3), 5));
  EXPECT_EQ(a->poolIndex, 0);
  EXPECT_EQ(a->position, C3dVector(1, 2, 3));
  EXPECT_EQ(a->drawFlags, 5);
  CParticle* b = Hold(pools->AllocParticle(C3dVector(), 13));
  a->state = 3, a->index = 4, a->userData[0] = 99;
  // The address is made up and must not be dereferenced; it only has to be non-null so that the
  // later null check proves the reset cleared it.
  a->red = 1, a->alpha = 2, a->texture = reinterpret_cast<CTexture*>(0x10);
  a->matrix.MakeScale(2, 2, 2);
  a->corners[0].x = 0;
  a->destBlend = 6;
  pools->FreeParticle(a);
  pools->FreeParticle(b);
  // Given back, unchanged until taken again.
  EXPECT_EQ(a->state, 3);
  EXPECT_EQ(a->red, 1);
  // Only the two returned particles wait here. As a went back before b, a must come out first.
  EXPECT_EQ(pools->FreeCount(CEffectMemoryMgr::kParticlePool), 2u);
  EXPECT_EQ(pools->AllocParticle(C3dVector(), 5), a);
  EXPECT_EQ(pools->AllocParticle(C3dVector(), 5), b);
  // Reset: drawing state fresh, the owner's free values kept.
  EXPECT_EQ(a->state, 3);
  EXPECT_EQ(a->index, 4);
  EXPECT_EQ(a->userData[0], 99u);
  EXPECT_EQ(a->texture, nullptr);
  EXPECT_EQ(a->Color(), 0xffffffffu);
  EXPECT_EQ(a->matrix, C3dMatrix());
  EXPECT_EQ(a->corners[0].x, -1.0f);
  EXPECT_EQ(a->destBlend, 2);

  CSpriteParticle* s = Hold(pools->AllocSpriteParticle(C3dVector(), 5));
  s->motion = 4, s->playMode = 2;
  pools->FreeParticle(s);
  CSpriteParticle* again = Hold(pools->AllocSpriteParticle(C3dVector(), 5));
  EXPECT_EQ(again, s);
  // The pool index tells the kinds apart: 0 plain, 1 sprite, 2 STR, 3 multi-texture.
  EXPECT_EQ(again->poolIndex, 1);
  EXPECT_EQ(again->motion, 0);
  EXPECT_EQ(again->playMode, 0);
  EXPECT_EQ(Hold(pools->AllocStrParticle(C3dVector(), 5))->poolIndex, 2);
  EXPECT_EQ(Hold(pools->AllocMultiTexParticle(C3dVector(), 5))->poolIndex, 3);
  pools->FreeParticle(nullptr);
}

TEST_F(ParticleTest, QuadCornersColoursAndTextureCoordinates) {
  CParticle* p = Hold(pools->AllocParticle(C3dVector(0, 0, 0), 5));
  p->Render(0, 0, 1, 0, 1, 0, 1);
  EXPECT_EQ(world.QueuedPrims(), 1u);
  // Points into the particle's own primitive, so a later Render changes what q reads. That is why
  // rhw is copied before the second drawing.
  const TLVertex* q = p->prim.quad;
  EXPECT_EQ(q[0].u, 0.0f);
  EXPECT_EQ(q[0].v, 0.0f);
  EXPECT_EQ(q[3].u, 1.0f);
  EXPECT_EQ(q[3].v, 1.0f);
  EXPECT_EQ(q[1].u, 1.0f);
  EXPECT_EQ(q[2].v, 1.0f);
  EXPECT_EQ(q[0].diffuse, 0xffffffffu);
  EXPECT_EQ(p->prim.srcBlend, 5);
  EXPECT_EQ(p->prim.destBlend, 2);
  // Camera-facing unit quad at the origin, 101 units away (world y grows
  // downward): corner 0 lower left, corner 3 upper right.
  EXPECT_LT(q[0].x, 320.0f);
  EXPECT_GT(q[0].y, 240.0f);
  EXPECT_GT(q[3].x, 320.0f);
  EXPECT_LT(q[3].y, 240.0f);
  EXPECT_FLOAT_EQ(q[0].z, ProjectDepth(q[0].rhw));

  // A channel given as -1 keeps its value: only green changes, and 128 is 0x80.
  p->SetRGB(-1, 128, -1);
  EXPECT_EQ(p->Color(), 0xffff80ffu);
  p->red = 255, p->green = 0, p->blue = 128, p->alpha = 64;
  p->depthBias = 0.001f;
  const float rhwBefore = q[0].rhw;
  // With 0 as the last argument all corners get depth 0, while the depth bias is still added to
  // rhw.
  p->Render(0, 0, 1, 0, 1, 0, 0);
  // The colour packs as ARGB: alpha 64 is 0x40, red 255 is 0xFF, green 0, blue 128 is 0x80.
  EXPECT_EQ(q[2].diffuse, 0x40FF0080u);
  EXPECT_FLOAT_EQ(q[0].rhw, rhwBefore + 0.001f);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(q[k].z, 0.0f);
}

TEST_F(ParticleTest, AllZeroCornersQueueNothingAndModeOneIgnoresPosition) {
  CParticle* p = Hold(pools->AllocParticle(C3dVector(50, 0, 0), 5));
  // A reset particle has non-zero corners, so they are cleared by hand to reach the empty case.
  for (TLVertex& c : p->corners) c.x = c.y = c.z = 0.0f;
  const TLVertex before = p->prim.quad[0];
  p->Render(0, 0, 1, 0, 1, 0, 1);
  EXPECT_EQ(world.QueuedPrims(), 0u);
  EXPECT_EQ(p->prim.quad[0].diffuse, before.diffuse);

  CParticle* m = Hold(pools->AllocParticle(C3dVector(50, 0, 0), 5));
  m->Render(1, 0, 1, 0, 1, 0, 1);
  const float x0 = m->prim.quad[0].x;
  m->position = C3dVector(-50, 0, 0);
  // Mode 1 places the quad by its matrix alone: moving from x 50 to -50 changes nothing, but
  // translating the matrix does.
  m->Render(1, 0, 1, 0, 1, 0, 1);
  EXPECT_EQ(m->prim.quad[0].x, x0);
  m->matrix.MakeTranslate(10, 0, 0);
  m->Render(1, 0, 1, 0, 1, 0, 1);
  EXPECT_GT(m->prim.quad[0].x, x0);
}

TEST_F(ParticleTest, MultiTextureTileScrollsItsFirstTextureOverACell) {
  CMultiTexParticle* p = Hold(pools->AllocMultiTexParticle(C3dVector(), 5));
  p->RenderCell(1, 1);  // no vertices yet: nothing
  EXPECT_EQ(world.renderer.List(RenderList::MultiTexture).Size(), 0u);
  p->AllocVertices(4);
  for (int k = 0; k < 4; ++k) {
    // Bit 0 of k gives u and bit 1 gives v, so corner 3 starts at (1, 1).
    p->uv1[k][0] = static_cast<float>(k & 1);
    p->uv1[k][1] = static_cast<float>(k >> 1);
    p->uv2[k][0] = 0.5f;
  }
  p->scrollV = 0.25f;
  p->RenderCell(20, 1);  // outside the ground
  EXPECT_EQ(world.renderer.List(RenderList::MultiTexture).Size(), 0u);
  p->RenderCell(1, 1);
  ASSERT_EQ(world.renderer.List(RenderList::MultiTexture).Size(), 1u);
  const TLVertex2& v3 = p->vertices[3];
  EXPECT_EQ(v3.u, 1.0f);
  // The scroll is added without wrapping: 1 + 0.25. The second texture's u stays at 0.5.
  EXPECT_EQ(v3.v, 1.25f);
  EXPECT_EQ(v3.u2, 0.5f);
  EXPECT_EQ(v3.diffuse, 0xffffffffu);
  TLVertex plain;
  // Corner 3 of cell (1, 1) lies at x 10, z 10. The tile's depth is the projected one less 2^-15.
  world.renderer.ProjectVertex(C3dVector(10, 0, 10), world.view, &plain);
  EXPECT_FLOAT_EQ(v3.z, plain.z - 0.000030517578125f);
}

}  // namespace
