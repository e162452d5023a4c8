// What a skill use shows: the launch log of every skill id of the built-in
// table against the golden log written by tools/skilluse/golden.py from the
// table's entry lists, and the cases the golden's fixed actors do not reach
// (scripts first, an actor on itself, direction sectors, effects already
// running, failed launches).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "SkillEffectFakes.h"
#include "platform/MessageBox.h"
#include "script/LuaBridge.h"

namespace {

using statetest::AsActor;
using statetest::FakeActor;

// The actors, level and camera that golden.py uses.
struct UseScene {
  UseScene() {
    caster = {7, C3dVector(10, 0, 20), 30, 1.5f, {}};
    target = {8, C3dVector(30, -5, 40), 0, 1, {}};
    player = {9, C3dVector(1, 0, 2), 0, 1, {}};
    port.player = &player;
    port.camera = 20;
  }
  std::string Play(int32_t skill, int32_t level = 5, CLuaBridge* scripts = nullptr) {
    port.log.clear();
    state::PlaySkillUseEffect(scripts, port, skill, level, AsActor(caster), AsActor(target));
    return port.Joined();
  }
  FakeActor caster, target, player;
  statetest::LoggingEffectPort port;
};

std::map<std::string, std::string> GoldenBlocks() {
  std::ifstream in(std::string(TIRNAVEL_SOURCE_DIR) + "/tests/state/data/skill_use_golden.txt", std::ios::binary);
  std::map<std::string, std::string> blocks;
  std::string line, header;
  while (std::getline(in, line)) {
    if (line.rfind("== ", 0) == 0)
      header = line;
    else
      blocks[header] += line + "\n";
  }
  return blocks;
}

TEST(SkillUseEffects, EveryTableEntryMatchesTheGoldenLaunchLog) {
  const std::map<std::string, std::string> golden = GoldenBlocks();
  ASSERT_EQ(golden.size(), 436u) << "tools/skilluse/golden.py writes both flags of 218 skill ids";
  const std::vector<int32_t> ids = state::SkillUseEffectIds();
  ASSERT_EQ(ids.size(), 218u);
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "a skill id in two entries";
  for (int32_t skill : ids) {
    for (int32_t flag : {0, 1}) {
      UseScene scene;
      scene.port.variant = flag;
      const std::string header = "== skill " + std::to_string(skill) + " flag " + std::to_string(flag);
      const auto found = golden.find(header);
      ASSERT_NE(found, golden.end()) << header;
      EXPECT_EQ(scene.Play(skill), found->second) << header;
    }
  }
}

TEST(SkillUseEffects, ScriptEntriesComeFirst) {
  platform::RecordingMessageBoxSink boxes;
  CLuaBridge scripts;
  scripts.Open();
  const char code[] = R"(
    function HaveSkillEffectInfo(s) return s == 2426 or s == 5 end
    function GetTargetEffectWaveFileName(s) return "" end
    function GetTargetEffectNum(s) if s == 5 then return 0 end return 1 end
    function GetTargetEffectID(s, i) return 77 end)";
  ASSERT_TRUE(scripts.LoadBuffer(code, sizeof code - 1));
  UseScene scene;
  // Only the script's effect, though 2426 is in the table; a script count of
  // 0 shows nothing at all.
  EXPECT_EQ(scene.Play(2426, 5, &scripts), "actor 8 effect 77\n");
  EXPECT_EQ(scene.Play(5, 5, &scripts), "");
  // Skills the script does not describe use the table.
  EXPECT_EQ(scene.Play(21, 5, &scripts), "actor 8 effect 30\n");
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST(SkillUseEffects, MissingActorsAndUnknownSkills) {
  UseScene scene;
  EXPECT_FALSE(state::PlaySkillUseEffect(nullptr, scene.port, 21, 1, nullptr, AsActor(scene.target)));
  EXPECT_FALSE(state::PlaySkillUseEffect(nullptr, scene.port, 21, 1, AsActor(scene.caster), nullptr));
  EXPECT_FALSE(state::PlaySkillUseEffect(nullptr, scene.port, 22, 1, AsActor(scene.caster), AsActor(scene.target)));
  EXPECT_TRUE(scene.port.log.empty());
  EXPECT_TRUE(state::PlaySkillUseEffect(nullptr, scene.port, 21, 1, AsActor(scene.caster), AsActor(scene.target)));
  // Arrow storm on oneself shows and plays nothing.
  scene.port.log.clear();
  EXPECT_FALSE(state::PlaySkillUseEffect(nullptr, scene.port, 728, 1, AsActor(scene.caster), AsActor(scene.caster)));
  EXPECT_TRUE(scene.port.log.empty());
}

TEST(SkillUseEffects, DirectionSectors) {
  struct Case {
    int32_t skill;
    float facing, camera;
    int32_t variant;
    const char* first;  // the start of the log line that the sector picks
  };
  const Case cases[] = {
      {2037, 300, 37, 0, "manager owner 7 type 1319 "},  // 337: the last sector
      {2037, 300, 37, 1, "manager owner 7 type 1482 "},
      {2037, 300, 60, 0, "manager owner 7 type 1319 "},  // 360 wraps to 0
      {2037, 300, 59, 0, "manager owner 7 type 1319 "},
      {2037, 0, 22.5f, 0, "manager owner 7 type 1319 "},
      {2037, 0, 23, 0, "manager owner 7 type 1318 "},
      {2037, 200, 2, 0, "manager owner 7 type 1322 "},
      {2037, -10, 0, 0, "manager owner 7 type 0 "},  // outside 0..360: type 0
      {2236, 0, 0, 0, "manager owner 7 type 1647 "},  // exactly 0
      {2236, 45, 45, 0, "manager owner 7 type 1645 "},  // exactly 90
      {2236, 100, 170, 0, "manager owner 7 type 1647 "},
      {2236, 100, 90, 0, "manager owner 7 type 1648 "},
      {2279, 10, 0, 0, "manager owner 8 type 1701 "},
      {2308, 10, 0, 1, "manager owner 7 type 1508 "},
  };
  for (const Case& c : cases) {
    UseScene scene;
    scene.caster.facing = c.facing;
    scene.port.camera = c.camera;
    scene.port.variant = c.variant;
    const std::string log = scene.Play(c.skill);
    EXPECT_NE(log.find(c.first), std::string::npos) << c.skill << " at " << c.facing + c.camera << "\n" << log;
  }
}

TEST(SkillUseEffects, EffectsAlreadyRunningAndFailedLaunches) {
  UseScene scene;
  // Moon slasher twice: the opening sound and effects only the first time.
  const std::string first = scene.Play(2320);
  EXPECT_NE(first.find("LG_MOONSLASHER"), std::string::npos);
  EXPECT_EQ(scene.Play(2320), "actor 7 effect 58\nactor 7 effect 885\n");
  EXPECT_EQ(scene.Play(8435), "actor 8 effect 466\nactor 8 effect 460\n");
  EXPECT_EQ(scene.Play(8435), "actor 8 effect 466\n");
  EXPECT_EQ(scene.Play(8009, 1), "actor 8 effect 565\n");
  EXPECT_EQ(scene.Play(8009, 2), "actor 8 effect 566\n");

  // Running manager effects: the guarded pairs are left out, the cart
  // machine fires.
  scene.port.running = {{7, 1363}, {7, 1408}, {7, 1839}};
  EXPECT_EQ(scene.Play(2280), "");
  EXPECT_EQ(scene.Play(2307).rfind("actor 7 effect 1409\n", 0), 0u);
  EXPECT_EQ(scene.Play(5298).rfind("fire machine 7\nwave ", 0), 0u);

  // A refused actor effect gets no messages, and 2426 does not shake; the
  // other steps still run.
  scene.port.refusedActorEffects = {863, 148};
  EXPECT_EQ(scene.Play(2426), "actor 7 effect 863\nactor 8 effect 466\nwave effect\\LG_EARTHDRIVE.wav\n");
  EXPECT_EQ(scene.Play(56), "actor 7 effect 148\n");
  // Without the world's player, P steps do nothing.
  scene.port.player = nullptr;
  EXPECT_EQ(scene.Play(219), "");
}

}  // namespace
