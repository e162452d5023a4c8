#include "3dlib/text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "3dlib/text/TextLanguage.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "TextPng.h"

namespace {

// The text layer's language with plain values: language type 0 (Korean), service type 0, user language 9,
// multi-charset off.
class TextLanguageSettings : public TextLanguage {
 public:
  int languageType = 0;
  int serviceType = 0;
  uint16_t userLanguage = 9;
  bool multiCharset = false;

  int GetLanguageType() const override { return languageType; }
  int GetServiceType() const override { return serviceType; }
  uint16_t GetUserLanguage() const override { return userLanguage; }
  bool IsMultiCharset() const override { return multiCharset; }
  int CharsetToCodePage(int charset) const override { return ::CharsetToCodePage(charset); }
};

// A bitmap with every pixel set.
struct FilledBitmap : CDCBitmap {
  FilledBitmap(unsigned w, unsigned h, uint32_t fill) : CDCBitmap(w, h) {
    for (size_t i = 0; i < size_t(w) * h; ++i) GetPixels()[i] = fill;
  }
  std::vector<uint32_t> Pixels() const {
    return std::vector<uint32_t>(GetPixels(), GetPixels() + size_t(GetWidth()) * GetHeight());
  }
};

int Len(const char* text) { return int(std::strlen(text)); }

// Korean "한글" in CP949 (the narrow literals are compiled to CP949), and
// Japanese katakana "カナ" in Shift-JIS.
const char kKorean[] = "한글";
const char kKana[] = "\x83\x4A\x83\x69";

class TextTest : public ::testing::Test {
 protected:
  TextTest() { fonts.UseLanguage(&language); }
  TextLanguageSettings language;
  FontCache fonts;
};

TEST_F(TextTest, SetFontPicksTheLanguagesDefaultFace) {
  struct Case {
    int type, service;
    uint16_t user;
    int face, height;
    int wantFace, wantHeight, wantCharset;
  } cases[] = {
      {0, 0, 9, 0, 12, 0, 12, 129},   {1, 6, 9, 0, 12, 8, 14, 0},     {1, 14, 9, 0, 12, 9, 15, 204},
      {1, 0, 31, 0, 12, 6, 15, 162},  {1, 0, 9, 0, 12, 1, 15, 0},     {2, 0, 9, 0, 12, 2, 12, 128},
      {3, 0, 9, 0, 12, 3, 12, 134},   {4, 0, 9, 0, 12, 4, 12, 136},   {5, 0, 9, 0, 12, 5, 15, 222},
      {6, 12, 9, 0, 12, 7, 13, 0},    {6, 18, 31, 0, 12, 6, 15, 162}, {6, 18, 9, 0, 12, 7, 13, 0},
      {6, 0, 9, 0, 12, 7, 15, 0},     {7, 0, 9, 0, 12, 10, 15, 163},  {8, 0, 9, 0, 12, 0, 12, 129},
      {10, 0, 9, 0, 12, 0, 12, 129},  {15, 0, 9, 0, 12, 0, 12, 129},  {11, 0, 9, 0, 12, 11, 15, 178},
      // Other faces keep their height; embedded faces are Korean in the Korean language type.
      {1, 0, 9, 5, 12, 5, 12, 222},   {0, 0, 9, 20, 12, 20, 12, 129}, {1, 0, 9, 20, 12, 20, 12, 0},
      {0, 0, 9, 29, 12, 29, 12, 129}, {3, 0, 9, 29, 12, 29, 12, 0},
  };
  FilledBitmap bitmap(4, 4, 0);
  for (const Case& c : cases) {
    language.languageType = c.type;
    language.serviceType = c.service;
    language.userLanguage = c.user;
    DcScope scope(&bitmap, fonts);
    scope.SetFont(c.face, c.height, true, false);
    SCOPED_TRACE(testing::Message() << "type " << c.type << " service " << c.service << " face " << c.face);
    EXPECT_EQ(scope.GetFace(), c.wantFace);
    EXPECT_EQ(scope.GetHeight(), c.wantHeight);
    EXPECT_EQ(scope.GetCharset(), c.wantCharset);
    EXPECT_TRUE(scope.IsBold());
  }
}

// The Latin editions draw 12-size text in a default face 15 high (a 14- or
// 13-high one in some services): windows lay a line out for the asked height,
// so the taller cell is drawn centred on it, lifted by half the raise (the odd
// row going up into the cell's empty leading). A face asked for by number, and
// the Korean edition's own, stay at their cell's top. With the installed
// fonts, a line of ascenders and descenders laid out centred in a control of
// the asked height plus two (at its row 1, as framed labels and text buttons
// lay it) keeps all its ink inside the control.
TEST_F(TextTest, ARaisedDefaultFaceIsCentredOnTheAskedLine) {
  struct Case {
    int type, service, face, height, lift;
  } cases[] = {
      {0, 0, 0, 12, 0}, {1, 0, 0, 12, 2}, {1, 6, 0, 12, 1}, {6, 12, 0, 12, 1}, {1, 0, 0, 16, 2},
      {1, 0, 1, 12, 0}, {5, 0, 5, 12, 0}, {8, 0, 0, 12, 0},
  };
  const char* text = "Typing (gjpy|Q)";
  const std::u16string wide = u"Typing (gjpy|Q)";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " service " << c.service << " face " << c.face);
    language.languageType = c.type;
    language.serviceType = c.service;
    FontCache cache;
    cache.UseLanguage(&language);
    FilledBitmap drawn(160, 24, 0xFFFFFFFF), expected(160, 24, 0xFFFFFFFF);
    int face = 0, height = 0;
    {
      DcScope scope(&drawn, cache);
      scope.SetFont(c.face, c.height, false, false);
      EXPECT_EQ(scope.GetLift(), c.lift);
      scope.SetTextColor(0);
      scope.TextOut(2, 4, text, Len(text));
      face = scope.GetFace();
      height = scope.GetHeight();
    }
    DcCanvas* canvas = nullptr;
    ASSERT_TRUE(expected.GetDC(canvas) && canvas);
    canvas->SetBkMode(kDcTransparent);
    canvas->SetTextColor(0);
    canvas->SelectFont(cache.GetFont(face, height, FontCharsetOfFace(face), false, false));
    canvas->TextOut(2, 4 - c.lift, wide);
    expected.ReleaseDC(canvas);
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
  }
  // The Western European edition's 12-size line at the top of a 14-high control.
  language.languageType = 1;
  language.serviceType = 0;
  FontCache cache;
  cache.UseLanguage(&language);
  // Drawn on a roomy surface, so that nothing is cut: the control is rows 10 to 23.
  FilledBitmap roomy(160, 40, 0xFFFFFFFF);
  {
    DcScope scope(&roomy, cache);
    scope.SetFont(0, 12, false, false);
    scope.SetTextColor(0);
    scope.TextOut(0, 11, text, Len(text));
  }
  int top = 40, bottom = -1;
  const std::vector<uint32_t> pixels = roomy.Pixels();
  for (int row = 0; row < 40; ++row)
    for (int col = 0; col < 160; ++col)
      if ((pixels[size_t(row) * 160 + col] & 0xFFFFFF) != 0xFFFFFF) top = std::min(top, row), bottom = row;
  ASSERT_GE(bottom, 0) << "no ink";
  EXPECT_GE(top - 10, 0) << "the ascenders leave the control";
  EXPECT_LT(bottom - 10, 14) << "the descenders leave the control";
}

TEST_F(TextTest, CharsetMarks) {
  const char* text = "ab|81cd";
  EXPECT_EQ(FindCharsetMark(text, Len(text), language.multiCharset), Len(text));  // flag off
  EXPECT_FALSE(IsCharsetMark("|81x", language.multiCharset));
  language.multiCharset = true;
  struct Case {
    const char* text;
    int length;
    int mark;
  } cases[] = {
      {"ab|81cd", 7, 2}, {"|81", 3, 0},  {"|8g", 3, 3},   {"|8", 2, 2},    {"x|8A", 4, 1},
      {"ab|81", 4, 4},   {"|zz|fF", 6, 3}, {"ab\0|81", 6, 6}, {"", 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindCharsetMark(c.text, c.length, language.multiCharset), c.mark) << c.text;
  EXPECT_EQ(MarkCharset("|8A"), 138);
  EXPECT_EQ(MarkCharset("|8a"), 138);
  EXPECT_EQ(MarkCharset("|81"), 129);
  EXPECT_TRUE(IsCharsetMark("|81x", language.multiCharset));
  EXPECT_FALSE(IsCharsetMark("|8", language.multiCharset));
  EXPECT_FALSE(IsCharsetMark("a|81", language.multiCharset));
  for (int c = 0; c < 256; ++c) {
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    EXPECT_EQ(IsHexDigit(uint8_t(c)), hex ? 1 : 0) << c;
  }
  const char* colour = "^FF00aa";
  EXPECT_TRUE(IsColourCode(colour, colour + 7));
  EXPECT_FALSE(IsColourCode(colour, colour + 6));
  EXPECT_FALSE(IsColourCode("^FF00ag", colour + 7));
  EXPECT_FALSE(IsColourCode("FF00aa0", colour + 7));
}

TEST_F(TextTest, ScopeLendsTheDCAndGivesItsFontBack) {
  FilledBitmap bitmap(8, 8, 0);
  DcCanvas* canvas = nullptr;
  ASSERT_TRUE(bitmap.GetDC(canvas));
  FontCache cache;
  cache.UseLanguage(&language);
  FontHandle before = cache.GetFont(1, 10, 0, false, false);
  canvas->SelectFont(before);
  canvas->SetBkMode(kDcOpaque);
  {
    DcScope scope(&bitmap, cache);
    EXPECT_EQ(canvas->GetBkMode(), kDcTransparent);
    scope.SetFont(0, 12, false, false);
    platform::TextSize size;
    scope.GetTextExtent(kKorean, Len(kKorean), &size);
    EXPECT_NE(canvas->GetCurrentFont(), before);
  }
  EXPECT_EQ(canvas->GetCurrentFont(), before);
  DcScope none(nullptr, cache);
  none.TextOut(0, 0, "abc", 3);
  platform::TextSize size{5, 5};
  none.GetTextExtent("abc", 3, &size);
  EXPECT_EQ(size.cx, 0);
}

TEST_F(TextTest, MarkedRunsAreDrawnInTheirOwnCharsetsWithoutTheMarks) {
  const std::string text = std::string("|81") + kKorean + "|80" + kKana;
  FontCache cache;
  cache.UseLanguage(&language);
  FilledBitmap marked(120, 20, 0xFFFFFFFF);
  platform::TextSize measured;
  language.multiCharset = true;
  {
    DcScope scope(&marked, cache);
    scope.SetFont(0, 12, false, false);
    scope.TextOut(3, 2, text.data(), int(text.size()));
    scope.GetTextExtent(text.data(), int(text.size()), &measured);
  }
  std::set<int> charsets;
  for (const FontEntry& e : cache.GetEntries()) charsets.insert(e.charset);
  EXPECT_EQ(charsets, (std::set<int>{128, 129}));

  // The same two runs drawn one after the other by hand.
  FilledBitmap expected(120, 20, 0xFFFFFFFF);
  DcCanvas* canvas = nullptr;
  expected.GetDC(canvas);
  canvas->SetBkMode(kDcTransparent);
  canvas->SelectFont(cache.GetFont(0, 12, 129, false, false));
  int koreanWidth = canvas->GetTextExtent(u"\uD55C\uAE00").cx;
  canvas->TextOut(3, 2, u"\uD55C\uAE00");
  canvas->SelectFont(cache.GetFont(0, 12, 128, false, false));
  int kanaWidth = canvas->GetTextExtent(u"\u30AB\u30CA").cx;
  canvas->TextOut(3 + koreanWidth, 2, u"\u30AB\u30CA");
  EXPECT_EQ(marked.Pixels(), expected.Pixels());
  // Measuring honours every mark, like drawing.
  EXPECT_EQ(measured.cx, koreanWidth + kanaWidth);
  EXPECT_EQ(measured.cy, 12);

  // Flag off: every byte is text in the scope's character set.
  language.multiCharset = false;
  FontCache plainCache;
  plainCache.UseLanguage(&language);
  FilledBitmap plain(200, 20, 0xFFFFFFFF);
  platform::TextSize plainSize;
  {
    DcScope scope(&plain, plainCache);
    scope.SetFont(0, 12, false, false);
    scope.TextOut(3, 2, text.data(), int(text.size()));
    scope.GetTextExtent(text.data(), int(text.size()), &plainSize);
  }
  ASSERT_EQ(plainCache.GetEntries().size(), 1u);
  EXPECT_EQ(plainCache.GetEntries()[0].charset, 129);
  EXPECT_GT(plainSize.cx, measured.cx);
}

TEST_F(TextTest, MalformedMarksAreTextAndAMarkAtTheEndStops) {
  language.multiCharset = true;
  FontCache cache;
  cache.UseLanguage(&language);
  auto draw = [&](const std::string& text, bool flag) {
    language.multiCharset = flag;
    auto bitmap = std::make_unique<FilledBitmap>(100, 16, 0xFFFFFFFF);
    DcScope scope(bitmap.get(), cache);
    scope.SetFont(0, 12, false, false);
    scope.TextOut(0, 0, text.data(), int(text.size()));
    return bitmap->Pixels();
  };
  const std::string malformed = std::string("|8g") + kKorean;
  EXPECT_EQ(draw(malformed, true), draw(malformed, false));

  // "가|81": the mark has nothing after it.
  const std::string trailing = std::string("가") + "|81";
  EXPECT_EQ(draw(trailing, true), draw("가", false));

  // An unmarked beginning is drawn in the scope's character set, then the marked run.
  const std::string mixed = std::string("AB|80") + kKana;
  language.multiCharset = true;
  platform::TextSize mixedSize, abSize, kanaSize;
  FilledBitmap bitmap(100, 16, 0xFFFFFFFF);
  DcScope scope(&bitmap, cache);
  scope.SetFont(0, 12, false, false);
  scope.GetTextExtent(mixed.data(), int(mixed.size()), &mixedSize);
  scope.GetTextExtent("AB", 2, &abSize);
  std::string kanaRun = std::string("|80") + kKana;
  scope.GetTextExtent(kanaRun.data(), int(kanaRun.size()), &kanaSize);
  EXPECT_EQ(mixedSize.cx, abSize.cx + kanaSize.cx);
}

TEST_F(TextTest, EmptyTextMeasuresZeroAndDrawsNothing) {
  FilledBitmap bitmap(20, 10, 0xFFFFFFFF);
  DcScope scope(&bitmap, fonts);
  scope.SetFont(0, 12, false, false);
  platform::TextSize size{9, 9};
  scope.GetTextExtent("", 0, &size);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  scope.GetTextExtent(nullptr, 5, &size);
  EXPECT_EQ(size.cx, 0);
  scope.TextOut(0, 0, "", 0);
  scope.TextOut(0, 0, "abc", -1);
  for (uint32_t p : bitmap.Pixels()) EXPECT_EQ(p, 0xFFFFFFFFu);
}

TEST_F(TextTest, ItalicMeasuresTheInkOfEachCharacter) {
  FilledBitmap bitmap(20, 10, 0);
  FontCache cache;
  cache.UseLanguage(&language);
  DcScope scope(&bitmap, cache);
  scope.SetFont(0, 16, false, true);
  platform::TextSize size;
  scope.GetTextExtent("f j", 3, &size);
  FontHandle font = cache.GetFont(0, 16, 129, false, true);
  int ink = 0;
  for (char32_t ch : {U'f', U' ', U'j'}) ink += font->GetAbcWidths(ch).a + font->GetAbcWidths(ch).b;
  EXPECT_EQ(size.cx, ink);
}

TEST_F(TextTest, ColoursAndOpaqueBackground) {
  FilledBitmap bitmap(60, 16, 0xFFFFFFFF);
  DcScope scope(&bitmap, fonts);
  scope.SetFont(0, 12, false, false);
  scope.SetTextColor(MakeColorRef(0x11, 0x22, 0x33));
  scope.SetBkColor(MakeColorRef(0xAA, 0xBB, 0xCC));
  scope.SetBkMode(kDcOpaque);
  scope.TextOut(1, 1, "Ab", 2);
  std::set<uint32_t> values;
  for (uint32_t p : bitmap.Pixels()) values.insert(p);
  EXPECT_EQ(values, (std::set<uint32_t>{0xFFFFFFFF, 0x00112233, 0x00AABBCC}));
}

// A short Korean string at height 12, one-bit glyphs, against a PNG made once
// and looked at. TIRNAVEL_UPDATE_GOLDEN=1 writes the PNG anew.
TEST_F(TextTest, GoldenImageOfShortKoreanText) {
  const char* text = "안녕하세요, 용사여! 12시";
  FilledBitmap bitmap(140, 16, 0xFFFFFFFF);
  {
    DcScope scope(&bitmap, fonts);
    scope.SetFont(0, 12, false, false);
    scope.SetTextColor(MakeColorRef(0, 0, 0));
    scope.TextOut(2, 2, text, Len(text));
  }
  texttest::Image actual{int(bitmap.GetWidth()), int(bitmap.GetHeight()), bitmap.Pixels()};
  for (uint32_t& p : actual.pixels) p &= 0x00FFFFFF;
  const std::string golden = std::string(TIRNAVEL_3DLIB_TEST_DATA) + "/text_cp949_12.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(texttest::WritePng(golden, actual));
  }
  auto expected = texttest::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  int different = texttest::CountDifferentPixels(actual, *expected, 64);
  if (different != 0) {
    texttest::WritePng("text_cp949_12.actual.png", actual);
  }
  // A little room for another FreeType build's hinting.
  EXPECT_GE(different, 0);
  EXPECT_LE(different, int(actual.pixels.size()) / 50);
  // Ink exists: the text was drawn at all.
  int ink = 0;
  for (uint32_t p : actual.pixels) ink += p == 0;
  EXPECT_GT(ink, 100);
}

// Without installed answers the text layer has the default edition's (no
// charset marks); the answers over a run's edition settings follow them.
TEST(TextLanguageDefaults, FollowTheEditionSettings) {
  FontCache fonts;
  EXPECT_EQ(FindCharsetMark("a|81", 4, fonts.Language().IsMultiCharset()), 4);
  ClientInfoSettings info;
  ClientInfoTextLanguage language(info);
  fonts.UseLanguage(&language);
  EXPECT_EQ(FindCharsetMark("a|81", 4, fonts.Language().IsMultiCharset()), 4);
  info.multiCharset = true;
  EXPECT_EQ(FindCharsetMark("a|81", 4, fonts.Language().IsMultiCharset()), 1);
  // The Vietnamese edition: its charset kind 7 chooses the default face.
  info.languageType = 15;
  info.charsetKind = 7;
  FilledBitmap bitmap(4, 4, 0);
  DcScope scope(&bitmap, fonts);
  scope.SetFont(0, 12, false, false);
  EXPECT_EQ(scope.GetFace(), 10);
  EXPECT_EQ(scope.GetCharset(), 163);
}

// The text layer's service type is the edition's language type (what the
// client-info file's "servicetype" names), whatever the server type; its
// language type is the edition's charset kind.
TEST(TextLanguageDefaults, TheServiceTypeIsTheLanguageTypeNotTheServerType) {
  ClientInfoSettings info;
  ClientInfoTextLanguage language(info);
  const struct {
    int languageType, charsetKind, serverType;
  } cases[] = {{0, 0, 1}, {1, 1, 0}, {6, 1, 2}, {14, 1, 5}, {18, 6, 13}, {19, 11, 0}};
  for (const auto& c : cases) {
    info.languageType = c.languageType;
    info.charsetKind = c.charsetKind;
    info.serverType = c.serverType;
    EXPECT_EQ(language.GetServiceType(), c.languageType) << c.serverType;
    EXPECT_EQ(language.GetLanguageType(), c.charsetKind) << c.languageType;
  }
}

}  // namespace
