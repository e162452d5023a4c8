#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "resource/GifRes.h"
#include "resource/ResMgr.h"

using restest::GifImageSpec;
using restest::MakeGif;

namespace {

class GifResTest : public restest::ResTest {};

// Red, green, blue, white, and a second green (same colour as entry 1).
const std::vector<uint8_t> kTable = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 255, 0};
constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF;

GifImageSpec Image(int left, int top, int w, int h, std::vector<uint8_t> idx) {
  GifImageSpec s;
  s.left = left;
  s.top = top;
  s.w = w;
  s.h = h;
  s.indices = std::move(idx);
  return s;
}

std::vector<uint32_t> Frame(const CGifRes& gif, size_t i) { return gif.GetFrames()[i].pixels; }

TEST(GifLzw, RoundTripsLongStreamsThroughTableResets) {
  std::vector<uint8_t> idx(70000);
  uint32_t x = 7;
  for (auto& v : idx) {
    x = x * 1664525u + 1013904223u;
    v = uint8_t((x >> 24) % 5 == 0 ? (x >> 16) & 0xFF : 3);  // runs and noise: KwKwK codes and full tables
  }
  auto lzw = restest::GifLzwEncode(idx, 8);
  std::vector<uint8_t> out(idx.size());
  EXPECT_GT(DecodeGifLzw(8, lzw.data(), lzw.size(), out.data(), out.size()), 0);
  EXPECT_EQ(out, idx);
  // More indices than the buffer holds: cut, no write past it.
  std::vector<uint8_t> small(100);
  EXPECT_GT(DecodeGifLzw(8, lzw.data(), lzw.size(), small.data(), small.size()), 0);
  EXPECT_TRUE(std::equal(small.begin(), small.end(), idx.begin()));
}

TEST(GifLzw, CorruptStreams) {
  uint8_t out[16];
  // min 2: clear 4, end 5; codes of 3 bits. Code 7 right after a clear is beyond the next free code.
  const uint8_t beyond[] = {0x3C, 0x00};  // 100, 111
  EXPECT_EQ(DecodeGifLzw(2, beyond, sizeof beyond, out, sizeof out), -1);
  // clear, 1, end, then two more bytes: corrupt; with one more byte: fine.
  const uint8_t endThenTwo[] = {0x4C, 0x01, 0xAA, 0xBB};  // 100 001 101
  EXPECT_EQ(DecodeGifLzw(2, endThenTwo, 4, out, sizeof out), -1);
  EXPECT_EQ(DecodeGifLzw(2, endThenTwo, 3, out, sizeof out), 1);
  EXPECT_EQ(out[0], 1);
  // Data that run out without an end code end well; a stream without codes gives 0.
  EXPECT_EQ(DecodeGifLzw(2, endThenTwo, 1, out, sizeof out), 1);
  const uint8_t onlyClear[] = {0x2C};  // 100, 101
  EXPECT_EQ(DecodeGifLzw(2, onlyClear, 1, out, sizeof out), 0);
  EXPECT_EQ(DecodeGifLzw(0, onlyClear, 1, out, sizeof out), -1);
  EXPECT_EQ(DecodeGifLzw(12, onlyClear, 1, out, sizeof out), -1);
}

TEST_F(GifResTest, OneFrameIsAnimatedButNeverChanges) {
  auto file = MakeGif(2, 2, kTable, 3, {Image(0, 0, 2, 2, {0, 1, 2, 3})});
  WriteData("texture/one.gif", file);
  auto* gif = resources_.GetAs<CGifRes>("one.gif");
  ASSERT_NE(gif, nullptr);
  EXPECT_TRUE(gif->IsAnimated());
  EXPECT_EQ(resources_.GetAnimatedCount(), 1u);
  EXPECT_FALSE(gif->HasAlpha());
  EXPECT_EQ(std::vector<uint32_t>(gif->GetPixels(), gif->GetPixels() + 4), (std::vector<uint32_t>{R, G, B, W}));
  clock_.Advance(100000);
  resources_.UpdateAnimated();
  EXPECT_FALSE(gif->FrameChanged());
  EXPECT_EQ(gif->GetFrameIndex(), 0);
}

TEST_F(GifResTest, FramesBuildOnEachOtherWithDelaysAndTransparency) {
  GifImageSpec first = Image(1, 1, 2, 1, {2, 2});
  first.gce = true;
  first.delay = 3;  // below 10: 10
  GifImageSpec second = Image(0, 0, 3, 2, {4, 0, 1, 1, 3, 0});
  second.gce = true;
  second.delay = 25;
  second.transparent = true;
  second.transparentIndex = 1;  // green: entries 1 and 4 both count as transparent
  GifImageSpec third = Image(2, 1, 5, 5, std::vector<uint8_t>(25, 0));  // clipped at the screen
  auto file = MakeGif(3, 2, kTable, 3, {first, second, third}, 5);
  CGifRes gif;
  ASSERT_TRUE(gif.LoadFromBuffer("x.gif", file.data(), file.size(), false));
  ASSERT_EQ(gif.GetFrames().size(), 3u);
  EXPECT_EQ(gif.GetLoopCount(), 6);
  // First frame: the background colour (white) outside the image.
  EXPECT_EQ(Frame(gif, 0), (std::vector<uint32_t>{W, W, W, W, B, B}));
  EXPECT_EQ(gif.GetFrames()[0].delay, 10);
  EXPECT_EQ(Frame(gif, 1), (std::vector<uint32_t>{W, R, W, W, W, R}));
  EXPECT_EQ(gif.GetFrames()[1].delay, 25);
  // The third frame keeps the state of the second block before it (delay 25, transparency).
  EXPECT_EQ(Frame(gif, 2), (std::vector<uint32_t>{W, R, W, W, W, R}));

  // Stepping: 100 ms for frame 0, 250 ms for frame 1, then round again.
  const uint32_t* pixels0 = gif.GetPixels();
  gif.UpdateAnimation();
  EXPECT_FALSE(gif.FrameChanged());
  clock_.Advance(99);
  gif.UpdateAnimation();
  EXPECT_FALSE(gif.FrameChanged());
  clock_.Advance(1);
  gif.UpdateAnimation();
  EXPECT_TRUE(gif.FrameChanged());
  EXPECT_EQ(gif.GetFrameIndex(), 1);
  EXPECT_NE(gif.GetPixels(), pixels0);
  clock_.Advance(250);
  gif.UpdateAnimation();
  clock_.Advance(250);
  gif.UpdateAnimation();
  EXPECT_EQ(gif.GetFrameIndex(), 0);
  EXPECT_EQ(gif.GetPixels(), pixels0);
}

TEST_F(GifResTest, LoopCountsAndFramesWithoutControlBlocks) {
  CGifRes gif;
  auto file = MakeGif(1, 1, kTable, 0, {Image(0, 0, 1, 1, {1}), Image(0, 0, 1, 1, {2})}, 0);
  ASSERT_TRUE(gif.LoadGif(file.data(), file.size(), false));
  EXPECT_EQ(gif.GetLoopCount(), 0);
  EXPECT_EQ(gif.GetFrames()[0].delay, 0);
  // Delay 0: the next step moves on at once.
  gif.UpdateAnimation();
  EXPECT_TRUE(gif.FrameChanged());
}

TEST_F(GifResTest, BrokenImagesAreDroppedAndBrokenFilesFail) {
  GifImageSpec bad = Image(0, 0, 1, 1, {});
  bad.minCode = 2;
  bad.lzw = {0x4C, 0x01, 0xAA, 0xBB};  // end code followed by two bytes
  GifImageSpec good = Image(0, 0, 1, 1, {2});
  CGifRes gif;
  auto file = MakeGif(1, 1, kTable, 0, {bad, good});
  ASSERT_TRUE(gif.LoadGif(file.data(), file.size(), false));
  ASSERT_EQ(gif.GetFrames().size(), 1u);
  EXPECT_EQ(gif.GetPixel(0, 0), B);

  file = MakeGif(1, 1, kTable, 0, {bad});
  EXPECT_FALSE(gif.LoadGif(file.data(), file.size(), false));  // no frame at the trailer
  file = MakeGif(1, 1, kTable, 0, {good}, -1, false);
  EXPECT_FALSE(gif.LoadGif(file.data(), file.size(), false));  // no trailer
  file = MakeGif(0, 4, kTable, 0, {Image(0, 0, 2, 2, {0, 1, 2, 3})});
  EXPECT_FALSE(gif.LoadGif(file.data(), file.size(), false));  // an empty screen has no pixels
  file = MakeGif(2, 2, kTable, 0, {Image(0, 0, 2, 2, {0, 1, 2, 3})});
  EXPECT_FALSE(gif.LoadGif(file.data(), file.size(), true));  // not 24 x 24
  for (size_t cut = 0; cut + 1 < file.size(); ++cut) EXPECT_FALSE(gif.LoadGif(file.data(), cut, false)) << cut;
  // Indices beyond the table take its last entry; no table at all draws black.
  file = MakeGif(2, 1, {}, 0, {Image(0, 0, 2, 1, {0, 9})});
  ASSERT_TRUE(gif.LoadGif(file.data(), file.size(), false));
  EXPECT_EQ(gif.GetPixel(1, 0), 0xFF000000u);
  file = MakeGif(1, 1, {10, 20, 30, 40, 50, 60}, 0, {Image(0, 0, 1, 1, {3})});
  ASSERT_TRUE(gif.LoadGif(file.data(), file.size(), false));
  EXPECT_EQ(gif.GetPixel(0, 0), 0xFF28323Cu);  // index 3 of a 2-entry table: the last entry
}

TEST_F(GifResTest, OtherDataFallBackToTheStillDecoders) {
  // A ".gif" file holding a BMP loads as a still image.
  WriteData("texture/still.gif", restest::MakeBmp24(2, 1, {0xFF112233, 0xFF445566}));
  auto* still = resources_.GetAs<CGifRes>("still.gif");
  ASSERT_NE(still, nullptr);
  EXPECT_FALSE(still->IsAnimated());
  EXPECT_TRUE(still->GetFrames().empty());
  EXPECT_EQ(still->GetPixel(1, 0), 0xFF445566u);
  EXPECT_EQ(resources_.GetAnimatedCount(), 0u);
  CGifRes gif;
  auto png = restest::MakePng(1, 1, 2 /* RGB */, 8, {{1, 2, 3}});
  ASSERT_TRUE(gif.LoadFromBuffer("x.gif", png.data(), png.size(), false));
  EXPECT_EQ(gif.GetPixel(0, 0), 0xFF010203u);
  auto tga = restest::MakeTga(1, 1, 24, false, {5});
  EXPECT_TRUE(gif.LoadFromBuffer("x.tga", tga.data(), tga.size(), false));
  EXPECT_FALSE(gif.LoadFromBuffer("x.gif", tga.data(), tga.size(), false));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unsupport fileformat!"});

  gif.CreateBlank(24, 24);
  EXPECT_FALSE(gif.IsAnimated());
  EXPECT_EQ(gif.GetFrames().size(), 1u);
  EXPECT_EQ(gif.GetPixel(23, 23), 0xFFFFFFFFu);
  gif.Reset();
  EXPECT_EQ(gif.GetPixels(), nullptr);
  EXPECT_EQ(gif.GetWidth(), 0);
}

}  // namespace
