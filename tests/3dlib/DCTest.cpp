#include "3dlib/text/DC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/text/PixelPool.h"
#include "DCFakes.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

namespace {

using dctest::FakeBridge;
using dctest::FakeSurface;

constexpr uint32_t kKey = kDcColourKey;

// A bitmap with every pixel set.
struct FilledBitmap : CDCBitmap {
  FilledBitmap(unsigned w, unsigned h, uint32_t fill, DcRenderBridge* bridge = nullptr) : CDCBitmap(w, h, bridge) {
    for (size_t i = 0; i < size_t(w) * h; ++i) GetPixels()[i] = fill;
  }
};

std::vector<uint32_t> Pixels(const CDCBitmap& b) {
  return std::vector<uint32_t>(b.GetPixels(), b.GetPixels() + size_t(b.GetWidth()) * b.GetHeight());
}

uint32_t Px(const CDCBitmap& b, int x, int y) { return b.GetPixels()[size_t(y) * b.GetWidth() + x]; }

// A sprite file of version 0x101: raw indices, palette at the end.
struct TestImage {
  int w, h;
  std::vector<uint8_t> indices;
};
std::vector<uint8_t> MakeSprite(const std::vector<TestImage>& images, const std::vector<uint8_t>& rgbPalette) {
  std::vector<uint8_t> out = {'S', 'P', 0x01, 0x01, uint8_t(images.size()), 0};
  for (const TestImage& image : images) {
    out.push_back(uint8_t(image.w));
    out.push_back(0);
    out.push_back(uint8_t(image.h));
    out.push_back(0);
    out.insert(out.end(), image.indices.begin(), image.indices.end());
  }
  std::vector<uint8_t> palette(1024, 0);
  std::copy(rgbPalette.begin(), rgbPalette.end(), palette.begin());
  out.insert(out.end(), palette.begin(), palette.end());
  return out;
}

// Palette entry i has red i * 8 (red 5-bit value i), no green or blue.
std::vector<uint8_t> RedRampPalette() {
  std::vector<uint8_t> palette(1024, 0);
  for (int i = 0; i < 32; ++i) palette[size_t(i) * 4] = uint8_t(i * 8);
  return palette;
}

uint32_t Red(int i) { return 0xFF000000u | uint32_t(i) << 19; }

TEST(DCBitmap, FillStoresTheColourWithRedAndBlueExchanged) {
  FilledBitmap bitmap(4, 3, 0);
  bitmap.Fill(nullptr, 0x80332211);  // alpha 80, blue 33, green 22, red 11
  for (uint32_t p : Pixels(bitmap)) EXPECT_EQ(p, 0x80112233u);
  struct Case {
    DcRect rect;
    int filled;
  } cases[] = {
      {{1, 1, 3, 2}, 2},
      {{-5, -5, 1, 1}, 1},   // cut at the top-left
      {{3, 2, 99, 99}, 1},   // cut at the bottom-right
      {{2, 2, 1, 1}, 0},     // empty
  };
  for (const Case& c : cases) {
    bitmap.Fill(nullptr, 0);
    bitmap.Fill(&c.rect, 0xFF0000FF);
    int n = 0;
    for (uint32_t p : Pixels(bitmap)) n += p == 0xFFFF0000u;
    EXPECT_EQ(n, c.filled) << c.rect.left << "," << c.rect.top;
  }
}

TEST(DCBitmap, ABitmapIsMadeZeroedOrFilledWithTheGivenColour) {
  CDCBitmap zeroed(3, 2);
  EXPECT_EQ(Pixels(zeroed), std::vector<uint32_t>(6, 0u));
  CDCBitmap keyed(3, 2, nullptr, kKey);
  EXPECT_EQ(Pixels(keyed), std::vector<uint32_t>(6, kKey));
}

TEST(DCBitmap, AddBrightnessClampsAndLeavesTheKey) {
  FilledBitmap bitmap(3, 2, 0x00405060);
  bitmap.GetPixels()[1] = kKey;
  bitmap.AddBrightness(0, 0, 3, 2, -300);
  EXPECT_EQ(Pixels(bitmap), (std::vector<uint32_t>{0xFF000000, kKey, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}));

  FilledBitmap up(3, 2, 0x00F01020);
  up.AddBrightness(1, 1, 10, 10, 20);  // cut at the edges
  EXPECT_EQ(Pixels(up), (std::vector<uint32_t>{0x00F01020, 0x00F01020, 0x00F01020, 0x00F01020, 0xFFFF2434,
                                               0xFFFF2434}));
  FilledBitmap untouched(3, 2, 0x00101010);
  untouched.AddBrightness(-1, 0, 3, 2, 50);
  untouched.AddBrightness(0, 3, 3, 2, 50);
  untouched.AddBrightness(0, 0, 0, 2, 50);
  for (uint32_t p : Pixels(untouched)) EXPECT_EQ(p, 0x00101010u);
}

TEST(DCBitmap, PutPixelsKeyedSkipsMagentaAndClipsEachRow) {
  const uint32_t block[] = {1, kKey, 3, 4, 5, kKey};  // 3 x 2
  FilledBitmap keyed(4, 3, 0xAA);
  keyed.PutPixels(1, 1, 3, 2, block, true);
  EXPECT_EQ(Pixels(keyed), (std::vector<uint32_t>{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 1, 0xAA, 3, 0xAA, 4, 5, 0xAA}));
  FilledBitmap plain(4, 3, 0xAA);
  plain.PutPixels(1, 1, 3, 2, block, false);
  EXPECT_EQ(Px(plain, 2, 1), kKey);
  // Columns past the right edge are dropped, not carried onto the next row.
  FilledBitmap edge(4, 3, 0xAA);
  edge.PutPixels(2, 0, 3, 2, block, false);
  EXPECT_EQ(Pixels(edge), (std::vector<uint32_t>{0xAA, 0xAA, 1, kKey, 0xAA, 0xAA, 4, 5, 0xAA, 0xAA, 0xAA, 0xAA}));
  edge.PutPixels(-2, -1, 3, 2, block, false);
  EXPECT_EQ(Px(edge, 0, 0), kKey);
}

// Every place a block can land, against the pixel-by-pixel rule: inside, cut
// at each edge and corner, over the whole bitmap, wholly outside, and offsets
// far enough out that a sum of offset and size would overflow an int; onto a
// filled bitmap and onto one made keyed whose key is not written yet.
TEST(DCBitmap, PutPixelsAtEveryOffsetMatchesThePixelByPixelRule) {
  constexpr int kW = 4, kH = 3;
  struct Block {
    int width, height;
    std::vector<uint32_t> pixels;
  };
  std::vector<Block> blocks = {{3, 2, {1, kKey, 3, 4, 5, kKey}}, {6, 5, {}}};
  for (int i = 0; i < 30; ++i) blocks[1].pixels.push_back(i % 7 == 3 ? kKey : uint32_t(0x100 + i));
  std::vector<std::pair<int, int>> offsets;
  for (int y = -5; y <= 4; ++y)
    for (int x = -6; x <= 5; ++x) offsets.emplace_back(x, y);
  for (int far : {INT32_MIN, INT32_MIN + 2, INT32_MAX - 1, INT32_MAX}) {
    offsets.emplace_back(far, 0);
    offsets.emplace_back(0, far);
  }
  for (const Block& block : blocks)
    for (uint32_t below : {0xAAu, kKey})
      for (bool keyed : {false, true})
        for (auto [x, y] : offsets) {
          std::unique_ptr<CDCBitmap> b = below == kKey ? std::make_unique<CDCBitmap>(kW, kH, nullptr, kKey)
                                                       : std::make_unique<FilledBitmap>(kW, kH, below);
          b->PutPixels(x, y, block.width, block.height, block.pixels.data(), keyed);
          std::vector<uint32_t> want(kW * kH, below);
          for (int r = 0; r < block.height; ++r)
            for (int c = 0; c < block.width; ++c) {
              const int64_t dx = int64_t(x) + c, dy = int64_t(y) + r;
              const uint32_t p = block.pixels[size_t(r * block.width + c)];
              if (dx < 0 || dy < 0 || dx >= kW || dy >= kH || (keyed && p == kKey)) continue;
              want[size_t(dy) * kW + size_t(dx)] = p;
            }
          EXPECT_EQ(Pixels(*b), want) << block.width << " x " << block.height << " at " << x << ", " << y
                                      << " onto " << below << (keyed ? " keyed" : "");
        }
}

TEST(DCBitmap, StretchPixelsMapsNearestInTwoPasses) {
  struct Case {
    int sw, sh, dw, dh;
    std::vector<uint32_t> source, expected;
  } cases[] = {
      // 2 -> 5 columns: column 0 fills 0..1, column 1 fills 2..4.
      {2, 1, 5, 1, {1, 2}, {1, 1, 2, 2, 2}},
      // 3 -> 2 columns: each column takes the first source column mapped to it.
      {3, 1, 2, 1, {1, 2, 3}, {1, 3}},
      // 2 -> 3 rows; 4 -> 2 rows.
      {1, 2, 1, 3, {1, 2}, {1, 2, 2}},
      {1, 4, 1, 2, {1, 2, 3, 4}, {1, 3}},
      // Same size: a copy.
      {2, 2, 2, 2, {1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    FilledBitmap bitmap(unsigned(c.dw), unsigned(c.dh), 0xEE);
    bitmap.StretchPixels(0, 0, c.sw, c.sh, c.dw, c.dh, c.source.data());
    EXPECT_EQ(Pixels(bitmap), c.expected) << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
  }
  // Clipped at every edge; a zero source size draws nothing.
  FilledBitmap small(2, 2, 0xEE);
  const uint32_t four[] = {1, 2, 3, 4};
  small.StretchPixels(-1, 1, 2, 2, 4, 4, four);
  EXPECT_EQ(Pixels(small), (std::vector<uint32_t>{0xEE, 0xEE, 1, 2}));
  small.StretchPixels(0, 0, 0, 2, 4, 4, four);
  EXPECT_EQ(Pixels(small), (std::vector<uint32_t>{0xEE, 0xEE, 1, 2}));
}

TEST(DCBitmap, BlendArgbMixesEachChannelAndKeepsTheLargerAlpha) {
  EXPECT_EQ(BlendArgb(0xFF102030, 0x80FFFFFF), 0xFF878F97u);  // 255*128/255 + 0x10*127/255 ...
  EXPECT_EQ(BlendArgb(0x40102030, 0xFF405060), 0xFF405060u);
  EXPECT_EQ(BlendArgb(0x40102030, 0x00405060), 0x40102030u);
  EXPECT_EQ(BlendArgb(0x00000000, 0x7FFFFFFF), 0x7F7F7F7Fu);
}

TEST(DCBitmap, BlendPixelsCopiesTheSourceRectangle) {
  // Source 3 x 2 (pitch 3).
  const uint32_t source[] = {0x80FFFFFF, kKey, 0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C};
  FilledBitmap bitmap(3, 2, 0xFF102030);
  bitmap.BlendPixels(0, 0, 0, 0, 3, 2, source, 3, 2, true, true);
  EXPECT_EQ(Pixels(bitmap), (std::vector<uint32_t>{0xFF878F97, 0xFF102030, 0xFF010203, 0xFF040506, 0xFF070809,
                                                   0xFF0A0B0C}));
  FilledBitmap stored(3, 2, 0);
  // Columns 1..4 of rows 1..2: column 3 and beyond and row 2 are outside the source.
  stored.BlendPixels(1, 0, 1, 1, 5, 3, source, 3, 2, false, false);
  EXPECT_EQ(Pixels(stored), (std::vector<uint32_t>{0, 0xFF070809, 0xFF0A0B0C, 0, 0, 0}));
}

TEST(DCBitmap, BlendFromAddsOpaqueAlphaOrBlends) {
  FilledBitmap source(3, 2, 0x00123456);
  source.GetPixels()[1] = kKey;
  source.GetPixels()[2] = 0x80123456;
  FilledBitmap target(4, 2, 0xFFABCDEF);
  target.BlendFrom(2, 0, 0, 5, source);  // more rows than the source has; cut at the right edge
  EXPECT_EQ(Pixels(target), (std::vector<uint32_t>{0xFFABCDEF, 0xFFABCDEF, 0xFF123456, 0xFFABCDEF, 0xFFABCDEF,
                                                   0xFFABCDEF, 0xFF123456, 0xFF123456}));
  // Cut at the top, at the bottom, and wholly outside.
  FilledBitmap tall(1, 3, 0x00000001);
  tall.GetPixels()[1] = 0x00000002;
  tall.GetPixels()[2] = 0x00000003;
  struct Case {
    int x, y;
    std::vector<uint32_t> expected;
  } cases[] = {
      {0, -1, {0xFF000002, 0xFF000003}},
      {0, 1, {0xEE, 0xFF000001}},
      {0, 2, {0xEE, 0xEE}},
      {1, 0, {0xEE, 0xEE}},
      {-1, 0, {0xEE, 0xEE}},
  };
  for (const Case& c : cases) {
    FilledBitmap column(1, 2, 0xEE);
    column.BlendFrom(c.x, c.y, 0, 3, tall);
    EXPECT_EQ(Pixels(column), c.expected) << c.x << "," << c.y;
  }
  // 0x80123456 + 0xFF000000 wraps to alpha 0x7F.
  FilledBitmap wrap(3, 1, 0);
  wrap.BlendFrom(-2, 0, 0, 1, source);
  EXPECT_EQ(Px(wrap, 0, 0), 0x7F123456u);

  source.alphaMode = 1;
  FilledBitmap blended(3, 1, 0xFF102030);
  blended.GetPixels()[0] = 0xFF102030;
  source.GetPixels()[0] = 0x80FFFFFF;
  blended.BlendFrom(0, 0, 0, 1, source);
  EXPECT_EQ(Px(blended, 0, 0), 0xFF878F97u);
}

// Rows long enough to be copied several pixels at a time, the key in every
// position of such a group and in the rest a row leaves over, at offsets that
// cut the source at each edge: the pixel-by-pixel rule.
TEST(DCBitmap, BlendFromOfWideRowsMatchesThePixelByPixelRule) {
  constexpr int kW = 11, kH = 3, kTargetW = 13, kTargetH = 4;
  FilledBitmap source(kW, kH, 0);
  for (int i = 0; i < kW * kH; ++i)
    source.GetPixels()[i] = i % 5 == 2 || i % 7 == 0 ? kKey : 0x80000000u + uint32_t(i) * 0x010203u;
  for (int y = -3; y <= 4; ++y)
    for (int x = -12; x <= 13; ++x) {
      FilledBitmap target(kTargetW, kTargetH, 0xFFABCDEF);
      target.BlendFrom(x, y, 0, kH, source);
      std::vector<uint32_t> want(kTargetW * kTargetH, 0xFFABCDEF);
      for (int r = 0; r < kH; ++r)
        for (int c = 0; c < kW; ++c) {
          const int dx = x + c, dy = y + r;
          const uint32_t p = Px(source, c, r);
          if (dx < 0 || dy < 0 || dx >= kTargetW || dy >= kTargetH || p == kKey) continue;
          want[size_t(dy) * kTargetW + size_t(dx)] = p + 0xFF000000u;
        }
      EXPECT_EQ(Pixels(target), want) << x << ", " << y;
    }
}

// A bitmap made or filled with the colour key and not drawn into since blends
// nothing and is not filled with the key again; each way of drawing into it
// makes it blend again.
TEST(DCBitmap, AKeyedBitmapBlendsOnlyOnceDrawnInto) {
  constexpr uint32_t kBelow = 0xFF102030, kDrawn = 0x00445544;  // the same after Fill swaps red and blue
  const auto blendOnto = [](const CDCBitmap& child) {
    FilledBitmap parent(4, 2, kBelow);
    parent.BlendFrom(0, 0, 0, 2, child);
    return Px(parent, 1, 0);
  };
  const uint32_t one[] = {kDrawn};
  FilledBitmap drawn(4, 2, kDrawn);
  const std::vector<std::pair<const char*, std::function<void(CDCBitmap&)>>> draws = {
      {"fill", [](CDCBitmap& b) { DcRect r{1, 0, 2, 1}; b.Fill(&r, kDrawn); }},
      {"pixels", [](CDCBitmap& b) { b.GetPixels()[1] = kDrawn; }},
      {"put", [&](CDCBitmap& b) { b.PutPixels(1, 0, 1, 1, one, false); }},
      {"stretch", [&](CDCBitmap& b) { b.StretchPixels(1, 0, 1, 1, 1, 1, one); }},
      {"blend pixels", [&](CDCBitmap& b) { b.BlendPixels(1, 0, 0, 0, 1, 1, one, 1, 1, false, false); }},
      {"copy", [&](CDCBitmap& b) { b.CopyFrom(1, 0, 0, 0, 1, 1, drawn); }},
      {"blend", [&](CDCBitmap& b) { b.BlendFrom(0, 0, 0, 2, drawn); }},
      {"dc", [](CDCBitmap& b) {
         DcCanvas* canvas = nullptr;
         ASSERT_TRUE(b.GetDC(canvas));
         b.GetPixels()[1] = kDrawn;
       }},
  };
  for (const auto& [name, draw] : draws) {
    CDCBitmap child(4, 2, nullptr, kKey);
    EXPECT_EQ(blendOnto(child), kBelow) << name;
    child.Fill(nullptr, kKey);  // a window's first clear: still the key everywhere
    EXPECT_EQ(Pixels(child), std::vector<uint32_t>(8, kKey)) << name;
    draw(child);
    const uint32_t expected = name == std::string("blend") ? kDrawn + 0xFF000000u : kDrawn;
    EXPECT_EQ(Px(child, 1, 0), expected) << name;
    EXPECT_EQ(blendOnto(child), expected + 0xFF000000u) << name;
    // Cleared with the key again: nothing to blend once more; a partial
    // clear leaves what it did not cover.
    DcRect part{0, 1, 4, 2};
    child.Fill(&part, kKey);
    EXPECT_EQ(blendOnto(child), expected + 0xFF000000u) << name;
    child.Fill(nullptr, 0xFFFF00FF);
    EXPECT_EQ(blendOnto(child), kBelow) << name;
  }
  // Made keyed, the key is in its pixels by the time they are read or copied,
  // over whatever a pooled buffer held before.
  auto pool = std::make_shared<PixelPool>();
  const unsigned side = 256;  // a pooled size
  { CDCBitmap({side, side, nullptr, 0x12345678, pool}); }
  CDCBitmap reused(side, side, nullptr, kKey, pool);
  FilledBitmap copy(2, 1, kBelow);
  copy.CopyFrom(0, 0, 5, 5, 2, 1, reused);
  EXPECT_EQ(Pixels(copy), (std::vector<uint32_t>{kKey, kKey}));
  DcRect corner{0, 0, 1, 1};
  reused.Fill(&corner, kDrawn);
  const std::vector<uint32_t> pixels = Pixels(reused);
  EXPECT_EQ(pixels[0], kDrawn);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kKey), ptrdiff_t(side) * side - 1);
  // A bitmap made with another fill, or an alpha bitmap, blends as ever.
  CDCBitmap zeroed(4, 2);
  EXPECT_EQ(blendOnto(zeroed), 0xFF000000u);
  CDCBitmap alpha(4, 2, nullptr, kKey);
  alpha.alphaMode = 1;
  EXPECT_EQ(blendOnto(alpha), BlendArgb(kBelow, kKey));
}

// Placed anywhere, partly or wholly outside, the source lands exactly where
// a pixel-by-pixel copy puts it, keyed pixels left out.
TEST(DCBitmap, BlendFromIsCutOnEverySide) {
  FilledBitmap source(3, 3, 0);
  for (int i = 0; i < 9; ++i) source.GetPixels()[i] = i == 4 ? kKey : 0x00010000u * uint32_t(i + 1);
  for (const auto& [x, y] : {std::pair{1, 1}, {-2, 0}, {3, -2}, {-1, -1}, {4, 0}, {0, 3}, {-3, 0}, {0, -3}, {2, 2}}) {
    FilledBitmap target(4, 3, 0xFFABCDEF);
    target.BlendFrom(x, y, 0, 3, source);
    std::vector<uint32_t> want(12, 0xFFABCDEF);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        const int dx = x + c, dy = y + r;
        const uint32_t p = source.GetPixels()[r * 3 + c];
        if (dx >= 0 && dx < 4 && dy >= 0 && dy < 3 && p != kKey) want[size_t(dy * 4 + dx)] = p + 0xFF000000u;
      }
    EXPECT_EQ(Pixels(target), want) << x << "," << y;
  }
}

TEST(DCBitmap, CopyFromIsCutToBothBitmaps) {
  FilledBitmap source(3, 3, 0);
  for (int i = 0; i < 9; ++i) source.GetPixels()[i] = uint32_t(i + 1);
  FilledBitmap target(3, 3, 0xEE);
  target.CopyFrom(1, 1, 0, 0, 2, 2, source);
  EXPECT_EQ(Pixels(target), (std::vector<uint32_t>{0xEE, 0xEE, 0xEE, 0xEE, 1, 2, 0xEE, 4, 5}));
  FilledBitmap clipped(3, 3, 0xEE);
  clipped.CopyFrom(-1, 2, 1, 1, 5, 5, source);
  EXPECT_EQ(Pixels(clipped), (std::vector<uint32_t>{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 6, 0xEE, 0xEE}));
}

TEST(DCBitmap, ResizeOnlyGrowsAndThenDropsTheTextures) {
  FakeBridge bridge;
  FilledBitmap bitmap(10, 10, 7, &bridge);
  bitmap.Render(0, 0, 10, 10, 0);
  EXPECT_EQ(bitmap.GetTextures().size(), 1u);
  bitmap.Resize(5, 10);
  EXPECT_EQ(bitmap.GetWidth(), 10u);
  EXPECT_EQ(Px(bitmap, 9, 9), 0xFF000007u);  // kept (alpha forced by the upload)
  EXPECT_EQ(bitmap.GetTextures().size(), 1u);
  bitmap.Resize(12, 4);  // larger in one direction: exactly the asked size
  EXPECT_EQ(bitmap.GetWidth(), 12u);
  EXPECT_EQ(bitmap.GetHeight(), 4u);
  EXPECT_TRUE(bitmap.GetTextures().empty());
  EXPECT_TRUE(bitmap.IsChanged());
}

TEST(DCBitmap, WithoutPixelsEveryOperationIsIgnoredButTheDCIsLent) {
  FakeBridge bridge;
  CDCBitmap huge(CDCBitmap::kMaxSide + 1, 2, &bridge);
  EXPECT_EQ(huge.GetPixels(), nullptr);
  const uint32_t one[] = {1};
  huge.Fill(nullptr, 1);
  huge.PutPixels(0, 0, 1, 1, one, false);
  huge.StretchPixels(0, 0, 1, 1, 2, 2, one);
  huge.AddBrightness(0, 0, 1, 1, 5);
  huge.AlphaFromLuminance(3);
  huge.Render(0, 0, 1, 1, 0);
  EXPECT_TRUE(huge.GetTextures().empty());
  DcCanvas* canvas = nullptr;
  EXPECT_TRUE(huge.GetDC(canvas));
  EXPECT_NE(canvas, nullptr);
  canvas->TextOut(0, 0, u"abc");  // draws nowhere
}

TEST(DCBitmap, TilesOf600x300UploadAndDraw) {
  FakeBridge bridge;
  FilledBitmap bitmap(600, 300, 0x00102030, &bridge);
  bitmap.GetPixels()[size_t(299) * 600 + 599] = 0x00ABCDEF;
  bitmap.Render(10, 20, 600, 300, 77);
  ASSERT_EQ(bitmap.GetTextures().size(), 6u);
  const int widths[] = {256, 256, 88, 256, 256, 88};
  const int heights[] = {256, 256, 256, 44, 44, 44};
  for (int t = 0; t < 6; ++t) {
    auto* tile = static_cast<FakeSurface*>(bitmap.GetTextures()[t].get());
    SCOPED_TRACE(t);
    EXPECT_EQ(tile->GetWidth(), widths[t]);
    EXPECT_EQ(tile->GetHeight(), heights[t]);
    EXPECT_EQ(tile->GetKind(), kDcKind1555);
    ASSERT_EQ(tile->copies.size(), 1u);
    EXPECT_EQ(tile->copies[0].width, widths[t]);
    EXPECT_EQ(tile->copies[0].height, heights[t]);
    EXPECT_EQ(tile->copies[0].pitch, 600);
    EXPECT_EQ(tile->copies[0].pixels.front(), 0xFF102030u);  // alpha forced to 255
    ASSERT_EQ(tile->draws.size(), 1u);
    EXPECT_EQ(tile->draws[0].x, 10 + 256 * (t % 3));
    EXPECT_EQ(tile->draws[0].y, 20 + 256 * (t / 3));
    EXPECT_EQ(tile->draws[0].width, widths[t]);
    EXPECT_EQ(tile->draws[0].height, heights[t]);
    EXPECT_EQ(tile->draws[0].argument, 77);
  }
  auto* last = static_cast<FakeSurface*>(bitmap.GetTextures()[5].get());
  EXPECT_EQ(last->copies[0].pixels.back(), 0xFFABCDEFu);
  // Unchanged: drawn again without another upload.
  bitmap.Render(0, 0, 600, 300, 0);
  EXPECT_EQ(last->copies.size(), 1u);
  EXPECT_EQ(last->draws.size(), 2u);
  bitmap.Fill(nullptr, 0);
  bitmap.Render(0, 0, 600, 300, 0);
  EXPECT_EQ(last->copies.size(), 2u);
  EXPECT_EQ(bridge.made.size(), 6u);
}

// A window repainted every frame with the same picture goes to its textures
// once; a change of one pixel uploads again, in both alpha modes.
TEST(DCBitmap, ARepaintWithTheSamePictureIsNotUploadedAgain) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    FakeBridge bridge;
    FilledBitmap bitmap(300, 40, 0x40102030, &bridge);
    bitmap.alphaMode = mode;
    bitmap.Render(0, 0, 300, 40, 0);
    const uint64_t first = bitmap.UploadCount();
    EXPECT_EQ(first, 1u);
    for (int frame = 0; frame < 3; ++frame) {
      bitmap.Fill(nullptr, 0x40302010);  // the same picture again (red and blue exchanged)
      EXPECT_TRUE(bitmap.IsChanged());
      bitmap.Render(0, 0, 300, 40, 0);
      EXPECT_FALSE(bitmap.IsChanged());
    }
    EXPECT_EQ(bitmap.UploadCount(), first);
    bitmap.GetPixels()[size_t(39) * 300 + 299] ^= 1;
    DcCanvas* canvas = nullptr;
    bitmap.GetDC(canvas);  // drawn into
    bitmap.Render(0, 0, 300, 40, 0);
    EXPECT_EQ(bitmap.UploadCount(), first + 1);
    auto* last = static_cast<FakeSurface*>(bitmap.GetTextures().back().get());
    ASSERT_FALSE(last->copies.empty());
    EXPECT_EQ(last->copies.back().pixels.back() & 0xFFFFFF, (bitmap.GetPixels()[size_t(39) * 300 + 299]) & 0xFFFFFF);
    for (const auto& texture : bitmap.GetTextures()) EXPECT_EQ(static_cast<FakeSurface*>(texture.get())->draws.size(), 5u);
  }
}

// Every pixel counts, wherever it falls in the digest's blocks of eight and in
// the pixels past the last block (13 x 3: four blocks, three pairs, one
// pixel); an opaque bitmap's pixels come out opaque.
TEST(DCBitmap, AChangeOfAnyOnePixelUploadsAgain) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    FakeBridge bridge;
    FilledBitmap bitmap(13, 3, 0x00102030, &bridge);
    bitmap.alphaMode = mode;
    bitmap.Render(0, 0, 13, 3, 0);
    for (size_t i = 0; i < 39; ++i)
      EXPECT_EQ(bitmap.GetPixels()[i] >> 24, mode == 0 ? 0xFFu : 0u) << i;
    for (size_t i = 0; i < 39; ++i) {
      const uint64_t before = bitmap.UploadCount();
      bitmap.GetPixels()[i] ^= 0x100;
      DcCanvas* canvas = nullptr;
      bitmap.GetDC(canvas);
      bitmap.Render(0, 0, 13, 3, 0);
      EXPECT_EQ(bitmap.UploadCount(), before + 1) << i;
    }
  }
}

TEST(DCBitmap, ABridgeGivenLaterMakesTheTexturesAnew) {
  FilledBitmap bitmap(8, 8, 7);
  bitmap.Render(0, 0, 8, 8, 0);  // no bridge: nothing to show it through
  EXPECT_TRUE(bitmap.GetTextures().empty());
  FakeBridge first, second;
  bitmap.SetBridge(&first);
  bitmap.Render(0, 0, 8, 8, 0);
  ASSERT_EQ(bitmap.GetTextures().size(), 1u);
  EXPECT_EQ(first.made.size(), 1u);
  // Another bridge: the first one's textures go, the pixels are uploaded again.
  bitmap.SetBridge(&second);
  EXPECT_TRUE(bitmap.GetTextures().empty());
  bitmap.Render(0, 0, 8, 8, 0);
  EXPECT_EQ(second.made.size(), 1u);
  auto* texture = static_cast<FakeSurface*>(bitmap.GetTextures()[0].get());
  ASSERT_EQ(texture->copies.size(), 1u);
  EXPECT_EQ(texture->copies[0].pixels.front(), 0xFF000007u);
}

TEST(DCBitmap, AlphaModeOneUploadsOneTextureWithItsAlpha) {
  FakeBridge bridge;
  FilledBitmap bitmap(300, 20, 0x40102030, &bridge);
  bitmap.alphaMode = 1;
  bitmap.Render(5, 6, 300, 20, 1);
  ASSERT_EQ(bitmap.GetTextures().size(), 1u);
  auto* texture = static_cast<FakeSurface*>(bitmap.GetTextures()[0].get());
  EXPECT_EQ(texture->GetKind(), kDcKind8888);
  EXPECT_EQ(texture->GetWidth(), 300);
  EXPECT_EQ(texture->copies[0].pixels.front(), 0x40102030u);
  ASSERT_EQ(texture->draws.size(), 1u);
  EXPECT_EQ(texture->draws[0].x, 5);
}

TEST(DCBitmap, UploadToTextureMakesOrRefillsTheSlot) {
  FakeBridge bridge;
  FilledBitmap bitmap(4, 2, 0x00010203, &bridge);
  std::unique_ptr<DcSurface> slot;
  bitmap.UploadToTexture(slot);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(bridge.lastKeepSize);
  auto* texture = static_cast<FakeSurface*>(slot.get());
  EXPECT_EQ(texture->copies.back().pixels.front(), 0xFF010203u);
  bitmap.Fill(nullptr, 0x00FFFFFF);
  bitmap.UploadToTexture(slot);
  EXPECT_EQ(texture->copies.size(), 2u);
  EXPECT_EQ(texture->copies.back().pixels.front(), 0xFFFFFFFFu);
  EXPECT_EQ(bridge.made.size(), 1u);
}

TEST(DCBitmap, AlphaFromLuminance) {
  FilledBitmap bitmap(3, 1, 0);
  bitmap.GetPixels()[0] = 0x00FFFFFF;
  bitmap.GetPixels()[1] = 0x00302010;  // average 32
  bitmap.GetPixels()[2] = 0x12000000;
  bitmap.AlphaFromLuminance(64);
  EXPECT_EQ(Pixels(bitmap), (std::vector<uint32_t>{0xFFFFFFFF, 0x7F302010, 0x00000000}));
  bitmap.AlphaFromLuminance(0);  // not a divisor: nothing
  EXPECT_EQ(Px(bitmap, 1, 0), 0x7F302010u);
}

class SpriteDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Image 0: 4 x 2; image 1: 1 x 1.
    TestImage a{4, 2, {1, 2, 3, 4, 5, 0, 6, 7}};
    TestImage b{1, 1, {9}};
    auto file = MakeSprite({a, b}, RedRampPalette());
    ASSERT_TRUE(sprite.LoadFromMemory("test.spr", file.data(), file.size()));
  }
  ActMotion Motion(int index, uint32_t flags) {
    ActMotion motion;
    ActClip clip;
    clip.spriteIndex = index;
    clip.flags = flags;
    motion.clips.push_back(clip);
    return motion;
  }
  CSprRes sprite;
};

TEST_F(SpriteDrawing, IndexedSpriteIsCentredClippedAndMirrored) {
  const uint32_t E = 0xEE;
  struct Case {
    int x, y;
    uint32_t flags;
    std::vector<uint32_t> expected;  // 3 x 2 bitmap
  } cases[] = {
      // Top-left at (-1, 0): source column 0 is cut off.
      {1, 1, 0, {Red(2), Red(3), Red(4), E, Red(6), Red(7)}},
      // Mirrored at the same place: each destination column shows the mirrored source column.
      {1, 1, 1, {Red(3), Red(2), Red(1), Red(6), E, Red(5)}},
      // Top-left at (1, 0), cut at the right edge.
      {3, 1, 0, {E, Red(1), Red(2), E, Red(5), E}},
      {3, 1, 1, {E, Red(4), Red(3), E, Red(7), Red(6)}},
      // Off the bitmap entirely.
      {50, 50, 1, {E, E, E, E, E, E}},
  };
  for (const Case& c : cases) {
    FilledBitmap bitmap(3, 2, E);
    ActMotion motion = Motion(0, c.flags);
    bitmap.DrawIndexedSprite(c.x, c.y, &sprite, &motion, sprite.GetPalette());
    EXPECT_EQ(Pixels(bitmap), c.expected) << c.x << "," << c.y << " flags " << c.flags;
  }
}

TEST_F(SpriteDrawing, IndexedSpriteTakesTheGivenPaletteAndSkipsMissingImages) {
  FilledBitmap bitmap(1, 1, 0xEE);
  ActMotion motion = Motion(1, 0);
  motion.clips.push_back(ActClip{});  // spriteIndex -1
  ActClip missing;
  missing.spriteIndex = 5;
  motion.clips.push_back(missing);
  uint32_t palette[256] = {};
  palette[9] = 0x8000 | 0x1F;  // blue 31
  bitmap.DrawIndexedSprite(0, 0, &sprite, &motion, palette);
  EXPECT_EQ(Px(bitmap, 0, 0), 0xFF0000F8u);
  bitmap.DrawIndexedSprite(0, 0, &sprite, &motion, nullptr);
  EXPECT_EQ(Px(bitmap, 0, 0), Red(9));
  bitmap.DrawIndexedSprite(0, 0, nullptr, &motion, palette);
  bitmap.DrawIndexedSprite(0, 0, &sprite, nullptr, palette);
}

TEST(DCBitmapImages, DrawImageScaledByTextureKind) {
  FakeSurface t4444(3, 1, kDcKind4444);
  t4444.SetTexel16(0, 0, 0xF123);  // alpha 15: exact colour, alpha 0
  t4444.SetTexel16(1, 0, 0x8FFF);  // alpha 8: mixed at 0.5333
  t4444.SetTexel16(2, 0, 0x0FFF);  // alpha 0: skipped
  FilledBitmap bitmap(3, 1, 0xFF646464);
  bitmap.DrawImageScaled(0, 0, &t4444, 0, 0, 3, 1, false, 1, 1);
  EXPECT_EQ(Pixels(bitmap), (std::vector<uint32_t>{0x00102030, 0x00AEAEAE, 0xFF646464}));
  EXPECT_EQ(t4444.locks, 1);
  EXPECT_EQ(t4444.unlocks, 1);

  FakeSurface t1555(2, 1, kDcKind1555);
  t1555.SetTexel16(0, 0, 0x8000 | 31 << 10 | 16);  // red 31, blue 16
  t1555.SetTexel16(1, 0, 0x7FFF);                  // bit 15 clear: skipped
  FilledBitmap scaled(5, 3, 0);
  scaled.DrawImageScaled(1, 0, &t1555, 0, 0, 2, 1, true, 2, 3);  // mirrored, 2 x 3 blocks
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(Px(scaled, 1, y), 0u);
    EXPECT_EQ(Px(scaled, 2, y), 0u);
    EXPECT_EQ(Px(scaled, 3, y), 0xFFF80080u);
    EXPECT_EQ(Px(scaled, 4, y), 0xFFF80080u);
  }
  // A source rectangle past the texture reads nothing outside it; other kinds draw nothing.
  FilledBitmap cut(4, 1, 0);
  cut.DrawImageScaled(0, 0, &t1555, 1, 0, 4, 2, false, 1, 1);
  EXPECT_EQ(Pixels(cut), (std::vector<uint32_t>{0, 0, 0, 0}));
  FakeSurface t8888(1, 1, kDcKind8888);
  cut.DrawImageScaled(0, 0, &t8888, 0, 0, 1, 1, false, 1, 1);
  EXPECT_EQ(Px(cut, 0, 0), 0u);
  t1555.failLock = true;
  cut.DrawImageScaled(0, 0, &t1555, 0, 0, 1, 1, false, 1, 1);
  EXPECT_EQ(Px(cut, 0, 0), 0u);
}

TEST(DCBitmapImages, DrawImageTintedMixesByTheColourAlpha) {
  FakeSurface texture(2, 1, kDcKind1555);
  texture.SetTexel16(0, 0, 0x8000 | 31 << 10 | 31 << 5 | 31);  // white (248)
  texture.SetTexel16(1, 0, 0x8000 | 31);                      // blue
  FilledBitmap plain(2, 1, 0xFF646464);
  plain.DrawImageTinted(0, 0, 2, 1, &texture, 2, 1, 1.0f, 1.0f, 0xFFFFFFFF, false, 0, 0, 0, 0);
  EXPECT_EQ(Pixels(plain), (std::vector<uint32_t>{0xFFF8F8F8, 0xFF0000F8}));

  FilledBitmap half(1, 1, 0xFF646464);
  half.DrawImageTinted(0, 0, 1, 1, &texture, 2, 1, 1.0f, 1.0f, 0x80FF0000, false, 0, 0, 0, 0);
  EXPECT_EQ(Px(half, 0, 0), 0xFFAE3131u);  // red 100*0.498 + 248*0.502; green and blue 100*0.498

  // Doubled and mirrored inside a region at (1, 1) of 3 x 1, starting one pixel left of it.
  FilledBitmap region(5, 3, 0);
  region.DrawImageTinted(1, 1, 3, 1, &texture, 2, 1, 2.0f, 1.0f, 0xFFFFFFFF, true, -1, 0, 0, 0);
  EXPECT_EQ(Px(region, 1, 1), 0xFF0000F8u);
  EXPECT_EQ(Px(region, 2, 1), 0xFFF8F8F8u);
  EXPECT_EQ(Px(region, 3, 1), 0xFFF8F8F8u);
  EXPECT_EQ(Px(region, 0, 1), 0u);
  EXPECT_EQ(Px(region, 4, 1), 0u);

  // Refused: region past the bitmap, colour 0, no scale.
  FilledBitmap refused(2, 1, 7);
  refused.DrawImageTinted(1, 0, 2, 1, &texture, 2, 1, 1.0f, 1.0f, 0xFFFFFFFF, false, 0, 0, 0, 0);
  refused.DrawImageTinted(0, 0, 2, 1, &texture, 2, 1, 1.0f, 1.0f, 0, false, 0, 0, 0, 0);
  refused.DrawImageTinted(0, 0, 2, 1, &texture, 2, 1, 0.0f, 1.0f, 0xFFFFFFFF, false, 0, 0, 0, 0);
  EXPECT_EQ(Pixels(refused), (std::vector<uint32_t>{7, 7}));
}

TEST_F(SpriteDrawing, ActMotionDrawsFromTheAtlasAtTheZoomedOffset) {
  FakeBridge bridge;
  FakeSurface atlas(128, 8, kDcKind1555);
  atlas.SetTexel16(64, 0, 0x8000 | 31 << 10);
  bridge.atlasTexture = &atlas;
  bridge.atlasU = 0.25f;  // 64 texels in

  ActMotion motion = Motion(1, 0);
  motion.clips[0].x = 3;
  motion.clips[0].y = 4;
  FilledBitmap bitmap(20, 12, 0, &bridge);
  bitmap.DrawActMotion(0, 0, 20, 12, &sprite, &motion, 1, 0, 2.0f, nullptr);
  EXPECT_EQ(bridge.lastAtlasPalette, sprite.GetPalette());
  EXPECT_EQ(bridge.lastAtlasImage, sprite.GetImage(0, 1));
  // Position (3 * 2 + 1, 4 * 2), a 2 x 2 block.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) {
      bool inBlock = (x == 7 || x == 8) && (y == 8 || y == 9);
      EXPECT_EQ(Px(bitmap, x, y), inBlock ? 0xFFF80000u : 0u) << x << "," << y;
    }
  uint32_t palette[256] = {};
  bitmap.DrawActMotion(0, 0, 20, 12, &sprite, &motion, 1, 0, 2.0f, palette);
  EXPECT_EQ(bridge.lastAtlasPalette, palette);
  // No atlas texture: nothing drawn.
  bridge.atlasTexture = nullptr;
  FilledBitmap empty(20, 12, 0, &bridge);
  empty.DrawActMotion(0, 0, 20, 12, &sprite, &motion, 1, 0, 2.0f, nullptr);
  for (uint32_t p : Pixels(empty)) EXPECT_EQ(p, 0u);
}

TEST(DCSurfaceContext, ForwardsToTheSurface) {
  FakeBridge bridge;
  CDCSurface dc(&bridge, 64, 32);
  ASSERT_NE(bridge.lastSurface, nullptr);
  FakeSurface& surface = *bridge.lastSurface;
  dc.Resize(32, 32);
  EXPECT_EQ(surface.creates, 0);
  dc.Resize(65, 10);
  EXPECT_EQ(surface.creates, 1);
  const uint32_t pixels[] = {1, 2, 3, 4};
  dc.PutPixels(1, 2, 2, 2, pixels, true);
  dc.StretchPixels(3, 4, 2, 1, 8, 8, pixels);
  ASSERT_EQ(surface.copies.size(), 2u);
  EXPECT_TRUE(surface.copies[0].keyed);
  EXPECT_EQ(surface.copies[1].width, 2);
  EXPECT_EQ(surface.copies[1].height, 1);
  DcRect rect{1, 2, 3, 4};
  dc.Fill(&rect, 0x123);
  EXPECT_EQ(surface.fillColours, (std::vector<uint32_t>{0x123}));
  dc.Render(5, 6, 7, 8, 9);
  ASSERT_EQ(surface.draws.size(), 1u);
  EXPECT_EQ(surface.draws[0].argument, 9);
  DcCanvas* canvas = nullptr;
  EXPECT_TRUE(dc.GetDC(canvas));
  dc.ReleaseDC(canvas);
  EXPECT_EQ(surface.releases, 1);

  // Without a render system there is no surface, and nothing happens.
  CDCSurface none(nullptr, 8, 8);
  EXPECT_FALSE(none.GetDC(canvas));
  none.Fill(nullptr, 1);
  none.Render(0, 0, 1, 1, 0);
}

}  // namespace
