// What the sample world shows of its people: their bodies (and the cape they
// may wear) have a picture in every pose the client draws them in (a pose an
// action file lacks draws nothing but the shadow, as the casting pose,
// actions 96 to 103, did while Mira cast on "!cast"), and a level-up
// ("!levelup", "!joblevel") plays a clip with a picture, not an empty one.
// The buttons of the guild and bank windows carry their words or arrows,
// each at a size that leaves its neighbours free, and the item window has its
// Reze panel.
#include <gtest/gtest.h>

#include <cstdint>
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

// A 24-bit picture of the sample world: its size and how many of its pixels
// are of the dark ink the words and arrows are drawn in.
struct Face {
  int w = 0, h = 0, ink = 0;
};

Face ReadFace(const std::string& bytes) {
  Face f;
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return f;
  auto i32 = [&](size_t at) {
    return int32_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8 | uint8_t(bytes[at + 2]) << 16 |
                   uint32_t(uint8_t(bytes[at + 3])) << 24);
  };
  f.w = i32(18), f.h = i32(22);
  const size_t stride = (size_t(f.w) * 3 + 3) & ~size_t{3};
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      const size_t at = 54 + size_t(y) * stride + size_t(x) * 3;
      if (at + 2 < bytes.size() && uint8_t(bytes[at]) < 60 && uint8_t(bytes[at + 1]) < 60 && uint8_t(bytes[at + 2]) < 60)
        ++f.ink;
    }
  return f;
}

TEST(SampleWorldPicturesTest, TheGuildAndBankButtonsShowWhatTheyDo) {
  testsupport::TempDir dir;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(dir.Join("game")));
  testsupport::ScopedCurrentDir cwd(dir.Join("game"));
  struct Case {
    const char* name;  // as the window names it
    int maxW, maxH;    // the room the window's layout leaves it
  };
  const Case cases[] = {
      // The guild master's disband button, under the information tab.
      {"btn_disBand", 60, 20},
      {"btn_disBand_a", 60, 20},
      // The bank's put and take buttons (at 209, 77 and 209, 102) and the
      // amount's steppers at (177, 89) and (177, 99): one over the other,
      // clear of take.
      {"bank\\btn_deposit_out", 60, 25},
      {"bank\\btn_withdraw_out", 60, 25},
      {"bank\\btn_upper_out", 209 - 177, 99 - 89},
      {"bank\\btn_upper_over", 209 - 177, 99 - 89},
      {"bank\\btn_buttom_out", 209 - 177, 102 - 99 + 20},
      {"bank\\btn_buttom_press", 209 - 177, 102 - 99 + 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("data\\texture\\유저인터페이스\\") + c.name + ".bmp";
    const auto path = platform::ResolveExisting(name, platform::NameSource::Internal);
    ASSERT_TRUE(path.has_value());
    const Face face = ReadFace(testsupport::ReadWholeFile(*path));
    EXPECT_GT(face.w, 0);
    EXPECT_LE(face.w, c.maxW);
    EXPECT_GT(face.h, 0);
    EXPECT_LE(face.h, c.maxH);
    EXPECT_GT(face.ink, 4) << "a blank face";
  }
  // The item window's Reze and weight panel, under the grid the window
  // leaves it (280 wide).
  const auto panel = platform::ResolveExisting("data\\texture\\유저인터페이스\\UIRenewal\\itemui\\bg_reze.bmp",
                                                 platform::NameSource::Internal);
  ASSERT_TRUE(panel.has_value());
  const Face face = ReadFace(testsupport::ReadWholeFile(*panel));
  EXPECT_GT(face.w, 100);
  EXPECT_LE(face.w, 280 - 40);
  EXPECT_GE(face.h, 30);
}

}  // namespace
