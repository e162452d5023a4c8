/*
 * Builds small BMP, TGA, JPEG and PNG files in memory, decodes them with CBitmapRes and compares
 * the result, mostly pixel by pixel, with values worked out separately. Expected pixels are 32-bit
 * words with alpha in the top byte, then red, green and blue, top row first. Pattern supplies
 * repeatable input and Pixels copies a decoded picture out for comparison, while JPEG, being
 * lossy, is checked against libjpeg's own output. Several tests load again and again into one
 * CBitmapRes, so they also rely on a new load replacing the picture before it.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "ResTestSupport.h"
#include "resource/BitmapRes.h"
#include "resource/GifRes.h"
#include "resource/ResMgr.h"

using restest::Bytes;

namespace {

class BitmapResTest : public restest::ResTest {};

// Steps a linear congruential generator that wraps at 32 bits, so a seed gives the same pixels on
// every run. Bits 8 to 31 become the colour and alpha is forced to 0xFF, which lets formats
// without alpha be compared directly.
std::vector<uint32_t> Pattern(int w, int h, uint32_t seed = 1) {
  std::vector<uint32_t> out(size_t(w) * h);
  uint32_t x = seed;
  for (auto& p : out) {
    x = x * 1103515245u + 12345u;
    p = 0xFF000000u | (x >> 8 & 0xFFFFFF);
  }
  return out;
}

// Takes width x height words in one run, so it holds only while rows are stored without gaps
// between them.
std::vector<uint32_t> Pixels(const CBitmapRes& bmp) {
  return std::vector<uint32_t>(bmp.GetPixels(), bmp.GetPixels() + size_t(bmp.GetWidth()) * bmp.GetHeight());
}

TEST_F(BitmapResTest, Bmp24WithRowPaddingComesOutTopDown) {
  auto px = Pattern(3, 4);
  auto file = restest::MakeBmp24(3, 4, px);
  ASSERT_EQ(file.size(), 54u + 12u * 4);  // 9 bytes of pixels and 3 of padding per row
  WriteData("texture/a.bmp", file);
  // The name differs from the written file in case and has no folder: the lookup must ignore case
  // and add the texture folder.
  auto* bmp = resources_.GetAs<CBitmapRes>("A.BMP");
  ASSERT_NE(bmp, nullptr);
  EXPECT_EQ(bmp->GetWidth(), 3);
  EXPECT_EQ(bmp->GetHeight(), 4);
  EXPECT_FALSE(bmp->HasAlpha());
  EXPECT_EQ(Pixels(*bmp), px);
  EXPECT_EQ(bmp->GetPixel(2, 3), px[11]);
  // One point beyond each side. Without a range check (3, 0) would read index 0 * 3 + 3, the first
  // pixel of the next row, instead of the fixed answer with alpha 0.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 4}}) EXPECT_EQ(bmp->GetPixel(x, y), 0x00FF0000u);
}

TEST_F(BitmapResTest, Bmp8WithOddWidthAndShortColourTable) {
  // 5 x 3 with a 16-entry table; indices 16 and above lie beyond it and are drawn black.
  std::vector<uint8_t> palette;
  for (int i = 0; i < 16; ++i) palette.insert(palette.end(), {uint8_t(i), uint8_t(i * 2), uint8_t(i * 3), 0});
  // Index 15 is the last entry of the table and 16 the first beyond it, so both sides of the limit
  // are covered.
  std::vector<uint8_t> idx = {0, 1, 2, 3, 15, 4, 5, 6, 7, 8, 9, 10, 11, 200, 16};
  CBitmapRes bmp;
  auto file = restest::MakeBmp8(5, 3, idx, palette, 16);
  ASSERT_TRUE(bmp.LoadBmp(file.data(), file.size(), false));
  ASSERT_EQ(bmp.GetWidth(), 5);
  for (int k = 0; k < 15; ++k) {
    uint32_t i = idx[k];
    // Table entries are stored blue, green, red: entry 5 holds 5, 10, 15 and becomes 0xFF0F0A05.
    uint32_t want = i < 16 ? (0xFF000000u | (i * 3) << 16 | (i * 2) << 8 | i) : 0xFF000000u;
    EXPECT_EQ(bmp.GetPixels()[k], want) << k;
  }
  // coloursUsed 0 means 256 entries.
  std::vector<uint8_t> full(1024, 0);
  full[255 * 4 + 2] = 0xAB;
  file = restest::MakeBmp8(1, 1, {255}, full, 0);
  ASSERT_TRUE(bmp.LoadBmp(file.data(), file.size(), false));
  EXPECT_EQ(bmp.GetPixels()[0], 0xFFAB0000u);
  // A gap between the table and the pixels is refused.
  file = restest::MakeBmp8(1, 1, {1}, palette, 8);
  // The palette holds 16 entries but the header declares 8, which leaves 32 bytes between the
  // declared table and the pixels.
  EXPECT_FALSE(bmp.LoadBmp(file.data(), file.size(), false));
}

TEST_F(BitmapResTest, BmpRefusals) {
  CBitmapRes bmp;
  auto ok = restest::MakeBmp24(24, 24, Pattern(24, 24));
  // The last argument turns on a size restriction: 24 x 24 passes, one row more is refused, and
  // that same taller file loads once the argument is false.
  EXPECT_TRUE(bmp.LoadBmp(ok.data(), ok.size(), true));
  auto tall = restest::MakeBmp24(24, 25, Pattern(24, 25));
  EXPECT_FALSE(bmp.LoadBmp(tall.data(), tall.size(), true));
  EXPECT_TRUE(bmp.LoadBmp(tall.data(), tall.size(), false));
  for (uint16_t bits : {16, 32, 4, 1}) {
    auto other = ok;
    other[28] = uint8_t(bits);
    EXPECT_FALSE(bmp.LoadBmp(other.data(), other.size(), false)) << bits;
  }
  auto notBm = ok;
  notBm[0] = 'X';
  EXPECT_FALSE(bmp.LoadBmp(notBm.data(), notBm.size(), false));
  auto offset = ok;
  offset[10] = 55;  // 24-bit data may not start after the header
  EXPECT_FALSE(bmp.LoadBmp(offset.data(), offset.size(), false));
  auto negative = ok;
  // Byte 25 is the top byte of the little-endian height at offset 22, so 24 turns into 0xFF000018,
  // negative as a signed number.
  negative[25] = 0xFF;  // height < 0
  EXPECT_FALSE(bmp.LoadBmp(negative.data(), negative.size(), false));
  auto huge = ok;
  huge[21] = 0x40;  // width 0x40000018
  EXPECT_FALSE(bmp.LoadBmp(huge.data(), huge.size(), false));
  // Truncated: the last row may lack its padding but not its pixels.
  auto three = restest::MakeBmp24(3, 2, Pattern(3, 2));
  // The file is 54 + 2 * 12 = 78 bytes. Without 3 it still has 54 + 12 + 9 = 75, just enough for
  // the last row's pixels; without 4 one colour byte is missing.
  EXPECT_TRUE(bmp.LoadBmp(three.data(), three.size() - 3, false));
  EXPECT_FALSE(bmp.LoadBmp(three.data(), three.size() - 4, false));
  EXPECT_FALSE(bmp.LoadBmp(ok.data(), 40, false));
}

TEST_F(BitmapResTest, ScrambledBitmapsRoundTrip) {
  CBitmapRes bmp;
  auto px = Pattern(7, 5, 9);
  auto file = EncodeScrambledBitmap24(7, 5, px.data());
  ASSERT_FALSE(file.empty());
  // The same LoadBmp reads plain and scrambled files, so it has to tell them apart from the data
  // alone.
  ASSERT_TRUE(bmp.LoadBmp(file.data(), file.size(), false));
  EXPECT_EQ(Pixels(bmp), px);
  // A picture smaller than 24 x 24 is refused too when the restriction is on; the 24 x 24 one
  // below passes.
  EXPECT_FALSE(bmp.LoadBmp(file.data(), file.size(), true));
  EXPECT_FALSE(bmp.LoadBmp(file.data(), file.size() - 1, false));

  std::vector<uint8_t> palette = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
  std::vector<uint8_t> idx(24 * 24);
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint8_t(i % 4);  // index 3 is beyond the table
  file = EncodeScrambledBitmap8(24, 24, idx.data(), palette);
  ASSERT_TRUE(bmp.LoadBmp(file.data(), file.size(), true));
  // Entry 0 is 10, 20, 30 in blue, green, red order, hence red 0x1E, green 0x14 and blue 0x0A.
  EXPECT_EQ(bmp.GetPixel(0, 0), 0xFF1E140Au);
  EXPECT_EQ(bmp.GetPixel(2, 0), 0xFF5A5046u);
  EXPECT_EQ(bmp.GetPixel(3, 0), 0xFF000000u);
  file[16] = 2;
  EXPECT_FALSE(bmp.LoadBmp(file.data(), file.size(), false));
}

TEST_F(BitmapResTest, TgaRawAndRunLength) {
  auto px = Pattern(5, 3, 4);
  // Rows are 5 wide, so pixels 1 to 4 end the first row and 5 and 6 begin the second.
  px[1] = px[2] = px[3] = px[4] = px[5] = px[6] = 0x7F112233;  // a run crossing a row
  for (int bits : {24, 32}) {
    for (bool rle : {false, true}) {
      CBitmapRes bmp;
      auto file = restest::MakeTga(5, 3, bits, rle, px);
      ASSERT_TRUE(bmp.LoadTga(file.data(), file.size())) << bits << rle;
      EXPECT_TRUE(bmp.HasAlpha());
      for (size_t i = 0; i < px.size(); ++i) {
        // A 24-bit file cannot carry alpha: 0x7F112233 comes back as 0xFF112233, yet HasAlpha is
        // true for both depths.
        uint32_t want = bits == 32 ? px[i] : (px[i] | 0xFF000000u);
        ASSERT_EQ(bmp.GetPixels()[i], want) << bits << rle << i;
      }
      // Every truncation fails cleanly.
      for (size_t cut = 0; cut < file.size(); cut += 3) EXPECT_FALSE(bmp.LoadTga(file.data(), cut)) << cut;
    }
  }
  CBitmapRes bmp;
  auto empty = restest::MakeTga(4, 0, 24, false, {});
  EXPECT_TRUE(bmp.LoadTga(empty.data(), empty.size()));
  // Success does not promise pixels: a picture with no rows loads and leaves a null pointer.
  EXPECT_EQ(bmp.GetPixels(), nullptr);
  auto mapped = restest::MakeTga(1, 1, 24, false, {1});
  // Byte 1 announces a colour map and byte 2 is the image type, where 3 means greyscale; either
  // one is refused.
  mapped[1] = 1;
  EXPECT_FALSE(bmp.LoadTga(mapped.data(), mapped.size()));
  mapped[1] = 0;
  mapped[2] = 3;
  EXPECT_FALSE(bmp.LoadTga(mapped.data(), mapped.size()));
  // A run packet longer than the image is cut at its end.
  auto over = Bytes().U8(0).U8(0).U8(10).Fill(9).U16(2).U16(1).U8(24).U8(0).U8(0xFF).Raw("\x01\x02\x03").data;
  // Packet byte 0xFF has the run bit set and a count of 127 + 1 = 128, while the image has only 2
  // pixels. The colour bytes 1, 2, 3 are blue, green, red.
  ASSERT_TRUE(bmp.LoadTga(over.data(), over.size()));
  EXPECT_EQ(bmp.GetPixel(1, 0), 0xFF030201u);
}

// libjpeg's own decode, three channels, for comparison.
std::vector<uint8_t> ReferenceJpeg(const std::vector<uint8_t>& data, int& w, int& h) {
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  // The standard error handler ends the process on a fatal error, so this helper must be given
  // only valid files.
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), data.size());
  jpeg_read_header(&info, TRUE);
  // Has to come after the header is read, which sets the default colour space, and before
  // decompression starts, which fixes the output format.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  w = int(info.output_width);
  h = int(info.output_height);
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  // Each read advances output_scanline, which both ends the loop and selects the next destination
  // row.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb.data() + size_t(info.output_scanline) * w * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return rgb;
}

TEST_F(BitmapResTest, JpegMatchesLibjpegAndKeysNearMagenta) {
  // Tall pictures are decoded in several bands of rows, each keyed on its own.
  for (auto [w, h] : {std::pair{13, 9}, {16, 9}, {31, 9}, {24, 53}}) {
    auto px = Pattern(w, h, uint32_t(w));
    // Magenta blocks down the left edge and the last five columns: keyed both
    // in a row's blocks of eight pixels and in its rest.
    for (int y = 0; y < h; y += 8)
      for (int i = 0; i < 8; ++i) px[size_t(y) * w + i] = 0xFFFF00FF;
    for (int y = 0; y < h; ++y)
      for (int x = w - 5; x < w; ++x) px[size_t(y) * w + x] = 0xFFFF00FF;
    auto file = restest::MakeJpeg(w, h, px, 95);
    ASSERT_FALSE(file.empty());
    int rw = 0, rh = 0;
    auto ref = ReferenceJpeg(file, rw, rh);
    CBitmapRes bmp;
    ASSERT_TRUE(bmp.LoadJpeg(file.data(), file.size()));
    ASSERT_EQ(bmp.GetWidth(), w);
    ASSERT_EQ(bmp.GetHeight(), h);
    // Keyed pixels have alpha 0, but the flag stays false, so it does not reveal whether a JPEG
    // has transparent pixels.
    EXPECT_FALSE(bmp.HasAlpha());
    for (int k = 0; k < w * h; ++k) {
      uint8_t r = ref[k * 3], g = ref[k * 3 + 1], b = ref[k * 3 + 2];
      // The margins absorb compression error: 254, 3, 255 is keyed, 253, 0, 255 is not.
      bool key = r >= 254 && g <= 3 && b >= 254;
      uint32_t want = key ? 0x000A0A0Au : (0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b);
      ASSERT_EQ(bmp.GetPixels()[k], want) << w << " " << k;
    }
  }
  CBitmapRes bmp;
  // A flat magenta picture decodes to (near) magenta: the transparent dark grey.
  auto magenta = restest::MakeJpeg(16, 16, std::vector<uint32_t>(256, 0xFFFF00FF), 100);
  ASSERT_TRUE(bmp.LoadJpeg(magenta.data(), magenta.size()));
  EXPECT_EQ(bmp.GetPixel(5, 5), 0x000A0A0Au);
  auto almost = restest::MakeJpeg(16, 16, std::vector<uint32_t>(256, 0xFFF000FF), 100);
  ASSERT_TRUE(bmp.LoadJpeg(almost.data(), almost.size()));
  // Red 0xF0 is 240, well under the limit of 254, so the picture stays opaque.
  EXPECT_EQ(bmp.GetPixel(5, 5) >> 24, 0xFFu);
  auto file = restest::MakeJpeg(8, 8, Pattern(8, 8), 90);
  // Twenty bytes end before any picture data, which is a failure, unlike the cut further on.
  EXPECT_FALSE(bmp.LoadJpeg(file.data(), 20));
  EXPECT_FALSE(bmp.LoadJpeg(file.data(), 0));
  // Cut inside its picture data, a file still decodes (libjpeg warns and
  // fills the rest): the picture is kept whole.
  auto tall = restest::MakeJpeg(32, 48, Pattern(32, 48), 90);
  ASSERT_TRUE(bmp.LoadJpeg(tall.data(), tall.size() * 3 / 4));
  EXPECT_EQ(bmp.GetWidth(), 32);
  EXPECT_EQ(bmp.GetHeight(), 48);
}

std::vector<uint8_t> Row(std::initializer_list<int> v) {
  std::vector<uint8_t> out;
  for (int x : v) out.push_back(uint8_t(x));
  return out;
}

TEST_F(BitmapResTest, PngColourTypesBecomeArgb) {
  CBitmapRes bmp;
  // Palette with tRNS.
  auto file = restest::MakePng(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {Row({0, 1, 2})}, {255, 0, 0, 0, 255, 0, 0, 0, 255},
                               {0, 128});
  ASSERT_TRUE(bmp.LoadPng(file.data(), file.size()));
  EXPECT_TRUE(bmp.HasAlpha());
  // The transparency list covers indices 0 and 1 only, with alpha 0 and 128; index 2 has no entry
  // and is opaque.
  EXPECT_EQ(Pixels(bmp), (std::vector<uint32_t>{0x00FF0000, 0x8000FF00, 0xFF0000FF}));
  // Grey with tRNS becomes RGB with alpha.
  file = restest::MakePng(2, 1, PNG_COLOR_TYPE_GRAY, 8, {Row({7, 9})}, {}, {}, false, {9});
  ASSERT_TRUE(bmp.LoadPng(file.data(), file.size()));
  // For grey the transparency value names one shade: pixels equal to 9 get alpha 0 but keep their
  // colour.
  EXPECT_EQ(Pixels(bmp), (std::vector<uint32_t>{0xFF070707, 0x00090909}));
  // 2-bit grey expands to 8 bits.
  file = restest::MakePng(4, 1, PNG_COLOR_TYPE_GRAY, 2, {Row({0x1B})});
  ASSERT_TRUE(bmp.LoadPng(file.data(), file.size()));
  // 0x1B is 00 01 10 11 in binary, the levels 0 to 3, each multiplied by 85.
  EXPECT_EQ(Pixels(bmp), (std::vector<uint32_t>{0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}));
  // 16-bit RGBA is cut to its high bytes, with no gamma change.
  file = restest::MakePng(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {Row({0xFF, 0x12, 0x01, 0x34, 0x80, 0x56, 0x00, 0x40})});
  ASSERT_TRUE(bmp.LoadPng(file.data(), file.size()));
  // Samples are listed low byte first, so red is 0x12FF and must give 0x12; rounding would give
  // 0x13.
  EXPECT_EQ(Pixels(bmp), (std::vector<uint32_t>{0x40123456}));
  // Grey and alpha; interlaced RGB.
  file = restest::MakePng(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {Row({50, 60})});
  ASSERT_TRUE(bmp.LoadPng(file.data(), file.size()));
  EXPECT_EQ(Pixels(bmp), (std::vector<uint32_t>{0x3C323232}));
  std::vector<std::vector<uint8_t>> rows;
  std::vector<uint32_t> want;
  for (int y = 0; y < 9; ++y) {
    std::vector<uint8_t> r;
    for (int x = 0; x < 10; ++x) {
      r.insert(r.end(), {uint8_t(x * 20), uint8_t(y * 25), uint8_t(x + y)});
      want.push_back(0xFF000000u | uint32_t(x * 20) << 16 | uint32_t(y * 25) << 8 | uint32_t(x + y));
    }
    rows.push_back(r);
  }
  // At 10 x 9 the picture is larger than the 8 x 8 interlace tile in both directions, so partial
  // tiles are tested as well.
  file = restest::MakePng(10, 9, PNG_COLOR_TYPE_RGB, 8, rows, {}, {}, true);
  ASSERT_TRUE(bmp.LoadPng(file.data(), file.size()));
  EXPECT_EQ(Pixels(bmp), want);
  // Truncated or not a PNG.
  for (size_t cut : {size_t(4), size_t(8), size_t(30), file.size() / 2, file.size() - 13})
    EXPECT_FALSE(bmp.LoadPng(file.data(), cut)) << cut;
}

TEST_F(BitmapResTest, LoadFromBufferPicksTheDecoderByExtension) {
  CBitmapRes bmp;
  auto tga = restest::MakeTga(1, 1, 32, false, {0x11223344});
  EXPECT_TRUE(bmp.LoadFromBuffer("x.TGA", tga.data(), tga.size(), false));
  // The data is a valid TGA, so the name alone decides. No extension fails silently, whereas an
  // unsupported one also shows a box.
  EXPECT_FALSE(bmp.LoadFromBuffer("noext", tga.data(), tga.size(), false));
  EXPECT_EQ(boxes_.Count(), 0u);
  EXPECT_FALSE(bmp.LoadFromBuffer("x.gif", tga.data(), tga.size(), false));
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Unsupport fileformat!"});
  // A file that cannot be opened fails without a box of its own; the manager reports it.
  boxes_.Clear();
  EXPECT_EQ(resources_.Get("none.png"), nullptr);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Resource File Loading fail\nnone.png\ntexture\\none.png"});
}

TEST_F(BitmapResTest, ShadedCopies) {
  CBitmapRes bmp;
  // Nothing is loaded yet, so there are no pixels to shade.
  EXPECT_FALSE(bmp.MakeShadedCopy(0));
  auto tga = restest::MakeTga(3, 1, 32, false, {0x80000000, 0xFFFF00FF, 0x40C8C8FF});
  ASSERT_TRUE(bmp.LoadTga(tga.data(), tga.size()));
  ASSERT_TRUE(bmp.MakeShadedCopy(2));
  // An existing copy blocks a new one, even in the same mode; FreeShadedCopy has to come first, as
  // before each mode below.
  EXPECT_FALSE(bmp.MakeShadedCopy(2));
  const uint32_t* s = bmp.GetShadedPixels();
  EXPECT_EQ(s[0], 0x80C86464u);  // black: red 200, green and blue at the floor 100
  EXPECT_EQ(s[1], 0xFFFF00FFu);  // magenta stays
  EXPECT_EQ(s[2], 0x40C8DADAu);  // grey (200 + 200 + 255) / 3 = 218
  bmp.FreeShadedCopy();
  ASSERT_TRUE(bmp.MakeShadedCopy(1));
  // Mode 1 turns black into an even grey of 120, with alpha kept from the source.
  EXPECT_EQ(bmp.GetShadedPixels()[0], 0x80787878u);
  bmp.FreeShadedCopy();
  ASSERT_TRUE(bmp.MakeShadedCopy(4));
  EXPECT_EQ(bmp.GetShadedPixels()[0], 0x806464C8u);
  bmp.FreeShadedCopy();
  ASSERT_TRUE(bmp.MakeShadedCopy(9));
  // Mode 9 also succeeds, with all three channels of black at 100 and no channel raised above the
  // others.
  EXPECT_EQ(bmp.GetShadedPixels()[0], 0x80646464u);
}

}  // namespace
