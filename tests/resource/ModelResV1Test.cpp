#include <gtest/gtest.h>

#include <functional>

#include "ModelTestSupport.h"
#include "resource/ModelRes.h"
#include "resource/ResMgr.h"

namespace {

using namespace modeltest;

class ModelV1Test : public ModelTest {
 protected:
  // A model of one node with two textures, three vertices, two texture
  // coordinates, two faces and two volume boxes.
  static RsmModel OneNode(uint8_t minor) {
    RsmModel m;
    m.minor = minor;
    m.animLength = 90;
    m.shadeType = 2;
    m.alpha = 128;
    m.textures = {"wall.bmp", "roof.bmp"};
    m.root = "body";
    RsmNode n;
    n.name = "body";
    n.texRefs = {1, 0};
    n.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    n.texVerts = {{0x11223344, 0.25f, 0.5f}, {0x55667788, 1.0f, 0.0f}};
    Face f1;
    f1.tex = 1;
    f1.smooth = {7};
    f1.twoSided = 1;
    Face f0;
    f0.tex = 0;
    f0.v = {2, 1, 0};
    f0.smooth = {9};
    n.faces = {f1, f0};
    m.nodes = {n};
    Box flat;
    flat.values = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    flat.flag = 0;
    Box kept = flat;
    kept.flag = 1;
    m.boxes = {flat, kept};
    return m;
  }

  bool Load(C3dModelResV1& model, const std::vector<uint8_t>& bytes) {
    model.SetManager(&resources_);  // its textures come from the test's cache
    return model.LoadFromMemory(bytes.data(), bytes.size(), "model\\t.rsm");
  }
};

// What each minor version changes: the alpha byte, the record sizes of texture
// coordinates and faces, and the volume boxes.
TEST_F(ModelV1Test, EveryMinorVersionReadsItsOwnLayout) {
  for (uint8_t minor = 0; minor <= 5; ++minor) {
    SCOPED_TRACE(int(minor));
    C3dModelResV1 model;
    ASSERT_TRUE(Load(model, MakeRsm(OneNode(minor))));
    EXPECT_EQ(model.version, 1);
    EXPECT_EQ(model.animLength, 90);
    EXPECT_EQ(model.shadeType, 2);
    EXPECT_EQ(model.alpha, minor >= 4 ? 128 : 255);
    ASSERT_EQ(model.nodes.size(), 1u);
    const C3dNodeRes& node = *model.nodes[0];
    EXPECT_EQ(node.alpha, model.alpha);
    const C3dMesh& mesh = *node.mesh;
    ASSERT_EQ(mesh.texVertices.size(), 2u);
    EXPECT_EQ(mesh.texVertices[0].color, minor == 1 ? 0xFFFFFFFFu : 0x11223344u);
    EXPECT_EQ(mesh.texVertices[1].u, 1.0f);
    EXPECT_EQ(mesh.texVertices[0].v, 0.5f);
    // Faces sorted by texture index; the smoothing group only in 24-byte faces.
    ASSERT_EQ(mesh.faces.size(), 2u);
    EXPECT_EQ(mesh.faces[0].texIndex, 0);
    EXPECT_EQ(mesh.faces[0].vertIdx[0], 2);
    EXPECT_EQ(mesh.faces[1].twoSided, 1);
    EXPECT_EQ(mesh.faces[0].smoothGroups, std::vector<int32_t>{minor == 1 ? 0 : 9});
    EXPECT_EQ(mesh.faceNormals.size(), 2u);
    EXPECT_EQ(mesh.cornerNormals.size(), 6u);

    if (minor < 2) {
      EXPECT_TRUE(model.volumeBoxes.empty());
    } else {
      ASSERT_EQ(model.volumeBoxes.size(), 2u);
      const C3dVolumeBox& flat = *model.volumeBoxes[0];
      const C3dVolumeBox& kept = *model.volumeBoxes[1];
      EXPECT_EQ(flat.position, C3dVector(4, 5, 6));
      EXPECT_EQ(flat.rotation, C3dVector(7, 8, 9));
      EXPECT_EQ(kept.size, C3dVector(1, 2, 3));
      if (minor == 2) {  // 36-byte boxes: flag 0, size unchanged
        EXPECT_EQ(kept.flag, 0);
        EXPECT_EQ(flat.size, C3dVector(1, 2, 3));
      } else {  // 40-byte boxes with flag 0 grow by 3 in x and z
        EXPECT_EQ(kept.flag, 1);
        EXPECT_EQ(flat.size, C3dVector(4, 2, 6));
      }
    }
    EXPECT_EQ(model.fileName, "model\\t.rsm");
  }
}

TEST_F(ModelV1Test, VerticesComeOutTransformedAndTheNodeKeepsItsValues) {
  RsmModel m = OneNode(5);
  RsmNode& n = m.nodes[0];
  // Scale x by 2, swap y and z, translate by (10, 20, 30).
  n.matrix = {2, 0, 0, 0, 0, 1, 0, 1, 0, 10, 20, 30};
  n.vertices = {{1, 2, 3}, {-1, 0.5f, 0}};
  n.position = {1, 2, 3};
  n.angle = 1.5f;
  n.axis = {0, 1, 0};
  n.scale = {2, 2, 2};
  n.rotKeys = {{0, 0, 0, 0, 1}, {30, 0, 0.7071f, 0, 0.7071f}};
  C3dModelResV1 model;
  ASSERT_TRUE(Load(model, MakeRsm(m)));
  auto& node = dynamic_cast<C3dNodeResV1&>(*model.nodes[0]);
  ASSERT_EQ(node.mesh->vertices.size(), 2u);
  EXPECT_EQ(node.mesh->vertices[0], C3dVector(12, 23, 32));
  EXPECT_EQ(node.mesh->vertices[1], C3dVector(8, 20, 30.5f));
  EXPECT_EQ(node.position, C3dVector(1, 2, 3));
  EXPECT_EQ(node.rotationAngle, 1.5f);
  EXPECT_EQ(node.rotationAxis, C3dVector(0, 1, 0));
  EXPECT_EQ(node.scale, C3dVector(2, 2, 2));
  EXPECT_TRUE(node.posTrack.Empty());
  ASSERT_EQ(node.rotTrack.Size(), 2u);
  EXPECT_EQ(node.rotTrack[1].frame, 30);
  EXPECT_EQ(node.rotTrack[1].y, 0.7071f);
}

TEST_F(ModelV1Test, NodeTreeDuplicateNamesAndTextures) {
  RsmModel m = OneNode(4);
  m.textures = {"a.bmp", "screen.bik", "c.bmp"};
  RsmNode base = m.nodes[0];
  base.texRefs = {2, 1, 2};
  base.faces.clear();
  RsmNode child = base, twin = base, orphan = base;
  child.name = "arm";
  child.parent = "body";
  child.texRefs = {0};
  twin.vertices = {{5, 5, 5}};  // second node named "body"
  twin.texRefs = {};
  orphan.name = "tail";
  orphan.parent = "nobody";
  m.nodes = {base, child, twin, orphan};
  C3dModelResV1 model;
  ASSERT_TRUE(Load(model, MakeRsm(m)));
  ASSERT_EQ(model.nodes.size(), 4u);

  // The first node of a name is found; the mesh index holds the last one.
  EXPECT_EQ(model.FindNode("body"), model.nodes[0].get());
  EXPECT_EQ(model.FindNode("Body"), nullptr);
  EXPECT_EQ(model.meshesByName.at("body"), model.nodes[2]->mesh.get());
  EXPECT_EQ(model.nodes[1]->parent, model.nodes[0].get());
  EXPECT_EQ(model.nodes[0]->children, std::vector<C3dNodeRes*>{model.nodes[1].get()});
  EXPECT_EQ(model.nodes[3]->parent, nullptr);
  EXPECT_EQ(model.rootNames, std::vector<std::string>{"body"});

  // One texture entry per reference, in order, each held once; the loader asks
  // with (name, 0, 0, 1, 0).
  const C3dNodeRes& node = *model.nodes[0];
  ASSERT_EQ(node.textures.size(), 3u);
  EXPECT_EQ(node.textures[0]->GetName(), "c.bmp");
  EXPECT_EQ(node.textures[1]->GetName(), "screen.bik");
  EXPECT_EQ(node.textures[2], node.textures[0]);
  EXPECT_EQ(cache_.Get("c.bmp")->GetUseCount(), 4);  // twice in "body", twice in "tail"
  EXPECT_EQ(cache_.Get("a.bmp")->GetUseCount(), 1);
  for (const auto& call : cache_.calls) {
    EXPECT_EQ(call.keyFlag, 0);
    EXPECT_EQ(call.keepSize, 0);
    EXPECT_EQ(call.arg1, 1);
    EXPECT_EQ(call.arg2, 0);
  }
  EXPECT_EQ(model.videoTextureNames, std::vector<std::string>{"screen.bik"});

  // Video textures go to the running world's clip cache with the position.
  std::vector<std::string> clips;
  model.RegisterVideoTextures(
      [&](const std::string& name, float x, float y, float z) {
        clips.push_back(name);
        EXPECT_EQ(C3dVector(x, y, z), C3dVector(1, 2, 3));
      },
      1, 2, 3);
  model.RegisterVideoTextures(nullptr, 1, 2, 3);  // no game running: nothing
  EXPECT_EQ(clips, std::vector<std::string>{"screen.bik"});

  // Reset drops every use and releases each texture entry.
  model.Reset();
  EXPECT_TRUE(model.nodes.empty());
  EXPECT_TRUE(model.meshesByName.empty());
  EXPECT_TRUE(model.rootNames.empty());
  EXPECT_TRUE(model.volumeBoxes.empty());
  EXPECT_TRUE(model.videoTextureNames.empty());
  EXPECT_EQ(model.alpha, 128);  // model values stay
  EXPECT_EQ(cache_.Get("c.bmp")->GetUseCount(), 0);
  EXPECT_EQ(cache_.released.size(), 7u);

  // A second load after Reset starts from empty lists.
  ASSERT_TRUE(Load(model, MakeRsm(OneNode(2))));
  EXPECT_EQ(model.nodes.size(), 1u);
  EXPECT_EQ(model.alpha, 255);
}

TEST_F(ModelV1Test, WrongMagicAndUnsupportedVersionsAreRefusedWithTheirMessages) {
  std::vector<uint8_t> bytes = MakeRsm(OneNode(5));
  bytes[0] = 'X';
  C3dModelResV1 model;
  EXPECT_FALSE(Load(model, bytes));
  for (auto [major, minor] : {std::pair<uint8_t, uint8_t>{1, 6}, {2, 0}, {0, 5}}) {
    RsmModel m = OneNode(5);
    m.major = major;
    m.minor = minor;
    EXPECT_FALSE(Load(model, MakeRsm(m)));
  }
  EXPECT_FALSE(Load(model, {}));
  EXPECT_TRUE(model.nodes.empty());
  const std::string wrongKind = "모델파일이 아닙니다. 형식을 다시한번 확인해주세요.";
  const std::string wrongVersion = "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{wrongKind, wrongVersion, wrongVersion, wrongVersion, wrongKind}));

  // A missing file fails without a message of the loader.
  boxes_.Clear();
  EXPECT_FALSE(model.Load("model\\missing.rsm"));
  EXPECT_TRUE(BoxTexts().empty());
}

// Damaged files are refused with a message instead of being read past their
// end or past their lists; the textures taken so far are given back.
TEST_F(ModelV1Test, DamagedFilesAreRefused) {
  struct Case {
    const char* what;
    std::function<std::vector<uint8_t>()> make;
  };
  const std::vector<Case> cases = {
      {"texture index outside the list",
       [] {
         RsmModel m = OneNode(5);
         m.nodes[0].texRefs = {0, 2};
         return MakeRsm(m);
       }},
      {"negative texture index",
       [] {
         RsmModel m = OneNode(5);
         m.nodes[0].texRefs = {-1};
         return MakeRsm(m);
       }},
      {"node name of 40 characters",
       [] {
         RsmModel m = OneNode(5);
         m.nodes[0].name = std::string(40, 'n');
         return MakeRsm(m);
       }},
      {"texture name of 40 characters",
       [] {
         RsmModel m = OneNode(5);
         m.textures[1] = std::string(40, 't');
         return MakeRsm(m);
       }},
      {"vertex count beyond the file",
       [] {
         RsmModel m = OneNode(5);
         m.nodes[0].vertexCountOverride = 0x7FFFFFFF;
         return MakeRsm(m);
       }},
      {"rotation keys cut",
       [] {
         RsmModel m = OneNode(0);
         m.nodes[0].rotKeys = {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 1}};
         m.writeBoxCount = false;
         std::vector<uint8_t> bytes = MakeRsm(m);
         bytes.resize(bytes.size() - 10);
         return bytes;
       }},
      {"box count beyond the file",
       [] {
         RsmModel m = OneNode(5);
         std::vector<uint8_t> bytes = MakeRsm(m);
         bytes.resize(bytes.size() - 84);
         restest::Bytes b;
         b.Raw(bytes).I32(3).Fill(80);
         return b.data;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.Clear();
    C3dModelResV1 model;
    EXPECT_FALSE(Load(model, c.make()));
    EXPECT_TRUE(model.nodes.empty());
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(BoxTexts()[0].find("model\\t.rsm"), std::string::npos) << BoxTexts()[0];
    for (const auto& [name, texture] : cache_.textures) EXPECT_EQ(texture->GetUseCount(), 0) << name;
  }
}

// A file that ends where a count would start keeps what was read, as files
// without the trailing box count do; one cut inside the node list promises
// more nodes than remain and is refused.
TEST_F(ModelV1Test, AFileEndingEarly) {
  RsmModel m = OneNode(3);
  m.writeBoxCount = false;
  C3dModelResV1 model;
  ASSERT_TRUE(Load(model, MakeRsm(m)));
  EXPECT_EQ(model.nodes.size(), 1u);
  EXPECT_TRUE(model.volumeBoxes.empty());
  EXPECT_EQ(boxes_.Count(), 0u);

  RsmModel two = OneNode(3);
  two.nodes.push_back(two.nodes[0]);
  two.nodes[1].name = "second";
  std::vector<uint8_t> bytes = MakeRsm(two);
  bytes.resize(MakeRsm(OneNode(3)).size() - 4 - 2 * 40);  // without the second node and the boxes
  C3dModelResV1 cut;
  EXPECT_FALSE(Load(cut, bytes));
  EXPECT_TRUE(cut.nodes.empty());
  EXPECT_EQ(boxes_.Count(), 1u);
}

TEST_F(ModelV1Test, LoadsThroughTheResourceManager) {
  WriteData("model/house.rsm", MakeRsm(OneNode(5)));
  CResMgr& mgr = resources_;
  auto* model = mgr.GetAs<C3dModelResV1>("House.rsm");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->fileName, "model\\house.rsm");
  EXPECT_EQ(mgr.Get("model\\house.rsm"), model);
  // "rsm2" is a type of its own, matched whole: the same bytes under that
  // extension are a version-2 file of an unknown minor version (no nodes).
  WriteData("model/house.rsm2", MakeRsm(OneNode(5)));
  auto* other = mgr.GetAs<C3dModelResV2>("house.rsm2");
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->nodes.empty());
  // The game mode unloads the "rsm" type at its end: the textures are released.
  mgr.UnloadType("rsm");
  EXPECT_EQ(cache_.Get("wall.bmp")->GetUseCount(), 0);
}

}  // namespace
