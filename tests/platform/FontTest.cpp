#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/text/CodePage.h"

namespace platform {
namespace {

// Fonts the dependency script installs.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

FontRequest Request(std::string family, int height, int charset, bool bold = false, bool italic = false,
                    bool antialias = false) {
  FontRequest r;
  r.family = std::move(family);
  r.height = height;
  r.charset = charset;
  r.weight = bold ? kFontWeightBold : kFontWeightNormal;
  r.italic = italic;
  r.antialias = antialias;
  return r;
}

struct Canvas {
  std::vector<uint32_t> pixels;
  int width, height;
  Canvas(int w, int h, uint32_t fill = 0xFFFFFFFF) : pixels(size_t(w) * h, fill), width(w), height(h) {}
  PixelTarget Target() { return {pixels.data(), width, height, width}; }
  int CountNot(uint32_t value) const {
    int n = 0;
    for (uint32_t p : pixels) n += p != value;
    return n;
  }
};

TEST(FontFaces, KoreanSystemNamesMapToAFaceWithHangul) {
  for (const std::string& name : {U8(u8"굴림"), U8(u8"Gulim"), U8(u8"gulim"), U8(u8"돋움"), U8(u8"Dotum")}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsFontFamilyAvailable(name, kHangulCharset));
    auto font = CreateFont(Request(name, 12, kHangulCharset));
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasGlyph(0xAC00)) << font->GetFaceFamily();
  }
}

TEST(FontFaces, MissingFaceFallsBackToOneThatCoversKorean) {
  EXPECT_FALSE(IsFontFamilyAvailable("No Such Face 9", kHangulCharset));
  auto font = CreateFont(Request("No Such Face 9", 12, kHangulCharset));
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->HasGlyph(0xAC00)) << font->GetFaceFamily();
  // The default character set follows the active code page (Korean).
  auto byDefault = CreateFont(Request("", 12, kDefaultCharset));
  ASSERT_NE(byDefault, nullptr);
  EXPECT_TRUE(byDefault->HasGlyph(0xAC00)) << byDefault->GetFaceFamily();
}

// A face asked for by name that is not there is said once, with the face
// that draws in its place; one that is there is not said.
TEST(FontFaces, AMissingFaceIsSaidOnceWithItsSubstitute) {
  testing::internal::CaptureStderr();
  auto font = CreateFont(Request("No Such Face 10", 12, kHangulCharset));
  auto again = CreateFont(Request("No Such Face 10", 14, kHangulCharset));
  auto present = CreateFont(Request(U8(u8"굴림"), 12, kHangulCharset));
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(font, nullptr);
  const std::string line = "fonts: no font \"No Such Face 10\" is installed, nor one that stands in for it; " +
                           font->GetFaceFamily() + " draws its text\n";
  ASSERT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line), said.rfind(line)) << said;
  EXPECT_EQ(said.find("Gulim"), std::string::npos) << said;
  EXPECT_EQ(said.find(U8(u8"굴림")), std::string::npos) << said;
}

TEST(FontFaces, LatinFaceDrawsHangulThroughAFallbackFace) {
  ASSERT_TRUE(IsFontFamilyAvailable("Arial", kAnsiCharset));
  auto font = CreateFont(Request("Arial", 12, kAnsiCharset));
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->HasGlyph(0xAC00)) << font->GetFaceFamily();
  Canvas canvas(40, 20);
  int advance = font->Draw(canvas.Target(), 0, 0, u"\uAC00", 0x000000);
  EXPECT_GT(advance, 5);
  EXPECT_GT(canvas.CountNot(0xFFFFFFFF), 10);
}

TEST(FontFaces, KnownNameNotCoveringTheCharsetIsNotAvailable) {
  // Arial's substitutes have no Hangul: not available for the Korean character set.
  EXPECT_FALSE(IsFontFamilyAvailable("Arial", kHangulCharset));
}

TEST(FontMetrics, HeightRules) {
  // Negative: the em height; positive: the cell height.
  auto em = CreateFont(Request("Gulim", -13, kHangulCharset));
  ASSERT_NE(em, nullptr);
  EXPECT_EQ(em->GetMetrics().emPixels, 13);
  EXPECT_GE(em->GetMetrics().height, 13);
  EXPECT_EQ(em->Measure(u"A").cy, em->GetMetrics().height);

  for (int h : {9, 12, 15, 20}) {
    auto cell = CreateFont(Request("Gulim", h, kHangulCharset));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetMetrics().height, h);
    EXPECT_EQ(cell->GetMetrics().ascent + cell->GetMetrics().descent, h);
    EXPECT_LE(cell->GetMetrics().emPixels, h);
    EXPECT_EQ(cell->GetMetrics().internalLeading, h - cell->GetMetrics().emPixels);
  }
}

TEST(FontStyles, BoldUsesTheBoldFaceItalicIsSynthesised) {
  auto regular = CreateFont(Request("Gulim", 12, kHangulCharset));
  auto bold = CreateFont(Request("Gulim", 12, kHangulCharset, true));
  auto italic = CreateFont(Request("Gulim", 12, kHangulCharset, false, true));
  ASSERT_TRUE(regular && bold && italic);
  EXPECT_NE(regular->GetFaceSource(), bold->GetFaceSource());  // NanumGothicBold
  EXPECT_FALSE(bold->IsSyntheticBold());
  EXPECT_TRUE(italic->IsSyntheticItalic());

  Canvas a(80, 20), b(80, 20), c(80, 20);
  regular->Draw(a.Target(), 0, 0, u"\uD55C\uAE00", 0);
  bold->Draw(b.Target(), 0, 0, u"\uD55C\uAE00", 0);
  italic->Draw(c.Target(), 0, 0, u"\uD55C\uAE00", 0);
  EXPECT_GT(b.CountNot(0xFFFFFFFF), a.CountNot(0xFFFFFFFF));
  EXPECT_NE(a.pixels, c.pixels);
}

TEST(FontStyles, SynthesisedBoldAddsAColumnAndAnAdvance) {
  uint32_t id = 0;
  ASSERT_EQ(AddPrivateFontMemory(ReadFile(kDejaVuSans), "Bold Test Face", &id), PrivateFontResult::Added);
  auto regular = CreateFont(Request("Bold Test Face", 16, kAnsiCharset));
  auto bold = CreateFont(Request("Bold Test Face", 16, kAnsiCharset, true));
  ASSERT_TRUE(regular && bold);
  EXPECT_TRUE(bold->IsSyntheticBold());
  EXPECT_EQ(bold->Measure(u"lll").cx, regular->Measure(u"lll").cx + 3);
  GlyphAbc r = regular->GetAbcWidths(U'l'), b = bold->GetAbcWidths(U'l');
  EXPECT_EQ(b.b, r.b + 1);
  EXPECT_TRUE(RemovePrivateFont(id));
}

TEST(FontDrawing, OneBitGlyphsWriteOnlyTheColourWithAlphaZero) {
  auto font = CreateFont(Request(U8(u8"굴림"), 12, kHangulCharset));
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->IsAntialiased());
  Canvas canvas(120, 16, 0xFFFF00FF);
  font->Draw(canvas.Target(), 2, 1, u"\uC548\uB155 Tirnavel", 0x123456);
  std::set<uint32_t> values(canvas.pixels.begin(), canvas.pixels.end());
  EXPECT_EQ(values, (std::set<uint32_t>{0xFFFF00FF, 0x00123456}));

  auto smooth = CreateFont(Request(U8(u8"굴림"), 12, kHangulCharset, false, false, true));
  Canvas aa(120, 16, 0xFFFFFFFF);
  smooth->Draw(aa.Target(), 2, 1, u"\uC548\uB155 Tirnavel", 0x000000);
  std::set<uint32_t> mixed(aa.pixels.begin(), aa.pixels.end());
  EXPECT_GT(mixed.size(), 3u);
}

TEST(FontDrawing, ClipsAtEveryEdgeAndOpaqueBackgroundFillsTheCell) {
  auto font = CreateFont(Request("Gulim", 12, kHangulCharset));
  ASSERT_NE(font, nullptr);
  Canvas canvas(10, 6, 0xFFFFFFFF);
  // Partly outside on every side; must not write outside the buffer.
  font->Draw(canvas.Target(), -5, -4, u"\uAC00\uAC00\uAC00", 0);
  font->Draw(canvas.Target(), 6, 3, u"\uAC00\uAC00\uAC00", 0);
  font->Draw(canvas.Target(), -1000, 1000, u"\uAC00", 0);
  Canvas opaque(40, 20, 0xFFFFFFFF);
  TextSize size = font->Measure(u"ab");
  font->Draw(opaque.Target(), 1, 2, u"ab", 0x000000, true, 0x00FF0000);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      bool inCell = x >= 1 && x < 1 + size.cx && y >= 2 && y < 2 + size.cy;
      uint32_t p = opaque.pixels[size_t(y) * 40 + x];
      if (inCell)
        EXPECT_TRUE(p == 0x00FF0000 || p == 0x00000000) << x << "," << y;
      else
        EXPECT_EQ(p, 0xFFFFFFFFu) << x << "," << y;
    }
}

TEST(FontDrawing, GlyphsAreRenderedOncePerFont) {
  auto font = CreateFont(Request("Gulim", 12, kHangulCharset));
  ASSERT_NE(font, nullptr);
  Canvas canvas(200, 16);
  font->Draw(canvas.Target(), 0, 0, u"\uAC00\uB098\uB2E4 abc", 0);
  size_t first = font->GetRenderedGlyphCount();
  EXPECT_EQ(first, 7u);
  for (int i = 0; i < 5; ++i) font->Draw(canvas.Target(), 0, 0, u"\uAC00\uB098\uB2E4 abc", 0);
  font->Measure(u"cba \uB2E4");
  EXPECT_EQ(font->GetRenderedGlyphCount(), first);
}

// The glyphs a font keeps are bounded by count and by bytes; the least
// recently used go first, so a text drawn every frame stays rendered while
// thousands of others pass through.
TEST(FontDrawing, KeptGlyphsAreBoundedByCountAndBytesLeastRecentlyUsedFirst) {
  struct Case {
    int height;
    char32_t first;
    size_t characters;
  };
  // Many small Hangul glyphs (the count bound), then fewer big ones (the bytes bound).
  for (const Case& c : {Case{-12, 0xAC00, Font::kMaxKeptGlyphs + 600}, Case{-160, 0xAC00, 400}}) {
    SCOPED_TRACE(c.height);
    auto font = CreateFont(Request("Gulim", c.height, kHangulCharset));
    ASSERT_NE(font, nullptr);
    Canvas canvas(64, 64);
    const std::u16string kept = u"\uB098";  // drawn between all the others
    font->Draw(canvas.Target(), 0, 0, kept, 0);
    for (size_t i = 0; i < c.characters; ++i) {
      const std::u16string one(1, static_cast<char16_t>(c.first + 1 + i));
      font->Draw(canvas.Target(), 0, 0, one, 0);
      if (i % 64 == 0) font->Measure(kept);
      EXPECT_LE(font->GetKeptGlyphCount(), Font::kMaxKeptGlyphs);
      EXPECT_LE(font->GetKeptGlyphBytes(), Font::kMaxKeptGlyphBytes);
      if (font->GetKeptGlyphCount() > Font::kMaxKeptGlyphs || font->GetKeptGlyphBytes() > Font::kMaxKeptGlyphBytes)
        break;
    }
    // The glyph in use was kept; the first of the others went long ago.
    const size_t rendered = font->GetRenderedGlyphCount();
    font->Measure(kept);
    EXPECT_EQ(font->GetRenderedGlyphCount(), rendered);
    font->Measure(std::u16string(1, static_cast<char16_t>(c.first + 1)));
    EXPECT_EQ(font->GetRenderedGlyphCount(), rendered + 1);
    // What is drawn after eviction is what was drawn before it.
    Canvas before(64, 64), after(64, 64);
    auto fresh = CreateFont(Request("Gulim", c.height, kHangulCharset));
    fresh->Draw(before.Target(), 0, 0, u"\uAC01\uB098", 0);
    font->Draw(after.Target(), 0, 0, u"\uAC01\uB098", 0);
    EXPECT_EQ(before.pixels, after.pixels);
  }
}

TEST(FontDrawing, AbcWidthsAddUpToTheAdvance) {
  auto font = CreateFont(Request("Gulim", 16, kHangulCharset, false, true));
  ASSERT_NE(font, nullptr);
  for (char32_t ch : {U'A', U'j', U'f', char32_t(0xAC00)}) {
    GlyphAbc abc = font->GetAbcWidths(ch);
    std::u16string one(1, static_cast<char16_t>(ch));
    EXPECT_EQ(abc.a + abc.b + abc.c, font->Measure(one).cx);
    EXPECT_GT(abc.b, 0);
  }
}

TEST(PrivateFonts, MemoryFontsLoadUnderTheirGivenName) {
  std::vector<uint8_t> data = ReadFile(kDejaVuSans);
  ASSERT_GT(data.size(), 1000u);
  EXPECT_FALSE(IsFontFamilyAvailable("Decor_10.eot", kAnsiCharset));
  uint32_t id = 0;
  ASSERT_EQ(AddPrivateFontMemory(data, "Decor_10.eot", &id), PrivateFontResult::Added);
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(IsFontFamilyAvailable("Decor_10.eot", kAnsiCharset));
  EXPECT_TRUE(IsFontFamilyAvailable("DECOR_10.EOT", kAnsiCharset));
  auto font = CreateFont(Request("Decor_10.eot", -13, kDefaultCharset));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetFaceSource(), "memory:Decor_10.eot");

  uint32_t second = 0;
  EXPECT_EQ(AddPrivateFontMemory(data, "decor_10.eot", &second), PrivateFontResult::NameExists);
  EXPECT_EQ(second, 0u);
  EXPECT_EQ(AddPrivateFontMemory({1, 2, 3, 4, 5}, "Garbage Face", &second), PrivateFontResult::InvalidData);
  EXPECT_EQ(AddPrivateFontMemory({}, "Empty Face", &second), PrivateFontResult::InvalidData);

  EXPECT_TRUE(RemovePrivateFont(id));
  EXPECT_FALSE(RemovePrivateFont(id));
  EXPECT_FALSE(IsFontFamilyAvailable("Decor_10.eot", kAnsiCharset));
  // The font made while it was loaded keeps working.
  Canvas canvas(40, 20);
  font->Draw(canvas.Target(), 0, 0, u"Ab", 0);
  EXPECT_GT(canvas.CountNot(0xFFFFFFFF), 5);
}

TEST(PrivateFonts, FilesAreCountedAndKnownByTheirFamilyName) {
  EXPECT_EQ(GetFontFileFamilyName(kDejaVuSans), "DejaVu Sans");
  EXPECT_EQ(GetFontFileFamilyName("/nonexistent/font.otf"), std::nullopt);
  EXPECT_EQ(AddPrivateFontFile("/nonexistent/font.otf"), 0);
  EXPECT_EQ(AddPrivateFontFile(kDejaVuSans), 1);
  EXPECT_EQ(AddPrivateFontFile(kDejaVuSans), 1);
  auto font = CreateFont(Request("DejaVu Sans", 12, kAnsiCharset));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetFaceSource(), kDejaVuSans);
  EXPECT_TRUE(RemovePrivateFontFile(kDejaVuSans));
  EXPECT_TRUE(RemovePrivateFontFile(kDejaVuSans));
  EXPECT_FALSE(RemovePrivateFontFile(kDejaVuSans));
}

// Right-to-left text is drawn as the system's text output lays it out in a
// left-to-right line: its runs reversed and Arabic letters joined. The text
// as stored draws exactly as the same letters written out in their visual
// order and joined forms.
TEST(FontDrawing, RightToLeftRunsAreReversedAndArabicLettersJoined) {
  auto font = CreateFont(Request("Tahoma", 16, kArabicCharset));
  ASSERT_NE(font, nullptr);
  struct Case {
    const char16_t* stored;
    const char16_t* drawn;
  };
  const Case cases[] = {
      // alef, lam, lam, ghain, teh marbuta: final teh marbuta, medial ghain,
      // medial and initial lam, isolated alef, right to left.
      {u"\u0627\u0644\u0644\u063A\u0629", u"\uFE94\uFED0\uFEE0\uFEDF\uFE8D"},
      // Latin before and after an Arabic word keeps its place.
      // (beh, alef, beh: initial beh, final alef, isolated beh).
      {u"A \u0628\u0627\u0628 B", u"A \uFE8F\uFE8E\uFE91 B"},
      // Lam with alef is one letter.
      {u"\u0644\u0627", u"\uFEFB"},
      // Hebrew is reversed.
      {u"x \u05E9\u05DC\u05D5\u05DD", u"x \u05DD\u05D5\u05DC\u05E9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::u16string(c.stored).size());
    Canvas stored(240, 24), drawn(240, 24);
    const int storedWidth = font->Draw(stored.Target(), 2, 2, c.stored, 0);
    // One character at a time: nothing to reorder or join.
    int drawnWidth = 0;
    for (char16_t ch : std::u16string_view(c.drawn))
      drawnWidth += font->Draw(drawn.Target(), 2 + drawnWidth, 2, std::u16string_view(&ch, 1), 0);
    EXPECT_EQ(storedWidth, drawnWidth);
    EXPECT_EQ(font->Measure(c.stored).cx, storedWidth);
    EXPECT_GT(stored.CountNot(0xFFFFFFFF), 0);
    EXPECT_EQ(stored.pixels, drawn.pixels);
  }
  // Texts from outside: unpaired surrogates, controls, bidi marks and a long
  // line among the letters are laid out like any other.
  std::u16string hostile = u"\u0627\xD800\u0644\x0001\u202E\u0628\xDC00\u200F";
  for (int i = 0; i < 2000; ++i) hostile += (i % 3) ? u'\u0644' : u'\u202B';
  Canvas canvas(240, 24);
  EXPECT_EQ(font->Draw(canvas.Target(), 0, 0, hostile, 0), font->Measure(hostile).cx);
}

TEST(FontCharsets, CodePagesGiveTheirCharsets) {
  EXPECT_EQ(CharsetOfCodePage(949), kHangulCharset);
  EXPECT_EQ(CharsetOfCodePage(932), kShiftJisCharset);
  EXPECT_EQ(CharsetOfCodePage(874), kThaiCharset);
  EXPECT_EQ(CharsetOfCodePage(1252), kAnsiCharset);
  EXPECT_EQ(CharsetOfCodePage(12345), kAnsiCharset);
}

}  // namespace
}  // namespace platform
