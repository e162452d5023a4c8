// The camera on the fake clock: easing (through 0 degrees for the rotation),
// the fixed camera, the eye kept above the ground, the shake and its end, the
// view point handed to the renderer each drawn frame; the pick boxes of a
// frame; the map property table.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "3dlib/null/RendererNull.h"
#include "MapFixture.h"
#include "resource/AttrRes.h"
#include "platform/Clock.h"
#include "state/map/MapProperty.h"
#include "world/view/View.h"
#include "world/view/World.h"

namespace {

class ViewTest : public ::testing::Test {
 protected:
  ViewTest() { view.ResetCamera(); }
  platform::FakeClock clock;
  platform::ScopedClock scopedClock{&clock};
  CView view;
};

TEST_F(ViewTest, RotationEasesThroughZeroTheShortWay) {
  view.rotation = 10.0f;
  view.targetRotation = 350.0f;
  view.Process();
  EXPECT_FLOAT_EQ(view.rotation, 8.0f);  // delta -20, a tenth of it
  view.rotation = 355.0f;
  view.targetRotation = 5.0f;
  view.Process();
  EXPECT_FLOAT_EQ(view.rotation, 356.0f);
  view.targetRotation = -30.0f;  // brought into [0, 360)
  view.Process();
  EXPECT_FLOAT_EQ(view.targetRotation, 330.0f);
}

TEST_F(ViewTest, TheLookAtPointClosesNineTenthsPerStepOrFollowsAFixedCamera) {
  view.targetAt = {10, 0, 0};
  int steps = 0;
  while (10.0f - view.at.x > 1.0f) {
    view.targetAt = {10, 0, 0};
    view.Process();
    ++steps;
  }
  EXPECT_EQ(steps, 22);
  view.fixedCamera = true;
  view.targetAt = {-5, 0, 3};
  view.Process();
  EXPECT_EQ(view.at.x, -5.0f);
  EXPECT_EQ(view.at.z, 3.0f);
}

// A 200 x 200 attribute grid (1000 units a side) 500 units up: the eye
// 300 units from the look-at point would be under it.
TEST_F(ViewTest, AnEyeBelowTheGroundIsLiftedToIt) {
  worldtest::MapFolder folder;
  std::vector<maptest::GatCell> cells(200 * 200);
  for (auto& c : cells)
    for (float& h : c.h) h = -500;
  folder.Write("hill.gat", maptest::MakeGat(1, 2, 200, 200, cells));
  CWorld world{WorldContext{}};
  world.attr = folder.Resources().GetAs<C3dAttr>("hill.gat");
  ASSERT_NE(world.attr, nullptr);
  view.SetWorld(&world);
  view.Process();
  EXPECT_FLOAT_EQ(view.eye.y, -500.0f);
  EXPECT_EQ(view.at.y, 0.0f);
  world.attr = nullptr;
}

TEST_F(ViewTest, AShakeEndsAfterItsDurationExactlyAtTheTargets) {
  struct Case {
    int code;
    uint32_t duration;
  } cases[] = {{1, 200}, {0, 650}, {900, 900}};
  for (const Case& c : cases) {
    view.ResetCamera();
    view.StartShake(1, c.code, 1.0f, 0.24f, 0.2f);
    EXPECT_EQ(view.shakeDuration, c.duration);
    for (uint32_t t = 0; t + 16 < c.duration; t += 16) {
      view.viewDrawn = true;
      view.Process();
      clock.Advance(16);
    }
    EXPECT_EQ(view.shakeActive, 1) << c.code;
    clock.Advance(c.duration);
    view.Process();
    EXPECT_EQ(view.shakeActive, 0) << c.code;
    EXPECT_EQ(view.distance, view.targetDistance);
    EXPECT_EQ(view.latitude, view.targetLatitude);
    EXPECT_EQ(view.at.x, view.targetAt.x);
  }
}

// A null renderer that keeps the view points it is given.
class ViewPointRenderer : public CRendererNull {
 public:
  ViewPointRenderer() { SetSize(640, 480); }
  struct ViewPoint {
    std::array<float, 3> eye, target, up;
  };
  void SetViewPoint(const float eye[3], const float target[3], const float up[3]) override {
    given.push_back({{eye[0], eye[1], eye[2]}, {target[0], target[1], target[2]}, {up[0], up[1], up[2]}});
  }
  std::vector<ViewPoint> given;
};

TEST_F(ViewTest, EachDrawnFrameGivesTheRendererTheEyeTheLookAtPointAndTheUpVector) {
  CWorld world{WorldContext{}};
  view.SetWorld(&world);
  ViewPointRenderer renderer;
  view.targetAt = {10, 20, 30};
  view.fixedCamera = true;
  view.SetUpVector(0, -1, 0);
  view.Process();
  view.Render(&renderer);
  ASSERT_EQ(renderer.given.size(), 1u);
  const ViewPointRenderer::ViewPoint first = renderer.given[0];  // a copy: the list grows
  EXPECT_EQ(first.eye, (std::array<float, 3>{view.eye.x, view.eye.y, view.eye.z}));
  EXPECT_EQ(first.target, (std::array<float, 3>{10, 20, 30}));
  EXPECT_EQ(first.up, (std::array<float, 3>{0, -1, 0}));
  view.targetRotation = 90.0f;
  view.Process();
  view.Render(&renderer);
  ASSERT_EQ(renderer.given.size(), 2u);
  EXPECT_EQ(renderer.given[1].eye, (std::array<float, 3>{view.eye.x, view.eye.y, view.eye.z}));
  EXPECT_NE(renderer.given[1].eye, first.eye) << "the eye turned with the rotation";
  CView nowhere;
  nowhere.Render(&renderer);
  EXPECT_EQ(renderer.given.size(), 2u) << "a view without a world draws nothing";
  view.SetWorld(nullptr);
}

TEST(ActorPickNodeTest, TheDeeperOfTwoOverlappingBoxesIsPicked) {
  CActorPickNode root;
  root.Build(1, 0, 0, 640, 480);
  root.Insert({10, 10, 100, 100, 0.2f, 0.1f, 1});
  root.Insert({50, 50, 120, 120, 0.5f, 0.0f, 2});
  root.Insert({60, 60, 90, 90, 0.0f, 0.0f, 3});  // depth sum 0: never picked
  ASSERT_NE(root.Find(70, 70), nullptr);
  EXPECT_EQ(root.Find(70, 70)->id, 2u);
  EXPECT_EQ(root.Find(20, 20)->id, 1u);
  EXPECT_EQ(root.Find(400, 400), nullptr);
  EXPECT_EQ(root.Find(10, 20), nullptr);  // edges are outside
  root.Clear();
  EXPECT_EQ(root.children[0], nullptr);
}

TEST(MapPropertyTest, TheLastValueWinsAndUnsetPropertiesAreZero) {
  CMapPropertyMgr table;
  table.SetProperty(3, 7, 1);
  table.SetProperty(3, 7, 5);
  EXPECT_EQ(table.GetProperty(3, 7), 5);
  EXPECT_EQ(table.GetProperty(3, 8), 0);
  EXPECT_EQ(table.GetProperty(4, 7), 0);
  table.Clear();
  EXPECT_EQ(table.GetProperty(3, 7), 0);
}

}  // namespace
