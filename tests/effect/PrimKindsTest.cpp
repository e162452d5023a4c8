// The primitive kinds: the walks around circles (ring walls, screen ring,
// sphere, funnels) and their bound, the screen fan's corners, the missile
// mover's homing, ground hit, scroll and colour, the sprite kinds' bounce and
// circling, and the screen sprite's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SkillFixture.h"

namespace {

using effect_test::SkillTest;

class PrimKindsTest : public SkillTest {
 protected:
  CEffectPrim* Ring(int32_t kind, int16_t span) {
    CEffectPrim* p = Prim(Bare(), kind);
    PrimRing& r = p->ring[0];
    r.active = 1;
    r.arcSpan = span;
    r.radius = 10.0f;
    r.height = 5.0f;
    r.tilt = 90;
    r.alpha = 200;
    for (float& h : r.pointHeight) h = 5.0f;
    return p;
  }
  // The triangles one drawing of the primitive queues.
  size_t Triangles(CEffectPrim* p) {
    fx.renderer.ClearLists();
    p->Render(fx.view);
    return fx.QueuedPrims();
  }
};

TEST_F(PrimKindsTest, RingWallArcsWalkTwentySegmentsAndCloseAFullRing) {
  CEffectPrim* arc = Ring(PRIM_RISING_RINGS, 315);
  EXPECT_EQ(Triangles(arc), 42u);  // 22 points, 21 quads
  // The last two quads both take segment 19 of the texture strip.
  EXPECT_FLOAT_EQ(arc->tri[40].vertices[0].u, 19.0f / 21.0f);
  EXPECT_FLOAT_EQ(arc->tri[38].vertices[0].u, 19.0f / 21.0f);
  CEffectPrim* full = Ring(PRIM_RISING_RINGS, 360);
  EXPECT_EQ(Triangles(full), 40u);
  // The last quad ends where the first began (triangle B's second corner is P2).
  const TLVertex& first = full->tri[0].vertices[0];
  const TLVertex& last = full->tri[38].vertices[1];
  EXPECT_NEAR(first.x, last.x, 0.01f);
  EXPECT_NEAR(first.y, last.y, 0.01f);
}

TEST_F(PrimKindsTest, ArcsTooShortForAStepOrNegativeDrawNothingAndTheWalkEnds) {
  for (int16_t span : {int16_t{-1}, int16_t{0}, int16_t{7}, int16_t{19}}) EXPECT_EQ(Triangles(Ring(PRIM_RISING_RINGS, span)), 0u) << span;
  EXPECT_EQ(Triangles(Ring(PRIM_RING_COLUMN, 9)), 0u);
  EXPECT_EQ(Triangles(Ring(PRIM_RING_COLUMN, 10)), 20u);
  EXPECT_EQ(Triangles(Ring(PRIM_RISING_RINGS, 20)), 40u);
}

// A ring launched with a negative frame waits: it neither fades in nor rises
// before its frame reaches 1.
TEST_F(PrimKindsTest, DelayedRingWallsWaitForTheirFirstFrame) {
  struct Case {
    int32_t kind;
    int32_t startFrame;
    float height;        // the record's height at launch
    int16_t alphaAtOne;  // after the first started frame
    float riseAtOne;     // the height its points (63) or the record (57) then take
  };
  const Case cases[] = {
      {PRIM_RING_BURST_COLUMN, -10, 6.0f, 24, 6.0f * SinDeg(9)},  // opening column, fading in by 24
      {PRIM_TELEPORT_COLUMN, -3, 0.0f, 0, 20.0f * SinDeg(2)},     // rises by 20 sin 2f, no fade yet
  };
  for (const Case& c : cases) {
    CEffectPrim* p = Prim(Bare(), c.kind);
    PrimRing& r = p->ring[0];
    r.active = 1;
    r.arcSpan = 360;
    r.radius = 3.0f;
    r.height = c.height;
    r.ringFrame = c.startFrame;
    r.pointFlag[1] = 20;  // the teleport column's amplitude
    for (int32_t f = c.startFrame + 1; f <= 0; ++f) {
      Step();
      ASSERT_EQ(r.ringFrame, f);
      EXPECT_EQ(r.alpha, 0) << c.kind << " frame " << f;
      EXPECT_FLOAT_EQ(r.height, c.height) << c.kind << " frame " << f;
      for (float h : r.pointHeight) EXPECT_FLOAT_EQ(h, 0.0f) << c.kind << " frame " << f;
    }
    Step();
    EXPECT_EQ(r.ringFrame, 1);
    EXPECT_EQ(r.alpha, c.alphaAtOne) << c.kind;
    const float rise = c.kind == PRIM_TELEPORT_COLUMN ? r.height : r.pointHeight[0];
    EXPECT_NEAR(rise, c.riseAtOne, 1e-4f) << c.kind;
  }
}

TEST_F(PrimKindsTest, GrowingCardsAreDrawnOnlyOnceStarted) {
  CEffectPrim* p = Prim(Bare(), PRIM_GROWING_CARDS);
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.alpha = 100;
  r.pointHeight[2] = 4.0f;  // a size a script gave it
  const std::pair<int32_t, size_t> cases[] = {{-5, 0u}, {0, 0u}, {1, 2u}};
  for (const auto& [frame, triangles] : cases) {
    r.ringFrame = frame;
    EXPECT_EQ(Triangles(p), triangles) << frame;
  }
}

TEST_F(PrimKindsTest, RoundShapesStepByPositiveAnglesWithinTheRecordBound) {
  struct Case {
    int32_t kind;
    float step;
    size_t triangles;
  };
  const float nan = std::nanf("");
  for (const Case c : {Case{PRIM_SCREEN_RING, 36, 20}, Case{PRIM_SCREEN_RING, 10, 72}, Case{PRIM_SCREEN_RING, 0.1f, 512},
                       Case{PRIM_SCREEN_RING, 0, 0}, Case{PRIM_SCREEN_RING, -5, 0}, Case{PRIM_SCREEN_RING, nan, 0},
                       Case{PRIM_SPHERE, 36, 100}, Case{PRIM_SPHERE, 1, 512}, Case{PRIM_SPHERE, 0, 0},
                       Case{PRIM_ORBIT_FUNNEL, 36, 20}, Case{PRIM_ORBIT_FUNNEL, 90, 8}, Case{PRIM_ORBIT_FUNNEL, 400, 0},
                       Case{PRIM_ORBIT_FUNNEL, 0.001f, 512}}) {
    CEffectPrim* p = Prim(Bare(), c.kind);
    p->arcStep = c.step;
    p->radius = 20.0f;
    p->extent = p->extent2 = 5.0f;
    p->height = 10.0f;
    EXPECT_EQ(Triangles(p), c.triangles) << "kind " << c.kind << " step " << c.step;
  }
  CEffectPrim* trail = Prim(Bare(), PRIM_RING_TRAIL);
  trail->partCount = 50;
  trail->arcStep = 5.0f;
  trail->radius = 10.0f;
  trail->CopyToParts();
  EXPECT_EQ(Triangles(trail), 512u);
}

TEST_F(PrimKindsTest, TheScreenFanSpreadsItsArcStepEitherSideOfItsHeading) {
  CEffectPrim* fan = Prim(Bare(), PRIM_SCREEN_FAN);
  fan->pos = C3dVector(400, 300, 0);
  fan->arcStep = 36.0f;
  fan->dirAngle = 90.0f;
  fan->height = 100.0f;
  ASSERT_EQ(Triangles(fan), 1u);
  const TLVertex* v = fan->tri[0].vertices;
  EXPECT_FLOAT_EQ(v[0].x, 400.0f);
  EXPECT_FLOAT_EQ(v[0].y, 300.0f);
  EXPECT_NEAR(v[1].x, 458.8f, 0.05f);
  EXPECT_NEAR(v[1].y, 219.1f, 0.05f);
  EXPECT_NEAR(v[2].x, 341.2f, 0.05f);
  EXPECT_NEAR(v[2].y, 219.1f, 0.05f);
}

TEST_F(PrimKindsTest, FunnelBandsDrawTenQuadsPerRingWithAlpha) {
  CEffectPrim* p = Prim(Bare(), PRIM_FUNNEL);
  EXPECT_EQ(Triangles(p), 0u);
  PrimRing& r = p->ring[1];
  r.active = 1;
  r.alpha = 255;
  r.height = 2.0f;
  EXPECT_EQ(Triangles(p), 20u);
  r.alpha = 0;
  EXPECT_EQ(Triangles(p), 0u);
}

TEST_F(PrimKindsTest, AHomingMissileNearItsTargetArrivesAndStaysWhereItIs) {
  CTovEffect* e = Bare();
  e->targetPos = C3dVector(2, 0, 1);
  CEffectPrim* p = Prim(e, PRIM_CARD_MISSILE);
  p->flags = 0x400;
  p->speed = 1.0f;
  p->life = 30;
  Step();
  EXPECT_EQ(p->arrived, 1);
  const C3dVector at = p->pos;
  Step(5);
  EXPECT_EQ(p->pos, at);
  EXPECT_TRUE(Alive(p));
}

TEST_F(PrimKindsTest, AMissileBelowTheGroundHasTwentyFiveFramesLeftAndTellsItsEffect) {
  CTovEffect* e = Bare();
  fx.groundHeight = -5.0f;  // the ground is 5 up: the missile starts below it
  CEffectPrim* p = Prim(e, PRIM_CROSS_MISSILE);
  p->flags = 0x4;
  p->life = 100;
  p->age = 10;
  Step();
  EXPECT_EQ(e->stepState, 1);
  EXPECT_EQ(p->age, 76);
  EXPECT_EQ(p->speed, 0.0f);
  EXPECT_EQ(p->flags & 0x4, 0u);
}

TEST_F(PrimKindsTest, MissileScrollColourAndChangeSet) {
  CEffectPrim* p = Prim(Bare(), PRIM_CARD_MISSILE);
  p->flags = 0x2;
  p->red = 250, p->green = 250, p->redSpeed = 10, p->greenSpeed = 10;
  p->changeFrame = 1;
  p->chgSpeed = CEffectPrim::kNotSet;  // not set: never applied
  p->chgWidthSpeed = 3.0f;
  p->speed = 0.5f;
  std::vector<float> v0;
  for (int i = 0; i < 11; ++i) {
    Step();
    v0.push_back(p->texV0);
  }
  EXPECT_FLOAT_EQ(v0[0], 0.0f);
  EXPECT_FLOAT_EQ(v0[9], 0.9f);
  EXPECT_FLOAT_EQ(v0[10], 0.0f);
  EXPECT_EQ(p->red, 100);  // wrapped to 0 after 250, then +10 a frame
  EXPECT_EQ(p->green, 255);
  EXPECT_EQ(p->speed, 0.5f);
  EXPECT_EQ(p->widthSpeed, 3.0f);
  EXPECT_EQ(p->changed, 1);
  EXPECT_EQ(p->chgWidthSpeed, CEffectPrim::kNotSet);
}

// A card of flag 0x200 turns about z by the camera's pitch value read as
// radians (then by its angle 0 about y): pitch 45 turns it by 45 radians.
TEST_F(PrimKindsTest, TheCameraPitchTurnsACardByItsValueInRadians) {
  for (const int32_t kind : {PRIM_CARD_MISSILE, PRIM_CROSS_MISSILE}) {
    for (const float pitch : {0.0f, 45.0f, 90.0f, 33.5f}) {
      fx.pitch = pitch;
      CEffectPrim* p = Prim(Bare(), kind);
      p->flags = 0x200;
      Step();
      EXPECT_NEAR(p->matrix2.At(0, 0), std::cos(pitch), 1e-4f) << kind << " " << pitch;
      EXPECT_NEAR(p->matrix2.At(0, 1), std::sin(pitch), 1e-4f) << kind << " " << pitch;
    }
  }
}

TEST_F(PrimKindsTest, CoinsBounceOffTheGroundOnlyWhileFallingWithTheirSound) {
  CEffectPrim* p = Prim(Bare(), PRIM_BOUNCING_SPRITE);
  p->loop = 1;
  p->bounceSound = 1;
  p->fallSpeed = 3.0f;
  p->life = 50;
  Step();
  EXPECT_FLOAT_EQ(p->fallSpeed, -2.0f);
  ASSERT_EQ(fx.waves.size(), 1u);
  EXPECT_EQ(fx.waves[0].name.rfind("effect\\EF_Coin", 0), 0u);
  Step();  // rising below the ground: no second bounce
  EXPECT_FLOAT_EQ(p->fallSpeed, -2.0f);
}

TEST_F(PrimKindsTest, ACirclingSpriteWithoutATurnStaysFiniteLate) {
  CEffectPrim* p = Prim(Bare(), PRIM_CIRCLING_SPRITE);
  p->life = 5000;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.pointFlag[0] = 0;  // a turn of 0
  r.ringFrame = 2595;
  r.radius = 10.0f;
  Step(10);
  EXPECT_TRUE(std::isfinite(p->pos.x));
  EXPECT_GT(r.radius, 10.0f);
}

TEST_F(PrimKindsTest, ScreenSpritesWrapRedStandOnTheirPointAndEndWithTheirTextures) {
  CEffectPrim* p = Prim(Bare(), PRIM_SCREEN_SPRITE);
  p->red = 250, p->green = 250, p->redSpeed = 10, p->greenSpeed = 10;
  p->flags = 0x1;
  p->width = 5.0f;
  p->height = 10.0f;
  p->loop = 0;
  p->frameDelay = 1;
  p->AllocTextures(4);
  Step();
  EXPECT_EQ(p->red, 0);
  EXPECT_EQ(p->green, 255);
  ASSERT_EQ(Triangles(p), 2u);
  float top = 1e9f, bottom = -1e9f;
  for (int t = 0; t < 2; ++t)
    for (const TLVertex& v : p->tri[static_cast<size_t>(t)].vertices) {
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
    }
  EXPECT_NEAR(bottom - p->pos.y, -0.5f, 0.01f);  // stands on its point
  EXPECT_NEAR(bottom - top, 20.0f, 0.01f);
  Step(2);
  EXPECT_TRUE(Alive(p));
  Step();  // the index reaches 4
  EXPECT_FALSE(Alive(p));
}

TEST_F(PrimKindsTest, FlickeringDartsDrawOpaqueAdditiveBlue) {
  CEffectPrim* p = Prim(Bare(), PRIM_DART);
  p->ring[0].pointFlag[0] = 3;
  p->size = 2.0f;
  p->height = 6.0f;
  ASSERT_EQ(Triangles(p), 4u);
  EXPECT_EQ(p->tri[0].srcBlend, 5);
  EXPECT_EQ(p->tri[0].destBlend, 2);
  EXPECT_EQ(p->argb >> 24, 255u);
  EXPECT_EQ(p->argb & 0xFF, 255u);
  EXPECT_GE((p->argb >> 16) & 0xFF, 40u);
  EXPECT_LE((p->argb >> 16) & 0xFF, 50u);
}

TEST_F(PrimKindsTest, HiddenCarriersHideTheirEffectsPrimitivesUnlessInThePartyOnAPartyMap) {
  CEffectPrim* p = Prim(Bare(), PRIM_SCREEN_FAN);
  p->height = 50.0f;
  owner->objectType = 0;  // another player
  EXPECT_EQ(Triangles(p), 1u);
  owner->option = 0x4;
  EXPECT_EQ(Triangles(p), 0u);
  client.party.insert(kOwner);
  EXPECT_EQ(Triangles(p), 0u);
  world->mapFlags[1] = 1;
  EXPECT_EQ(Triangles(p), 1u);
  world->mapFlags[1] = 0;
  owner->option = 0;
  fx.effectsShown = false;
  EXPECT_EQ(Triangles(p), 0u);
  p->Owner()->forceRender = 1;
  EXPECT_EQ(Triangles(p), 1u);
}

// Rings that fade in without an upper limit pass 255 and are drawn with the
// low byte of their alpha.
TEST_F(PrimKindsTest, RingAlphaPast255IsDrawnWithItsLowByte) {
  CEffectPrim* p = Ring(PRIM_COLOUR_RING, 360);
  p->ring[0].alpha = 250;
  p->ring[0].tilt = 90;
  Step(1);  // +20 in its first ten frames
  ASSERT_EQ(p->ring[0].alpha, 270);
  ASSERT_GT(Triangles(p), 0u);
  EXPECT_EQ(p->tri[0].vertices[0].diffuse >> 24, 14u);
}

// The magic target lays its texture over the 7 x 7 cells around it through
// the ground, twice per cell (the brighter pass first, the second a tenth
// larger), and draws nothing of its own.
TEST_F(PrimKindsTest, TheMagicTargetLaysTwoPassesOfGroundCellQuadsAroundItsCell) {
  CEffectPrim* p = Prim(Bare(), PRIM_MAGIC_TARGET, 17.0f, 0.0f, 12.0f);  // cell (3, 2)
  p->pos = C3dVector(17.0f, 0.0f, 12.0f);
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.startAngle = 0;
  r.height = 1.0f;
  fx.cellQuads.clear();
  EXPECT_EQ(Triangles(p), 0u);
  ASSERT_EQ(fx.cellQuads.size(), 98u);
  struct Case {
    size_t index;
    int32_t cellX, cellY;
    uint32_t argb;
    float u0, v0, u3, v3;
  };
  // With the angle 0 a corner at row p, column q of the block takes
  // u = (q f + 3.5) / 7 and v = (p f + 3.5) / 7.
  const float g = (-3.5f * 1.1f + 3.5f) / 7.0f, h = (-2.5f * 1.1f + 3.5f) / 7.0f;
  for (const Case& c : {Case{0, 0, -1, 0xAA9999FFu, 0.0f, 0.0f, 1.0f / 7.0f, 1.0f / 7.0f},
                        Case{48, 6, 5, 0xAA9999FFu, 6.0f / 7.0f, 6.0f / 7.0f, 1.0f, 1.0f},
                        Case{49, 0, -1, 0x559999FFu, g, g, h, h}}) {
    const auto& q = fx.cellQuads[c.index];
    EXPECT_EQ(q.cellX, c.cellX) << c.index;
    EXPECT_EQ(q.cellY, c.cellY) << c.index;
    EXPECT_EQ(q.argb, c.argb) << c.index;
    EXPECT_NEAR(q.uv[0][0], c.u0, 1e-5f) << c.index;
    EXPECT_NEAR(q.uv[0][1], c.v0, 1e-5f) << c.index;
    EXPECT_NEAR(q.uv[3][0], c.u3, 1e-5f) << c.index;
    EXPECT_NEAR(q.uv[3][1], c.v3, 1e-5f) << c.index;
  }
  r.active = 0;
  fx.cellQuads.clear();
  Triangles(p);
  EXPECT_TRUE(fx.cellQuads.empty());
}

// The angel steps its alpha itself without packing it: its first part keeps
// the colour it was launched with through the fade, while a trail part's
// colour follows the alpha.
TEST_F(PrimKindsTest, TheAngelsFirstPartKeepsItsLaunchColourWhileItsTrailFollowsTheAlpha) {
  for (const int32_t parts : {1, 2}) {
    CEffectPrim* p = Prim(Bare(), PRIM_ANGEL_SPRITE);
    p->life = 1000;
    p->partCount = parts;
    p->alpha = 0.0f;
    p->argb = 0xFF102030u;
    p->ring[0].active = 1;
    p->ring[0].pointFlag[0] = 0;  // rises to 245, fades by 4 after frame 100
    p->CopyToParts();
    float highest = 0.0f;
    for (int frame = 1; frame <= 120; ++frame) {
      Step();
      highest = std::max(highest, p->alpha);
      EXPECT_EQ(p->part[0].argb, 0xFF102030u) << parts << " frame " << frame;
      if (parts == 2) {
        EXPECT_EQ(p->part[1].argb >> 24, static_cast<uint32_t>(p->alpha / 2.0f)) << "frame " << frame;
      }
    }
    EXPECT_EQ(highest, 245.0f) << parts;
    EXPECT_LT(p->alpha, 245.0f) << parts << " fading";
  }
}

}  // namespace
