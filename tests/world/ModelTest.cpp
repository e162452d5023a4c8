// Model objects built from model resources made in the test: the two
// generations' animation clocks, the centring of a first-generation model, the
// winding drawn under negative scales and two-sided faces, and the intensities
// tinted by the ground that are drawn with the lightmaps off.
#include <gtest/gtest.h>

#include <array>

#include "3dlib/Renderer.h"
#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "3dlib/null/SurfaceNull.h"
#include "MapFixture.h"
#include "math/MeshNormals.h"
#include "platform/Clock.h"
#include "resource/ModelRes.h"
#include "resource/ModelTexture.h"
#include "world/ground/Ground.h"
#include "world/view/MapLight.h"
#include "world/view/Model.h"

namespace {

// A first-generation resource with one node holding one triangle.
std::unique_ptr<C3dModelResV1> OneTriangle(std::vector<C3dVector> vertices, int32_t twoSided = 0) {
  auto res = std::make_unique<C3dModelResV1>();
  res->shadeType = 1;
  res->animLength = 1000;
  auto node = std::make_unique<C3dNodeResV1>(res.get());
  node->name = "root";
  node->scale = {1, 1, 1};
  node->rotationAxis = {0, 1, 0};
  node->mesh->vertices = std::move(vertices);
  C3dFace face;
  face.vertIdx[0] = 0, face.vertIdx[1] = 1, face.vertIdx[2] = 2;
  face.twoSided = twoSided;
  face.smoothGroups = {1};
  node->mesh->faces = {face};
  node->mesh->texVertices = {C3dTexVertex{0, 0, 0}};
  node->mesh->ComputeNormals();
  res->nodes.push_back(std::move(node));
  return res;
}

// Records the animation times it is set to.
class RecordingV2 : public C3dActorV2 {
 public:
  void SetAnimTime(double time) override {
    times.push_back(time);
    C3dActorV2::SetAnimTime(time);
  }
  std::vector<double> times;
};

class ModelTest : public ::testing::Test {
 protected:
  platform::FakeClock clock;
  platform::ScopedClock scopedClock{&clock};
};

TEST_F(ModelTest, TheFirstGenerationStepsAHundredFramesPerTickAtSpeedThree) {
  struct Case {
    int mode;
    int32_t afterTen;  // frame after ten steps
  } cases[] = {{1, 999}, {2, 0}};
  for (const Case& c : cases) {
    auto res = OneTriangle({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    C3dActorV1 model;
    model.animMode = c.mode;
    model.SetAnimSpeed(3.0f);
    EXPECT_FLOAT_EQ(model.animSpeed, 1.0f);
    model.Create(*res);
    for (int i = 1; i <= 9; ++i) {
      clock.Advance(1);
      model.UpdateAnimation();
      EXPECT_EQ(model.currentFrame, 100 * i);
    }
    model.UpdateAnimation();  // the same tick: nothing changes
    EXPECT_EQ(model.currentFrame, 900);
    clock.Advance(1);
    model.UpdateAnimation();
    EXPECT_EQ(model.currentFrame, c.afterTen) << c.mode;
  }
}

TEST_F(ModelTest, TheSecondGenerationHoldsOrRestartsAtItsDuration) {
  auto res = std::make_unique<C3dModelResV2>();
  res->framesPerSecond = 10.0f;
  res->animLength = 20;  // 2000 ms
  for (int mode : {1, 2}) {
    RecordingV2 model;
    model.animMode = mode;
    model.SetAnimSpeed(1.0f);
    model.Create(*res);
    EXPECT_DOUBLE_EQ(model.duration, 2000.0);
    const uint32_t start = model.startTick;
    clock.Advance(1500);
    model.UpdateAnimation();
    EXPECT_EQ(model.times.back(), 1500.0);
    clock.Advance(600);
    model.UpdateAnimation();
    if (mode == 1) {
      EXPECT_EQ(model.times.back(), 1999.0);
      EXPECT_EQ(model.startTick, start);
    } else {
      EXPECT_EQ(model.times.back(), 0.0);
      EXPECT_EQ(model.startTick, platform::GetTickMs());
    }
  }
}

TEST_F(ModelTest, AFirstGenerationModelStandsCentredOnItsLowestPoint) {
  auto res = OneTriangle({{-10, -50, 0}, {30, 0, 20}, {0, -20, 10}});
  C3dActorV1 model;
  model.position = {100, -5, 200};
  model.Create(*res);
  EXPECT_EQ(model.centring, (C3dVector{-10, 0, -10}));
  EXPECT_FLOAT_EQ(model.box.halfExtent[0], 20.0f);
  EXPECT_FLOAT_EQ(model.box.halfExtent[1], 25.0f);
  EXPECT_FLOAT_EQ(model.maxY, -5.0f);  // the lowest point at the position's height
  EXPECT_FLOAT_EQ(model.box.center.x, 100.0f);
}

// One triangle drawn facing the camera or turned away, under scales with 0 to
// 2 negative components: the mirrored flag follows the flipped winding, so a
// model draws the same faces however it is mirrored; a two-sided face always
// draws.
TEST_F(ModelTest, NegativeScalesMirrorTheWindingAndTwoSidedFacesAlwaysDraw) {
  ScopedNullRenderer null(640, 480);
  worldtest::FakeWorldRenderer port;
  port.renderer = &*null;
  MapLight light;
  C3dMatrix view;
  view.MakeView({0, -20, -100}, {0, 0, 0}, {0, 1, 0});
  const std::vector<C3dVector> front = {{-10, 0, 0}, {10, 0, 0}, {0, -10, 5}};
  const std::vector<C3dVector> back = {{10, 0, 0}, {-10, 0, 0}, {0, -10, 5}};
  auto queued = [&](const std::vector<C3dVector>& vertices, const C3dVector& scale, int32_t twoSided) {
    auto res = OneTriangle(vertices, twoSided);
    C3dActorV1 model;
    model.scale = scale;
    model.SetDrawContext({&port, &light});
    model.Create(*res);
    model.BakeLighting(light, nullptr);
    null->ClearLists();
    model.Render(view, false);
    size_t n = 0;
    for (int list = 1; list <= 19; ++list) n += null->List(static_cast<RenderList>(list)).Size();
    return n;
  };
  struct Case {
    bool facing;
    C3dVector scale;
    int32_t twoSided;
    size_t drawn;
  } cases[] = {
      // (-1, -1, 1) turns the triangle half round the view axis: even, so unmirrored.
      {true, {1, 1, 1}, 0, 1},  {true, {-1, 1, 1}, 0, 1},  {true, {-1, -1, 1}, 0, 1},
      {false, {1, 1, 1}, 0, 0}, {false, {-1, 1, 1}, 0, 0}, {false, {1, 1, 1}, 1, 1},
      {false, {-1, 1, 1}, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(queued(c.facing ? front : back, c.scale, c.twoSided), c.drawn)
        << c.facing << " " << c.scale.x << c.scale.y << c.scale.z << " " << c.twoSided;
  }
}

// A run is drawn with the opaque models unless the model is see-through or its
// texture has an alpha channel (foliage, fences, glass): then it blends.
TEST_F(ModelTest, ARunBlendsWhenTheModelIsSeeThroughOrItsTextureHasAlpha) {
  ScopedNullRenderer null(640, 480);
  class TexturePort : public worldtest::FakeWorldRenderer {
   public:
    CTexture* ModelTextureOf(ModelTexture*) override { return texture; }
    CTexture* texture = nullptr;
  } port;
  port.renderer = &*null;
  MapLight light;
  C3dMatrix view;
  view.MakeView({0, -20, -100}, {0, 0, 0}, {0, 1, 0});
  ModelTexture stored("leaves.tga");
  struct Case {
    uint8_t alpha;
    int32_t kind;  // -1: no texture
    bool blends;
  } cases[] = {
      {255, kTexKind1555, false}, {255, kTexKind4444, true}, {128, kTexKind1555, true},
      {128, kTexKind4444, true},  {255, -1, false},          {255, kTexKind565, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << int(c.alpha) << ", kind " << c.kind);
    CTextureNull texture(64, 64, c.kind < 0 ? 0 : c.kind);
    port.texture = c.kind < 0 ? nullptr : &texture;
    auto res = OneTriangle({{-10, 0, 0}, {10, 0, 0}, {0, -10, 5}});
    res->nodes[0]->textures = {&stored};
    C3dActorV1 model;
    model.alpha = c.alpha;
    model.SetDrawContext({&port, &light});
    model.Create(*res);
    model.BakeLighting(light, nullptr);
    null->ClearLists();
    model.Render(view, false);
    size_t all = 0;
    for (int list = 1; list <= 19; ++list) all += null->List(static_cast<RenderList>(list)).Size();
    ASSERT_EQ(all, 1u);
    EXPECT_EQ(null->List(RenderList::Opaque).Size(), c.blends ? 0u : 1u);
    res->nodes[0]->textures.clear();  // the stand-in texture is not the cache's
  }
}

// A texture larger than its image (a device that rounds texture sizes up)
// takes the stored UVs into the image's part first; a UV animation then
// moves, scales and turns them within the texture.
TEST_F(ModelTest, UvAnimationsMoveTheUvsWithinThePartOfTheTextureTheImageFills) {
  ScopedNullRenderer null(640, 480);
  class TexturePort : public worldtest::FakeWorldRenderer {
   public:
    CTexture* ModelTextureOf(ModelTexture*) override { return texture; }
    CTexture* texture = nullptr;
  } port;
  port.renderer = &*null;
  CTextureNull texture(128, 128, kTexKind1555);
  texture.imageWidth = texture.imageHeight = 100;  // the image fills 0.78125 of each side
  port.texture = &texture;
  MapLight light;
  C3dMatrix view;
  view.MakeView({0, -20, -100}, {0, 0, 0}, {0, 1, 0});
  ModelTexture stored("water.bmp");
  struct Case {
    std::array<float, kTexAnimChannelCount> transform;  // u, v offsets, u, v scales, angle
    bool animated;
    float u, v;
  } cases[] = {
      {{0, 0, 1, 1, 0}, false, 0.78125f, 0.78125f},
      {{0.25f, -0.5f, 1, 1, 0}, true, 1.03125f, 0.28125f},
      {{0, 0, 2, 0.5f, 0}, true, 1.0625f, 0.640625f},
      {{0, 0, 1, 1, 1.5707964f}, true, 0.21875f, 0.78125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.transform[0] << ", scale " << c.transform[2] << ", angle "
                                    << c.transform[4]);
    auto res = OneTriangle({{-10, 0, 0}, {10, 0, 0}, {0, -10, 5}});
    res->nodes[0]->textures = {&stored};
    res->nodes[0]->mesh->texVertices = {C3dTexVertex{0, 1.0f, 1.0f}};
    C3dActorV1 model;
    model.SetDrawContext({&port, &light});
    model.Create(*res);
    model.BakeLighting(light, nullptr);
    ASSERT_NE(model.root, nullptr);
    if (c.animated) model.root->uvTransforms[0] = c.transform;
    null->ClearLists();
    model.Render(view, false);
    const RenderList list = c.animated ? RenderList::OpaqueRepeating : RenderList::Opaque;
    ASSERT_EQ(null->List(list).prims.size(), 1u);
    const RenderPrim* prim = null->List(list).prims[0];
    ASSERT_EQ(prim->vertexCount, 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(prim->vertices[k].u, c.u, 1e-5f) << k;
      EXPECT_NEAR(prim->vertices[k].v, c.v, 1e-5f) << k;
    }
    res->nodes[0]->textures.clear();  // the stand-in texture is not the cache's
  }
}

TEST_F(ModelTest, GroundColourTintsTheIntensitiesUsedWithoutLightmaps) {
  C3dGround15 ground(nullptr, nullptr);
  ground.Resize(1, 1);
  ground.tileSize = 100.0f;
  for (uint8_t& c : ground.Cell(0, 0)->color) c = 40;
  MapLight light;
  light.direction = {0, 1, 0};
  light.diffuse = {0, 0, 0};
  light.ambient = {0.9804f, 0.3922f, 0.0393f};  // bakes (250, 100, 10)
  struct Case {
    const C3dGround15* ground;
    std::array<int32_t, 3> expected;
  } cases[] = {{&ground, {255, 140, 50}}, {nullptr, {255, 255, 255}}};
  for (const Case& c : cases) {
    auto res = OneTriangle({{-10, 0, -10}, {10, 0, -10}, {0, 0, 10}});
    C3dActorV1 model;
    model.position = {50, 0, 50};  // on the one ground cell, which spans 0 .. 100
    model.Create(*res);
    model.BakeLighting(light, c.ground);
    const C3dNode& node = *model.root;
    EXPECT_EQ(node.faceLights[0].color[0] & 0xFFFFFFu, 0xFA640Au);
    EXPECT_EQ((std::array<int32_t, 3>{node.intensities[0][0], node.intensities[0][1], node.intensities[0][2]}),
              c.expected);
  }
}

TEST_F(ModelTest, NodesAreFoundByTheirWholeName) {
  auto res = OneTriangle({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  C3dActorV1 model;
  model.Create(*res);
  EXPECT_EQ(model.FindNode("root"), model.root.get());
  EXPECT_EQ(model.FindNode("roo"), nullptr);
}

}  // namespace
