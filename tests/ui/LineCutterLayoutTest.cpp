#include <gtest/gtest.h>

#include <random>

#include "TagFixtures.h"
#include "shell/Language.h"
#include "ui/text/LineCutterLayout.h"
#include "fakes/script/ScriptHostFakes.h"

using namespace LineCutter;

namespace {

// Single-byte characters are 6 pixels wide, double-byte ones 12 (at size 12;
// widths grow with the size); bold adds one pixel per character. The height
// is the size.
class FakeMeasurer : public Measurer {
 public:
  void Measure(std::string_view text, int size, bool bold, bool, int* width, int* height) override {
    int w = 0;
    for (size_t p = 0; p < text.size();) {
      bool wide = IsDbcsLeadByte(949, static_cast<uint8_t>(text[p])) && p + 1 < text.size();
      w += (wide ? 12 : 6) * size / 12 + (bold ? 1 : 0);
      p += wide ? 2 : 1;
    }
    *width = w;
    *height = size;
  }
};

struct Cut {
  explicit Cut(std::string_view text, int width = 300, int spacing = 6, TextStyle style = {}, uint8_t align = 0,
               bool outline = false, const MsgStringTable* texts = nullptr)
      : layout(&measurer, text, width, spacing, style, outline, align) {
    layout.SetItemNames(&names);
    layout.SetMsgStrings(texts);
    layout.Run();
  }
  // The texts of each line.
  std::vector<std::vector<std::string>> Texts() const {
    std::vector<std::vector<std::string>> out;
    for (const Line& line : layout.GetLines()) {
      out.emplace_back();
      for (const Piece& piece : line) out.back().push_back(piece.text);
    }
    return out;
  }
  FakeMeasurer measurer;
  uitest::FakeItemNames names;
  Layout layout;
};

using Lines = std::vector<std::vector<std::string>>;

TEST(LineCutterLayout, LineFeedsMakeLines) {
  EXPECT_EQ(Cut("a\nb").Texts(), (Lines{{"a"}, {"b"}}));
  EXPECT_EQ(Cut("\nb").Texts(), (Lines{{"b"}}));  // a leading line feed makes the first line
  EXPECT_EQ(Cut("a\\nb").Texts(), (Lines{{"a"}, {"b"}}));  // escapes are undone first
  EXPECT_EQ(Cut("a\r\nb").Texts(), (Lines{{"a"}, {"b"}}));

  Cut blank("a\n\nb", 300, 6);
  ASSERT_EQ(blank.Texts(), (Lines{{"a"}, {}, {"b"}}));
  EXPECT_EQ(blank.layout.GetLines()[2][0].y, 12 + 6 + 0 + 6);  // the empty line has height 0
  EXPECT_EQ(blank.layout.GetTotalHeight(), 12 + 6 + 6 + 12);

  Cut empty("", 300, 6);
  EXPECT_TRUE(empty.layout.GetLines().empty());
  EXPECT_EQ(empty.layout.GetTotalHeight(), -6);
}

TEST(LineCutterLayout, FontTagsChangeTheSegments) {
  Cut bold("<B>x</B> y");
  const auto& s = bold.layout.GetSegments();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].text, "x ");  // the blank joins the word before it
  EXPECT_EQ(s[0].bold, 1);
  EXPECT_EQ(s[1].text, "y");
  EXPECT_EQ(s[1].bold, 0);

  Cut font("<font size=20 COLOR=ff0000>big</FONT>small", 300, 6, {0x123456, 12, 0});
  const auto& f = font.layout.GetSegments();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].text, "big");
  EXPECT_EQ(f[0].fontSize, 20);
  EXPECT_EQ(f[0].colour, 0x0000FFu);
  EXPECT_EQ(f[1].text, "small");
  EXPECT_EQ(f[1].fontSize, 12);
  EXPECT_EQ(f[1].colour, 0x123456u);

  // A colour that is not six hexadecimal digits pushes nothing; "/FONT" then
  // restores the defaults, also without an opening tag.
  Cut hash("<FONT SIZE=16>a<FONT COLOR=#ff0000>b</FONT>c</FONT>d");
  const auto& h = hash.layout.GetSegments();
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0].text, "ab");
  EXPECT_EQ(h[0].fontSize, 16);
  EXPECT_EQ(h[1].text, "c");
  EXPECT_EQ(h[1].fontSize, 12);
  EXPECT_EQ(h[2].text, "d");

  // A colour code also becomes the default that "/FONT" returns to.
  Cut coded("^00ff00a<FONT COLOR=0000ff>b</FONT>c");
  const auto& c = coded.layout.GetSegments();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[2].colour, 0x00FF00u);

  // Absurd sizes from a text are held to 255.
  Cut huge("<FONT SIZE=99999999>x");
  EXPECT_EQ(huge.layout.GetSegments()[0].fontSize, 255);

  // Unknown tags stand as text, brackets included.
  EXPECT_EQ(Cut("<abc>").Texts(), (Lines{{"<abc>"}}));
  EXPECT_EQ(Cut("a<b").Texts(), (Lines{{"a<b"}}));
}

TEST(LineCutterLayout, WordsWiderThanTheLineAreCut) {
  // Width 30: five characters. "x " takes 12 pixels, so "abc" fits the rest.
  EXPECT_EQ(Cut("x abcdefghij", 30).Texts(), (Lines{{"x ", "abc"}, {"defgh"}, {"ij"}}));
  // Words that fit go to the next line whole.
  EXPECT_EQ(Cut("abcd efgh", 30).Texts(), (Lines{{"abcd "}, {"efgh"}}));
  // A character wider than the line still advances.
  EXPECT_EQ(Cut("abc", 5).Texts(), (Lines{{"a"}, {"b"}, {"c"}}));
}

TEST(LineCutterLayout, DoubleByteCharactersAreNeverSplit) {
  const std::string korean = "가나다라마";  // five CP949 characters of 12 pixels
  ASSERT_EQ(korean.size(), 10u);
  Cut cut(korean, 30);
  EXPECT_EQ(cut.Texts(), (Lines{{"가나"}, {"다라"}, {"마"}}));
  // An odd start: one single-byte character first shifts every break by one byte.
  Cut mixed("a" + korean, 30);
  EXPECT_EQ(mixed.Texts(), (Lines{{"a가나"}, {"다라"}, {"마"}}));
  // A lead byte cut off at the end of the text is one character, not an overread.
  Cut torn("ab\xB0", 300);
  EXPECT_EQ(torn.Texts(), (Lines{{"ab\xB0"}}));
}

TEST(LineCutterLayout, LinksBecomeButtonsWithTheirFields) {
  Cut url("see <URL>^ff0000site<INFO>addr</INFO></URL>!");
  const auto& lines = url.layout.GetLines();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 3u);
  const Piece& link = lines[0][1];
  EXPECT_TRUE(link.isLink);
  EXPECT_EQ(link.text, "site");  // colour codes are removed from the display text
  EXPECT_EQ(link.kind, 432);
  EXPECT_EQ(link.colour, 0xE6A300u);
  EXPECT_EQ(link.hoverColour, 0xEFB700u);
  EXPECT_EQ(link.fields, std::vector<std::string>{"addr"});
  EXPECT_EQ(link.width, 24 + 1);

  Cut navi("<NAVI>here<INFO>prt,10,20,</INFO></NAVI>");
  ASSERT_EQ(navi.layout.GetLines().size(), 1u);
  const Piece& n = navi.layout.GetLines()[0][0];
  EXPECT_EQ(n.colour, 0xF4934Au);
  EXPECT_EQ(n.fields, (std::vector<std::string>{"prt", "10", "20", ""}));  // an empty last field is kept

  // Links without their parts, player links and empty ones show nothing.
  for (const char* text : {"<URL>site</URL>", "<URL>site<INFO>addr</URL>", "<URL><INFO>addr</INFO></URL>",
                           "<URL>site<INFO></INFO></URL>", "<ITEML>00005085</ITEML>", "<NAVIL>abc2q1i</NAVIL>"}) {
    Cut cut(text);
    for (const Line& line : cut.layout.GetLines()) EXPECT_TRUE(line.empty()) << text;
  }
  // An unclosed link is text.
  EXPECT_EQ(Cut("<URL>site").Texts(), (Lines{{"<URL>site"}}));

  // A display text wider than the line: one button per line, each with the fields.
  Cut wide("<QUEST>abcdefgh<INFO>7</INFO></QUEST>", 30);
  ASSERT_EQ(wide.Texts(), (Lines{{"abcde"}, {"fgh"}}));
  EXPECT_EQ(wide.layout.GetLines()[1][0].fields, std::vector<std::string>{"7"});
}

TEST(LineCutterLayout, ItemNamesAndMessagesAreExpanded) {
  Cut name("^nItemID^501 x");
  const auto& s = name.layout.GetSegments();
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s[0].text, "Red Potion ");  // the blank joins the name's segment
  EXPECT_EQ(s[1].text, "x");
  EXPECT_EQ(Cut("^nItemID^501abc").Texts(), (Lines{{"Red Potion"}}));
  EXPECT_EQ(Cut("^nItemID^x").Texts(), (Lines{{"^nItemID^x"}}));
  EXPECT_EQ(Cut("^nItemID^").Texts(), (Lines{{"^nItemID^"}}));

  script::FakeLanguageServices home;
  MsgStringTable table(home);
  uitest::ScopedMessages messages(table, {{12, "twelve"}});
  EXPECT_EQ(Cut("a <MSG>12</MSG>", 300, 6, {}, 0, false, &table).Texts(), (Lines{{"a ", "twelve"}}));
}

TEST(LineCutterLayout, LinesAreAlignedOnTheirBottoms) {
  Cut left("<FONT SIZE=24>A</FONT>b", 100, 4);
  const Line& line = left.layout.GetLines()[0];
  EXPECT_EQ(line[0].y, 0);
  EXPECT_EQ(line[1].y, 24 - 12);
  EXPECT_EQ(line[1].x, 12);

  Cut right("ab", 100, 4, {}, 1);
  EXPECT_EQ(right.layout.GetLines()[0][0].x, 100 - 12);
  Cut centre("ab", 100, 4, {}, 2);
  EXPECT_EQ(centre.layout.GetLines()[0][0].x, (100 - 12) / 2);

  Cut outlined("ab", 100, 4, {0, 12, 0}, 0, true);
  const Piece& piece = outlined.layout.GetLines()[0][0];
  EXPECT_EQ(piece.width, 12 + 2);
  EXPECT_EQ(piece.height, 12 + 2);
}

TEST(LineCutterLayout, RandomMarkupAlwaysEnds) {
  const char* pieces[] = {"<",      ">",   "<B>",   "</B>",  "<I>",    "<FONT SIZE=", "COLOR=", "</FONT>",
                          "<URL>",  "</URL>", "<INFO>", "</INFO>", "<MSG>", "</MSG>", "^",    "^nItemID^",
                          "ff00ff", "\n",  " ",     "\xB0",  "\xA1",   "a",           ",",      "\\n"};
  std::mt19937 random(99);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    int count = static_cast<int>(random() % 16);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    Cut cut(text, static_cast<int>(random() % 40));
    for (const Line& line : cut.layout.GetLines())
      for (const Piece& piece : line) EXPECT_FALSE(piece.text.empty()) << text;
  }
}

}  // namespace
