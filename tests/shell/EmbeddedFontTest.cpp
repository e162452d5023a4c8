/*
 * Builds embedded-OpenType images from an installed TrueType font, loads them through CEmbedFont
 * and the platform loader, and checks result codes, registered faces and refusals. MakeEot makes
 * the good images and, by version, flags or font bytes, bad ones too. The fixture writes them to
 * System/Font under a temporary folder, and Load reads them back by name. Message boxes and exit
 * requests are recorded, and references handed out by Load are kept until TearDown releases them.
 */
#include "shell/EmbeddedFont.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "TempDir.h"
#include "platform/text/Font.h"
#include "platform/text/FontEmbedded.h"
#include "platform/MessageBox.h"

namespace {

// A font the dependency script installs.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// An independent writer of embedded-OpenType files: the header field by field,
// then the font data.
struct EotWriter {
  std::vector<uint8_t> out;
  void U8(uint8_t v) { out.push_back(v); }
  // Low byte first whatever the host's byte order: 0x504C goes out as 4C 50.
  void U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
  }
  void U32(uint32_t v) {
    U16(uint16_t(v));
    U16(uint16_t(v >> 16));
  }
  // Two zero bytes of padding, the length in bytes, then the UTF-16 units with no terminator:
  // u"Book" takes 2 + 2 + 8 = 12 bytes, an empty name 4.
  void Name(const std::u16string& name) {
    U16(0);
    U16(uint16_t(name.size() * 2));
    for (char16_t c : name) U16(uint16_t(c));
  }
};

// The font is taken by value because the XOR pass changes it in place.
std::vector<uint8_t> MakeEot(std::vector<uint8_t> font, uint32_t version = 0x00020001, uint32_t flags = 0,
                             const std::u16string& family = u"DejaVu Sans") {
  if (flags & platform::kEotFlagXorEncrypted)
    for (uint8_t& b : font) b ^= 0x50;
  EotWriter w;
  w.U32(0);  // EOT size, filled in below
  w.U32(uint32_t(font.size()));
  w.U32(version);
  w.U32(flags);
  for (int i = 0; i < 10; ++i) w.U8(0);  // PANOSE
  w.U8(1);                               // charset
  w.U8(0);                               // italic
  w.U32(400);                            // weight
  w.U16(0);                              // fsType: installable
  w.U16(0x504C);
  // Eleven 32-bit zeros, which bring the fixed part to 80 bytes; the family name's padding starts
  // there.
  for (int i = 0; i < 4 + 2 + 1 + 4; ++i) w.U32(0);  // ranges, checksum adjustment, reserved
  w.Name(family);
  w.Name(u"Book");
  w.Name(u"Version 2.37");
  w.Name(family);
  // The versions are compared by order, so 0x00090000 gets all the optional fields and differs
  // from 0x00020002 only in its number.
  if (version >= 0x00020001) w.Name(u"");  // root string
  if (version >= 0x00020002) {
    w.U32(0);  // root string checksum
    w.U32(0);  // EUDC code page
    w.U16(0);  // padding
    w.U16(4);  // signature size
    w.U32(0xDEADBEEF);
    w.U32(0);  // EUDC flags
    w.U32(0);  // EUDC font size
  }
  w.out.insert(w.out.end(), font.begin(), font.end());
  uint32_t size = uint32_t(w.out.size());
  for (int i = 0; i < 4; ++i) w.out[size_t(i)] = uint8_t(size >> (8 * i));
  return w.out;
}

class EmbeddedFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    font = ReadFile(kDejaVuSans);
    ASSERT_GT(font.size(), 10000u);
    dir.MakeDir("System/Font");
    fonts = std::make_unique<CEmbedFont>();
    fonts->exitProcess = [this](int code) { exitCodes.push_back(code); };
  }
  void TearDown() override {
    // If SetUp stopped at its size check, fonts is null, but loaded is empty then and the loop
    // makes no call.
    for (uint32_t ref : loaded) fonts->DeleteFont(ref);
    fonts.reset();
  }
  // Loads a file from the folder; remembers the reference for the clean-up.
  int Load(const std::string& name, uint32_t* slot) {
    int result = fonts->LoadFontFile(slot, name.c_str());
    if (*slot) loaded.push_back(*slot);
    return result;
  }

  std::vector<uint8_t> font;
  testsupport::TempDir dir;
  // Must follow dir, whose path it takes on construction; it is also destroyed before dir.
  testsupport::ScopedCurrentDir cwd{dir.Path()};
  platform::RecordingMessageBoxSink boxes;
  std::vector<int> exitCodes;
  std::vector<uint32_t> loaded;
  std::unique_ptr<CEmbedFont> fonts;
};

TEST_F(EmbeddedFonts, PlainEotLoadsUnderItsFileName) {
  // Each version gets its own file name, since a second load of a name gives 2 instead of 1.
  for (uint32_t version : {0x00010000u, 0x00020001u, 0x00020002u}) {
    std::string name = "Plain" + std::to_string(version) + "_10.eot";
    dir.WriteFile("System/Font/" + name, MakeEot(font, version));
    uint32_t slot = 77;
    EXPECT_EQ(Load(name, &slot), 1) << std::hex << version;
    EXPECT_NE(slot, 0u);
    // The face is registered under the file name, extension included, and not under the family
    // name in the header.
    EXPECT_TRUE(platform::IsFontFamilyAvailable(name, platform::kDefaultCharset));
    platform::FontRequest request;
    request.family = name;
    request.height = -13;
    auto made = platform::CreateFont(request);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetFaceSource(), "memory:" + name);
    EXPECT_TRUE(made->HasGlyph(U'A'));
  }
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(EmbeddedFonts, ObfuscatedEotLoadsAndASecondLoadOfTheNameIsReported) {
  dir.WriteFile("System/Font/Xor_10.eot", MakeEot(font, 0x00020001, platform::kEotFlagXorEncrypted));
  uint32_t slot = 0;
  EXPECT_EQ(Load("Xor_10.eot", &slot), 1);
  uint32_t again = 5;
  EXPECT_EQ(Load("Xor_10.eot", &again), 2);
  EXPECT_EQ(again, 0u);
}

TEST_F(EmbeddedFonts, CompressedAndBrokenFilesLoadNothing) {
  // A compressed image gives -1. The others give -4: filler bytes, an empty file, a valid header
  // around bytes that are no font, and an unknown version.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int result;
  } cases[] = {
      {"Compressed_10.eot", MakeEot(font, 0x00020001, platform::kEotFlagCompressed), -1},
      {"Garbage_10.eot", std::vector<uint8_t>(300, 0x5A), -4},
      {"Empty_10.eot", {}, -4},
      {"NotAFont_10.eot", MakeEot(std::vector<uint8_t>(2000, 7)), -4},
      {"Version9_10.eot", MakeEot(font, 0x00090000), -4},
  };
  for (const Case& c : cases) {
    dir.WriteFile(std::string("System/Font/") + c.name, c.bytes);
    uint32_t slot = 9;
    EXPECT_EQ(Load(c.name, &slot), c.result) << c.name;
    EXPECT_EQ(slot, 0u);
    EXPECT_FALSE(platform::IsFontFamilyAvailable(c.name, platform::kDefaultCharset)) << c.name;
  }
  // Text asked for in such a face gets the default face, which has Hangul.
  platform::FontRequest request;
  request.family = "Compressed_10.eot";
  request.height = -13;
  auto fallback = platform::CreateFont(request);
  ASSERT_NE(fallback, nullptr);
  // U+AC00 is a Hangul syllable that DejaVu Sans lacks, so the glyph shows that another face was
  // taken.
  EXPECT_TRUE(fallback->HasGlyph(0xAC00)) << fallback->GetFaceFamily();
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_TRUE(exitCodes.empty());
}

TEST_F(EmbeddedFonts, DamagedHeadersAreRefusedWithoutReadingPastTheEnd) {
  std::vector<uint8_t> eot = MakeEot(font, 0x00020002);
  auto header = platform::ReadEotHeader(eot.data(), eot.size());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->familyName, u"DejaVu Sans");
  EXPECT_EQ(header->fontDataSize, font.size());
  EXPECT_EQ(header->fontDataOffset + header->fontDataSize, eot.size());
  // Every cut of the header and a cut font.
  for (size_t n = 0; n < header->fontDataOffset + 8; ++n) {
    // The cuts run up to seven bytes into the font data, and each is a vector of exactly n bytes.
    std::vector<uint8_t> cut(eot.begin(), eot.begin() + std::ptrdiff_t(n));
    uint32_t ref = 1;
    EXPECT_EQ(platform::LoadEmbeddedOpenType(cut.data(), cut.size(), "Cut", &ref), platform::kEmbedFontDataInvalid)
        << n;
    EXPECT_EQ(ref, 0u);
  }
  // Random damage to the header's sizes and names never reads outside the image.
  std::mt19937 random(12);
  for (int i = 0; i < 2000; ++i) {
    std::vector<uint8_t> bad(eot.begin(), eot.begin() + std::ptrdiff_t(header->fontDataOffset + 64));
    // Offsets 0 to 119 cover the fixed part and the first two names: the family name's length is
    // at 82, the style name's at 108 (84 + 22 bytes of text + 2 of padding).
    for (int k = 0; k < 3; ++k) bad[random() % 120] = uint8_t(random());
    std::string error;
    auto parsed = platform::ReadEotHeader(bad.data(), bad.size(), &error);
    if (parsed) {
      EXPECT_LE(parsed->fontDataOffset + parsed->fontDataSize, bad.size());
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST_F(EmbeddedFonts, MissingFileShowsTheBoxAndEndsTheProgram) {
  uint32_t slot = 3;
  EXPECT_EQ(Load("Missing_10.eot", &slot), -2);
  ASSERT_EQ(boxes.Count(), 1u);
  std::string text = boxes.Boxes()[0].text;
  EXPECT_NE(text.find("\\System\\Font\\Missing_10.eot"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - std::string(" 파일 없음!").size()), " 파일 없음!");
  // The recorded exit returns, which is why Load could still give -2 above.
  EXPECT_EQ(exitCodes, (std::vector<int>{1}));
}

// Several statuses share a result: 270 and 271 both give 2, the answer to a second load of a name,
// and 282 and 284 both give -3.
TEST(EmbeddedFontStatus, MapsTheLoaderStatusCodes) {
  struct Case {
    int32_t status;
    int result;
  } cases[] = {{-1, -2}, {0, 1}, {256, -5}, {258, -4}, {270, 2}, {271, 2}, {282, -3}, {284, -3}, {273, -1}, {5, -1}};
  for (const Case& c : cases) EXPECT_EQ(MapEmbeddedFontStatus(c.status), c.result) << c.status;
}

TEST(EmbeddedFontStatus, WithoutTheLoaderNothingLoads) {
  CEmbedFont fonts;
  uint32_t slot = 4;
  EXPECT_EQ(fonts.LoadEmbeddedFont(&slot, nullptr, "x"), -2);
  // slot held 4, so the 0 shows that a refused call clears it too.
  EXPECT_EQ(slot, 0u);
  EXPECT_EQ(fonts.LoadEmbeddedFont(&slot, "a.eot", "no\\such\\file.eot"), -2);
}

}  // namespace
