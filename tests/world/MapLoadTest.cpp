// Loading small synthetic maps: the near/far split of the models, the loader
// thread and its failure, the errors of missing or old files in their order,
// the quadtree built over the ground and the stored tree's bounds.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "resource/AttrRes.h"
#include "world/view/World.h"

namespace {

using worldtest::ModelAt;

class MapLoadTest : public ::testing::Test {
 protected:
  std::unique_ptr<CWorld> MakeWorld() { return MakeWorld(folder.Resources()); }
  std::unique_ptr<CWorld> MakeWorld(CResMgr& resources) {
    return std::make_unique<CWorld>(
        WorldContext{&resources, &renderer, &services, &builder, ObjectContext{&serials}});
  }
  // Runs logic frames until every model is filed (the thread finishes quickly).
  static void FileAll(CWorld& world) {
    world.JoinModelLoader();
    world.Process();
  }

  worldtest::MapFolder folder;
  worldtest::FakeWorldRenderer renderer;
  worldtest::RecordingServices services;
  worldtest::BoxModelBuilder builder;
  ObjectSerials serials;
};

// A 20 x 20 ground (attribute grid 40 x 40): the start cell (20, 20) lies at
// world (2.5, 2.5).
TEST_F(MapLoadTest, ModelsWithinTwoHundredUnitsAreBuiltBeforeTheMapIsEntered) {
  const float s = 2.5f;
  folder.WriteFlatMap("m", 20, 20,
                      {ModelAt("edge", s + 200.0f, 0, s), ModelAt("beyond", s + 200.01f, 0, s),
                       ModelAt("near", s, 0, s + 10), ModelAt("missing", s, 0, s)});
  auto world = MakeWorld();
  world->LoadMap("m.rsw", 20, 20);
  EXPECT_TRUE(services.errors.empty());
  EXPECT_EQ(world->NearModelRecords(), 3);
  EXPECT_EQ(world->DeferredModelRecords(), 1);
  EXPECT_EQ(world->filedModels, 2);  // "missing" builds nothing
  ASSERT_NE(world->player, nullptr);
  EXPECT_FLOAT_EQ(world->player->pos.x, s);
  FileAll(*world);
  EXPECT_EQ(world->ModelCount(), 3);
  EXPECT_EQ(world->filedModels, 3);
  EXPECT_EQ(world->pendingModels.load(), 0);
  EXPECT_EQ(services.percents.back(), 100);
  world->UnloadMap();
  EXPECT_EQ(world->ModelCount(), 0);
  EXPECT_EQ(world->player, nullptr);
}

// The notice reach is two cells on every map, not multiplied again by each
// map the world loads.
TEST_F(MapLoadTest, TheGuildNoticeReachIsTwoCellsOnEveryMap) {
  folder.WriteFlatMap("m", 20, 20, {});
  auto world = MakeWorld();
  for (int load = 0; load < 3; ++load) {
    world->LoadMap("m.rsw", 20, 20);
    EXPECT_EQ(world->noticeRadius, 10) << "load " << load;
    world->UnloadMap();
  }
}

TEST_F(MapLoadTest, FarModelsAreBuiltNearestFirstAndEqualDistancesInRecordOrder) {
  const float s = 2.5f;
  folder.WriteFlatMap("m", 20, 20,
                      {ModelAt("far", s + 900, 0, s), ModelAt("b", s + 300, 0, s), ModelAt("a", s, 0, s - 300),
                       ModelAt("mid", s + 500, 0, s)});
  auto world = MakeWorld();
  world->LoadMap("m.rsw", 20, 20);
  FileAll(*world);
  EXPECT_EQ(builder.Built(), (std::vector<std::string>{"b", "a", "mid", "far"}));
}

TEST_F(MapLoadTest, WithoutALoaderThreadEveryModelIsStillFiledOnTheNextFrame) {
  services.refuseThread = true;
  const float s = 2.5f;
  folder.WriteFlatMap("m", 20, 20, {ModelAt("near", s, 0, s), ModelAt("far", s + 400, 0, s)});
  auto world = MakeWorld();
  world->LoadMap("m.rsw", 20, 20);
  EXPECT_FALSE(world->LoaderThreadStarted());
  EXPECT_EQ(world->ModelCount(), 2);
  EXPECT_EQ(world->filedModels, 1);
  EXPECT_EQ(world->pendingModels.load(), 1);
  world->Process();
  EXPECT_EQ(world->filedModels, 2);
  EXPECT_EQ(world->pendingModels.load(), 0);
}

TEST_F(MapLoadTest, AMapWithoutModelsNeverShowsOneHundredFromTheModelLoop) {
  folder.WriteFlatMap("m", 4, 4, {});
  auto world = MakeWorld();
  world->LoadMap("m.rsw", 4, 4);
  EXPECT_TRUE(services.percents.empty());
  EXPECT_NE(world->player, nullptr);
  EXPECT_NE(world->ground, nullptr);
}

TEST_F(MapLoadTest, LoadErrorsComeInTheirOrderAndStopTheLoad) {
  struct Case {
    const char* what;
    std::function<void(worldtest::MapFolder&)> prepare;
    const char* error;
    // The line that names the map, why and the file at fault.
    const char* line;
  };
  auto rsw = [](worldtest::MapFolder& f, const std::string& attr, const std::string& ground) {
    maptest::RswSpec w;
    w.major = 2;
    w.minor = 0;
    w.attr = attr;
    w.ground = ground;
    f.Write("m.rsw", maptest::MakeRsw(w));
  };
  const Case cases[] = {
      {"no world file", [](worldtest::MapFolder&) {}, "world에 NULL값이 들어왔습니다",
       "world: the map m.rsw cannot be entered: its world file could not be read: m.rsw\n"},
      {"no attribute name", [&](worldtest::MapFolder& f) { rsw(f, "", "m.gnd"); },
       "attr 파일이 rsw 내에 지정되어 있지 않습니다",
       "world: the map m.rsw cannot be entered: its world file names no attribute file\n"},
      {"attribute file missing", [&](worldtest::MapFolder& f) { rsw(f, "m.gat", "m.gnd"); }, "attr 파일 읽기에 실패",
       "world: the map m.rsw cannot be entered: its attribute file could not be read: m.gat\n"},
      {"no ground name",
       [&](worldtest::MapFolder& f) {
         rsw(f, "m.gat", "");
         f.Write("m.gat", worldtest::FlatGat(4, 4));
       },
       "gnd 파일이 rsw 내에 지정되어 있지 않습니다",
       "world: the map m.rsw cannot be entered: its world file names no ground file\n"},
      {"ground file missing",
       [&](worldtest::MapFolder& f) {
         rsw(f, "m.gat", "m.gnd");
         f.Write("m.gat", worldtest::FlatGat(4, 4));
       },
       "ground에 NULL이 들어왔습니다.",
       "world: the map m.rsw cannot be entered: its ground file could not be read: m.gnd\n"},
  };
  for (const Case& c : cases) {
    worldtest::MapFolder local;
    c.prepare(local);
    services.errors.clear();
    auto world = MakeWorld(local.Resources());
    testing::internal::CaptureStderr();
    world->LoadMap("m.rsw", 0, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.line), std::string::npos) << c.what << ": " << said;
    ASSERT_EQ(services.errors.size(), 1u) << c.what;
    EXPECT_EQ(services.errors[0], c.error) << c.what;
    EXPECT_EQ(world->player, nullptr) << c.what;
    EXPECT_EQ(world->ground, nullptr) << c.what;
  }
}

// The root spans the ground (x and z from -50 to 49 for 10 x 10 tiles of 10);
// a model on the line x = 0 between the two halves is filed on both sides.
TEST_F(MapLoadTest, AModelAcrossAQuadrantBoundaryIsListedInEveryLeafItOverlaps) {
  folder.WriteFlatMap("m", 10, 10, {ModelAt("across", 0, 0, 10)});
  auto world = MakeWorld();
  world->LoadMap("m.rsw", 10, 10);
  EXPECT_FLOAT_EQ(world->root.minX, -50.0f);
  EXPECT_FLOAT_EQ(world->root.maxX, 49.0f);
  std::vector<const CWorldNode*> leaves;
  std::function<void(const CWorldNode*)> walk = [&](const CWorldNode* n) {
    if (!n->children[0]) {
      if (!n->models.empty()) {
        EXPECT_EQ(n->models.size(), 1u);
        leaves.push_back(n);
      }
      return;
    }
    for (const CWorldNode* c : n->children) walk(c);
  };
  walk(&world->root);
  ASSERT_GE(leaves.size(), 2u);
  bool west = false, east = false;
  for (const CWorldNode* leaf : leaves) {
    west = west || leaf->maxX <= -0.5f + 1e-3f;
    east = east || leaf->minX >= -0.5f - 1e-3f;
  }
  EXPECT_TRUE(west);
  EXPECT_TRUE(east);
  // Leaves carry the ground cells they cover.
  EXPECT_EQ(world->root.children[0]->groundRect.x0, 0);
}

TEST_F(MapLoadTest, AStoredTreeGivesExactlyItsBounds) {
  folder.WriteFlatMap("m", 10, 10, {ModelAt("any", 0, -300, 0)}, true);
  auto world = MakeWorld();
  world->LoadMap("m.rsw", 10, 10);
  ASSERT_NE(world->storedTree, nullptr);
  // The writer stores node i as the values 12i .. 12i + 11: maxX first.
  EXPECT_EQ(world->root.maxX, 0.0f);
  EXPECT_EQ(world->root.centreZ, 11.0f);
  const CWorldNode* second = world->root.children[0];
  EXPECT_EQ(second->maxX, 12.0f);
  EXPECT_EQ(second->minY, 16.0f);
  EXPECT_EQ(second->dirty, 0);
}

TEST_F(MapLoadTest, ComputedLeafHeightsIncludeTheModels) {
  folder.WriteFlatMap("m", 10, 10, {ModelAt("tall", -30, -40, -30)});
  auto world = MakeWorld();
  world->LoadMap("m.rsw", 10, 10);
  float lowest = 0;
  std::function<void(const CWorldNode*)> walk = [&](const CWorldNode* n) {
    if (!n->children[0]) {
      if (!n->models.empty()) lowest = std::min(lowest, n->minY);
      return;
    }
    for (const CWorldNode* c : n->children) walk(c);
  };
  walk(&world->root);
  EXPECT_FLOAT_EQ(lowest, -41.0f);
}

// A ray parallel to an axis passes within the whole half size, up to the face
// that two neighbouring nodes share.
TEST(WorldRayQueryTest, AParallelRayPassesWithinTheWholeHalfSize) {
  CWorldNode node;
  node.minX = -10, node.maxX = 10, node.minY = -10, node.maxY = 10, node.minZ = -10, node.maxZ = 10;
  struct Case {
    float offset;
    bool hit;
  } cases[] = {{6.9f, true}, {8.0f, true}, {10.0f, true}, {-10.0f, true}, {10.1f, false}, {-10.5f, false}};
  for (const Case& c : cases) {
    CWorldRayQuery query;
    query.origin = {c.offset, -100, 0};
    query.direction = {0, 1, 0};
    query.maxDistance = 999999;
    EXPECT_EQ(query.TestBox(node), c.hit) << c.offset;
  }
}

}  // namespace
