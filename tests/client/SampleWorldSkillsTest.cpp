// The sample world's data script names every skill the local server's skill
// and shortcut streams send, and the sample world holds each name's icon, so
// that the skill windows and the shortcut bar find what they ask for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "SampleWorld.h"
#include "TempDir.h"
#include "platform/FileSystem.h"
#include "script/LuaBridge.h"

namespace {

TEST(SampleWorldSkillsTest, EverySampleSkillHasANameAndAnIcon) {
  testsupport::TempDir dir;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(dir.Join("game")));
  std::ifstream file(dir.Join("game") + "/data/LuaFiles514/Lua Files/Common.lua");
  std::stringstream text;
  text << file.rdbuf();
  script::CLuaBridge bridge;
  bridge.Open();
  ASSERT_TRUE(bridge.LoadBuffer(text.str().data(), text.str().size()));

  testsupport::ScopedCurrentDir cwd(dir.Join("game"));
  // The ids of tools/loginserver's SAMPLE_SKILLS and SAMPLE_SHORTCUTS, and
  // one the sample does not know.
  for (int32_t id : {1, 2, 5, 6, 7, 28, 8001, 8002, 4242}) {
    SCOPED_TRACE(id);
    std::string idName, name;
    int32_t ap = -1;
    ASSERT_TRUE(bridge.Call("GetSkillIdName", "d>s", id, &idName));
    ASSERT_TRUE(bridge.Call("GetSkillName", "d>s", id, &name));
    ASSERT_TRUE(bridge.Call("GetLevelUseApAmount", "dd>d", id, 3, &ap));
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(ap, 0);
    const std::string icon = "data\\texture\\유저인터페이스\\item\\" + idName + ".bmp";
    EXPECT_TRUE(platform::ResolveExisting(icon, platform::NameSource::Internal).has_value()) << icon;
  }
}

}  // namespace
