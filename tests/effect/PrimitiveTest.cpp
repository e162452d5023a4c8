// The effect primitive object and its helpers: the life of a primitive in the
// world's passes, its fades and key tables, the angle helper, the packed
// colour, the quad emitters' bound, and ids without a kind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SkillFixture.h"
#include "effect/primitives/PrimKindTable.h"

namespace {

using effect_test::SkillTest;

class PrimitiveTest : public SkillTest {};

// How many steps a primitive of a life gets before the world deletes it.
TEST_F(PrimitiveTest, LifeLTakesLPlusOneStepsAndAPassWithoutLogicFrameAgesNothing) {
  struct Case {
    int32_t life;
    int steps;
  };
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{5, 6}, Case{40, 41}}) {
    CTovEffect* e = Bare();
    CEffectPrim* p = Prim(e, PRIM_EMPTY);
    p->life = c.life;
    int steps = 0;
    while (Alive(p)) {
      Pass(0);  // a screen frame without a logic frame: nothing changes
      ASSERT_TRUE(Alive(p));
      ASSERT_EQ(p->age, steps);
      Pass(1);
      ++steps;
      ASSERT_LT(steps, 100);
    }
    EXPECT_EQ(steps, c.steps) << "life " << c.life;
    EXPECT_TRUE(e->Prims().empty()) << "the deleted primitive left its effect's list";
  }
}

TEST_F(PrimitiveTest, OwnerFollowingKindsMoveInPassesWithoutLogicFrame) {
  CTovEffect* e = Bare();
  CEffectPrim* ring = Prim(e, PRIM_RISING_RINGS);
  CEffectPrim* dart = Prim(e, PRIM_DART);
  e->pos = C3dVector(5, 0, 3);
  Pass(0);
  EXPECT_EQ(ring->pos, C3dVector(5, 0, 3));
  EXPECT_EQ(ring->age, 0);
  EXPECT_EQ(dart->pos, C3dVector());
}

TEST_F(PrimitiveTest, StatusIconAndMarkedCrossMissileStepWithoutLogicFrame) {
  CTovEffect* e = Bare();
  CEffectPrim* icon = Prim(e, PRIM_SCREEN_SPRITE);
  icon->ring[0].active = 98;
  CEffectPrim* cross = Prim(e, PRIM_CROSS_MISSILE);
  cross->ring[0].active = 99;
  CEffectPrim* plain = Prim(e, PRIM_SCREEN_SPRITE);
  Pass(0);
  EXPECT_EQ(icon->age, 1);
  EXPECT_EQ(cross->age, 1);
  EXPECT_EQ(plain->age, 0);
}

TEST_F(PrimitiveTest, AnEndedEffectsPrimitivesLeaveAtTheirNextCallWithoutAMessage) {
  CTovEffect* e = Bare(3);
  CEffectPrim* p = Prim(e, PRIM_EMPTY);
  p->life = 50;
  Step(2);
  EXPECT_EQ(p->age, 2);
  // The effect ends in the third pass and tells its primitive, whose call in
  // the same pass comes after it: the primitive leaves at once, and its
  // destructor has no owner left to tell (the sanitizer build would see it).
  Step();
  EXPECT_FALSE(Alive(e));
  EXPECT_FALSE(Alive(p));
}

TEST_F(PrimitiveTest, AnEffectWhoseOwnerIsGoneEndsBeforeItsStep) {
  CTovEffect* e = Launch(105);
  e->duration = 100;
  CEffectPrim* p = Prim(e, PRIM_EMPTY);
  p->life = 100;
  world->RemoveActor(kOwner);
  Step();
  EXPECT_FALSE(Alive(e));
  EXPECT_FALSE(Alive(p));
}

TEST_F(PrimitiveTest, IdsWithoutAKindAreSaidOnceAndLiveOutTheirLifeDrawingNothing) {
  CTovEffect* e = Bare();
  CEffectPrim* a = Prim(e, 83);
  CEffectPrim* b = Prim(e, 200);
  CEffectPrim* c = Prim(e, 200);
  for (CEffectPrim* p : {a, b, c}) p->life = 3;
  Step();
  EXPECT_TRUE(Alive(a));
  EXPECT_EQ(Draw(), 0u);
  Step(3);
  EXPECT_FALSE(Alive(a));
  EXPECT_FALSE(Alive(b));
  EXPECT_FALSE(Alive(c));
  EXPECT_EQ(CountSaid("illegal effect primitive id 83"), 1u);
  EXPECT_EQ(CountSaid("illegal effect primitive id 200"), 1u);
  EXPECT_EQ(FindPrimKind(83), nullptr);
  EXPECT_EQ(FindPrimKind(174), nullptr);
  EXPECT_EQ(FindPrimKind(-1), nullptr);
}

TEST_F(PrimitiveTest, EveryKindHasItsStepAndItsDrawing) {
  EXPECT_EQ(CountBuiltPrimKinds(), kPrimKindCount - 1);  // all but the reserved 83
  for (int32_t id = 0; id < kPrimKindCount; ++id) {
    const PrimKindRow* row = FindPrimKind(id);
    if (id == PRIM_RESERVED_83) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    ASSERT_NE(row, nullptr) << id;
    EXPECT_TRUE(row->built) << id;
    // The empty kind has neither; the orbit carrier only moves.
    if (id != PRIM_EMPTY) {
      EXPECT_NE(row->process, nullptr) << id;
    }
    if (id != PRIM_EMPTY && id != PRIM_ORBIT_CARRIER) {
      EXPECT_NE(row->render, nullptr) << id;
    }
  }
}

TEST_F(PrimitiveTest, LaunchWithoutAWorldGivesNullAndTheStepsGoOn) {
  ObjectContext bare;
  CTovEffect loose(bare, &env);
  EXPECT_EQ(loose.LaunchPrim(PRIM_EMPTY, 0, 0, 0), nullptr);
  EXPECT_TRUE(loose.Prims().empty());
}

// The world holds a bounded number of primitives: past the cap a launch makes
// none (said once) and the effect goes on without it; one that ends makes
// room for one more, and the count follows every primitive to its end.
TEST_F(PrimitiveTest, PastTheCapALaunchMakesNoPrimitiveUntilOneEnds) {
  CTovEffect* e = Bare();
  std::vector<CEffectPrim*> made;
  for (int i = 0; i < SkillShared::kMaxPrimitives; ++i) {
    made.push_back(Prim(e, PRIM_EMPTY));
    ASSERT_NE(made.back(), nullptr) << i;
  }
  EXPECT_EQ(shared.primitives, SkillShared::kMaxPrimitives);
  EXPECT_EQ(Prim(e, PRIM_EMPTY), nullptr);
  EXPECT_EQ(Prim(e, PRIM_EMPTY), nullptr);
  EXPECT_EQ(Prims().size(), size_t(SkillShared::kMaxPrimitives));
  EXPECT_EQ(e->Prims().size(), size_t(SkillShared::kMaxPrimitives));
  EXPECT_EQ(CountSaid("primitives are alive"), 1u);
  world->DeleteObject(made.front());
  EXPECT_NE(Prim(e, PRIM_EMPTY), nullptr);
  EXPECT_EQ(Prim(e, PRIM_EMPTY), nullptr);
  Step();
  EXPECT_TRUE(Alive(e)) << "the effect steps on";
  world.reset();
  EXPECT_EQ(shared.primitives, 0);
  EXPECT_EQ(shared.effects, 0);
}

// ---------------------------------------------------------------------------
// Alpha

TEST_F(PrimitiveTest, FadeOutFromItsStartFrameFallsLinearlyToTheEndOfLife) {
  CTovEffect* e = Bare();
  CEffectPrim* p = Prim(e, PRIM_EMPTY);
  p->life = 100;
  p->fadeStart = 80;
  p->alpha = 200.0f;
  p->maxAlpha = 255.0f;
  for (p->age = 0; p->age < 80; ++p->age) p->UpdateAlpha();
  EXPECT_FLOAT_EQ(p->alpha, 200.0f);
  p->UpdateAlpha();  // age 80
  EXPECT_FLOAT_EQ(p->alpha, 190.0f);
  for (p->age = 81; p->age < 100; ++p->age) p->UpdateAlpha();
  EXPECT_NEAR(p->alpha, 0.0f, 0.001f);
}

TEST_F(PrimitiveTest, AlphaKeysJumpAtExactlyTheirAges) {
  CTovEffect* e = Bare();
  CEffectPrim* p = Prim(e, PRIM_EMPTY);
  p->alphaKeyed = 1;
  p->keyFrames = {0, 10, 20};
  p->keyValues = {0, 255, 0};
  p->keyMaxAlpha = {255, 255, 255};
  std::vector<float> seen;
  for (p->age = 0; p->age <= 21; ++p->age) {
    p->UpdateAlpha();
    seen.push_back(p->alpha);
  }
  EXPECT_EQ(seen[0], 0.0f);
  EXPECT_EQ(seen[9], 0.0f);
  EXPECT_EQ(seen[10], 255.0f);
  EXPECT_EQ(seen[19], 255.0f);
  EXPECT_EQ(seen[20], 0.0f);
  EXPECT_EQ(p->argb >> 24, 0u);
}

TEST_F(PrimitiveTest, AnOwnerEndingSoonerFadesThePrimitiveOverItsRemainingFrames) {
  CTovEffect* e = Bare(20);
  CEffectPrim* p = Prim(e, PRIM_EMPTY);
  p->alpha = 200.0f;
  p->UpdateAlpha();
  EXPECT_EQ(p->fadingToOwnerEnd, 1);
  EXPECT_FLOAT_EQ(p->alphaSpeed, -10.0f);
}

TEST_F(PrimitiveTest, NoFrameLeftAndFadesOfLengthZeroStayFinite) {
  CTovEffect* e = Bare(0);
  CEffectPrim* p = Prim(e, PRIM_EMPTY);
  p->alpha = 0.0f;  // 0 / 0 without the guard
  p->UpdateAlpha();
  EXPECT_TRUE(std::isfinite(p->alphaSpeed));
  EXPECT_TRUE(std::isfinite(p->alpha));
  CEffectPrim* q = Prim(Bare(), PRIM_EMPTY);
  q->life = 30;
  q->fadeStart = 30;
  q->age = 30;
  q->alpha = 120.0f;
  q->UpdateAlpha();
  EXPECT_TRUE(std::isfinite(q->alphaSpeed));
  EXPECT_EQ(q->alpha, 0.0f);
}

TEST_F(PrimitiveTest, BounceTurnsAtTheBoundsUntilAFadeClearsIt) {
  CEffectPrim* p = Prim(Bare(), PRIM_EMPTY);
  p->flags = 0x80;
  p->alpha = 100.0f;
  p->alphaSpeed = 10.0f;
  p->minAlpha = 50.0f;
  p->maxAlpha = 150.0f;
  float high = 0.0f, low = 1000.0f;
  for (p->age = 0; p->age < 40; ++p->age) {
    p->UpdateAlpha();
    high = std::max(high, p->alpha);
    low = std::min(low, p->alpha);
  }
  EXPECT_EQ(high, 150.0f);
  EXPECT_EQ(low, 50.0f);
}

TEST(PrimColour, AlphaAndColoursKeepTheirLowByteWhenPacked) {
  struct Case {
    int32_t alpha, red, green, blue;
    uint32_t packed;
  };
  for (const Case& c : {Case{0, 1, 2, 3, 0x00010203u}, Case{255, 1, 2, 3, 0xFF010203u},
                        Case{256, 1, 2, 3, 0x00010203u}, Case{300, 1, 2, 3, 0x2C010203u},
                        Case{-1, 1, 2, 3, 0xFF010203u}, Case{-5, 255, 256, 257, 0xFBFF0001u},
                        Case{128, 10, 20, 30, 0x800A141Eu}})
    EXPECT_EQ(PackPrimColor(c.alpha, c.red, c.green, c.blue), c.packed) << c.alpha;
}

// (1, 1) gives 46: 1 / sqrt(2) in floats falls just below the table's cos 45.
TEST(PrimAngles, VecToDegreeFollowsTheTableCosine) {
  struct Case {
    float x, y;
    int16_t degrees;
  };
  for (const Case c : {Case{1, 0, 0}, Case{-1, 0, 180}, Case{0, 0, 180}, Case{0, 1, 91}, Case{0, -1, 269},
                       Case{1, 1, 46}, Case{1, -1, 314}})
    EXPECT_EQ(VecToDegree(c.x, c.y), c.degrees) << c.x << "," << c.y;
}

TEST(PrimAngles, RotatePoints4TurnsAboutXThenY) {
  C3dVector p[4] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 0}};
  RotatePoints4(p, 90, 90);
  EXPECT_NEAR(p[0].x, 1.0f, 1e-5f);  // y turns to -z about x, -z to x about y
  EXPECT_NEAR(p[1].z, 1.0f, 1e-5f);
  EXPECT_NEAR(p[3].z, 2.0f, 1e-5f);
}

// ---------------------------------------------------------------------------
// Records and emitters

TEST_F(PrimitiveTest, TriangleRecordsStartClearedWithoutFog) {
  CEffectPrim* p = Prim(Bare(), PRIM_EMPTY);
  for (const EffectTriangle& t : p->tri) {
    EXPECT_EQ(t.texture, nullptr);
    EXPECT_EQ(t.srcBlend, 0);
    EXPECT_EQ(t.destBlend, 0);
    for (const TLVertex& v : t.vertices) EXPECT_EQ(v.specular, 0xFF000000u);
  }
  for (const PrimRing& r : p->ring) {
    EXPECT_EQ(r.alpha, 0);
    EXPECT_EQ(r.pointFlag[20], 0);
  }
}

// Records are cleared as they are first reached: one far down the list reads
// cleared, the ones written before keep what was written, and a primitive
// made where a used one was deleted starts with cleared records again.
TEST_F(PrimitiveTest, TriangleRecordsReachedLaterReadClearedAndWrittenOnesStay) {
  CEffectPrim* first = Prim(Bare(), PRIM_EMPTY);
  int32_t count = 0;
  const C3dVector a(0, 0, 0), b(1, 0, 0), c(1, -1, 0), d(0, -1, 0);
  first->AddQuad(&count, 255, a, b, c, d, fx.view, 1, 0, 0, 255, 255, 255, 0, 1, 0, 1, 0);
  ASSERT_EQ(count, 2);
  EXPECT_LE(first->tri.Cleared(), 2u);
  const uint32_t written = first->tri[1].vertices[2].diffuse;
  const float x0 = first->tri[0].vertices[1].x;
  const CTexture* texture0 = first->tri[0].texture;
  const int32_t dest0 = first->tri[0].destBlend;
  EXPECT_EQ(first->tri[300].texture, nullptr);
  EXPECT_EQ(first->tri[300].vertices[1].specular, 0xFF000000u);
  EXPECT_EQ(first->tri[300].vertices[1].diffuse, 0u);
  EXPECT_EQ(first->tri[1].vertices[2].diffuse, written);
  EXPECT_EQ(first->tri[0].vertices[1].x, x0);
  EXPECT_EQ(first->tri[0].texture, texture0);
  EXPECT_EQ(first->tri[0].destBlend, dest0);
  // Primitives of their own, outside the world: each dirties every record and
  // goes, and the next one made in its place reads cleared records.
  for (int round = 0; round < 4; ++round) {
    auto own = std::make_unique<CEffectPrim>(objects, env);
    for (size_t i = 0; i < own->tri.size(); i += 37) {
      EXPECT_EQ(own->tri[i].srcBlend, 0) << round << " " << i;
      EXPECT_EQ(own->tri[i].vertices[0].specular, 0xFF000000u) << round << " " << i;
    }
    for (EffectTriangle& t : own->tri) {
      t.srcBlend = 7;
      t.vertices[0].specular = 1;
    }
  }
}

TEST_F(PrimitiveTest, EmittersStopAt510RecordsAndDropTheRest) {
  CEffectPrim* p = Prim(Bare(), PRIM_EMPTY);
  fx.renderer.ClearLists();
  int32_t count = 0;
  const C3dVector a(0, 0, 0), b(1, 0, 0), c(1, -1, 0), d(0, -1, 0);
  for (int i = 0; i < 300; ++i) p->AddQuad(&count, 255, a, b, c, d, fx.view, 1, 0, 0, 255, 255, 255, 0, 1, 0, 1, 0);
  EXPECT_EQ(count, 510);
  EXPECT_EQ(fx.QueuedPrims(), 510u);
  for (int i = 0; i < 10; ++i) p->AddPresetQuad(&count, 3, 200, a, b, c, d, fx.view, 0);
  EXPECT_EQ(count, 510);
}

TEST_F(PrimitiveTest, PresetQuadsTakeTheIntegerSizeAsColourAndBlend) {
  CTovEffect* e = Bare();
  CEffectPrim* p = Prim(e, PRIM_EMPTY);
  const C3dVector a(0, 0, 0), b(1, 0, 0), c(1, -1, 0), d(0, -1, 0);
  int32_t count = 0;
  p->size = 3.7f;
  p->AddPresetQuad(&count, 0, 255, a, b, c, d, fx.view, 0);
  EXPECT_EQ(p->tri[0].vertices[0].diffuse, 0x50FFFFFFu);  // preset 3 draws with alpha 80
  EXPECT_EQ(p->tri[0].destBlend, 6);
  p->size = 150.0f;
  p->AddPresetQuad(&count, 0, 255, a, b, c, d, fx.view, 0);
  EXPECT_EQ(p->tri[2].vertices[0].diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(p->tri[2].destBlend, 2);
  e->colorOverride[0] = 10;
  e->colorOverride[3] = 6;
  p->size = 18.0f;
  p->AddPresetQuad(&count, 101, 255, a, b, c, d, fx.view, 0);
  EXPECT_EQ(p->tri[4].vertices[0].diffuse, 0xFF0A0000u);
  EXPECT_EQ(p->tri[4].destBlend, 6);
  EXPECT_FLOAT_EQ(p->tri[4].vertices[0].u, 0.45f);
}

TEST_F(PrimitiveTest, TheTrailFadesAndShrinksTowardItsEnd) {
  CEffectPrim* p = Prim(Bare(), PRIM_EMPTY);
  p->partCount = 10;
  p->alpha = 200.0f;
  p->size = 2.0f;
  for (int i = 0; i < 10; ++i) p->ShiftTrail();
  EXPECT_FLOAT_EQ(p->part[9].alpha, 20.0f);
  EXPECT_FLOAT_EQ(p->part[9].size, 1.1f);
  p->partCount = 500;  // never past the records
  p->ShiftTrail();
  p->CopyToParts();
}

}  // namespace
