// The sample map's video screen: the sample world places a model whose
// picture is a clip, and the clip it encodes plays in the client's decoder
// (its size, its frame count and a picture that changes through the loop).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SampleWorld.h"
#include "TempDir.h"
#include "platform/gfx/VideoDecoder.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SampleWorldScreen, TheSampleMapsScreenPlaysTheClipTheSampleWorldEncodes) {
  testsupport::TempDir dir;
  std::string error;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(dir.Join("game"), &error)) << error;
  EXPECT_NE(ReadFile(dir.Join("game/data/sample.rsw")).find("sample_screen.rsm"), std::string::npos);
  EXPECT_NE(ReadFile(dir.Join("game/data/model/sample_screen.rsm")).find("sample_screen.bik"), std::string::npos);

  const std::string clip = ReadFile(dir.Join("game/data/video/sample_screen.bik"));
  ASSERT_FALSE(clip.empty());
  auto decoder = platform::OpenVideo({"", reinterpret_cast<const uint8_t*>(clip.data()), clip.size()}, nullptr, &error);
  ASSERT_TRUE(decoder) << error;
  EXPECT_EQ(decoder->Width(), 64u);
  EXPECT_EQ(decoder->Height(), 32u);
  ASSERT_EQ(decoder->FrameCount(), 24u);
  std::vector<uint32_t> first, middle, pixels(64 * 32);
  for (uint32_t k = 0; k < 24; ++k) {
    decoder->DoFrame();
    ASSERT_TRUE(decoder->CopyToBuffer(reinterpret_cast<uint8_t*>(pixels.data()), 64 * 4, 64, 32));
    for (uint32_t p : pixels) ASSERT_EQ(p >> 24, 0xFFu) << "opaque";
    if (k == 0) first = pixels;
    if (k == 12) middle = pixels;
    decoder->NextFrame();
  }
  EXPECT_NE(first[0], middle[0]) << "the sky turns";
  EXPECT_NE(first, middle);
}

}  // namespace
