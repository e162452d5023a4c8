/*
 * Checks how version 2 model files load, from bytes built in memory up to the use counts of the
 * textures they take. Sample describes one model, tests change details of it, MakeRsm2 turns the
 * description into file bytes and Load hands them to a new C3dModelResV2. The results are compared
 * with the description, with the calls recorded by the fake cache and with the message boxes
 * raised. The last test goes through the resource manager instead of Load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ModelTestSupport.h"
#include "resource/ModelRes.h"
#include "resource/ResMgr.h"

namespace {

using namespace modeltest;

class ModelV2Test : public ModelTest {
 protected:
  // Two roots, a child, textures (by index before 2.3, by name in 2.3), faces
  // with several smoothing groups, the three tracks and one box.
  static Rsm2Model Sample(uint8_t minor) {
    Rsm2Model m;
    m.minor = minor;
    m.animLength = 120;
    m.shadeType = 1;
    m.alpha = 77;
    m.fps = 30.0f;
    m.textures = {"stone.bmp", "wood.bmp", "clip.bik"};
    m.roots = {"base", "flag"};
    Rsm2Node base;
    base.name = "base";
    // Both reference forms are filled in, and MakeRsm2 writes the one that the minor version
    // stores. Indices 1 and 2 mean wood.bmp and clip.bik, the same as texNames, so the expected
    // textures do not depend on the version.
    base.texRefs = {1, 2};
    base.texNames = {"wood.bmp", "clip.bik"};
    // A scale by 2, then the offset 5, 6, 7. Applied to vertex (4, 5, 6) it would give (13, 16,
    // 19), so a moved vertex is noticed.
    base.matrix = {2, 0, 0, 0, 2, 0, 0, 0, 2, 5, 6, 7};
    base.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 8}};
    base.texVerts = {{0xAABBCCDD, 0.5f, 0.25f}};
    // The face with the higher texture index goes first, so that sorting has something to do. From
    // 2.2 on its length is 20 + 2 * 4 + 2 = 30, with two bytes to skip.
    Face late;
    late.tex = 1;
    late.smooth = {3, 4};
    late.extraBytes = 2;
    Face early;
    early.tex = 0;
    early.smooth = {5};
    early.twoSided = 1;
    base.faces = {late, early};
    base.scaleKeys = {{0, 1, 1, 1, 0}, {10, 2, 2, 2, 0}};
    base.rotKeys = {{0, 0, 0, 0, 1}};
    base.posKeys = {{5, 1, 2, 3, 0}};
    // Both entries name texture 1, the first with channel 0 and the second with channel 2. Merging
    // them instead of replacing would leave both channels.
    base.texAnims = {{1, {{0, {{0, 0.0f}, {10, 0.5f}}}}}, {1, {{2, {{0, 1.0f}}}}}};
    Rsm2Node pole = base;
    pole.name = "pole";
    pole.parent = "base";
    pole.texAnims.clear();
    Rsm2Node flag = pole;
    flag.name = "flag";
    flag.parent = "";
    m.nodes = {base, pole, flag};
    Box box;
    box.values = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    box.flag = 0;
    for (size_t i = 0; i < box.derived.size(); ++i) box.derived[i] = uint8_t(i * 7);
    m.boxes = {box};
    return m;
  }

  // The manager is set first because the nodes request their textures during the load. The path
  // passed here is the one expected in fileName and in error messages.
  bool Load(C3dModelResV2& model, const std::vector<uint8_t>& bytes) {
    model.SetManager(&resources_);  // its textures come from the test's cache
    return model.LoadFromMemory(bytes.data(), bytes.size(), "model\\t.rsm2");
  }
};

TEST_F(ModelV2Test, EveryMinorVersionReadsItsOwnLayout) {
  for (uint8_t minor = 1; minor <= 3; ++minor) {
    SCOPED_TRACE(int(minor));
    // The cache outlives each model of the loop; without this the second pass would see twelve
    // calls instead of six.
    cache_.calls.clear();
    C3dModelResV2 model;
    ASSERT_TRUE(Load(model, MakeRsm2(Sample(minor))));
    EXPECT_EQ(model.version, 2);
    EXPECT_EQ(model.animLength, 120);
    EXPECT_EQ(model.shadeType, 1);
    EXPECT_EQ(model.alpha, 77);
    EXPECT_EQ(model.framesPerSecond, 30.0f);
    EXPECT_EQ(model.rootNames, (std::vector<std::string>{"base", "flag"}));
    ASSERT_EQ(model.nodes.size(), 3u);
    auto& base = dynamic_cast<C3dNodeResV2&>(*model.nodes[0]);
    EXPECT_EQ(base.alpha, 255);  // the model's alpha is not copied to nodes
    // Textures by index or by name come to the same names.
    EXPECT_EQ(cache_.CallNames(), (std::vector<std::string>{"wood.bmp", "clip.bik", "wood.bmp", "clip.bik",
                                                            "wood.bmp", "clip.bik"}));
    EXPECT_TRUE(model.videoTextureNames.empty());
    // The base matrix is kept and the vertices are not moved.
    EXPECT_EQ(base.baseMatrix.m[9], 5.0f);
    EXPECT_EQ(base.baseMatrix.m[4], 2.0f);
    EXPECT_EQ(base.mesh->vertices[1], C3dVector(4, 5, 6));
    EXPECT_EQ(base.mesh->texVertices[0].color, 0xAABBCCDDu);
    // Faces sorted by texture; 2.1 keeps one smoothing group, later versions all.
    ASSERT_EQ(base.mesh->faces.size(), 2u);
    EXPECT_EQ(base.mesh->faces[0].twoSided, 1);
    EXPECT_EQ(base.mesh->faces[0].smoothGroups, std::vector<int32_t>{5});
    const std::vector<int32_t> groups = minor == 1 ? std::vector<int32_t>{3} : std::vector<int32_t>{3, 4};
    EXPECT_EQ(base.mesh->faces[1].smoothGroups, groups);
    EXPECT_EQ(base.mesh->faceNormals.size(), 2u);
    // Tracks.
    ASSERT_EQ(base.scaleTrack.Size(), 2u);
    EXPECT_EQ(base.scaleTrack[1].frame, 10);
    EXPECT_EQ(base.scaleTrack[1].x, 2.0f);
    EXPECT_EQ(base.rotTrack.Size(), 1u);
    ASSERT_EQ(base.posTrack.Size(), 1u);
    EXPECT_EQ(base.posTrack[0].z, 3.0f);
    // Texture animations (2.3): a second entry for texture 1 replaces the first.
    if (minor == 3) {
      ASSERT_EQ(base.texAnims.size(), 1u);
      const TexAnimTrack& track = base.texAnims.at(1);
      EXPECT_FALSE(track.HasChannel(0));
      ASSERT_TRUE(track.HasChannel(2));
      EXPECT_EQ(track.Channel(2)->Size(), 1u);
    } else {
      EXPECT_TRUE(base.texAnims.empty());
    }
    // Tree: "pole" hangs under "base", "flag" has none.
    EXPECT_EQ(model.nodes[1]->parent, model.nodes[0].get());
    EXPECT_EQ(model.nodes[2]->parent, nullptr);
    std::vector<std::string> roots;
    model.ForEachRootName([&](const std::string& name) { roots.push_back(name); });
    EXPECT_EQ(roots, model.rootNames);
    // The 232-byte box is kept byte for byte.
    ASSERT_EQ(model.volumeBoxes.size(), 1u);
    const C3dVolumeBox& box = *model.volumeBoxes[0];
    EXPECT_EQ(box.size, C3dVector(1, 2, 3));  // no growth for flag 0 in version 2
    EXPECT_EQ(box.rotation, C3dVector(7, 8, 9));
    // 191 * 7 = 1337 wraps to 57 in a byte. Checking the last index catches a block that was cut
    // short or shifted.
    EXPECT_EQ(box.derived[191], uint8_t(191 * 7));
    EXPECT_EQ(box.flag, 0);
    EXPECT_EQ(model.fileName, "model\\t.rsm2");

    // Version 2 never registers video textures.
    int clips = 0;
    // The sample does hold clip.bik, so zero calls means it was passed over, not that there was no
    // candidate.
    model.RegisterVideoTextures([&](const std::string&, float, float, float) { ++clips; }, 0, 0, 0);
    EXPECT_EQ(clips, 0);
  }
}

TEST_F(ModelV2Test, FaceLengthsAndParentLess) {
  Rsm2Model m = Sample(2);
  Face bare;
  bare.smooth = {};  // L = 20: no smoothing groups
  Face odd;
  odd.smooth = {8, 9};
  odd.extraBytes = 2;  // L = 30: two groups, two ignored bytes
  // Both faces use texture 0, so the checks below also need equal textures to keep their file
  // order.
  m.nodes[0].faces = {bare, odd};
  C3dModelResV2 model;
  ASSERT_TRUE(Load(model, MakeRsm2(m)));
  const C3dMesh& mesh = *model.nodes[0]->mesh;
  ASSERT_EQ(mesh.faces.size(), 2u);
  EXPECT_TRUE(mesh.faces[0].smoothGroups.empty());
  EXPECT_EQ(mesh.faces[1].smoothGroups, (std::vector<int32_t>{8, 9}));
  EXPECT_TRUE(model.nodes[0]->parentName.empty());
  // The next node was read in step after the odd length.
  EXPECT_EQ(model.nodes[1]->name, "pole");
}

TEST_F(ModelV2Test, OtherMinorVersionsLoadEmpty) {
  // These loads succeed but take nothing from the header: the sample's length 120 and alpha 77 do
  // not appear, and the fields stay at 0 and 255.
  for (uint8_t minor : {0, 4, 9}) {
    Rsm2Model m = Sample(3);
    m.minor = minor;
    C3dModelResV2 model;
    ASSERT_TRUE(Load(model, MakeRsm2(m))) << int(minor);
    EXPECT_TRUE(model.nodes.empty());
    EXPECT_EQ(model.animLength, 0);
    EXPECT_EQ(model.framesPerSecond, 0.0f);
    EXPECT_EQ(model.alpha, 255);
    EXPECT_EQ(model.fileName, "model\\t.rsm2");
  }
  std::vector<uint8_t> bytes = MakeRsm2(Sample(3));
  std::memcpy(bytes.data(), "OZSX", 4);
  C3dModelResV2 model;
  EXPECT_FALSE(Load(model, bytes));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"모델파일이 아닙니다. 형식을 다시한번 확인해주세요."});
}

TEST_F(ModelV2Test, DamagedFilesAreRefused) {
  struct Case {
    const char* what;
    std::function<std::vector<uint8_t>()> make;
  };
  const std::vector<Case> cases = {
      {"node name of 40 bytes",
       [] {
         Rsm2Model m = Sample(3);
         m.nodes[1].name = std::string(40, 'x');
         return MakeRsm2(m);
       }},
      {"name length beyond the file",
       [] {
         // Version 2.3 has no texture list, so the 1 is the root count. A name length of 30 is
         // within the limit for names and fails because five bytes are left.
         restest::Bytes b;
         b.Raw("OZSM").U8(2).U8(3).I32(0).I32(0).U8(255).F32(0).I32(1).U32(30).Raw("abcde");
         return b.data;
       }},
      {"root name of 40 bytes",
       [] {
         Rsm2Model m = Sample(1);
         m.roots[0] = std::string(40, 'r');
         return MakeRsm2(m);
       }},
      {"texture index outside the list",
       [] {
         Rsm2Model m = Sample(2);
         // Three textures allow indices 0 to 2, so 3 is the first one out of range.
         m.nodes[1].texRefs = {3};
         return MakeRsm2(m);
       }},
      {"face shorter than 20 bytes",
       [] {
         Rsm2Model m = Sample(2);
         m.nodes[0].faces[0].lengthOverride = 19;
         return MakeRsm2(m);
       }},
      {"face length beyond the file",
       [] {
         Rsm2Model m = Sample(3);
         m.nodes[2].faces[1].lengthOverride = 100000;
         return MakeRsm2(m);
       }},
      {"box count beyond the file",
       [] {
         Rsm2Model m = Sample(3);
         std::vector<uint8_t> bytes = MakeRsm2(m);
         bytes.resize(bytes.size() - 10);
         return bytes;
       }},
      {"track keys beyond the file",
       [] {
         Rsm2Model m = Sample(1);
         // With one node, no box count and no texture animations in 2.1, the position keys end the
         // file. Three keys need 60 bytes; 56 remain after the cut, so the third lacks its last
         // float.
         m.nodes.resize(1);
         m.nodes[0].posKeys.resize(3);
         m.writeBoxCount = false;
         std::vector<uint8_t> bytes = MakeRsm2(m);
         bytes.resize(bytes.size() - 4);
         return bytes;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.Clear();
    C3dModelResV2 model;
    EXPECT_FALSE(Load(model, c.make()));
    EXPECT_TRUE(model.nodes.empty());
    EXPECT_TRUE(model.rootNames.empty());
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(BoxTexts()[0].find("model\\t.rsm2"), std::string::npos) << BoxTexts()[0];
    // The refused model still exists here, so zero counts show that the failed load itself gave
    // the textures back, without waiting for the destructor.
    for (const auto& [name, texture] : cache_.textures) EXPECT_EQ(texture->GetUseCount(), 0) << name;
  }

  // A name of 39 bytes is the longest allowed; a file without the box count
  // keeps its nodes.
  Rsm2Model m = Sample(3);
  m.nodes[2].name = std::string(39, 'y');
  m.writeBoxCount = false;
  C3dModelResV2 model;
  ASSERT_TRUE(Load(model, MakeRsm2(m)));
  EXPECT_EQ(model.nodes[2]->name, std::string(39, 'y'));
  EXPECT_TRUE(model.volumeBoxes.empty());
}

TEST_F(ModelV2Test, LoadsThroughTheResourceManager) {
  WriteData("model/tower.rsm2", MakeRsm2(Sample(3)));
  auto* model = resources_.GetAs<C3dModelResV2>("tower.rsm2");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->fileName, "model\\tower.rsm2");
  // One use for each of the three nodes. The fake cache keeps released textures, so the count can
  // be read again after the unload.
  EXPECT_EQ(cache_.Get("wood.bmp")->GetUseCount(), 3);
  resources_.UnloadAll();
  EXPECT_EQ(cache_.Get("wood.bmp")->GetUseCount(), 0);
}

}  // namespace
