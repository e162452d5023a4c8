// The sprite variants and the standing sprite: the outline copy of every
// clip with its colour, blend list and depth, the spread's ring colour table,
// and the standing sprite's lift and alpha.
#include <memory>
#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "SkillFixture.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace {

using effect_test::SkillTest;

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

class SpriteVariantKindsTest : public SkillTest {
 protected:
  SpriteVariantKindsTest() {
    restest::SprIndexed image;
    image.w = 8, image.h = 8;
    image.pixels.assign(64, 1);
    const std::vector<uint8_t> sprBytes = restest::MakeSpr(0x201, {image});
    EXPECT_TRUE(spr.LoadFromMemory("v.spr", sprBytes.data(), sprBytes.size()));
    restest::ActSpec spec;
    restest::ActMotionSpec motion;
    restest::ActClipSpec clip;
    clip.colour[0] = 10, clip.colour[1] = 20, clip.colour[2] = 30, clip.colour[3] = 200;
    motion.clips = {clip};
    spec.actions = {{motion}};
    spec.delays = {4.0f};
    const std::vector<uint8_t> actBytes = restest::MakeAct(spec);
    EXPECT_TRUE(act.LoadFromMemory("v.act", actBytes.data(), actBytes.size()));
    fx.anySprite = &spr;
    fx.anyAct = &act;
  }
  CEffectPrim* SpritePrim(int32_t kind) {
    CEffectPrim* p = Prim(Bare(), kind);
    p->SetSprite("v.spr", "v.act");
    p->partCount = 1;
    p->part[0].position = C3dVector();
    p->part[0].size = 1.0f;
    return p;
  }
  std::vector<effect_test::RecordedPrim> DrawOne(CEffectPrim* p) {
    fx.recorded.clear();
    p->Render(fx.view);
    return fx.recorded;
  }
  static float Width(const effect_test::RecordedPrim& q) { return q.v[1].x - q.v[0].x; }

  // The primitives the base fixture holds unlock these when it goes, after
  // this fixture's own members: they live as long as the test program.
  CSprRes& spr = *Kept(new CSprRes);
  CActRes& act = *Kept(new CActRes);
  template <class T>
  static T* Kept(T* res) {
    static std::vector<std::unique_ptr<CRes>> kept;
    kept.emplace_back(res);
    return res;
  }
};

TEST_F(SpriteVariantKindsTest, MonsterSpritesDrawTheClipAndAOnePixelLargerOutline) {
  CEffectPrim* p = SpritePrim(153);
  p->alpha = 100.0f;
  p->ring[0].active = 1;
  p->Owner()->colorOverride[1] = 99;  // green taken from the owner effect
  for (int flag : {0, 1}) {
    p->ring[0].pointFlag[2] = static_cast<uint8_t>(flag);
    const auto quads = DrawOne(p);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].flags, flag == 1 ? 5 : 257);
    EXPECT_EQ(quads[1].flags, 5);
    for (const auto& q : quads) EXPECT_EQ(q.v[0].diffuse, Argb(100, 10, 99, 30));
    EXPECT_NEAR(Width(quads[1]) - Width(quads[0]), 2.0f, 1e-3);
    EXPECT_NEAR(quads[1].v[0].rhw - quads[0].v[0].rhw, 0.0001f, 1e-6);
  }
  p->alpha = 0.0f;
  EXPECT_TRUE(DrawOne(p).empty());
}

TEST_F(SpriteVariantKindsTest, SpreadCopiesTakeTheirColourFromTheRingVariant) {
  CEffectPrim* p = SpritePrim(167);
  p->flags |= 0x200;
  // Ring variants 0 and 1 of the table, then one outside it (clip colours).
  const uint8_t variants[4] = {0, 1, 4, 1};
  for (int i = 0; i < 4; ++i) p->ring[i].pointFlag[0] = variants[i];
  const auto quads = DrawOne(p);
  ASSERT_EQ(quads.size(), 8u);  // every ring, active or not, draws a clip and its halo
  const uint32_t want[4][2] = {{Argb(170, 10, 20, 30), Argb(100, 10, 55, 55)},
                               {Argb(170, 55, 55, 255), Argb(100, 55, 55, 255)},
                               {Argb(170, 10, 20, 30), Argb(100, 10, 20, 30)},
                               {Argb(170, 55, 55, 255), Argb(100, 55, 55, 255)}};
  for (int i = 0; i < 4; ++i) {
    const auto& clip = quads[static_cast<size_t>(2 * i)];
    const auto& halo = quads[static_cast<size_t>(2 * i + 1)];
    EXPECT_EQ(clip.v[0].diffuse, want[i][0]) << "ring " << i;
    EXPECT_EQ(halo.v[0].diffuse, want[i][1]) << "ring " << i;
    EXPECT_EQ(clip.flags, 5);
    EXPECT_EQ(halo.flags, 5);
    EXPECT_NEAR(Width(halo) - Width(clip), 8.0f, 1e-3);
  }
  // Without the clip-colour flag both copies take the part's colour.
  p->flags &= ~0x200u;
  p->part[0].argb = Argb(50, 1, 2, 3);
  for (const auto& q : DrawOne(p)) EXPECT_EQ(q.v[0].diffuse, Argb(50, 1, 2, 3));
}

TEST_F(SpriteVariantKindsTest, TheStandingSpriteIsLiftedByItsNumberAndScalesTheClipAlpha) {
  CEffectPrim* p = SpritePrim(168);
  p->alpha = 128.0f;
  const auto ground = DrawOne(p);
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_EQ(ground[0].v[0].diffuse, Argb(200 * 128 / 255, 10, 20, 30));
  p->number = 12;
  const auto lifted = DrawOne(p);
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_NEAR(ground[0].v[0].y - lifted[0].v[0].y, 12.0f, 1e-3);
}

// The standing sprite draws its clips while they have an image and up to the
// first wholly off the screen, one pixel larger than the clip on the right
// and below, moved by its horizontal screen offset.
TEST_F(SpriteVariantKindsTest, TheStandingSpriteStopsAtItsFirstMissingOrOffScreenClip) {
  restest::ActClipSpec shown, missing, away;
  missing.index = -1;
  away.x = 100000;
  restest::ActSpec spec;
  spec.actions = {{restest::ActMotionSpec{{shown, missing, shown}, -1, -1, {}},
                   restest::ActMotionSpec{{away, shown}, -1, -1, {}}, restest::ActMotionSpec{{shown, shown}, -1, -1, {}}}};
  spec.delays = {4.0f};
  const std::vector<uint8_t> bytes = restest::MakeAct(spec);
  CActRes& clips = *Kept(new CActRes);
  ASSERT_TRUE(clips.LoadFromMemory("clips.act", bytes.data(), bytes.size()));
  fx.anyAct = &clips;
  CEffectPrim* p = SpritePrim(168);
  p->alpha = 255.0f;
  const std::pair<int, size_t> drawn[] = {{0, 1u}, {1, 0u}, {2, 2u}};
  for (const auto& [motion, quads] : drawn) {
    p->curMotion = motion;
    EXPECT_EQ(DrawOne(p).size(), quads) << "motion " << motion;
  }
  // The same clip as a plain sprite-part drawing, one pixel wider and taller.
  p->curMotion = 2;
  CEffectPrim* plain = SpritePrim(153);
  plain->ring[0].active = 1;
  plain->alpha = 255.0f;
  const auto mine = DrawOne(p), theirs = DrawOne(plain);
  ASSERT_FALSE(mine.empty());
  ASSERT_FALSE(theirs.empty());
  EXPECT_NEAR(Width(mine[0]) - Width(theirs[0]), 1.0f, 1e-3);
  EXPECT_NEAR((mine[0].v[2].y - mine[0].v[0].y) - (theirs[0].v[2].y - theirs[0].v[0].y), 1.0f, 1e-3);
  p->offsetX = 7;
  EXPECT_NEAR(DrawOne(p)[0].v[0].x - mine[0].v[0].x, 7.0f, 1e-3);
}

TEST_F(SpriteVariantKindsTest, OrbitSparksSitAtTheCarriersBodyHeight) {
  owner->job = 13;  // a mounted body: six units up
  CEffectPrim* p = Prim(Bare(), 35);
  p->ring[0].active = 1;
  p->ring[0].pointHeight[20] = -50.0f;
  Step();
  EXPECT_EQ(p->ring[0].pointHeight[20], owner->GetEffectLift());
  EXPECT_EQ(p->ring[0].pointHeight[20], 6.0f);
}

}  // namespace
