#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "resource/ResMgr.h"
#include "resource/ResSupport.h"
#include "resource/SprRes.h"

using restest::Bytes;
using restest::MakeSpr;
using restest::SprIndexed;
using restest::SprRgba;

namespace {

class SprResTest : public restest::ResTest {
 protected:
  CSprRes* LoadSpr(const char* name, const std::vector<uint8_t>& bytes) {
    WriteData(std::string("sprite/") + name, bytes);
    return resources_.GetAs<CSprRes>(name);
  }
};

std::vector<uint8_t> Coded(const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out;
  EncodeSprRle(pixels.data(), pixels.size(), out);
  return out;
}

TEST(SprRle, RunsAreCutAt255AndClosedAtTheEnd) {
  struct Case {
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> coded;
  } cases[] = {
      {std::vector<uint8_t>(255, 0), {0, 255}},
      {std::vector<uint8_t>(256, 0), {0, 255, 0, 1}},
      {{0}, {0, 1}},
      {{5, 0, 0, 7, 0}, {5, 0, 2, 7, 0, 1}},
      {{1, 2, 3}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Coded(c.pixels), c.coded);
    std::vector<uint8_t> back(c.pixels.size(), 0xEE);
    EXPECT_EQ(DecodeSprRle(c.coded.data(), c.coded.size(), back.data(), back.size()), c.pixels.size());
    EXPECT_EQ(back, c.pixels);
  }
  // The two bytes 0, 0 are one transparent pixel.
  uint8_t zeroZero[] = {0, 0, 9};
  uint8_t out[2] = {0xEE, 0xEE};
  EXPECT_EQ(DecodeSprRle(zeroZero, 3, out, 2), 2u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 9);
  // A run is cut at the end of the output; data that end early leave zeros.
  uint8_t longRun[] = {0, 200};
  uint8_t small[4] = {1, 1, 1, 1};
  EXPECT_EQ(DecodeSprRle(longRun, 2, small, 4), 4u);
  EXPECT_EQ(DecodeSprRle(nullptr, 0, small, 4), 0u);
  EXPECT_EQ(small[3], 0);
}

TEST(SprPalette, MagentaBecomesTheTransparentColour) {
  const uint8_t entries[] = {255, 0, 255, 0, 255, 4, 255, 0, 254, 3, 254, 9, 0, 0, 0, 0, 8, 16, 248, 0};
  uint32_t out[5];
  ConvertPalette16(out, entries, 5);
  EXPECT_EQ(out[0], 0x0421u);
  EXPECT_EQ(out[1], 0xFC1Fu);
  EXPECT_EQ(out[2], 0x0421u);
  EXPECT_EQ(out[3], 0x8000u);
  EXPECT_EQ(out[4], 0x8000u | 1u << 10 | 2u << 5 | 31u);
}

TEST_F(SprResTest, Version100HasNoPaletteAndImagesAtOffset6) {
  SprIndexed img{3, 2, {1, 0, 2, 0, 0, 3}, {}};
  CSprRes* spr = LoadSpr("old.spr", MakeSpr(0x100, {img}));
  ASSERT_NE(spr, nullptr);
  EXPECT_EQ(spr->GetIndexedCount(), 1);
  EXPECT_EQ(spr->GetImageCount(1), 0);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(spr->GetPalette()[i], 0u);
  const SprImage* image = spr->GetImage(0, 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->DecodeIndices(), img.pixels);
  EXPECT_EQ(image->codedPixels, Coded(img.pixels));
  EXPECT_EQ(spr->GetImage(0, 1), nullptr);
  EXPECT_EQ(spr->GetImage(2, 0), nullptr);
}

TEST_F(SprResTest, Version201KeepsCleanCodedBytesAndReadsThePalette) {
  std::vector<uint8_t> palette(1024, 0);
  palette[0] = 255, palette[2] = 255;           // entry 0: magenta
  palette[4] = 16, palette[5] = 32, palette[6] = 64;  // entry 1
  // A run crossing the row end is legal and kept byte for byte.
  SprIndexed img{4, 2, {}, {1, 0, 6, 1}};
  CSprRes* spr = LoadSpr("new.spr", MakeSpr(0x201, {img}, {}, palette));
  ASSERT_NE(spr, nullptr);
  EXPECT_EQ(spr->GetPalette()[0], 0x0421u);
  EXPECT_EQ(spr->GetPalette()[1], 0x8000u | 2u << 10 | 4u << 5 | 8u);
  EXPECT_EQ(spr->GetRawPalette()[4], 16);
  EXPECT_EQ(spr->GetImage(0, 0)->codedPixels, img.coded);
  EXPECT_EQ(spr->GetImage(0, 0)->DecodeIndices(), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(SprResTest, UncleanCodedDataAreRecodedToExactlyTheImage) {
  struct Case {
    std::vector<uint8_t> coded;
    std::vector<uint8_t> pixels;  // 2 x 2
  } cases[] = {
      {{0, 9}, {0, 0, 0, 0}},        // run past the end is cut
      {{7}, {7, 0, 0, 0}},           // data end early: the rest is transparent
      {{0, 0, 5, 6, 7}, {0, 5, 6, 7}},  // count 0 is one pixel, recoded as 0, 1
      {{1, 2, 3, 4, 99, 98}, {1, 2, 3, 4}},  // trailing bytes: kept (clean)
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string name = "unclean" + std::to_string(n++) + ".spr";
    CSprRes* spr = LoadSpr(name.c_str(), MakeSpr(0x201, {SprIndexed{2, 2, {}, c.coded}}));
    ASSERT_NE(spr, nullptr) << name;
    const SprImage* image = spr->GetImage(0, 0);
    EXPECT_EQ(image->DecodeIndices(), c.pixels) << name;
    // Whatever a reader does with the stored data, it gives exactly 4 pixels.
    std::vector<uint8_t> strict(4);
    size_t produced = 0;
    for (size_t i = 0; i < image->codedPixels.size() && produced < 4; ++i) {
      if (image->codedPixels[i] != 0) {
        ++produced;
        continue;
      }
      ASSERT_LT(i + 1, image->codedPixels.size());
      ASSERT_NE(image->codedPixels[i + 1], 0) << name;
      produced += image->codedPixels[++i];
    }
    EXPECT_EQ(produced, 4u) << name;
  }
}

TEST_F(SprResTest, ReductionKeepsEverySecondRowAndColumn) {
  std::vector<uint8_t> pixels(31 * 31);
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 31; ++x) pixels[y * 31 + x] = uint8_t(1 + (x + y * 3) % 200);
  resources_.SetSpriteReduction({false, true});
  CSprRes* spr = LoadSpr("half.spr", MakeSpr(0x201, {SprIndexed{31, 31, pixels, {}}}));
  ASSERT_NE(spr, nullptr);
  const SprImage* image = spr->GetImage(0, 0);
  EXPECT_EQ(image->width, 31);
  EXPECT_EQ(image->height, 15);
  EXPECT_EQ(image->halvedWidth, 0);
  EXPECT_EQ(image->halvedHeight, 1);
  auto reduced = image->DecodeIndices();
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 31; ++x) ASSERT_EQ(reduced[y * 31 + x], pixels[(y * 2) * 31 + x]);

  resources_.SetSpriteReduction({true, true});
  spr = LoadSpr("both.spr", MakeSpr(0x101, {SprIndexed{31, 31, pixels, {}}}));
  ASSERT_NE(spr, nullptr);
  image = spr->GetImage(0, 0);
  EXPECT_EQ(image->width, 15);
  EXPECT_EQ(image->halvedWidth, 1);
  reduced = image->DecodeIndices();
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 15; ++x) ASSERT_EQ(reduced[y * 15 + x], pixels[(y * 2) * 31 + x * 2]);
}

TEST_F(SprResTest, RgbaImagesGoToTexturesTopRowFirst) {
  SprRgba img{2, 2, {0x80302010, 0xFF000000, 0x01020304, 0xFFFFFFFF}};
  std::vector<uint8_t> bytes = MakeSpr(0x200, {}, {img});
  // The first pixel of the file is the bottom-left one, stored as alpha, blue, green, red.
  ASSERT_EQ(bytes[12], 0x01);
  ASSERT_EQ(bytes[13], 0x04);
  CSprRes* spr = LoadSpr("rgba.spr", bytes);
  ASSERT_NE(spr, nullptr);
  EXPECT_EQ(textures_.GetCreatedCount(), 1u);
  const SprImage* image = spr->GetImage(1, 0);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->texture, nullptr);
  auto* texture = dynamic_cast<const MemoryTexture*>(image->texture.get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetKind(), 1);
  EXPECT_EQ(texture->GetPixels(), img.pixels);
  EXPECT_TRUE(image->codedPixels.empty());

  // The byte sequence 0x80, 0x10, 0x20, 0x30 is alpha 0x80, blue 0x10, green 0x20, red 0x30.
  std::vector<uint8_t> one = Bytes().Raw("SP").U16(0x200).U16(0).U16(1).U16(1).U16(1).Raw("\x80\x10\x20\x30").Fill(1024).data;
  spr = LoadSpr("one.spr", one);
  ASSERT_NE(spr, nullptr);
  auto* t = dynamic_cast<const MemoryTexture*>(spr->GetImage(1, 0)->texture.get());
  EXPECT_EQ(t->GetPixels()[0], 0x80302010u);
}

// Each manager hands its loaders the sink it was given; one disconnected
// keeps making textures in memory.
TEST_F(SprResTest, RgbaTexturesGoToTheSinkOfTheManagerThatLoads) {
  WriteData("sprite/rgba.spr", MakeSpr(0x201, {}, {SprRgba{1, 1, {0xFF112233}}}));
  CResMgr other;
  MemoryTextureSink otherTextures;
  EXPECT_EQ(other.SetTextureSink(&otherTextures), nullptr);
  ASSERT_NE(resources_.GetAs<CSprRes>("rgba.spr"), nullptr);
  ASSERT_NE(other.GetAs<CSprRes>("rgba.spr"), nullptr);
  EXPECT_EQ(textures_.GetCreatedCount(), 1u);
  EXPECT_EQ(otherTextures.GetCreatedCount(), 1u);
  EXPECT_EQ(other.SetTextureSink(nullptr), &otherTextures);
  other.UnloadAll();
  const CSprRes* again = other.GetAs<CSprRes>("rgba.spr");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(otherTextures.GetCreatedCount(), 1u);
  auto* texture = dynamic_cast<const MemoryTexture*>(again->GetImage(1, 0)->texture.get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetPixels(), std::vector<uint32_t>{0xFF112233});
}

TEST_F(SprResTest, HalvedRgbaTextureTakesEverySecondPixel) {
  SprRgba img{3, 2, {1, 2, 3, 4, 5, 6}};
  resources_.SetSpriteReduction({true, true});
  CSprRes* spr = LoadSpr("rgbahalf.spr", MakeSpr(0x201, {}, {img}));
  ASSERT_NE(spr, nullptr);
  const SprImage* image = spr->GetImage(1, 0);
  EXPECT_EQ(image->width, 1);
  EXPECT_EQ(image->height, 1);
  EXPECT_EQ(image->halvedWidth, 1);
  auto* t = dynamic_cast<const MemoryTexture*>(image->texture.get());
  ASSERT_EQ(t->GetWidth(), 1);
  EXPECT_EQ(t->GetPixels(), std::vector<uint32_t>{1});
}

TEST_F(SprResTest, BrokenFilesFailWithTheirMessages) {
  auto& mgr = resources_;
  EXPECT_EQ(mgr.Get("nothere.spr"), nullptr);
  // The loader's message, then the manager's report, once a run.
  auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Spr :: Cannot find File : sprite\\nothere.spr");
  EXPECT_EQ(texts[1], "Resource File Loading fail\nnothere.spr\nsprite\\nothere.spr");
  EXPECT_EQ(mgr.Get("nothere.spr"), nullptr);
  EXPECT_EQ(BoxTexts().size(), 2u);

  boxes_.Clear();
  EXPECT_EQ(LoadSpr("magic.spr", Bytes().Raw("XP").U16(0x201).U16(0).U16(0).data), nullptr);
  texts = BoxTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Illegal File Format");
  EXPECT_EQ(texts[1], "sprite\\magic.spr");

  boxes_.Clear();
  EXPECT_EQ(LoadSpr("future.spr", Bytes().Raw("SP").U16(0x202).U16(0).U16(0).data), nullptr);
  EXPECT_EQ(BoxTexts()[0], "Unsupported Version. Content may be corrupted");

  // Truncations and impossible sizes: a failed load, never an overread.
  std::vector<uint8_t> good = MakeSpr(0x201, {SprIndexed{4, 4, std::vector<uint8_t>(16, 3), {}}},
                                      {SprRgba{2, 2, {1, 2, 3, 4}}});
  for (size_t cut : {size_t(3), size_t(7), size_t(12), good.size() - 1025, good.size() - 1024 - 3}) {
    std::vector<uint8_t> bad(good.begin(), good.begin() + long(cut));
    std::string name = "cut" + std::to_string(cut) + ".spr";
    EXPECT_EQ(LoadSpr(name.c_str(), bad), nullptr) << cut;
  }
  EXPECT_EQ(LoadSpr("negative.spr", Bytes().Raw("SP").U16(0x100).U16(1).I16(-2).I16(2).Fill(16).data), nullptr);
  // A coded image far larger than its data could describe.
  EXPECT_EQ(LoadSpr("huge.spr", MakeSpr(0x201, {SprIndexed{30000, 30000, {}, {0, 255}}})), nullptr);
  EXPECT_EQ(mgr.GetCachedCount(), 0u);
}

// A sprite file that is there but holds nothing, or too little, says what is
// wrong with it rather than that it is missing; asked for on every frame, each
// says it once, as a missing one does.
TEST_F(SprResTest, AnEmptyOrCutFileSaysWhatIsWrongWithItOnce) {
  const std::vector<uint8_t> good = MakeSpr(0x201, {SprIndexed{4, 4, std::vector<uint8_t>(16, 3), {}}});
  const struct {
    const char* name;
    bool written;
    std::vector<uint8_t> bytes;
    std::vector<std::string> boxes;
  } cases[] = {
      {"empty.spr", true, {}, {"Spr :: Empty File : sprite\\empty.spr"}},
      {"cut.spr", true, std::vector<uint8_t>(good.begin(), good.begin() + 12),
       {"Illegal File Format", "sprite\\cut.spr"}},
      {"short.spr", true, {'S', 'P', 0x01}, {"Illegal File Format", "sprite\\short.spr"}},
      {"later.spr", true, Bytes().Raw("SP").U16(0x202).U16(0).U16(0).data,
       {"Unsupported Version. Content may be corrupted"}},
      {"absent.spr", false, {}, {"Spr :: Cannot find File : sprite\\absent.spr"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.Clear();
    if (c.written) WriteData(std::string("sprite/") + c.name, c.bytes);
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(resources_.Get(c.name), nullptr);
    std::vector<std::string> expected = c.boxes;
    expected.push_back(std::string("Resource File Loading fail\n") + c.name + "\nsprite\\" + c.name);
    EXPECT_EQ(BoxTexts(), expected);
  }
}

TEST_F(SprResTest, NamesThatLeaveTheGameFolderAreNotRead) {
  dir_.MakeDir("data/sprite");
  dir_.WriteFile("secret.spr", MakeSpr(0x100, {SprIndexed{1, 1, {1}, {}}}));
  auto& mgr = resources_;
  // sprite\..\..\secret.spr under data\ is the game folder's own file: allowed.
  EXPECT_NE(mgr.Get("..\\..\\secret.spr"), nullptr);
  EXPECT_EQ(mgr.Get("..\\..\\..\\secret.spr"), nullptr);
  EXPECT_FALSE(mgr.IsExist("..\\..\\..\\secret.spr"));
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"sprite\\a.spr", true},        {"..\\_tmpEmblem\\1.ebm", true}, {"..\\..\\x", false},
      {"a\\..\\..\\b", true},        {"a/../../../b", false},         {"/etc/passwd", false},
      {"\\share\\x", false},         {"C:\\x.bmp", false},            {"", false},
      {".\\.\\..\\x", true},
  };
  for (const auto& c : cases) EXPECT_EQ(resdetail::StaysInGameFolder(c.name), c.ok) << c.name;
}

TEST_F(SprResTest, PaletteFiles) {
  std::vector<uint8_t> pal(1024, 0);
  pal[0] = 255, pal[2] = 255;
  pal[4] = 255, pal[5] = 4, pal[6] = 255;
  WriteData("palette/body.pal", pal);
  auto* res = resources_.GetAs<CPaletteRes>("Body.PAL");
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->GetName(), "palette\\body.pal");
  EXPECT_EQ(res->GetColours()[0], 0x0421u);
  EXPECT_EQ(res->GetColours()[1], 0xFC1Fu);
  EXPECT_EQ(res->GetRawColours()[5], 4);
  // A short file is not rejected; missing entries stay 0.
  WriteData("palette/short.pal", {8, 8, 8, 0});
  res = resources_.GetAs<CPaletteRes>("short.pal");
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->GetColours()[0], 0x8421u);
  EXPECT_EQ(res->GetColours()[1], 0x8000u);
  EXPECT_EQ(resources_.Get("none.pal"), nullptr);
  EXPECT_EQ(BoxTexts()[0], "CPaletteRes :: Cannot find File : palette\\none.pal");
}

}  // namespace
