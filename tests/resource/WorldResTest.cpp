/*
 * Loads world files built in memory from a spec and checks each field, default, message and
 * failure of the reader. Most tests pass a spec through MakeRsw, write the bytes to the test's
 * data folder and fetch the world through the resource manager, emptied before each load. Others
 * call LoadFromMemory directly where the manager's cache or its message boxes would get in the
 * way. Message boxes are recorded by the base fixture, and light colours by counters in this one,
 * so tests that cause several messages clear the record between steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ResTestSupport.h"
#include "WorldMapFixtures.h"
#include "resource/AttrRes.h"
#include "resource/GndRes.h"
#include "resource/ResMgr.h"
#include "resource/WorldRes.h"

namespace {

using maptest::MakeRsw;
using maptest::RswObject;
using maptest::RswSpec;

class WorldResTest : public restest::ResTest {
 protected:
  // A sink that records what it receives.
  C3dWorldRes::LightSink RecordingSink() {
    // The lambda holds a pointer to the fixture, so a world that carries this sink must not load
    // after the test object is gone.
    return [this](const C3dVector& d, const C3dVector& a) {
      ++sinkCalls_;
      sinkDiffuse_ = d;
      sinkAmbient_ = a;
    };
  }

  C3dWorldRes* LoadRsw(const RswSpec& spec) { return LoadRswBytes(MakeRsw(spec)); }
  // The manager is emptied before the write because the file name is the same each time. That also
  // ends the life of the world returned before, so a test must finish with one result before it
  // loads the next. The name asked for differs in case from the one written, which makes each load
  // check the case-blind lookup as well.
  C3dWorldRes* LoadRswBytes(const std::vector<uint8_t>& bytes) {
    mgr.UnloadAll();
    WriteData("World.rsw", bytes);
    return mgr.GetAs<C3dWorldRes>("world.RSW");
  }
  // One object of each known type, in type order: model, the skipped type 2, sound, effect. A
  // reader that gets the size of one body wrong in some version misreads the objects after it.
  static RswSpec WithAllObjects(uint8_t major, uint8_t minor) {
    RswSpec s;
    s.major = major;
    s.minor = minor;
    s.objects.resize(4);
    s.objects[0].type = 1;
    s.objects[1].type = 2;
    s.objects[2].type = 3;
    s.objects[3].type = 4;
    return s;
  }

  CResMgr& mgr = resources_;
  int sinkCalls_ = 0;
  C3dVector sinkDiffuse_, sinkAmbient_;
};

// Exact comparison is right here, because the floats are stored and read back without any
// arithmetic.
void ExpectVec(const C3dVector& v, float x, float y, float z) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
}

TEST_F(WorldResTest, Version21ReadsEveryField) {
  int type = mgr.FindType("rsw");
  ASSERT_GE(type, 0);
  EXPECT_EQ(mgr.GetTypeFolder(type), "");
  RswSpec spec = WithAllObjects(2, 1);
  C3dWorldRes* w = LoadRsw(spec);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->MajorVersion(), 2);
  EXPECT_EQ(w->MinorVersion(), 1);
  // The build number and the renderer flag are not part of a 2.1 file, so both stay 0.
  EXPECT_EQ(w->BuildNumber(), 0u);
  EXPECT_EQ(w->RendererFlag(), 0);  // from 2.2
  EXPECT_EQ(w->GroundFile(), "prontera.gnd");
  EXPECT_EQ(w->AttrFile(), "prontera.gat");
  EXPECT_EQ(w->SourceFile(), "prontera.src");
  EXPECT_EQ(w->WaterLevel(), -3.5f);
  EXPECT_EQ(w->WaterType(), 4);
  EXPECT_EQ(w->WaveHeight(), 0.75f);
  EXPECT_EQ(w->WaveSpeed(), 1.5f);
  EXPECT_EQ(w->WavePitch(), 40.0f);
  EXPECT_EQ(w->TextureAnimSpeed(), 6);
  EXPECT_EQ(w->LightLongitude(), 30);
  EXPECT_EQ(w->LightLatitude(), 60);
  ExpectVec(w->Diffuse(), 0.9f, 0.8f, 0.7f);
  ExpectVec(w->Ambient(), 0.4f, 0.35f, 0.3f);
  EXPECT_EQ(std::vector<int32_t>(w->GroundExtent(), w->GroundExtent() + 4),
            (std::vector<int32_t>{-600, 700, -800, 900}));

  ASSERT_EQ(w->Models().size(), 1u);
  const RSW_MODEL& m = w->Models()[0];
  EXPECT_EQ(m.name, "tree01");
  EXPECT_EQ(m.animType, 2);
  EXPECT_EQ(m.animSpeed, 0.5f);
  EXPECT_EQ(m.blockType, 7);
  EXPECT_EQ(m.flag, 0);  // only 2.6 files of build 186 and later carry it
  // The high bytes must come through unchanged; the name is not converted to another encoding.
  EXPECT_EQ(m.modelFile, "\xC7\xCA\xB5\xE5\\tree.rsm");
  EXPECT_EQ(m.nodeName, "trunk");
  ExpectVec(m.position, 1, 2, 3);
  ExpectVec(m.rotation, 0, 90, 0);
  ExpectVec(m.scale, 1, 1.5f, 1);

  ASSERT_EQ(w->Sounds().size(), 1u);
  const RSW_SOUND& s = w->Sounds()[0];
  EXPECT_EQ(s.name, "birds");
  EXPECT_EQ(s.waveName, "birds.wav");
  ExpectVec(s.position, 10, -5, 20);
  EXPECT_EQ(s.volume, 0.8f);
  EXPECT_EQ(s.width, 3);
  EXPECT_EQ(s.height, 4);
  EXPECT_EQ(s.range, 120.0f);
  EXPECT_EQ(s.cycle, 9.5f);

  ASSERT_EQ(w->Effects().size(), 1u);
  const RSW_EFFECT& e = w->Effects()[0];
  EXPECT_EQ(e.name, "smoke");
  ExpectVec(e.position, -4, 0, 8);
  EXPECT_EQ(e.effectId, 47);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(e.params[i], float(i + 1));

  // The tree: node i holds 12i .. 12i + 11, depth first.
  const WorldBoxTree* tree = w->BoxTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->nodes.size(), 1365u);
  // The four vectors of a node follow each other in the file as maximum, minimum, size and centre.
  // With 12 floats a node, the root holds 0 to 11.
  ExpectVec(tree->nodes[0].maximum, 0, 1, 2);
  ExpectVec(tree->nodes[0].minimum, 3, 4, 5);
  ExpectVec(tree->nodes[0].size, 6, 7, 8);
  ExpectVec(tree->nodes[0].centre, 9, 10, 11);
  // The last node begins at float 12 * 1364 = 16368, so its centre is 16377, 16378, 16379. Floats
  // hold whole numbers of this size exactly.
  ExpectVec(tree->nodes[1364].centre, 12 * 1364 + 9, 12 * 1364 + 10, 12 * 1364 + 11);
  // Child indices of the depth-first layout.
  EXPECT_EQ(WorldBoxTree::ChildIndex(0, 0, 0), 1);
  // The arguments are node, level and child. Below the root each of the four subtrees has (1365 -
  // 1) / 4 = 341 nodes, so child 1 is at 1 + 341 = 342 and child 3 at 1 + 3 * 341 = 1024.
  EXPECT_EQ(WorldBoxTree::ChildIndex(0, 0, 1), 342);
  EXPECT_EQ(WorldBoxTree::ChildIndex(0, 0, 3), 1024);
  // One level further down a subtree has (341 - 1) / 4 = 85 nodes, so child 1 of node 1 is node
  // 87.
  EXPECT_EQ(WorldBoxTree::ChildIndex(1, 1, 1), 1 + 1 + 85);
  // At level 4 the children are single leaves. Node 1360 has them at 1361 to 1364, the end of the
  // array.
  EXPECT_EQ(WorldBoxTree::ChildIndex(1364 - 4, 4, 3), 1364);

  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(WorldResTest, LightColoursGoToTheSinkOfTheWorldAndOfItsClones) {
  const std::vector<uint8_t> bytes = MakeRsw(WithAllObjects(2, 1));
  C3dWorldRes prototype;
  // The sink is set before Clone, and the clone must carry it along, since the prototype itself
  // loads nothing.
  prototype.SetLightSink(RecordingSink());
  std::unique_ptr<CRes> clone = prototype.Clone();
  auto* world = dynamic_cast<C3dWorldRes*>(clone.get());
  ASSERT_NE(world, nullptr);
  ASSERT_TRUE(world->LoadFromMemory(bytes.data(), bytes.size()));
  EXPECT_EQ(sinkCalls_, 1);
  ExpectVec(sinkDiffuse_, 0.9f, 0.8f, 0.7f);
  ExpectVec(sinkAmbient_, 0.4f, 0.35f, 0.3f);
  // A failed load tells nothing.
  EXPECT_FALSE(world->LoadFromMemory(bytes.data(), 10));
  EXPECT_EQ(sinkCalls_, 1);
  // With the sink taken away the load must still succeed, without calling an empty function.
  world->SetLightSink(nullptr);
  ASSERT_TRUE(world->LoadFromMemory(bytes.data(), bytes.size()));
  EXPECT_EQ(sinkCalls_, 1);
}

TEST_F(WorldResTest, LightDirectionTurnsDownFirstAboutXThenAboutY) {
  // Covers no turn at all, which leaves (0, 1, 0), a negative longitude and one above 180. For 30
  // and 60 the result is about (0.433, 0.5, 0.75).
  for (auto [lon, lat] : {std::pair<int, int>{30, 60}, {0, 0}, {-135, 45}, {270, 10}}) {
    SCOPED_TRACE(lon);
    RswSpec spec;
    spec.longitude = lon;
    spec.latitude = lat;
    C3dWorldRes* w = LoadRsw(spec);
    ASSERT_NE(w, nullptr);
    // (0, 1, 0) turned by the latitude about X, then by the longitude about Y.
    double la = lat * 3.141592 / 180, lo = lon * 3.141592 / 180;
    const C3dVector& d = w->LightDirection();
    EXPECT_NEAR(d.x, std::sin(la) * std::sin(lo), 1e-5);
    EXPECT_NEAR(d.y, std::cos(la), 1e-5);
    EXPECT_NEAR(d.z, std::sin(la) * std::cos(lo), 1e-5);
  }
}

TEST_F(WorldResTest, Version12TakesTheDefaults) {
  // The spec carries the same non-default values as in the 2.1 test. The defaults expected below
  // therefore prove that the reader leaves these fields alone, not that the file happened to hold
  // them.
  RswSpec spec = WithAllObjects(1, 2);
  C3dWorldRes* w = LoadRsw(spec);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GroundFile(), "prontera.gnd");
  EXPECT_EQ(w->AttrFile(), "");  // from 1.4
  EXPECT_EQ(w->SourceFile(), "prontera.src");
  EXPECT_EQ(w->WaterLevel(), 0.0f);  // not set
  EXPECT_EQ(w->WaterType(), 0);
  EXPECT_EQ(w->WaveHeight(), 1.0f);
  EXPECT_EQ(w->WaveSpeed(), 2.0f);
  EXPECT_EQ(w->WavePitch(), 50.0f);
  EXPECT_EQ(w->TextureAnimSpeed(), 3);
  EXPECT_EQ(w->LightLongitude(), 45);
  EXPECT_EQ(w->LightLatitude(), 45);
  ExpectVec(w->Diffuse(), 1, 1, 1);
  ExpectVec(w->Ambient(), 0.3f, 0.3f, 0.3f);
  EXPECT_EQ(std::vector<int32_t>(w->GroundExtent(), w->GroundExtent() + 4),
            (std::vector<int32_t>{-500, 500, -500, 500}));
  ASSERT_EQ(w->Models().size(), 1u);
  const RSW_MODEL& m = w->Models()[0];
  // In a 1.2 file the model has no name, animation or block fields. They take their defaults,
  // while the file name and the placement are still read.
  EXPECT_EQ(m.name, "");
  EXPECT_EQ(m.animType, 0);
  EXPECT_EQ(m.blockType, 0);
  EXPECT_EQ(m.animSpeed, 1.0f);
  EXPECT_EQ(m.flag, 0);
  EXPECT_EQ(m.modelFile, "\xC7\xCA\xB5\xE5\\tree.rsm");
  ExpectVec(m.scale, 1, 1.5f, 1);
  ASSERT_EQ(w->Sounds().size(), 1u);
  // The cycle is stored from version 2.0 on; before that it is 4.
  EXPECT_EQ(w->Sounds()[0].cycle, 4.0f);
  EXPECT_EQ(w->Sounds()[0].range, 120.0f);
  ASSERT_EQ(w->Effects().size(), 1u);
  EXPECT_EQ(w->BoxTree(), nullptr);
}

TEST_F(WorldResTest, FieldsAppearVersionByVersion) {
  // (major, minor): attr name, level, water type/height/speed/pitch, anim
  // speed, light, extent, tree.
  struct Case {
    uint8_t major, minor;
    bool attr, level, waves, anim, light, extent, tree;
  };
  // The rows stand on both sides of each change: 1.3 brings the water level, 1.4 the attribute
  // file, 1.5 the light, 1.6 the extent, 1.8 the waves, 1.9 the animation speed and 2.1 the tree.
  // Version 2.6 no longer carries the water fields or the animation speed, so they fall back to
  // the defaults.
  const Case cases[] = {
      {0, 9, false, false, false, false, false, false, false},
      {1, 3, false, true, false, false, false, false, false},
      {1, 4, true, true, false, false, false, false, false},
      {1, 5, true, true, false, false, true, false, false},
      {1, 6, true, true, false, false, true, true, false},
      {1, 7, true, true, false, false, true, true, false},
      {1, 8, true, true, true, false, true, true, false},
      {1, 9, true, true, true, true, true, true, false},
      {2, 0, true, true, true, true, true, true, false},
      {2, 1, true, true, true, true, true, true, true},
      {2, 2, true, true, true, true, true, true, true},
      {2, 5, true, true, true, true, true, true, true},
      {2, 6, true, false, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    RswSpec spec = WithAllObjects(c.major, c.minor);
    C3dWorldRes* w = LoadRsw(spec);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->AttrFile(), c.attr ? "prontera.gat" : "");
    EXPECT_EQ(w->WaterLevel(), c.level ? -3.5f : 0.0f);
    EXPECT_EQ(w->WaveHeight(), c.waves ? 0.75f : 1.0f);
    EXPECT_EQ(w->WavePitch(), c.waves ? 40.0f : 50.0f);
    EXPECT_EQ(w->WaterType(), c.waves ? 4 : 0);
    EXPECT_EQ(w->TextureAnimSpeed(), c.anim ? 6 : 3);
    EXPECT_EQ(w->LightLatitude(), c.light ? 60 : 45);
    EXPECT_EQ(w->GroundExtent()[3], c.extent ? 900 : 500);
    EXPECT_EQ(w->BoxTree() != nullptr, c.tree);
    // The renderer flag starts with 2.2 and the build number with 2.5. The 200 is the build the
    // fixture writes unless a test sets another.
    EXPECT_EQ(w->RendererFlag(), c.major == 2 && c.minor >= 2 ? 1 : 0);
    EXPECT_EQ(w->BuildNumber(), c.major == 2 && c.minor >= 5 ? 200u : 0u);
    // Every object still lands in place.
    ASSERT_EQ(w->Models().size(), 1u);
    EXPECT_EQ(w->Models()[0].nodeName, "trunk");
    ASSERT_EQ(w->Sounds().size(), 1u);
    EXPECT_EQ(w->Sounds()[0].cycle, c.major >= 2 ? 9.5f : 4.0f);
    ASSERT_EQ(w->Effects().size(), 1u);
    EXPECT_EQ(w->Effects()[0].effectId, 47);
  }
}

TEST_F(WorldResTest, AnimationSpeedsOutsideTheRangeBecomeOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The accepted range is above 0 up to and including 100. A NaN compares false with both bounds,
  // so a check that asks only "too small or too large" would let it through.
  const std::pair<float, float> cases[] = {{0.0f, 1.0f},   {150.0f, 1.0f}, {0.5f, 0.5f}, {100.0f, 100.0f},
                                           {-2.0f, 1.0f},  {nan, 1.0f},    {100.5f, 1.0f}};
  RswSpec spec;
  for (auto [in, out] : cases) {
    RswObject o;
    o.model.animSpeed = in;
    spec.objects.push_back(o);
  }
  C3dWorldRes* w = LoadRsw(spec);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Models().size(), std::size(cases));
  // Comparing by index also shows that the models keep the order they have in the file.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(w->Models()[i].animSpeed, cases[i].second) << i;
}

TEST_F(WorldResTest, ModelFlagByteFromBuild186OfVersion26) {
  // 185 and 186 are the two sides of the limit; 1000 shows that the byte stays in later builds.
  for (uint32_t build : {185u, 186u, 1000u}) {
    SCOPED_TRACE(build);
    RswSpec spec = WithAllObjects(2, 6);
    spec.build = build;
    spec.objects[0].model.flag = 9;
    // A second model right behind the first catches a flag byte that is read or skipped wrongly,
    // because its strings would then be off by one byte.
    spec.objects.push_back(spec.objects[0]);
    C3dWorldRes* w = LoadRsw(spec);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->BuildNumber(), build);
    ASSERT_EQ(w->Models().size(), 2u);
    for (const RSW_MODEL& m : w->Models()) {
      EXPECT_EQ(m.flag, build >= 186 ? 9 : 0);
      EXPECT_EQ(m.nodeName, "trunk");
    }
    EXPECT_EQ(w->Effects().size(), 1u);
  }
  // Version 2.5 files never carry it.
  RswSpec spec = WithAllObjects(2, 5);
  spec.build = 500;
  C3dWorldRes* w = LoadRsw(spec);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Models()[0].flag, 0);
  EXPECT_EQ(w->Models()[0].nodeName, "trunk");
}

TEST_F(WorldResTest, OldSoundNamesStopAt79Characters) {
  const std::string long80(80, 'w');
  for (uint8_t major : {1, 2}) {
    // Uses 1.9 and 2.1 as the two sides. The same 80 characters come back as 79 from the first and
    // whole from the second.
    RswSpec spec = WithAllObjects(major, major == 1 ? 9 : 1);
    spec.objects[2].sound.name = long80;
    spec.objects[2].sound.wave = long80;
    C3dWorldRes* w = LoadRsw(spec);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Sounds().size(), 1u);
    EXPECT_EQ(w->Sounds()[0].name.size(), major == 1 ? 79u : 80u);
    EXPECT_EQ(w->Sounds()[0].waveName.size(), major == 1 ? 79u : 80u);
  }
}

TEST_F(WorldResTest, SkippedAndUnknownObjectsLeaveTheOthersInPlace) {
  RswSpec spec = WithAllObjects(2, 1);
  // 2 (108 bytes), then an unknown type with no body, then a model.
  spec.objects = {RswObject{}, RswObject{}, RswObject{}, RswObject{}};
  spec.objects[0].type = 2;
  spec.objects[1].type = 2;
  spec.objects[2].type = 9;
  spec.objects[3].type = 1;
  // The changed node name shows that the model found is the one behind the skipped objects.
  spec.objects[3].model.nodeName = "after";
  C3dWorldRes* w = LoadRsw(spec);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Models().size(), 1u);
  EXPECT_EQ(w->Models()[0].nodeName, "after");
  // The tree comes after the object list and fails the load when it is incomplete, so its presence
  // shows that the reader left the list at the right byte.
  EXPECT_NE(w->BoxTree(), nullptr);
}

TEST_F(WorldResTest, NewerVersionsAndWrongMagicAreRefusedWithTheirMessage) {
  RswSpec v27;
  v27.major = 2;
  v27.minor = 7;
  EXPECT_EQ(LoadRsw(v27), nullptr);
  // At least one box, not exactly one, since the manager may add its own. The reader's message
  // comes first, which is why index 0 is checked and the record cleared before the next load.
  ASSERT_GE(boxes_.Count(), 1u);
  EXPECT_EQ(BoxTexts()[0], "Unsupported Version\n current version: 2.6 < 2.7");
  boxes_.Clear();
  RswSpec v30;
  v30.major = 3;
  v30.minor = 0;
  EXPECT_EQ(LoadRsw(v30), nullptr);
  ASSERT_GE(boxes_.Count(), 1u);
  EXPECT_EQ(BoxTexts()[0], "Unsupported Version\n current version: 2.6 < 3.0");
  boxes_.Clear();
  std::vector<uint8_t> bytes = MakeRsw(RswSpec{});
  bytes[0] = 'X';
  EXPECT_EQ(LoadRswBytes(bytes), nullptr);
  ASSERT_GE(boxes_.Count(), 1u);
  EXPECT_EQ(BoxTexts()[0], "Invalid Format");
  // A missing file: no message of the reader's own.
  C3dWorldRes direct;
  // This world is used without the manager, so a box recorded here could come only from the
  // reader. The sink must stay silent as well.
  direct.SetLightSink(RecordingSink());
  boxes_.Clear();
  EXPECT_FALSE(direct.Load("absent.rsw"));
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_EQ(sinkCalls_, 0);
}

// A damaged map file, read through the manager, is named in its reader's line
// (the manager's box names it too): the world and ground files cut inside
// their lists, an attribute file sized beyond any map. A cut attribute file
// loads, and its line names it and the cells it lacks.
TEST_F(WorldResTest, ADamagedMapFileIsNamedInItsMessage) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* line;
  };
  std::vector<uint8_t> world = MakeRsw(WithAllObjects(2, 1));
  // The tree takes 65520 bytes and makes up nearly the whole file, so half of the file ends inside
  // it.
  world.resize(world.size() / 2);
  maptest::GndSpec gndSpec;
  gndSpec.width = gndSpec.height = 8;
  std::vector<uint8_t> ground = maptest::MakeGnd(gndSpec);
  ground.resize(ground.size() - 30);
  // No cells are supplied, so the refusal has to come from the header alone. The product 65536 x
  // 65536 is 2 to the power 32, which wraps to 0 in 32-bit arithmetic and would look like an empty
  // grid.
  std::vector<uint8_t> attributes = maptest::MakeGat(1, 2, 0x10000, 0x10000, {});
  const Case cases[] = {
      {"hill.rsw", world, "C3dWorldRes: hill.rsw: the file ends inside its quad tree"},
      {"hill.gnd", ground, "CGndRes: hill.gnd: the cells do not fit in the file"},
      {"hill.gat", attributes, "C3dAttr: hill.gat: a grid of 65536 x 65536 cells is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgr.UnloadAll();
    WriteData(c.name, c.bytes);
    // The capture wraps just the one load and is read back before the check, so the text belongs
    // to this case and a failed check can still print.
    testing::internal::CaptureStderr();
    EXPECT_EQ(mgr.Get(c.name), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.line), std::string::npos) << said;
  }
  mgr.UnloadAll();
  std::vector<uint8_t> cut = maptest::MakeGat(1, 2, 4, 4, maptest::NumberedCells(4, 4));
  // The seven missing bytes all belong to the last cell, so 15 whole cells remain.
  cut.resize(cut.size() - 7);
  WriteData("hill.gat", cut);
  testing::internal::CaptureStderr();
  EXPECT_NE(mgr.Get("hill.gat"), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("C3dAttr: hill.gat: the file holds 15 of its 16 cells; the others are 0"), std::string::npos)
      << said;
}

TEST_F(WorldResTest, ResetFreesTheRecordsAndKeepsTheSettings) {
  C3dWorldRes w;
  std::vector<uint8_t> bytes = MakeRsw(WithAllObjects(2, 1));
  ASSERT_TRUE(w.LoadFromMemory(bytes.data(), bytes.size()));
  // Reset drops the object lists and the tree, but the file names, water and extent can still be
  // read afterwards.
  w.Reset();
  EXPECT_TRUE(w.Models().empty());
  EXPECT_TRUE(w.Sounds().empty());
  EXPECT_TRUE(w.Effects().empty());
  EXPECT_EQ(w.BoxTree(), nullptr);
  EXPECT_EQ(w.GroundFile(), "prontera.gnd");
  EXPECT_EQ(w.WaterLevel(), -3.5f);
  EXPECT_EQ(w.GroundExtent()[0], -600);
}

TEST_F(WorldResTest, BrokenFilesFailWithoutReadingPastTheEnd) {
  // Every cut of a file with all object kinds and the tree.
  for (auto [major, minor] : {std::pair<uint8_t, uint8_t>{2, 6}, {2, 1}, {1, 9}}) {
    RswSpec spec = WithAllObjects(major, minor);
    // Build 190 puts the model flag byte into the 2.6 file. The other two versions do not store a
    // build number.
    spec.build = 190;
    std::vector<uint8_t> full = MakeRsw(spec);
    C3dWorldRes w;
    ASSERT_TRUE(w.LoadFromMemory(full.data(), full.size()));
    // The tree is 65520 bytes: cut in steps through it, byte by byte elsewhere.
    for (size_t n = 0; n < full.size(); n += (n > 1000 && n + 1000 < full.size()) ? 97 : 1) {
      C3dWorldRes cut;
      EXPECT_FALSE(cut.LoadFromMemory(full.data(), n)) << int(major) << "." << int(minor) << " cut at " << n;
    }
  }
  // An object count beyond what the file holds.
  RswSpec spec = WithAllObjects(2, 1);
  // The reader must stop where the data ends. Reserving records for 4294967295 objects up front
  // would exhaust the memory before the first one is read.
  spec.objectCountField = 0xFFFFFFFF;
  EXPECT_EQ(LoadRsw(spec), nullptr);
  // A tree missing from a 2.1 file.
  spec = WithAllObjects(2, 1);
  spec.writeTree = false;
  EXPECT_EQ(LoadRsw(spec), nullptr);
}

}  // namespace
