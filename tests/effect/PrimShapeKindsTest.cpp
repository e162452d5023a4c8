// The camera-facing shape, spark, square, arc-wall and light kinds: the mode
// table of the shape sprite, the ghost trail of the flying squares, the
// homing squares without a target, the arc walks' quad counts and their
// empty steps, and the follow-up launches a drawing asks for, made only
// after the drawing.
#include <gtest/gtest.h>

#include <set>

#include "SkillFixture.h"

namespace {

using effect_test::SkillTest;

class PrimShapeKindsTest : public SkillTest {
 protected:
  size_t Triangles(CEffectPrim* p) {
    fx.renderer.ClearLists();
    p->Render(fx.view);
    return fx.QueuedPrims();
  }

  // A crackling arc of a point count and colour mode after its first frame.
  CEffectPrim* CracklingArc(float points, int colourMode) {
    CEffectPrim* p = Prim(Bare(), PRIM_CRACKLE_ARC);
    p->life = 1000;
    PrimRing& r = p->ring[0];
    r.active = 1;
    r.alpha = 200;
    r.height = 1.0f;
    r.radius = 5.0f;
    r.arcSpan = static_cast<int16_t>(colourMode);
    r.point[1] = C3dVector(1.0f, points, 0.0f);
    Step(1);
    return p;
  }
};

TEST_F(PrimShapeKindsTest, ShapeSpriteModesSetTheAlphaUntilFrame300) {
  struct Case {
    int mode;
    int16_t at[5];  // alpha after frames 1, 199, 200, 299, 300
  };
  const Case cases[] = {
      {0, {1, 199, 200, 255, 255}},   // +1 a frame, held to 255
      {1, {10, 220, 215, 0, 0}},      // +10 to 220, then -5 from frame 200
      {14, {50, 50, 50, 50, 50}},     // set to 50 while the rules run
      {30, {250, 250, 250, 250, 250}},
  };
  for (const Case& c : cases) {
    CEffectPrim* p = Prim(Bare(), PRIM_SHAPE_SPRITE_MODES);
    p->life = 1000;
    PrimRing& r = p->ring[0];
    r.active = 1;
    r.pointFlag[4] = static_cast<uint8_t>(c.mode);
    const int frames[5] = {1, 199, 200, 299, 300};
    int done = 0;
    for (int i = 0; i < 5; ++i) {
      Step(frames[i] - done);
      done = frames[i];
      EXPECT_EQ(r.alpha, c.at[i]) << "mode " << c.mode << " frame " << frames[i];
    }
    // A mode below 10 fades by 1 after frame 300; the others keep theirs.
    Step(1);
    EXPECT_EQ(r.alpha, c.mode < 10 ? std::max(c.at[4] - 1, 0) : c.at[4]) << "mode " << c.mode;
  }
}

TEST_F(PrimShapeKindsTest, ShapeSubTypesStackTheirGlowAndUnknownOnesDrawNothing) {
  CEffectPrim* p = Prim(Bare(), PRIM_SHAPE_SPRITE_FLASH);
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.alpha = 100;
  r.radius = 5.0f;
  const std::pair<int, size_t> cases[] = {{0, 2}, {18, 4}, {2, 12}, {15, 2}, {99, 0}};
  for (const auto& [sub, triangles] : cases) {
    r.pointFlag[2] = static_cast<uint8_t>(sub);
    EXPECT_EQ(Triangles(p), triangles) << "sub-type " << sub;
  }
  r.alpha = 0;
  r.pointFlag[2] = 0;
  EXPECT_EQ(Triangles(p), 0u);
}

TEST_F(PrimShapeKindsTest, FlyingSquareGhostsCopyTheHeadEveryThirdFrame) {
  CEffectPrim* p = Prim(Bare(), PRIM_FLYING_SQUARE);
  p->life = 1000;
  p->offset = C3dVector(100.0f, 0.0f, 0.0f);
  PrimRing& head = p->ring[0];
  head.active = 1;
  head.pointHeight[1] = 1.0f;
  Step(2);
  EXPECT_EQ(head.alpha, 25);
  EXPECT_EQ(p->ring[1].alpha, 0);
  Step(1);
  EXPECT_EQ(head.alpha, 50);
  EXPECT_EQ(p->ring[1].alpha, 40);
  EXPECT_FLOAT_EQ(p->ring[1].point[0].x, head.point[0].x);
  EXPECT_EQ(p->ring[1].tilt, head.tilt);
  Step(3);
  EXPECT_EQ(p->ring[2].alpha, 32);
  EXPECT_GT(head.point[0].x, p->ring[2].point[0].x);
}

TEST_F(PrimShapeKindsTest, HomingSquaresWithoutATargetKeepTheirPlace) {
  for (int32_t kind : {PRIM_HOMING_SQUARE, PRIM_HOMING_SQUARE_SPREAD}) {
    CEffectPrim* p = Prim(Bare(), kind);
    p->life = 1000;
    p->offset.y = 999.0f;  // names no actor
    PrimRing& head = p->ring[0];
    head.active = 1;
    head.alpha = 100;
    head.pointHeight[1] = 1.0f;
    head.point[0] = C3dVector(3.0f, 0.0f, 4.0f);
    Step(1);
    // Frame 1 without a target ends the step where it is.
    EXPECT_EQ(head.pointFlag[1], kind == PRIM_HOMING_SQUARE ? 20 : 10) << kind;
    EXPECT_FLOAT_EQ(head.point[0].x, 3.0f) << kind;
    EXPECT_FLOAT_EQ(head.point[0].z, 4.0f) << kind;
    Step(120);
    EXPECT_EQ(head.active, 0) << kind;  // faded out in dying mode
    EXPECT_TRUE(std::isfinite(head.point[0].x)) << kind;
  }
}

TEST_F(PrimShapeKindsTest, ArcWalksDrawTheirSegmentsAndNothingForAZeroStep) {
  struct Case {
    int32_t kind;
    int16_t span;
    size_t triangles;
  };
  const Case cases[] = {
      {PRIM_ARC_RIBBONS, 90, 16},         // 0, 10, ..., 80: 9 points, 8 quads
      {PRIM_ARC_RIBBONS, 360, 16},        // 40-degree steps, never reaching 360
      {PRIM_ARC_RIBBONS, 8, 0},           // a step of 0
      {PRIM_FAN_WALL, 20, 0},
      {PRIM_FAN_WALL, 42, 2 * 20},        // step 2: d = 0..40, 21 points
      {PRIM_POINT_RING_WALL, 19, 0},
      {PRIM_POINT_RING_WALL, 360, 2 * 20},
      {PRIM_POINT_RING_WALL, -40, 0},
      {PRIM_BREATHING_RING_WALL, 0, 0},
      {PRIM_BREATHING_RING_WALL, 100, 2 * 20},
  };
  for (const Case& c : cases) {
    CEffectPrim* p = Prim(Bare(), c.kind);
    p->AllocTextures(1);
    PrimRing& r = p->ring[0];
    r.active = 1;
    r.alpha = 100;
    r.arcSpan = c.span;
    r.radius = 10.0f;
    r.tilt = 90;
    r.ringFrame = 1;
    for (float& h : r.pointHeight) h = 5.0f;
    EXPECT_EQ(Triangles(p), c.triangles) << "kind " << c.kind << " span " << c.span;
  }
}

TEST_F(PrimShapeKindsTest, ArcRibbonsLiveOnPastFrame360) {
  CEffectPrim* p = Prim(Bare(), PRIM_ARC_RIBBONS);
  p->life = 1000;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 358;
  r.alpha = 200;
  r.height = 10.0f;
  Step(5);  // frames 359..363
  EXPECT_NEAR(r.pointHeight[0], 10.0f * SinDeg(3), 1e-4f);
}

TEST_F(PrimShapeKindsTest, TriggerSparksLaunchOnTheTargetOnlyAfterTheDrawing) {
  CEffectPrim* p = Prim(Bare(), PRIM_TRIGGER_SPARKS);
  p->life = 1000;
  p->radius = 1.0f;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.radius = 1.0f;
    r.pointHeight[10] = static_cast<float>(kOwner);
  }
  // Every launch by an actor, and those made while the world was drawn.
  EffectLaunchHistory history;
  size_t launches = 0, duringDrawing = 0;
  bool drawing = false;
  history.onLaunch = [&](int32_t id) {
    if (id != 850) return;
    ++launches;
    if (drawing) ++duringDrawing;
  };
  services.launchHistory = &history;
  auto launched = [&] { return launches; };
  auto draw = [&] {
    drawing = true;
    Draw();
    drawing = false;
  };
  Step(1);
  const size_t objects = world->objects.size();
  draw();
  // The drawing only asks: four sparks lit, four launches waiting.
  EXPECT_EQ(world->objects.size(), objects);
  EXPECT_EQ(p->PendingLaunches().size(), 4u);
  // Drawn twice before the next logic frame: every drawn spark launches.
  draw();
  EXPECT_EQ(p->PendingLaunches().size(), 8u);
  Step(1);
  EXPECT_TRUE(p->PendingLaunches().empty());
  EXPECT_EQ(launched(), 8u);
  // Drawn without end while no logic frame comes: the queue stops at its bound.
  for (int i = 0; i < 20; ++i) draw();
  EXPECT_EQ(p->PendingLaunches().size(), CEffectPrim::kMaxLaunches);
  Step(1);
  EXPECT_EQ(launched(), 8u + CEffectPrim::kMaxLaunches);
  // A target that is not in the world gets nothing.
  for (PrimRing& r : p->ring) r.pointHeight[10] = 999.0f;
  draw();
  Step(1);
  EXPECT_EQ(launched(), 8u + CEffectPrim::kMaxLaunches);
  EXPECT_EQ(duringDrawing, 0u);
  services.launchHistory = nullptr;
}

TEST_F(PrimShapeKindsTest, RaysWithoutAnAlphaLimitWrapToTheLowByte) {
  CEffectPrim* p = Prim(Bare(), PRIM_LIGHT_RAYS);
  p->life = 1000;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.alpha = 250;
  r.radius = 10.0f;
  Step(5);  // 250 + 5 x 18
  EXPECT_EQ(r.alpha, 340);
  ASSERT_EQ(Triangles(p), 4u);
  EXPECT_EQ(p->tri[0].vertices[0].diffuse >> 24, 170u);  // the inner wedge at half
  EXPECT_EQ(p->tri[2].vertices[0].diffuse >> 24, 84u);  // the outer one: 340 keeps its low byte
}

TEST_F(PrimShapeKindsTest, GlowColourKindsWithoutAColourMoveButDrawNothing) {
  for (int colour : {0, 1, 5, 6, 9, 18, 19, 22, 25, 26, 200}) {
    CEffectPrim* p = Prim(Bare(), PRIM_DRIFT_MOTES);
    p->life = 1000;
    PrimRing& r = p->ring[0];
    r.active = 1;
    r.alpha = 100;
    r.radius = 2.0f;
    r.startAngle = 500;  // lifetime
    r.pointHeight[1] = 200.0f;  // the wander angle walks up
    r.pointFlag[2] = static_cast<uint8_t>(colour);
    r.pointFlag[3] = 7;  // no colour of colour kind 9
    Step(20);
    EXPECT_NE(r.point[0].x, 0.0f) << colour;  // it moved
    const bool drawn = colour != 5 && colour != 6 && colour != 9 && (colour < 19 || colour > 22) && colour < 26;
    EXPECT_EQ(Triangles(p), drawn ? 2u : 0u) << colour;
  }
}

TEST_F(PrimShapeKindsTest, GlowTrailsCopyIntoRecordTwoFromFrameTwoAndFourFromFrameFour) {
  CEffectPrim* p = Prim(Bare(), PRIM_RISE_GLOW);
  p->life = 1000;
  for (PrimRing& r : p->ring) r.active = 1;
  PrimRing& head = p->ring[0];
  head.pointFlag[4] = 100;  // end frame
  head.pointHeight[1] = -1.0f;  // rises one unit a frame
  head.radius = 3.0f;
  Step(1);
  EXPECT_EQ(p->ring[1].radius, 0.0f);
  Step(1);
  EXPECT_EQ(p->ring[1].radius, 3.0f);
  EXPECT_EQ(p->ring[1].alpha, 0);  // 20 - 100, held at 0
  EXPECT_EQ(p->ring[2].radius, 0.0f);
  Step(1);
  EXPECT_EQ(p->ring[2].radius, 3.0f);
  EXPECT_EQ(p->ring[3].radius, 0.0f);
  Step(1);
  EXPECT_EQ(p->ring[3].radius, 3.0f);
  // The afterimages stand where the head was before it moved on.
  EXPECT_FLOAT_EQ(p->ring[1].point[0].y, head.point[0].y + 1.0f);
}

TEST_F(PrimShapeKindsTest, AnArcGlowWithoutAFlightLengthFadesWhereItIs) {
  CEffectPrim* p = Prim(Bare(), PRIM_ARC_GLOW, 50.0f, 0.0f, 0.0f);
  p->life = 1000;
  PrimRing& head = p->ring[0];
  head.active = 1;
  head.alpha = 100;
  head.pointHeight[1] = 2.0f;
  Step(3);
  EXPECT_EQ(head.alpha, 40);
  EXPECT_FLOAT_EQ(head.point[0].x, 0.0f);
  head.pointFlag[1] = 10;  // ten frames of flight
  head.ringFrame = 0;
  Step(5);
  EXPECT_GT(head.point[0].x, 5.0f);
  EXPECT_TRUE(std::isfinite(head.point[0].y));
}

TEST_F(PrimShapeKindsTest, WhipsOfMoreThanTwentySegmentsDrawTwenty) {
  CEffectPrim* p = Prim(Bare(), PRIM_TUBE_WHIPS);
  p->life = 1000;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.alpha = 250;
  r.height = 1.0f;
  r.radius = 2.0f;
  r.point[1] = C3dVector(1.0f, 500.0f, 0.0f);
  Step(30);
  for (float a : r.pointHeight) EXPECT_TRUE(a >= 0.0f && a <= 180.0f);
  // Three faces a segment, twenty segments, each two triangles.
  EXPECT_EQ(Triangles(p), 20u * 3u * 2u);
  // A whip of alpha 100 shows its first ten segments.
  r.alpha = 100;
  EXPECT_EQ(Triangles(p), 10u * 3u * 2u);
}

TEST_F(PrimShapeKindsTest, SpritePillarFramesOutsideTheTextureListDrawNothing) {
  CEffectPrim* p = Prim(Bare(), PRIM_SPRITE_PILLAR);
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.alpha = 100;
  r.radius = 4.0f;
  p->AllocTextures(117);
  EXPECT_EQ(Triangles(p), 8u);
  p->AllocTextures(31);  // only the first animation and one frame of the second
  EXPECT_EQ(Triangles(p), 4u);
}

TEST_F(PrimShapeKindsTest, FourHelicesAsk288QuadsAndTheRecordsKeep255) {
  CEffectPrim* p = Prim(Bare(), PRIM_LIGHT_HELIX);
  for (PrimRing& r : p->ring) {
    r.active = 1;
    r.alpha = 100;
    r.radius = 1.0f;
  }
  EXPECT_EQ(Triangles(p), 510u);
}

TEST_F(PrimShapeKindsTest, CracklingArcsDrawOnlySegmentsOneToEighteen) {
  for (float points : {20.0f, 21.0f, 5.0f, 400.0f}) {
    CEffectPrim* p = CracklingArc(points, 0);
    const PrimRing& r = p->ring[0];
    // Eighteen segments of three faces, alpha 200 - 5 s always above 0.
    EXPECT_EQ(Triangles(p), 18u * 3u * 2u) << points;
    for (float a : r.pointHeight) EXPECT_TRUE(a >= 0.0f && a <= 180.0f) << points;
  }
}

// The arc bolt's red sheets meet ring 0's tube at its last cross-section
// points (not the arch's centre line), segment by segment from the first.
TEST_F(PrimShapeKindsTest, ArcBoltSheetsMeetTheTubeAtItsLastCrossSectionPoints) {
  CEffectPrim* p = Prim(Bare(), PRIM_ARC_BOLT);
  p->life = 1000;
  for (int k = 0; k < 2; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.alpha = 200;
    r.radius = 10.0f;
    r.height = k == 0 ? 2.0f : 1.0f;
    r.tilt = static_cast<int16_t>(30 * k);
    r.point[1] = C3dVector(1.0f, 20.0f, 0.0f);
  }
  Step(1);
  // Ring 0: 18 segments of three quads; ring 1: one sheet per segment.
  ASSERT_EQ(Triangles(p), 18u * 3u * 2u + 18u * 2u);
  for (size_t i = 0; i < 18; ++i) {
    const RenderTriangle& tubeLast = p->tri[(i * 3 + 2) * 2];  // (c 240 start, c 360 start, c 360 end)
    const RenderTriangle& sheetA = p->tri[108 + 2 * i];         // (own start, own end, ring 0's end)
    const RenderTriangle& sheetB = p->tri[108 + 2 * i + 1];     // (ring 0's start, ring 0's end, own start)
    EXPECT_NEAR(sheetA.vertices[2].x, tubeLast.vertices[2].x, 1e-3f) << "segment " << i + 1;
    EXPECT_NEAR(sheetA.vertices[2].y, tubeLast.vertices[2].y, 1e-3f) << "segment " << i + 1;
    EXPECT_NEAR(sheetB.vertices[0].x, tubeLast.vertices[1].x, 1e-3f) << "segment " << i + 1;
    EXPECT_NEAR(sheetB.vertices[0].y, tubeLast.vertices[1].y, 1e-3f) << "segment " << i + 1;
  }
}

// Colour mode 3 draws every face of a segment in new random reds (200..249,
// green 0..99); another mode ramps one colour per segment.
TEST_F(PrimShapeKindsTest, CracklingArcsOfColourModeThreeColourEachFaceAnew) {
  for (int mode : {3, 0}) {
    CEffectPrim* p = CracklingArc(20.0f, mode);
    ASSERT_EQ(Triangles(p), 18u * 3u * 2u);
    std::set<uint32_t> segmentOne;
    for (size_t face = 0; face < 3; ++face) {
      const uint32_t colour = p->tri[2 * face].vertices[0].diffuse & 0xFFFFFFu;
      EXPECT_EQ(colour, p->tri[2 * face + 1].vertices[0].diffuse & 0xFFFFFFu) << "one face, one colour";
      if (mode == 3) {
        EXPECT_GE(colour >> 16, 200u);
        EXPECT_LT(colour >> 16, 250u);
        EXPECT_LT((colour >> 8) & 0xFF, 100u);
        EXPECT_EQ(colour & 0xFF, 255u);
      } else {
        EXPECT_EQ(colour, 0x0606FFu);
      }
      segmentOne.insert(colour);
    }
    EXPECT_EQ(segmentOne.size(), mode == 3 ? 3u : 1u) << mode;
  }
}

// Seen from above, the scroll ribbon's two bent pieces turn toward its +w
// edge (the 32-unit side is the inner one), whatever the heading.
TEST_F(PrimShapeKindsTest, ScrollRibbonsBendTowardTheirShorterEdge) {
  C3dMatrix down, back, topDown;
  down.MakeRotX(3.1415927f / 2.0f);
  back.MakeTranslate(0.0f, 0.0f, 100.0f);
  topDown.MakeProduct(down, back);
  for (int16_t heading : {int16_t{0}, int16_t{90}, int16_t{200}}) {
    CEffectPrim* p = Prim(Bare(), PRIM_SCROLL_RIBBON);
    PrimRing& r = p->ring[0];
    r.active = 1;
    r.alpha = 100;
    r.radius = 4.0f;
    r.tilt = heading;
    p->Render(topDown);
    // With the scroll at 0 each piece is its first quad: quads 0, 2 and 4.
    auto at = [p](size_t quad, int corner) {
      const TLVertex& v = p->tri[2 * quad + (corner == 3 ? 1 : 0)].vertices[corner == 3 ? 0 : corner];
      return std::pair<float, float>(v.x, v.y);
    };
    const auto [ax, ay] = at(0, 0);  // +w edge, start
    const auto [bx, by] = at(0, 3);  // -w edge, start
    const auto [fx1, fy1] = at(0, 1);
    const float cx = (ax + bx) / 2.0f, cy = (ay + by) / 2.0f;
    const float dx = fx1 - ax, dy = fy1 - ay;  // along the straight piece
    auto side = [&](float x, float y) { return dx * (y - cy) - dy * (x - cx); };
    const float plusSide = side(ax, ay);
    ASSERT_NE(plusSide, 0.0f) << heading;
    for (size_t quad : {size_t{2}, size_t{4}}) {
      const auto [ex, ey] = at(quad, 1);  // +w edge, end
      const auto [gx, gy] = at(quad, 2);  // -w edge, end
      EXPECT_GT(side((ex + gx) / 2.0f, (ey + gy) / 2.0f) * plusSide, 0.0f) << heading << " quad " << quad;
    }
  }
}

TEST_F(PrimShapeKindsTest, ScreenSweepsLaunchOncePerDrawnFrameInTheirFirst180FramesAfterTheDrawing) {
  CEffectPrim* p = Prim(Bare(), PRIM_SCREEN_SWEEP);
  p->life = 1000;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.radius = 1.0f;
  r.pointHeight[10] = static_cast<float>(kOwner);
  EffectLaunchHistory history;
  size_t launches = 0, duringDrawing = 0;
  bool drawing = false;
  history.onLaunch = [&](int32_t id) {
    if (id != 506) return;
    ++launches;
    if (drawing) ++duringDrawing;
  };
  services.launchHistory = &history;
  for (int frame = 1; frame <= 200; ++frame) {
    Step(1);
    drawing = true;
    Draw();
    drawing = false;
  }
  Step(1);
  // Frames 1 to 179 were drawn with the square up and launched once each.
  EXPECT_EQ(launches, 179u);
  EXPECT_EQ(duringDrawing, 0u);
  services.launchHistory = nullptr;
}

// Four sweeps drawn twice between two logic frames launch eight effects:
// one for every drawn square.
TEST_F(PrimShapeKindsTest, ScreenSweepsDrawnTwiceBeforeALogicFrameLaunchForEachDrawing) {
  CEffectPrim* p = Prim(Bare(), PRIM_SCREEN_SWEEP);
  p->life = 1000;
  for (PrimRing& r : p->ring) {
    r.active = 1;
    r.radius = 1.0f;
    r.pointHeight[10] = static_cast<float>(kOwner);
  }
  EffectLaunchHistory history;
  size_t launches = 0;
  history.onLaunch = [&](int32_t id) { launches += id == 506; };
  services.launchHistory = &history;
  Step(1);
  Draw();
  Draw();
  Step(1);
  EXPECT_EQ(launches, 8u);
  services.launchHistory = nullptr;
}

TEST_F(PrimShapeKindsTest, TheEmitterAsksEveryEighthFrameWithItsStepVector) {
  CEffectPrim* p = Prim(Bare(), PRIM_EFFECT_EMITTER);
  p->life = 1000;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.pointFlag[0] = 0;
  r.ringFrame = 7;
  Step(1);  // frame 8
  Draw();
  ASSERT_EQ(p->PendingLaunches().size(), 1u);
  const CEffectPrim::PendingLaunch& launch = p->PendingLaunches()[0];
  EXPECT_EQ(launch.effectId, 552);
  EXPECT_TRUE(launch.hasStep);
  EXPECT_FLOAT_EQ(launch.step.x, 8.0f);
  EXPECT_FLOAT_EQ(launch.step.y, 1.0f);
  Step(1);  // frame 9: the asked launch is made (or dropped), nothing new
  Draw();
  EXPECT_TRUE(p->PendingLaunches().empty());
  r.pointFlag[0] = 7;  // no such emitter type
  r.ringFrame = 15;
  Step(1);
  Draw();
  EXPECT_TRUE(p->PendingLaunches().empty());
}

}  // namespace
