// The widening of a texture's changed rectangle into 0xAARRGGBB words, as
// the uploads send it: for every format images hold, keyed or not, each
// texel of a rectangle that starts inside the image and is an odd number of
// texels wide widens as the texel alone does, and the colour key's range
// gives alpha 0 to the texels within it and full alpha to the rest.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gfx/TexelExpand.h"

namespace {

using namespace platform::gfx;

struct Case {
  Format format;
  bool keyed;
  uint32_t keyLow, keyHigh;
};

class TexelExpandTest : public ::testing::TestWithParam<Case> {};

TEST_P(TexelExpandTest, EachTexelOfTheRectangleWidensAsItselfWithTheKeyApplied) {
  const Case c = GetParam();
  Image image(37, 9, c.format);
  const int bpp = BytesPerPixel(c.format);
  uint32_t seed = 99;
  for (uint8_t& b : image.bytes) {
    seed = seed * 1103515245u + 12345u;
    b = uint8_t(seed >> 16);
  }
  // A few texels exactly at the key's bounds, with the high byte of 32-bit
  // texels set (it takes no part in the key).
  auto put = [&](int x, int y, uint32_t v) { std::memcpy(image.Row(y) + x * bpp, &v, size_t(bpp)); };
  put(3, 2, c.keyLow | (bpp == 4 ? 0x80000000u : 0));
  put(4, 2, c.keyHigh);
  put(30, 7, c.keyLow);
  const Rect r{3, 1, 34, 8};  // 31 texels wide, not starting at the image's edge
  std::vector<uint32_t> out(5, 0xDEADBEEF);
  ExpandToArgb(image, r, c.keyed, c.keyLow, c.keyHigh, out);
  ASSERT_EQ(out.size(), size_t(r.Width()) * r.Height());
  int keyedTexels = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      uint32_t t = 0;
      std::memcpy(&t, image.Row(y) + x * bpp, size_t(bpp));
      uint32_t want = TexelToArgb(c.format, t);
      if (c.keyed) {
        const uint32_t cmp = bpp == 4 ? (t & 0x00FFFFFF) : t;
        const bool inKey = cmp >= c.keyLow && cmp <= c.keyHigh;
        keyedTexels += inKey;
        want = inKey ? (want & 0x00FFFFFF) : (want | 0xFF000000u);
      }
      ASSERT_EQ(out[size_t(y - r.top) * r.Width() + (x - r.left)], want) << "texel " << x << ", " << y;
    }
  }
  if (c.keyed) {
    EXPECT_GE(keyedTexels, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, TexelExpandTest,
                         ::testing::Values(Case{kFmtA1R5G5B5, false, 0, 0}, Case{kFmtA1R5G5B5, true, 0x7C1F, 0x7C1F},
                                           Case{kFmtX1R5G5B5, true, 0x0000, 0x00FF},
                                           Case{kFmtR5G6B5, false, 0, 0}, Case{kFmtR5G6B5, true, 0xF81F, 0xF81F},
                                           Case{kFmtA4R4G4B4, false, 0, 0}, Case{kFmtA4R4G4B4, true, 0x0F0F, 0x0F0F},
                                           Case{kFmtA8R8G8B8, false, 0, 0},
                                           Case{kFmtA8R8G8B8, true, 0xFF00FF, 0xFF00FF},
                                           Case{kFmtX8R8G8B8, true, 0x000000, 0x0F0F0F}));

}  // namespace
