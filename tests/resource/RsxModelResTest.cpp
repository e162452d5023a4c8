#include <gtest/gtest.h>

#include <functional>

#include "ModelTestSupport.h"
#include "resource/ResMgr.h"
#include "resource/RsxModelRes.h"

namespace {

using namespace modeltest;

class RsxTest : public ModelTest {
 protected:
  // Two frames; "body" has per-frame texture coordinates, "arm" shared ones.
  static RsxModel Sample() {
    RsxModel m;
    m.frameCount = 2;
    m.shadeType = 1;
    m.value3 = 33;
    m.textures = {"skin.bmp", "eye.bmp"};
    m.root = "body";
    RsxNode body;
    body.name = "body";
    body.texRefs = {1};
    body.vertexCount = 2;
    body.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    body.texVertCount = 1;
    body.shared = 0;
    body.texVerts = {{0x01, 0.1f, 0.2f}, {0x02, 0.3f, 0.4f}};
    Face f;
    f.v = {0, 1, 1};
    f.tex = 0;
    f.smooth = {6};
    f.twoSided = 1;
    body.faces = {f};
    RsxNode arm = body;
    arm.name = "arm";
    arm.parent = "body";
    arm.texRefs = {0, 1};
    arm.shared = 1;
    arm.texVerts = {{0x03, 0.5f, 0.6f}};
    m.nodes = {body, arm};
    return m;
  }
  bool Load(C3dAnimModelRes& model, const std::vector<uint8_t>& bytes) {
    model.SetManager(&resources_);  // its textures come from the test's cache
    return model.LoadFromMemory(bytes.data(), bytes.size());
  }
};

// Where the shade type stands depends on the version's optional fields.
TEST_F(RsxTest, HeaderFieldsByVersion) {
  struct Case {
    uint8_t major, minor;
    bool values12, value4;
  };
  for (const Case& c : {Case{1, 0, false, false}, Case{1, 1, false, false}, Case{1, 2, true, false},
                        Case{1, 3, true, true}, Case{1, 4, true, false}, Case{1, 9, true, false},
                        Case{2, 3, false, false}}) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    RsxModel m = Sample();
    m.major = c.major;
    m.minor = c.minor;
    m.value1 = 2.5f;
    m.values2 = {1, 2, 3};
    m.value4 = 99;
    C3dAnimModelRes model;
    ASSERT_TRUE(Load(model, MakeRsx(m)));
    EXPECT_EQ(model.shadeType, 1);
    EXPECT_EQ(model.frameCount, 2);
    EXPECT_EQ(model.headerValue3, 33);
    EXPECT_EQ(model.headerValue1, c.values12 ? 2.5f : 1.0f);
    EXPECT_EQ(model.headerValues2[2], c.values12 ? 3.0f : 0.0f);
    EXPECT_EQ(model.headerValue4, c.value4 ? 99 : 255);
    EXPECT_EQ(model.nodes.size(), 2u);
  }
}

TEST_F(RsxTest, FramesTexturesAndTree) {
  C3dAnimModelRes model;
  ASSERT_TRUE(Load(model, MakeRsx(Sample())));
  ASSERT_EQ(model.nodes.size(), 2u);
  const C3dAnimNodeRes& body = *model.nodes[0];
  const C3dAnimNodeRes& arm = *model.nodes[1];
  // One vertex array per frame.
  ASSERT_NE(body.GetFrameVertices(1), nullptr);
  EXPECT_EQ(body.GetFrameVertices(0)[1], C3dVector(4, 5, 6));
  EXPECT_EQ(body.GetFrameVertices(1)[0], C3dVector(7, 8, 9));
  EXPECT_EQ(body.GetFrameVertices(2), nullptr);
  // Per-frame texture coordinates, or one shared array in frame 0 only.
  EXPECT_EQ(body.GetFrameTexVertices(1)->color, 0x02u);
  EXPECT_EQ(arm.GetFrameTexVertices(0)->u, 0.5f);
  EXPECT_EQ(arm.GetFrameTexVertices(1), nullptr);
  ASSERT_EQ(body.faces.size(), 1u);
  EXPECT_EQ(body.faces[0].vertIdx[2], 1);
  EXPECT_EQ(body.faces[0].twoSided, 1);
  EXPECT_EQ(body.faces[0].smoothGroup, 6);
  EXPECT_EQ(body.faceColours.size(), 3u);
  // Tree and root.
  EXPECT_EQ(arm.parent, &body);
  EXPECT_EQ(body.children, std::vector<C3dAnimNodeRes*>{model.nodes[1].get()});
  EXPECT_EQ(model.rootNames, std::vector<std::string>{"body"});
  // Every texture name is fetched once without being held; node references
  // are held.
  EXPECT_EQ(cache_.CallNames(),
            (std::vector<std::string>{"skin.bmp", "eye.bmp", "eye.bmp", "skin.bmp", "eye.bmp"}));
  EXPECT_EQ(cache_.Get("eye.bmp")->GetUseCount(), 2);
  EXPECT_EQ(cache_.Get("skin.bmp")->GetUseCount(), 1);
  model.Reset();
  EXPECT_TRUE(model.nodes.empty());
  EXPECT_EQ(cache_.Get("eye.bmp")->GetUseCount(), 0);
  EXPECT_EQ(cache_.released.size(), 3u);
}

TEST_F(RsxTest, CorruptFilesSayDataCorrupt) {
  struct Case {
    const char* what;
    std::function<void(RsxModel&)> change;
    size_t cut = 0;
  };
  const std::vector<Case> cases = {
      {"leading marker", [](RsxModel& m) { m.nodes[1].leadMarker = 0x12345679; }},
      {"trailing marker", [](RsxModel& m) { m.nodes[0].tailMarker = 0; }},
      {"shared coordinates without frames",
       [](RsxModel& m) {
         m.frameCount = 0;
         m.nodes.resize(1);
         m.nodes[0].shared = 1;
         m.nodes[0].vertices.clear();
         m.nodes[0].texVerts.resize(1);
       }},
      {"texture index outside the list", [](RsxModel& m) { m.nodes[1].texRefs = {2}; }},
      {"vertices beyond the file", [](RsxModel& m) { m.frameCount = 1000000; }},
      {"cut inside a node", [](RsxModel&) {}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.Clear();
    RsxModel m = Sample();
    c.change(m);
    std::vector<uint8_t> bytes = MakeRsx(m);
    bytes.resize(bytes.size() - c.cut);
    C3dAnimModelRes model;
    EXPECT_FALSE(Load(model, bytes));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"data corrupt"});
    model.Reset();
    for (const auto& [name, texture] : cache_.textures) EXPECT_EQ(texture->GetUseCount(), 0) << name;
  }

  // Without frames and without shared coordinates nothing per frame is read.
  RsxModel m = Sample();
  m.frameCount = 0;
  for (RsxNode& n : m.nodes) {
    n.vertices.clear();
    n.shared = 0;
    n.texVerts.clear();
  }
  C3dAnimModelRes model;
  ASSERT_TRUE(Load(model, MakeRsx(m)));
  EXPECT_EQ(model.nodes[0]->GetFrameVertices(0), nullptr);
}

TEST_F(RsxTest, LoadsThroughTheResourceManager) {
  WriteData("model/wave.rsx", MakeRsx(Sample()));
  auto* model = resources_.GetAs<C3dAnimModelRes>("wave.rsx");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->nodes.size(), 2u);
}

}  // namespace
