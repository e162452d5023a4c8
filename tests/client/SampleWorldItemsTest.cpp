// Every item of the sample world's item table has its sprite on the ground,
// and so has the apple the client shows for an item without a picture: a
// dropped item (the local server's parade drops them) is found, not reported
// missing.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "SampleWorld.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "platform/FileSystem.h"

namespace {

TEST(SampleWorldItemsTest, EveryItemHasItsSpriteOnTheGround) {
  testsupport::TempDir dir;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(dir.Join("game")));
  const std::string text = testsupport::ReadWholeFile(dir.Join("game") + "/System/iteminfo_Vyk.lub");
  // AddItem(id, unidentified name, its resource, identified name, its resource, ...)
  const std::regex addItem(R"(AddItem\(\d+, '[^']*', '([^']*)', '[^']*', '([^']*)')");
  std::set<std::string> names = {"사과"};
  for (std::sregex_iterator it(text.begin(), text.end(), addItem), end; it != end; ++it) {
    names.insert((*it)[1]);
    names.insert((*it)[2]);
  }
  ASSERT_GE(names.size(), 3u) << text;
  testsupport::ScopedCurrentDir cwd(dir.Join("game"));
  for (const std::string& name : names)
    for (const char* kind : {".spr", ".act"})
      EXPECT_TRUE(platform::ResolveExisting("data\\sprite\\아이템\\" + name + kind).has_value()) << name << kind;
}

}  // namespace
