// The sample world's companions have their AI scripts (AI\AI.lua for the
// homunculus, AI\AI_M.lua for the mercenary): loaded as the client loads
// them, each follows its owner when it stands away, at most once a second.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SampleWorld.h"
#include "TempDir.h"
#include "platform/FileSystem.h"
#include "script/CompanionScript.h"
#include "fakes/script/CompanionScriptFakes.h"

namespace {

class FakeCompanionHost : public script::FakeCompanionHost {
 public:
  std::vector<uint32_t> ActorIds() override { return {kOwner, kCompanion}; }
  uint32_t TickCount() override { return tick; }
  int GetV(int kind, uint32_t id, int32_t, int32_t, double out[2]) override {
    if (kind == 0) {
      out[0] = kOwner;
      return 1;
    }
    if (kind == 1) {
      const auto it = cells.find(id);
      out[0] = it == cells.end() ? -1 : it->second.first;
      out[1] = it == cells.end() ? -1 : it->second.second;
      return 2;
    }
    out[0] = 0;
    return 1;
  }
  int IsMonster(uint32_t) override { return 0; }
  bool TakeCommand(uint32_t, bool, int32_t[6]) override { return false; }
  void Attack(uint32_t, uint32_t) override {}
  void Move(uint32_t, int32_t, int32_t) override {}
  void MoveToOwner(uint32_t companion) override { moves.push_back(companion); }
  bool SkillObject(uint32_t, int32_t, int32_t, uint32_t) override { return false; }
  void SkillGround(uint32_t, int32_t, int32_t, int32_t, int32_t) override {}

  static constexpr uint32_t kOwner = 2000001, kCompanion = 4000001;
  uint32_t tick = 100000;
  std::map<uint32_t, std::pair<int, int>> cells = {{kOwner, {10, 10}}, {kCompanion, {20, 12}}};
  std::vector<uint32_t> moves;
};

TEST(SampleWorldCompanionTest, EachCompanionsScriptFollowsItsOwner) {
  testsupport::TempDir dir;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(dir.Join("game")));
  testsupport::ScopedCurrentDir cwd(dir.Join("game"));
  for (const auto& [file, kind] : {std::pair{"AI\\AI.lua", 0}, std::pair{"AI\\AI_M.lua", 1}}) {
    SCOPED_TRACE(file);
    const auto chunk = platform::ReadWholeFile(file);
    ASSERT_TRUE(chunk.has_value());
    FakeCompanionHost host;
    script::CompanionScript ai(host, kind);
    std::string error;
    ASSERT_EQ(ai.Load(*chunk, file, &error), 0) << error;
    const uint32_t id = FakeCompanionHost::kCompanion;
    ASSERT_TRUE(ai.Run(id, &error)) << error;
    EXPECT_EQ(host.moves.size(), 1u);  // ten cells away: it comes
    host.tick += 200;
    ASSERT_TRUE(ai.Run(id, &error)) << error;
    EXPECT_EQ(host.moves.size(), 1u);  // not again within the second
    host.tick += 1000;
    ASSERT_TRUE(ai.Run(id, &error)) << error;
    EXPECT_EQ(host.moves.size(), 2u);
    host.cells[id] = {12, 9};
    host.tick += 2000;
    ASSERT_TRUE(ai.Run(id, &error)) << error;
    EXPECT_EQ(host.moves.size(), 2u);  // beside its owner: it stays
    host.cells.erase(FakeCompanionHost::kOwner);
    ASSERT_TRUE(ai.Run(id, &error)) << error;  // an owner out of sight: nothing
    EXPECT_EQ(host.moves.size(), 2u);
  }
}

}  // namespace
