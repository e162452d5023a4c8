/*
 * Loads guild emblems, which are compressed BMP or GIF images, and checks what becomes of good and
 * bad ones. Most tests write a file to the emblem folder and fetch it through the resource
 * manager; others hand packed bytes straight to an emblem object. A bad emblem still yields an
 * object, with a white 24 x 24 image, and its name goes into the registry in force. The fixture
 * puts its own registry into the inherited manager for the length of a test, so the counts start
 * at zero.
 */
#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "resource/EmblemRes.h"
#include "resource/ResMgr.h"

namespace {

class EmblemResTest : public restest::ResTest {
 protected:
  EmblemResTest() : previous_(resources_.SetEmblems(&registry_)) {}
  // The manager is inherited and outlives registry_, so it must let go of that pointer before the
  // members are destroyed.
  ~EmblemResTest() override { resources_.SetEmblems(previous_); }

  // Compresses the image as the loader expects; a test that wants bytes that do not inflate writes
  // the file directly.
  void WriteEmblem(const char* name, const std::vector<uint8_t>& image) {
    WriteGameFile(std::string("_tmpEmblem/") + name, restest::Compress(image));
  }

  BadEmblemSet registry_;
  EmblemRegistry* previous_;
};

std::vector<uint32_t> Solid(int n, uint32_t c) { return std::vector<uint32_t>(size_t(n), c); }

TEST_F(EmblemResTest, CompressedBmpAndAnimatedGifEmblems) {
  WriteEmblem("guild1.ebm", restest::MakeBmp24(24, 24, Solid(576, 0xFF102030)));
  auto* emblem = resources_.GetAs<CEmblemRes>("guild1.ebm");
  ASSERT_NE(emblem, nullptr);
  // The stored name is lower case and carries the emblem folder, though the request named only the
  // file.
  EXPECT_EQ(emblem->GetName(), "..\\_tmpemblem\\guild1.ebm");
  EXPECT_EQ(emblem->GetImage().GetWidth(), 24);
  EXPECT_EQ(emblem->GetImage().GetPixel(3, 3), 0xFF102030u);
  EXPECT_FALSE(emblem->IsAnimated());

  std::vector<restest::GifImageSpec> frames(3);
  for (int i = 0; i < 3; ++i) {
    frames[i].w = frames[i].h = 24;
    frames[i].indices.assign(576, uint8_t(i));
    frames[i].gce = true;
    frames[i].delay = 20;
  }
  WriteEmblem("guild2.ebm", restest::MakeGif(24, 24, {255, 0, 0, 0, 255, 0, 0, 0, 255}, 0, frames));
  emblem = resources_.GetAs<CEmblemRes>("guild2.ebm");
  ASSERT_NE(emblem, nullptr);
  EXPECT_TRUE(emblem->IsAnimated());
  EXPECT_EQ(emblem->GetImage().GetFrames().size(), 3u);
  // Only the GIF counts as animated; the BMP loaded before it does not.
  EXPECT_EQ(resources_.GetAnimatedCount(), 1u);
  // A delay of 20 hundredths is 200 ms, so exactly one step is due and the picture goes from red
  // frame 0 to green frame 1.
  clock_.Advance(200);
  resources_.UpdateAnimated();
  EXPECT_EQ(emblem->GetImage().GetPixel(0, 0), 0xFF00FF00u);
  EXPECT_EQ(registry_.GetCount(), 0u);
}

TEST_F(EmblemResTest, BadEmblemsBecomeBlankAndAreNotReadAgain) {
  // A valid BMP that inflates well; its 32 x 32 size alone makes it bad.
  WriteEmblem("big.ebm", restest::MakeBmp24(32, 32, Solid(1024, 0xFF000000)));
  WriteGameFile("_tmpEmblem/garbage.ebm", {1, 2, 3, 4, 5});
  // Larger than the 1.2 x 51200 byte buffer once inflated.
  std::vector<uint8_t> huge = restest::MakeBmp24(24, 24, Solid(576, 0));
  // The buffer is 61440 bytes. The file begins with a proper 24 x 24 BMP, so only the 70000 bytes
  // of length can cause the refusal.
  huge.resize(70000, 0);
  WriteEmblem("huge.ebm", huge);
  for (const char* name : {"big.ebm", "garbage.ebm", "huge.ebm"}) {
    auto* emblem = resources_.GetAs<CEmblemRes>(name);
    ASSERT_NE(emblem, nullptr) << name;
    EXPECT_EQ(emblem->GetImage().GetWidth(), 24) << name;
    EXPECT_EQ(emblem->GetImage().GetPixel(0, 0), 0xFFFFFFFFu) << name;
    // Asked under a folder the file was not loaded from, which shows that the registry goes by
    // file name alone.
    EXPECT_TRUE(registry_.IsBadEmblem(std::string("x\\") + name)) << name;
  }
  EXPECT_EQ(registry_.GetCount(), 3u);
  EXPECT_EQ(boxes_.Count(), 0u);

  // Known bad: blank at once, under any folder, without the file.
  CEmblemRes again;
  again.SetRegistry(&registry_);
  EXPECT_TRUE(again.Load("elsewhere\\big.ebm"));
  EXPECT_EQ(again.GetImage().GetPixel(23, 23), 0xFFFFFFFFu);

  // A missing file fails quietly: emblems are never reported.
  EXPECT_EQ(resources_.Get("missing.ebm"), nullptr);
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(EmblemResTest, TheBufferFollowsTheEmblemSizeValue) {
  // 24 rows of 72 bytes need no padding, so the file is 54 + 1728 = 1782 bytes.
  std::vector<uint8_t> image = restest::MakeBmp24(24, 24, Solid(576, 0xFF0000FF));
  registry_.SetEmblemSize(1000);  // 1200 bytes: too small for a 1782-byte BMP
  CEmblemRes emblem;
  emblem.SetRegistry(&registry_);
  auto packed = restest::Compress(image);
  emblem.LoadFromMemory("a.ebm", packed.data(), packed.size());
  EXPECT_EQ(emblem.GetImage().GetPixel(0, 0), 0xFFFFFFFFu);
  // A negative size must end in a blank emblem as well, not in a huge buffer.
  registry_.SetEmblemSize(-5);
  emblem.LoadFromMemory("b.ebm", packed.data(), packed.size());
  EXPECT_EQ(emblem.GetImage().GetPixel(0, 0), 0xFFFFFFFFu);
  // 1.2 x 2000 gives 2400 bytes, enough for 1782. The new name keeps marks left by the earlier
  // loads out of play.
  registry_.SetEmblemSize(2000);
  emblem.LoadFromMemory("c.ebm", packed.data(), packed.size());
  EXPECT_EQ(emblem.GetImage().GetPixel(0, 0), 0xFF0000FFu);
}

// Without a guild registry each manager remembers bad emblems in its own set;
// a registry put in force takes over and the own set comes back after.
TEST_F(EmblemResTest, EachManagerKeepsItsOwnBadEmblems) {
  WriteGameFile("_tmpEmblem/garbage.ebm", {1, 2, 3, 4, 5});
  CResMgr other;
  EXPECT_EQ(other.SetEmblems(nullptr), nullptr);
  ASSERT_NE(other.GetAs<CEmblemRes>("garbage.ebm"), nullptr);
  EXPECT_TRUE(other.Emblems().IsBadEmblem("garbage.ebm"));
  EXPECT_EQ(registry_.GetCount(), 0u);  // not the registry of the other manager

  EXPECT_EQ(resources_.SetEmblems(nullptr), &registry_);
  // The garbage file was met by the other manager, so this one's own set knows nothing of it.
  EXPECT_FALSE(resources_.Emblems().IsBadEmblem("garbage.ebm"));
  resources_.SetEmblems(&registry_);
}

}  // namespace
