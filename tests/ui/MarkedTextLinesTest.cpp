// Marked-up texts cut into byte-limited lines: blanks and bracketed groups,
// colour codes that take no room, carriage returns, and item markers that
// add the item's name as a line of its own.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TagFixtures.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/text/MarkedTextLines.h"

namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
  const char* what;
  std::string text;
  size_t width;
  bool breakAtReturn;
  Lines lines;
};

TEST(MarkedTextLines, CutsAtBlanksGroupsCodesReturnsAndItemMarkers) {
  const std::string dbcs = "\xB0\xA1";  // one double-byte character
  const SplitCase cases[] = {
      {"empty", "", 4, false, {}},
      {"blank ends the line", "abc def", 4, false, {"abc ", "def"}},
      {"long word cut at the limit", "abcdefgh", 3, false, {"abc", "def", "gh"}},
      {"double-byte character kept whole", "a" + dbcs + "b", 2, false, {"a" + dbcs, "b"}},
      {"colour code takes no room", "abcde^ff0000fghijk", 10, false, {"abcde^ff0000fghij", "k"}},
      {"leading colour code stays with its text", "^ff0000abcdefghijk", 10, false, {"^ff0000abcdefghij", "k"}},
      {"line feed stays at its line's end", "a\nb", 35, false, {"a\n", "b"}},
      {"carriage return breaks and eats line feeds", "a\r\n\nb", 35, true, {"a", "b"}},
      {"carriage return is text without the flag", "a\rb", 35, false, {"a\rb"}},
      {"group moves whole to the next line", "ab [cdef]", 7, false, {"ab ", "[cdef]"}},
      {"group moves before its bracket", "ab[cd]", 5, false, {"ab", "[cd]"}},
      {"group as long as a line is cut", "ab[cdefgh]", 6, false, {"ab[cde", "fgh]"}},
      {"group without its bracket", "ab [cdefgh", 7, false, {"ab ", "[cdefgh"}},
      {"item marker of id 0 splits only", "ab ^nItemID^0 cd", 35, false, {"ab ", " cd"}},
      {"item marker adds the name", "x^nItemID^501 y", 35, false, {"x", "Red Potion", " y"}},
      {"letters belong to the marker's run", "x^nItemID^501abc", 35, false, {"x", "Red Potion"}},
      {"marker without digits is text", "^nItemID^ z", 35, false, {"^nItemID^ z"}},
      {"marker at the end of the text", "ab^nItemID^", 35, false, {"ab^nItemID^"}},
  };
  for (const SplitCase& c : cases) {
    uitest::FakeItemNames names;
    Lines lines{"kept"};
    SplitMarkedTextIntoLines(c.text, lines, c.width, c.breakAtReturn, &names);
    Lines expected{"kept"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(lines, expected) << c.what;
  }
}

TEST(MarkedTextLines, ItemIdsAreReadFromNineCharactersAndNeedNames) {
  uitest::FakeItemNames names;
  Lines lines;
  // Nine characters make an id; a longer run is plain text (no name asked).
  SplitMarkedTextIntoLines("^nItemID^" + std::string(9, '9') + "!", lines, 35, false, &names);
  EXPECT_EQ(names.asked, std::vector<int32_t>{999999999});
  EXPECT_EQ(lines, (Lines{"", "", "!"}));
  names.asked.clear();
  lines.clear();
  const std::string longRun = "^nItemID^" + std::string(10, '9') + "!";
  SplitMarkedTextIntoLines(longRun, lines, 35, false, &names);
  EXPECT_TRUE(names.asked.empty());
  EXPECT_EQ(lines, (Lines{longRun}));

  size_t length = 0;
  int32_t id = -1;
  EXPECT_TRUE(ParseItemTag("^nItemID^12ab", 0, &length, &id));
  EXPECT_EQ(length, 13u);
  EXPECT_EQ(id, 12);
  EXPECT_TRUE(ParseItemTag("^nItemID^ab", 0, &length, &id));
  EXPECT_EQ(id, 0);
  EXPECT_FALSE(ParseItemTag("^nItemID", 0, &length, &id));

  // Without names a marker still ends the line but adds no name.
  lines.clear();
  SplitMarkedTextIntoLines("x^nItemID^501 y", lines, 35, false, nullptr);
  EXPECT_EQ(lines, (Lines{"x", " y"}));
}

// With charset marks on, every line after the first carries the text's first
// mark ("|" and two hex digits) so that it keeps its character set.
TEST(MarkedTextLines, LinesAfterTheFirstCarryTheTextsFirstCharsetMark) {
  struct MarkCase {
    const char* what;
    bool marked;  // the marked-up splitter (else the plain one)
    bool marks;
    std::string text;
    size_t width;
    Lines lines;
  };
  const MarkCase cases[] = {
      {"plain, marks off", false, false, "|05abc def", 6, {"|05abc ", "def"}},
      {"plain, marks on", false, true, "|05abc def", 6, {"|05abc ", "|05def"}},
      {"plain, first mark of the middle", false, true, "ab |0Acd |11ef", 5, {"ab ", "|0A|0Acd ", "|0A|11ef"}},
      {"plain, no mark in the text", false, true, "abc def", 4, {"abc ", "def"}},
      {"plain, one line", false, true, "|05ab", 35, {"|05ab"}},
      {"marked, marks off", true, false, "|05abc def", 6, {"|05abc ", "def"}},
      {"marked, marks on", true, true, "|05abc def", 6, {"|05abc ", "|05def"}},
      {"marked, after a leading colour code", true, true, "|05ab\n^ff0000cd", 35, {"|05ab\n", "^ff0000|05cd"}},
      {"marked, bars without hex are no mark", true, true, "|x5ab cd", 4, {"|x5a", "b ", "cd"}},
  };
  for (const MarkCase& c : cases) {
    Lines lines{"kept"};
    if (c.marked)
      SplitMarkedTextIntoLines(c.text, lines, c.width, false, nullptr, c.marks);
    else
      SplitTextIntoLines(c.text, lines, c.width, 949, SIZE_MAX, c.marks);
    Lines expected{"kept"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(lines, expected) << c.what;
  }
}

}  // namespace
