// What the sample world shows of its people: their bodies (and the cape they
// may wear) have a picture in every pose the client draws them in (a pose an
// action file lacks draws nothing but the shadow, as the casting pose,
// actions 96 to 103, did while Mira cast on "!cast"), and a level-up
// ("!levelup", "!joblevel") plays a clip with a picture, not an empty one.
#include <gtest/gtest.h>

#include <string>

#include "SampleWorld.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "platform/FileSystem.h"
#include "resource/ActRes.h"
#include "resource/StrEffectRes.h"

namespace {

TEST(SampleWorldPicturesTest, EveryBodyHasAPictureInEveryPose) {
  testsupport::TempDir dir;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(dir.Join("game")));
  testsupport::ScopedCurrentDir cwd(dir.Join("game"));
  // The kinds of pose: standing, walking, sitting, picking up, ready,
  // attacking, hurt, frozen, dead, frozen again, two more attacks, casting.
  constexpr uint32_t kPoses = 13;
  for (const char* body : {"인간족\\몸통\\남\\초보자_남", "인간족\\몸통\\여\\초보자_여", "인간족\\몸통\\남\\클라운_남",
                           "인간족\\몸통\\여\\클라운_여", "npc\\sample_guide", "sample_cape"}) {
    SCOPED_TRACE(body);
    const std::string name = std::string("data\\sprite\\") + body + ".act";
    const auto path = platform::ResolveExisting(name);
    ASSERT_TRUE(path.has_value());
    const std::string bytes = testsupport::ReadWholeFile(*path);
    CActRes act;
    ASSERT_TRUE(act.LoadFromMemory(name.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_GE(act.GetActionCount(), size_t{kPoses * 8});
    for (uint32_t action = 0; action < kPoses * 8; ++action) {
      const ActAction& motions = act.GetAction(action);
      ASSERT_FALSE(motions.empty()) << "action " << action;
      for (const ActMotion& motion : motions) EXPECT_FALSE(motion.clips.empty()) << "action " << action;
    }
  }
}

TEST(SampleWorldPicturesTest, TheLevelUpClipsShowAPicture) {
  testsupport::TempDir dir;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(dir.Join("game")));
  testsupport::ScopedCurrentDir cwd(dir.Join("game"));
  for (const char* clip : {"angel.str", "joblvup.str"}) {
    SCOPED_TRACE(clip);
    const std::string name = std::string("data\\texture\\effect\\") + clip;
    const auto path = platform::ResolveExisting(name);
    ASSERT_TRUE(path.has_value());
    const std::string bytes = testsupport::ReadWholeFile(*path);
    CEZeffectRes res;
    ASSERT_TRUE(res.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name.c_str()));
    // The first layer is stepped and never drawn: the picture is in the layers after it.
    ASSERT_GE(res.layerCount, 2);
    EXPECT_GT(res.framesPerSecond, 1);
    EXPECT_TRUE(res.layers[0].keyFrames.empty());
    for (size_t i = 1; i < res.layers.size(); ++i) {
      const STR_LAYER& layer = res.layers[i];
      ASSERT_GE(layer.textureCount, 1);
      ASSERT_GE(layer.keyFrames.size(), 2u);
      // The picture is there, and the layer starts seen (a set key at frame 0, not see-through).
      EXPECT_TRUE(platform::ResolveExisting("data\\texture\\effect\\" + layer.GetTextureName(0)).has_value());
      EXPECT_EQ(layer.keyFrames[0].frame, 0);
      EXPECT_EQ(layer.keyFrames[0].type, 0);
      EXPECT_GT(layer.keyFrames[0].alpha, 100.0f);
    }
  }
}

}  // namespace
