// The shared helpers: number texts, string fixes, GUID texts, the tokenizer,
// folder walks, unique names, and error boxes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "TempDir.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "shell/ErrorBox.h"
#include "shell/Helpers.h"

using testsupport::ScopedCurrentDir;
using testsupport::TempDir;
namespace fs = std::filesystem;

TEST(Helpers, NumberTexts) {
  // The sign is no digit for the grouping: -999 gets no comma. The smallest int is written as
  // -2147483647 - 1 because 2147483648 does not fit an int.
  struct IntCase {
    int value;
    const char* text;
  } ints[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
              {-999, "-999"}, {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"}};
  for (const IntCase& c : ints) {
    // The longest text, "-2,147,483,648", takes 14 characters and a terminator, so 16 bytes hold
    // any 32-bit value.
    char buffer[16];
    EXPECT_STREQ(FormatIntComma(c.value, buffer), c.text);
  }
  char big[32];
  EXPECT_STREQ(FormatInt64Comma(9223372036854775807LL, big, sizeof big), "9,223,372,036,854,775,807");
  EXPECT_STREQ(FormatInt64Comma(12345, big, sizeof big), "12,345");
  char tiny[6];
  EXPECT_STREQ(FormatInt64Comma(1234567, tiny, sizeof tiny), "");  // does not fit: empty, no overrun

  struct ParseCase {
    const char* text;
    int value;
  } parses[] = {{"1,234,567,890", 123456789}, {"-1,234", 1234}, {"-12", -12}, {"999", 999},
                {"1,000", 1000}, {"", 0}, {"abc", 0}};
  for (const ParseCase& c : parses) EXPECT_EQ(ParseCommaNumber(c.text), c.value) << c.text;
}

TEST(Helpers, StringFixes) {
  std::string s = "\\n\\r\\\"";
  UnescapeString(s);
  EXPECT_EQ(s, "\n\r\"");
  // The pair \t is not among the sequences turned into characters, and a lone backslash at the end
  // stays.
  s = "a\\tb\\";
  UnescapeString(s);
  EXPECT_EQ(s, "a\\tb\\");

  // The literal is broken after \x81 because A is a hex digit and would join the escape. The last
  // byte, 0xB0, is a lead byte with nothing after it and must not carry the walk past the end.
  std::string lower = "ABC\x81" "A" "Z\xB0";  // 0x81 leads: the 'A' after it stays
  MakeLowerDbcs(lower);
  EXPECT_EQ(lower, "abc\x81" "Az\xB0");
  char text[] = "Q\xC5Qq\xC5";
  MakeLowerDbcs(text);
  EXPECT_STREQ(text, "q\xC5Qq\xC5");

  const char* path = "a\\b\\c.txt";
  EXPECT_EQ(FindLastChar(path, '\\'), path + 3);
  EXPECT_EQ(FindLastChar(path, '/'), nullptr);
  EXPECT_EQ(BytesToHexList("A\xFF"), "0x41, 0xff");
  EXPECT_EQ(BytesToHexList(""), "");

  std::string out;
  EXPECT_EQ(FormatString(out, "%s-%d", "x", 42), "x-42");
  FormatString(out, "%s", std::string(5000, 'y').c_str());
  EXPECT_EQ(out.size(), 4095u);  // cut at the 4096-byte buffer
}

TEST(Helpers, GuidTexts) {
  GUID g;
  g.Data1 = 0x12AB34CD;
  g.Data2 = 0x0102;
  g.Data3 = 0xBEEF;
  // The first two bytes form the fourth group, 0001; the other six form the last, 2233445566FF.
  const uint8_t d4[8] = {0, 1, 0x22, 0x33, 0x44, 0x55, 0x66, 0xFF};
  std::memcpy(g.Data4, d4, 8);
  std::string text;
  GuidToString(text, g, false);
  EXPECT_EQ(text, "12AB34CD-0102-BEEF-0001-2233445566FF");
  GuidToString(text, g, true);
  EXPECT_EQ(text, "{12AB34CD-0102-BEEF-0001-2233445566FF}");

  GUID back;
  // 1 stands for a parsed text, 0 for a malformed one and -1 for an empty one; the last argument
  // says whether braces are expected.
  EXPECT_EQ(TextToGuid(text.c_str(), text.size(), &back, true), 1);
  EXPECT_TRUE(back == g);
  EXPECT_EQ(TextToGuid(text.c_str(), text.size(), &back, false), 0);  // braces not expected
  EXPECT_EQ(TextToGuid("", 0, &back, false), -1);
  EXPECT_EQ(TextToGuid("12AB34CD-0102", 13, &back, false), 0);

  GUID scanned;
  StringToGuid(scanned, "12ab34cd-0102-beef-0001-2233445566ff", false);
  EXPECT_TRUE(scanned == g);
  // scanned still holds g here, so an empty GUID shows that a refused text clears the target.
  StringToGuid(scanned, "{12ab34cd-0102-beef-0001-2233445566ff}", false);
  EXPECT_TRUE(scanned == GUID{});
}

TEST(Tokenizer, SplitsWordsAndDropsComments) {
  // A comment that starts inside a word takes the word with it, so abc//x gives nothing; a single
  // slash is an ordinary character.
  struct Case {
    const char* line;
    std::vector<std::string> tokens;
  } cases[] = {
      {"abc  def // x", {"abc", "def"}},
      {"abc//x", {}},
      {"   abc  def", {"abc", "def"}},
      {"\tone\r\n", {"one"}},
      {"a/b c", {"a/b", "c"}},
      {"// whole line", {}},
      {"#action 3 4 5", {"#action", "3", "4", "5"}},
      {"\xC4\xA1\xB0\xA1 x", {"\xC4\xA1\xB0\xA1", "x"}},  // double-byte characters stay whole
      {"", {}},
  };
  // One tokenizer runs all the cases, so a line without words must also drop the tokens of the
  // line before.
  CTokenizer t;
  for (const Case& c : cases) {
    t.Split(c.line);
    EXPECT_EQ(t.Tokens(), c.tokens) << c.line;
  }
  // The 1500 characters are cut at kMaxWord and the rest is dropped, not split off as another
  // word: the count stays 2.
  t.Split(std::string(1500, 'w') + " end");
  ASSERT_EQ(t.GetCount(), 2);
  EXPECT_EQ(t[0].size(), CTokenizer::kMaxWord);
  EXPECT_EQ(t[1], "end");
}

TEST(Tokenizer, ReadsLinesAndReportsBadIndexes) {
  std::istringstream in("first line\n\nsecond // c\n" + std::string(1100, 'L') + "\nlast");
  CTokenizer t;
  std::vector<std::vector<std::string>> lines;
  while (t.ReadLine(in)) lines.push_back(t.Tokens());
  // Five lines go in; the 1100-character one comes back as 1023 + 77, which makes six. The last
  // needs no line end to count.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"first", "line"}));
  EXPECT_TRUE(lines[1].empty());
  EXPECT_EQ(lines[2], (std::vector<std::string>{"second"}));
  EXPECT_EQ(lines[3][0].size(), 1023u);  // a longer line goes on as the next one
  EXPECT_EQ(lines[4][0].size(), 77u);
  EXPECT_EQ(lines[5], (std::vector<std::string>{"last"}));

  platform::RecordingMessageBoxSink boxes;
  t.Split("a b");
  EXPECT_EQ(t[1], "b");
  EXPECT_EQ(t[2], "");
  EXPECT_EQ(t[-1], "");
  auto shown = boxes.Boxes();
  // Each bad index shows three boxes, the error and then the two tokens one by one, so two of them
  // make six; t[1] is valid and shows none.
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0].text, "Error in CTokenizer :: operator []");
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_EQ(shown[1].text, "a");
  EXPECT_EQ(shown[2].text, "b");
}

TEST(Helpers, FolderWalksAndRemoval) {
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  dir.WriteFile("Skin/a.bmp", "a");
  dir.WriteFile("Skin/B.BMP", "b");
  dir.WriteFile("Skin/c.txt", "c");
  dir.WriteFile("Skin/sub/d.bmp", "d");
  std::list<std::string> names;
  // The folder is found although the case of its name differs on disk. Names come back in byte
  // order, capitals first: B is 0x42, a is 0x61.
  GetFileList(names, "skin\\", "*.bmp");
  EXPECT_EQ(names, (std::list<std::string>{"B.BMP", "a.bmp"}));
  std::vector<std::string> all;
  // The pattern *.* also takes names without a dot, and folders: sub is both.
  GetFileListVector(all, "skin\\", "*.*");
  EXPECT_EQ(all, (std::vector<std::string>{"B.BMP", "a.bmp", "c.txt", "sub"}));

  // A read-only file and a link to a folder outside: the link goes, its target stays.
  TempDir outside;
  outside.WriteFile("precious.txt", "keep");
  ASSERT_EQ(::symlink(outside.Path().c_str(), dir.Join("Skin/sub/link").c_str()), 0);
  ::chmod(dir.Join("Skin/c.txt").c_str(), 0444);
  // A walk that followed the link would empty the folder outside.
  RemoveFolderTree("skin");
  EXPECT_FALSE(fs::exists(dir.Join("Skin")));
  EXPECT_TRUE(fs::exists(outside.Join("precious.txt")));

  MakeDirectories("Save\\Deep/Er\\");
  EXPECT_TRUE(fs::is_directory(dir.Join("Save/Deep/Er")));
}

TEST(Helpers, DeleteFolderTreeDepthAndFileFlag) {
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  dir.WriteFile("Top/one.txt", "1");
  dir.WriteFile("Top/Sub/two.txt", "2");
  dir.WriteFile("Top/Sub/Deeper/three.txt", "3");
  // Files and subfolders go at every level below the top; whether the top folder itself goes
  // depends on the depth argument.
  EXPECT_EQ(DeleteFolderTree("Top\\*.*", 0, false), 0);
  EXPECT_TRUE(fs::is_directory(dir.Join("Top")));  // depth 0 keeps the top folder
  EXPECT_TRUE(fs::is_empty(dir.Join("Top")));

  dir.WriteFile("Gone/x.txt", "x");
  EXPECT_EQ(DeleteFolderTree("Gone", 1, false), 0);
  EXPECT_FALSE(fs::exists(dir.Join("Gone")));
  EXPECT_EQ(DeleteFolderTree("Nothing", 0, false), -1);
  EXPECT_EQ(DeleteFolderTree("ab", 0, false), -1);  // shorter than 4 characters

  dir.WriteFile("file.lub", "x");
  // With the flag set the path names a single file instead of a folder; its case need not match
  // the disk.
  EXPECT_EQ(DeleteFolderTree("FILE.LUB", 1, true), 0);
  EXPECT_FALSE(fs::exists(dir.Join("file.lub")));
}

TEST(Helpers, MakeUniqueFileName) {
  TempDir dir;
  ScopedCurrentDir cd(dir.Path());
  // The name is only worked out and no file is made, so the test writes each one before asking
  // again.
  EXPECT_EQ(MakeUniqueFileName("Shots\\a.txt"), "Shots\\a.txt");
  EXPECT_TRUE(fs::is_directory(dir.Join("Shots")));  // its folders are made
  dir.WriteFile("Shots/a.txt", "");
  EXPECT_EQ(MakeUniqueFileName("Shots\\a.txt"), "Shots\\a(1).txt");
  dir.WriteFile("Shots/a(1).txt", "");
  EXPECT_EQ(MakeUniqueFileName("Shots\\a.txt"), "Shots\\a(2).txt");
  dir.WriteFile("noext", "");
  EXPECT_EQ(MakeUniqueFileName("noext"), "noext(1)");
}

TEST(Helpers, Clipboard) {
  EXPECT_FALSE(CopyTextToClipboard(""));
  // Copying needs SDL's video subsystem. Other code in the same process could have started it
  // already, hence the check.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    EXPECT_FALSE(CopyTextToClipboard("text"));
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  EXPECT_TRUE(CopyTextToClipboard("\xC7\xD1\xB1\xDB"));  // CP949 text reaches SDL as UTF-8
  char* got = SDL_GetClipboardText();
  EXPECT_STREQ(got, reinterpret_cast<const char*>(u8"한글"));
  // SDL allocated this text, so SDL_free must release it.
  SDL_free(got);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(ErrorBox, CaptionHookAndNumber) {
  platform::RecordingMessageBoxSink boxes;
  boxes.SetAnswer(platform::kIdYes);
  int hookCalls = 0;
  // Starts at a count the recorder does not reach here, so a hook that never ran would show.
  size_t boxesWhenHookRan = 99;
  const ErrorBoxRoute route(
      [&] {
        ++hookCalls;
        boxesWhenHookRan = boxes.Count();
      },
      nullptr);
  EXPECT_EQ(route.Show("Audio System Init Failed", platform::kMbYesNo), platform::kIdYes);
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(boxesWhenHookRan, 0u);  // the hook runs before the box
  route.ShowNumber(-17);
  uint32_t style = platform::kMbOkCancel;
  route.Show(std::string("as string"), &style);
  route.Show(std::string("null style"), nullptr);
  // A holder given no route shows plain boxes: no hook.
  ErrorBoxRoute::Or(nullptr).Show("without a route");
  EXPECT_EQ(&ErrorBoxRoute::Or(&route), &route);
  // Four calls went through the route, each running its hook once. The box shown without a route
  // is the fifth box but adds no hook call.
  EXPECT_EQ(hookCalls, 4);

  auto shown = boxes.Boxes();
  ASSERT_EQ(shown.size(), 5u);
  for (const auto& b : shown) EXPECT_EQ(b.caption, "Error");
  EXPECT_EQ(shown[0].flags, platform::kMbYesNo);
  EXPECT_EQ(shown[1].text, "-17\n");
  EXPECT_EQ(shown[1].flags, platform::kMbOk);
  EXPECT_EQ(shown[2].flags, platform::kMbOkCancel);
  EXPECT_EQ(shown[3].flags, platform::kMbOk);

  // The same OK box again on the route is answered without being shown; a
  // question is asked every time.
  boxes.Clear();
  // The memory of shown boxes is the route's, so clearing the sink does not bring this one back.
  EXPECT_EQ(route.Show(std::string("null style"), nullptr), platform::kIdOk);
  route.Show("Audio System Init Failed", platform::kMbYesNo);
  route.Show("another error");
  ASSERT_EQ(boxes.Count(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].flags, platform::kMbYesNo);
  EXPECT_EQ(boxes.Boxes()[1].text, "another error");
}
