// The text services of windows with the fixed-metric font of the harness
// (standard font: a single-byte character 6 pixels wide, a double-byte one
// 12, every character 12 high): colour codes, tags, measuring, splitting,
// wrapping, shortening, and the pixels of the text drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/text/DC.h"
#include "3dlib/text/DCCanvas.h"
#include "3dlib/text/FontCache.h"
#include "3dlib/text/Text.h"
#include "3dlib/text/TextLanguage.h"
#include "shell/ClientInfo.h"
#include "ui/text/FontCacheText.h"
#include "harness/UiHarness.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;

// A double-byte CP949 character, and one whose trail byte (a backslash) lies below 0x80.
const std::string kHangul = "\xB0\xA1";
const std::string kLowTrail = "\x81\x5C";

class TextWindowTest : public ::testing::Test {
 protected:
  TextWindowTest() {
    w = new UIWindow();
    h.Mgr().Adopt(w);
    w->Create(120, 60);
    h.Mgr().AddWindow(w);
  }
  // The surface pixel at (x, y) as 0xRRGGBB.
  uint32_t Pixel(int x, int y) const {
    return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
  }
  void Clear() { w->ClearDC(0xFFFFFF); }

  uiharness::UiHarness h;
  UIWindow* w = nullptr;
};

// --- colour codes and tags ---

TEST(ColourCodeTest, StrictRuleFindsRemovesAndParses) {
  struct Case {
    std::string text, removed;
  } cases[] = {
      {"^ff0000abc^00FF00def", "abcdef"},
      {"abc^12345", "abc^12345"},        // five digits at the end stay
      {"^0x12abX", "^0x12abX"},          // "0x" is no strict code
      {"a^GG0000b", "a^GG0000b"},
      {"^ff0000", ""},
      {kLowTrail + "^000000x", kLowTrail + "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(UIWindow::RemoveColorCodes(c.text), c.removed) << c.text;

  EXPECT_EQ(UIWindow::FindNextColorCode("ab^0x12ab^123456", 0), 9u);
  EXPECT_EQ(UIWindow::FindNextColorCode("abc", 1), 3u);

  uint32_t colour = 7;
  EXPECT_EQ(UIWindow::ParseColorCode("^FF8000rest", &colour), "rest");
  EXPECT_EQ(colour, 0x000080FFu);
  EXPECT_EQ(UIWindow::ParseColorCode("plain", &colour), "plain");
  EXPECT_EQ(colour, 0x000080FFu);
  // A short code reads only its own bytes: missing digits count as 0.
  EXPECT_EQ(UIWindow::ParseColorCode("^F", &colour), "");
  EXPECT_EQ(colour, 0x000000F0u);
}

TEST(TagTextTest, StripsPairsAndInfoSections) {
  EXPECT_EQ(UIWindow::StripItemTags("a<ITEM>x</ITEM>b<ITEM>y</ITEM>c"), "axbyc");
  EXPECT_EQ(UIWindow::StripUrlTags("no tags"), "no tags");
  EXPECT_EQ(UIWindow::StripNaviTags("a<NAVI>open"), "aopen");  // unclosed: the content once
  EXPECT_EQ(UIWindow::RemoveInfoSections("a<INFO>1</INFO>b<INFO>2</INFO>c"), "abc");
  EXPECT_EQ(UIWindow::RemoveInfoSections("x</INFO>y<INFO>z</INFO>w"), "x</INFO>yw");
  EXPECT_EQ(UIWindow::RemoveInfoSections("keep<INFO>unclosed"), "keep");
}

TEST(TagTextTest, CollectsLinkPositionsDisplayAndInfo) {
  std::vector<TaggedLinkInfo> links;
  UIWindow::CollectNaviLinks("ab<NAVI>xyz<INFO>prt,1,2</INFO></NAVI>cd<NAVI>q</NAVI>", links);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].position, 2);
  EXPECT_EQ(links[0].display, "xyz");
  EXPECT_EQ(links[0].info, "prt,1,2");
  EXPECT_EQ(links[1].position, 7);
  EXPECT_EQ(links[1].display, "q");
  EXPECT_EQ(links[1].info, "");

  links.clear();
  UIWindow::CollectUrlLinks("none here", links);
  EXPECT_TRUE(links.empty());
  // An unclosed link and an unclosed section end the walk without repeating text.
  UIWindow::CollectTipboxLinks("<TIPBOX>t<INFO>3", links);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].display, "t");
  EXPECT_EQ(links[0].info, "3");
}

// --- measuring ---

TEST_F(TextWindowTest, MeasuresPlainMarkupAndVerticalText) {
  EXPECT_EQ(w->GetTextWidth("abc", 0, 0, 12, false, false), 18);
  EXPECT_EQ(w->GetTextWidth("abc", 2, 0, 12, false, false), 12);
  EXPECT_EQ(w->GetTextWidth("", 0, 0, 12, false, false), 0);
  EXPECT_EQ(w->GetStringWidth(kHangul + "a", 0), 18);
  int width = -1, height = -1;
  w->GetTextExtent(&width, &height, "ab", 0, 0, 20, false, false);
  EXPECT_EQ(width, 20);
  EXPECT_EQ(height, 20);
  EXPECT_EQ(w->GetVerticalTextHeight("ab" + kHangul, 0, 0, 12, false), 36);

  // Codes, bold marks and backslash-n take no room; "^0x12ab" is a code here.
  struct Case {
    std::string text;
    int width;
  } cases[] = {{"^ff0000ab", 12}, {"^0x12abab", 12}, {"^b^/bab", 12}, {"a\\nb", 12}, {"^xyz", 24}, {"^12345", 36}};
  for (const Case& c : cases) EXPECT_EQ(w->GetMarkupTextWidth(c.text, 0, 12, false), c.width) << c.text;
}

TEST_F(TextWindowTest, NextFocusableChildDoesNotWrap) {
  struct Focusable : UIWindow {
    bool CanTakeFocus() override { return true; }
  };
  auto* a = w->NewChild<Focusable>();
  auto* plain = w->NewChild<UIWindow>();
  auto* b = w->NewChild<Focusable>();
  w->AddChild(a);
  w->AddChild(plain);
  w->AddChild(b);
  EXPECT_EQ(w->FindNextFocusableChild(a), b);
  EXPECT_EQ(w->FindNextFocusableChild(b), nullptr);
  EXPECT_EQ(w->FindNextFocusableChild(plain), nullptr);
  EXPECT_EQ(w->FindNextFocusableChild(nullptr), nullptr);
}

// --- splitting and wrapping ---

TEST_F(TextWindowTest, SplitTextByWidthBreaksAtNewlinesEscapesAndOverflow) {
  struct Case {
    std::string text;
    int width;
    Lines lines;
    std::vector<int> widths;
  } cases[] = {
      {"ab\ncd", 100, {"ab", "cd"}, {12}},
      {"ab\n", 100, {"ab"}, {12}},
      {"ab\\ncd", 100, {"ab", "cd"}, {12}},
      {"abcde", 12, {"ab", "cd", "e"}, {12, 12}},
      {kHangul + "a", 6, {"", kHangul, "a"}, {0, 12}},  // a first character wider than the line
      {"a" + kLowTrail + "b", 12, {"a", kLowTrail, "b"}, {6, 12}},
      {"", 100, {}, {}},
  };
  for (const Case& c : cases) {
    Lines lines{"stale"};
    EXPECT_EQ(w->SplitTextByWidth(c.text, lines, c.width, 0, 12, false), c.widths) << c.text;
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST_F(TextWindowTest, SplitMarkupTextCarriesTheColourToTheNextLine) {
  Lines lines;
  EXPECT_EQ(w->SplitMarkupTextByWidth("^ff0000abcdef", lines, 18, 0, 12, false), std::vector<int>{18});
  EXPECT_EQ(lines, (Lines{"^ff0000abc", "^ff0000def"}));
  w->SplitMarkupTextByWidth("^b^00ff00ab\ncd\\nef^/b", lines, 0, 0, 12, false);
  EXPECT_EQ(lines, (Lines{"^b^00ff00ab", "^00ff00cd", "ef^/b"}));
  // Width below 1: only breaks cut.
  w->SplitMarkupTextByWidth("abcdefgh", lines, 0, 0, 12, false);
  EXPECT_EQ(lines, Lines{"abcdefgh"});
}

TEST_F(TextWindowTest, WrapTextToLinesKeepsEveryByteAndFlagsReturns) {
  Lines lines;
  std::vector<bool> breaks;
  w->WrapTextToLines("ab\r\ncd", lines, breaks, 100);
  EXPECT_EQ(lines, (Lines{"ab\r\n", "cd"}));
  EXPECT_EQ(breaks, (std::vector<bool>{true, false}));

  lines.clear();
  breaks.clear();
  w->WrapTextToLines("abc" + kHangul + "de", lines, breaks, 12);
  EXPECT_EQ(lines, (Lines{"ab", "c", kHangul, "de"}));
  // A character wider than the line stands alone and the wrap ends.
  lines.clear();
  w->WrapTextToLines(kHangul + kHangul, lines, breaks, 6);
  EXPECT_EQ(lines, (Lines{kHangul, kHangul}));
}

TEST_F(TextWindowTest, WrapColorTextToLines) {
  struct Case {
    std::string text;
    int width;
    Lines lines;
  } cases[] = {
      {"ab\r\ncd", 100, {"ab", "cd"}},
      {"ab\n\ncd", 100, {"ab", " ", "cd"}},
      {"^ff0000abcd", 24, {"^ff0000abcd"}},       // a code costs about nothing
      {"ab [cd]", 36, {"ab ", "[cd]"}},            // a bracket group moves whole
      {"abcde", 12, {"ab", "cd", "e"}},
      {kHangul + "a", 6, {}},                      // no progress: nothing
      {"", 100, {}},
  };
  for (const Case& c : cases) {
    Lines lines;
    w->WrapColorTextToLines(c.text, lines, c.width);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

// --- shortening ---

TEST_F(TextWindowTest, ShortensWithEllipsisAndCutsAtCharacters) {
  const char* fits = "abc";
  EXPECT_EQ(w->GetEllipsisText(fits, 18, 0, 12, false), fits);
  EXPECT_STREQ(w->GetEllipsisText("abcdefgh", 36, 0, 12, false), "abc...");
  const char* tooNarrow = "abcdef";
  EXPECT_EQ(w->GetEllipsisText(tooNarrow, 20, 0, 12, false), tooNarrow);
  EXPECT_EQ(w->GetEllipsisText(nullptr, 10, 0, 12, false), nullptr);

  EXPECT_EQ(w->MakeEllipsisString("abcdefgh", 36), "abc...");
  EXPECT_EQ(w->MakeEllipsisString("ab", 36), "ab");
  EXPECT_EQ(w->MakeShortDisplayText(200, "<ITEM>sword<INFO>1201,4</INFO></ITEM>", 0, 12, false), "sword");
  EXPECT_EQ(w->MakeShortDisplayText(200, "see <NAVIL>abc2q1i</NAVIL>", 0, 12, false), "see <abc 150,80>");

  const std::string text = "a" + kHangul + kLowTrail;
  EXPECT_STREQ(w->CutTextToBytes(text.c_str(), 2), "a");
  EXPECT_STREQ(w->CutTextToBytes(text.c_str(), 4), ("a" + kHangul).c_str());
  EXPECT_EQ(w->CutTextToBytes(text.c_str(), 5), text.c_str());
  const std::string wide = kHangul;
  EXPECT_EQ(w->CutTextToBytes(wide.c_str(), 1), wide.c_str());
  EXPECT_EQ(w->CutTextToBytes(nullptr, 1), nullptr);
}

// --- drawing ---

TEST_F(TextWindowTest, ColourCodedTextLeavesTheLastColourInTheVariable) {
  Clear();
  uint32_t colour = 0x0000FF;  // red
  w->DrawColorCodedText(0, 0, "a^00ff00b^12345", 0, &colour, 0, 12, false);
  EXPECT_EQ(Pixel(1, 1), 0xFF0000u);   // "a" in the caller's red
  EXPECT_EQ(Pixel(7, 1), 0x00FF00u);   // "b" in green
  EXPECT_EQ(Pixel(13, 1), 0x00FF00u);  // "^12345" is text, still green
  EXPECT_EQ(colour, 0x00FF00u);
  // The next call continues in it.
  w->DrawColorCodedText(0, 20, "c", 0, &colour, 0, 12, true);
  EXPECT_EQ(Pixel(1, 21), 0x00FF00u);
  EXPECT_EQ(Pixel(5, 32), 0x000000u);  // the shadow one pixel down and right
}

TEST_F(TextWindowTest, OutlineShadowDoubledAndAlignedDrawing) {
  Clear();
  w->DrawTextOutlined(10, 10, "a", 0, 0xFFFFFF, 0x0000FF, 0, 12, false, false);
  EXPECT_EQ(Pixel(9, 12), 0xFF0000u);    // the left outline copy
  EXPECT_EQ(Pixel(15, 12), 0xFF0000u);   // the right one reaches past the glyph
  EXPECT_EQ(Pixel(12, 12), 0xFFFFFFu);   // the text on top
  Clear();
  w->DrawTextDoubled(10, 10, "a", 0x0000FF, 0x00FF00, 0, 0, 12);
  EXPECT_EQ(Pixel(9, 12), 0x00FF00u);    // the second copy one pixel left
  EXPECT_EQ(Pixel(14, 12), 0xFF0000u);   // the first shows on the right
  Clear();
  w->DrawTextRightAligned(60, 0, "abcd", 2, 0, 12, 0x000000, false);
  EXPECT_EQ(Pixel(36, 1), 0x000000u);    // measured whole (24), drawn two
  EXPECT_EQ(Pixel(49, 1), 0xFFFFFFu);
  Clear();
  w->DrawTextOutlinedCentered(60, 0, "ab", 0, 0, 0x000000, 0x0000FF, 0, 12, false);
  EXPECT_EQ(Pixel(54, 1), 0x000000u);    // width 0 centres on x
}

TEST_F(TextWindowTest, MarkupClippedAndWrappedLines) {
  Clear();
  w->DrawMarkupLine(0, 0, "a^0x12abb", 0, 0, 0, 12, 0x0000FF, false);
  EXPECT_EQ(Pixel(1, 1), 0xFF0000u);
  EXPECT_EQ(Pixel(7, 1), 0x0012ABu);  // 0x0012AB as a COLORREF reads back as blue AB, green 12
  Clear();
  w->DrawClippedLine(0, 0, "abc", 0, 0, 0x000000, 0, 0, 12, false, 0);
  EXPECT_EQ(Pixel(1, 1), 0x000000u);
  EXPECT_EQ(Pixel(7, 1), 0xFFFFFFu);   // clip 0 draws only the first character
  Clear();
  EXPECT_EQ(w->DrawWrappedText(0, 0, "^ff0000abcdef", 18, 3, 0, 0, 12, 0x000000, false), 27);
  EXPECT_EQ(Pixel(1, 16), 0xFF0000u);  // the continued line is red too
  EXPECT_EQ(w->DrawWrappedText(0, 0, "", 18, 3, 0, 0, 12, 0x000000, false), 0);
}

// A sprite of version 1.0 with raw indexed images of the given sizes.
std::vector<uint8_t> Sprite(const std::vector<std::pair<int16_t, int16_t>>& sizes) {
  std::vector<uint8_t> b = {'S', 'P', 0x00, 0x01, uint8_t(sizes.size()), 0};
  for (auto [w, h] : sizes) {
    for (int16_t v : {w, h}) {
      b.push_back(uint8_t(v));
      b.push_back(uint8_t(v >> 8));
    }
    b.insert(b.end(), size_t(w) * size_t(h), 1);
  }
  return b;
}

TEST(FitActionToBox, ScalesTheLongerSideAndCentresTheOther) {
  CSprRes sprite;
  const auto bytes = Sprite({{40, 80}, {10, 10}});
  ASSERT_TRUE(sprite.LoadFromMemory("fit.spr", bytes.data(), bytes.size()));
  auto clip = [](int x, int y, int index, float zoom = 1.0f) {
    ActClip c;
    c.x = x;
    c.y = y;
    c.spriteIndex = index;
    c.zoomX = c.zoomY = zoom;
    return c;
  };
  struct Case {
    std::vector<ActClip> clips;
    int boxWidth, boxHeight;
    bool fits;
    int x, y;
    float scale;
  } cases[] = {
      {{clip(0, 0, 0)}, 20, 20, true, 5, 0, 0.25f},
      {{clip(0, 0, 0)}, 100, 100, true, 30, 10, 1.0f},
      {{clip(-20, -10, 0), clip(50, 0, 7)}, 100, 100, true, 50, 20, 1.0f},  // a clip without image is skipped
      {{clip(0, 0, 1, 2.0f), clip(10, 0, 1, 2.0f)}, 20, 100, true, 0, 45, 0.5f},  // 40 x 20: fitted by width
      {{clip(0, 0, -1), clip(0, 0, 0)}, 20, 20, false, 0, 0, 0.0f},
      {{clip(0, 0, 9)}, 20, 20, false, 0, 0, 0.0f},
      {{clip(0, 0, 0)}, 0, 20, false, 0, 0, 0.0f},
      {{}, 20, 20, false, 0, 0, 0.0f},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ActMotion motion;
    motion.clips = c.clips;
    motion.clipCount = int32_t(c.clips.size());
    int x = -1, y = -1;
    float scale = -1.0f;
    ASSERT_EQ(UIWindow::FitActionToBox(&motion, &sprite, c.boxWidth, c.boxHeight, &x, &y, &scale), c.fits) << i;
    if (!c.fits) continue;
    EXPECT_EQ(x, c.x) << i;
    EXPECT_EQ(y, c.y) << i;
    EXPECT_EQ(scale, c.scale) << i;
  }
  EXPECT_FALSE(UIWindow::FitActionToBox(nullptr, &sprite, 20, 20, nullptr, nullptr, nullptr));
}

// A text the program holds itself ("메시지", in the Korean code page) drawn
// through the windows' real text services: in every edition it shows the
// Korean word, as a Korean font draws its UTF-16 form; drawn as the edition's
// own text, an edition of another code page (Western European, Japanese)
// makes other letters of its bytes.
TEST(BuiltInTextTest, IsDrawnInTheKoreanCodePageInEveryEdition) {
  struct Surface : CDCBitmap {
    Surface() : CDCBitmap(80, 20) {
      for (size_t i = 0; i < size_t(80) * 20; ++i) GetPixels()[i] = 0xFFFFFFFF;
    }
    std::vector<uint32_t> Pixels() const { return {GetPixels(), GetPixels() + size_t(80) * 20}; }
  };
  for (int languageType : {0, 1, 2}) {
    ClientInfoSettings info;
    info.languageType = languageType;
    info.charsetKind = languageType;  // as the language selection derives it for these three
    ClientInfoTextLanguage language(info);
    FontCache fonts;
    fonts.UseLanguage(&language);
    struct EditionText : FontCacheText {
      EditionText(FontCache& cache, const ClientInfoSettings& settings) : FontCacheText(cache), info(settings) {}
      int LanguageType() override { return info.languageType; }
      int CodePage() override { return info.codePage; }
      bool MultiCharset() override { return false; }
      const ClientInfoSettings& info;
    } text(fonts, info);
    Surface builtIn, plain, expected;
    text.DrawText(builtIn, 2, 2, "메시지", ui::FontSpec{0, 12, false, false, 129}, 0);
    text.DrawText(plain, 2, 2, "메시지", ui::FontSpec{0, 12, false, false}, 0);
    int face = 0, height = 0;
    DefaultFaceOfLanguage(language, 12, &face, &height);
    DcCanvas* canvas = nullptr;
    ASSERT_TRUE(expected.GetDC(canvas) && canvas);
    canvas->SetBkMode(kDcTransparent);
    canvas->SetTextColor(0);
    canvas->SelectFont(fonts.GetFont(face, height, 129, false, false));
    // A raised default face is centred on the asked line: lifted by half the raise.
    canvas->TextOut(2, 2 - (height - 12 + 1) / 2, u"\uBA54\uC2DC\uC9C0");
    expected.ReleaseDC(canvas);
    EXPECT_EQ(builtIn.Pixels(), expected.Pixels()) << "language type " << languageType;
    EXPECT_NE(builtIn.Pixels(), Surface().Pixels()) << "language type " << languageType;
    if (languageType == 0)
      EXPECT_EQ(plain.Pixels(), builtIn.Pixels());
    else
      EXPECT_NE(plain.Pixels(), builtIn.Pixels()) << "language type " << languageType;
  }
}

}  // namespace
}  // namespace uitest
