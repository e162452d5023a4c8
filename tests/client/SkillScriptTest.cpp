// The skill windows' script calls: a function the scripts lack costs one
// report, not one per call.
#include <gtest/gtest.h>

#include <string>

#include "client/skills/SkillScript.h"
#include "platform/MessageBox.h"
#include "script/LuaBridge.h"

namespace {

bool Load(script::CLuaBridge& bridge, const std::string& chunk) { return bridge.LoadBuffer(chunk.data(), chunk.size()); }

TEST(SkillScriptTest, AMissingFunctionIsReportedOnceAndAFailingOneAskedEachTime) {
  platform::RecordingMessageBoxSink boxes;
  script::CLuaBridge bridge;
  bridge.Open();
  // Broken adds one to a Lua global before it raises its error, so the test can count how often
  // the script really ran.
  ASSERT_TRUE(Load(bridge, "function GetSkillName(id) return 'Skill ' .. id end\n"
                          "function Broken(id) broken = (broken or 0) + 1 error('bad') end\n"));
  // One object serves every call below, the reopened bridge's included, since what it remembers
  // between calls is what is tested.
  SkillScript calls;
  std::string name;
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_TRUE(calls.Call(&bridge, "GetSkillName", "d>s", 7, &name));
    EXPECT_FALSE(calls.Call(&bridge, "GetSkillIdName", "d>s", 7, &name));
  }
  // The loop's last call was the failed GetSkillIdName, so this also shows that a failed call
  // leaves the output string as it was.
  EXPECT_EQ(name, "Skill 7");
  EXPECT_EQ(boxes.Count(), 1u) << "one report for the missing function";

  boxes.Clear();
  EXPECT_FALSE(calls.Call(&bridge, "Broken", "d>s", 1, &name));
  EXPECT_FALSE(calls.Call(&bridge, "Broken", "d>s", 1, &name));
  EXPECT_EQ(bridge.GetGlobalNumber("broken"), 2) << "a script error is no missing function: asked again";
  EXPECT_EQ(boxes.Count(), 1u) << "the same error's box is shown once";

  // Scripts loaded later that define the function are asked again.
  bridge.Close();
  // The bridge is the same object with new scripts, so its pointer does not show the change; a
  // function once found missing must still be asked for again.
  bridge.Open();
  ASSERT_TRUE(Load(bridge, "function GetSkillIdName(id) return 'SAMPLE_' .. id end\n"));
  boxes.Clear();
  EXPECT_TRUE(calls.Call(&bridge, "GetSkillIdName", "d>s", 3, &name));
  EXPECT_EQ(name, "SAMPLE_3");
  EXPECT_FALSE(calls.Call(nullptr, "GetSkillIdName", "d>s", 3, &name)) << "no scripts: nothing to ask";
  EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace
