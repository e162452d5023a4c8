/*
 * Checks how raw table bytes are split into fields and how MsgStringTable builds numbered messages
 * on top of such files. The first part feeds byte strings and small files to CCommonObject and
 * compares the fields. The second part follows a message from its source, which is a built-in
 * table on service 0 and data/msgStringTable.txt on service 1, through charset tagging to the
 * answer of Text. Most tests change language_ before Load, because the service type decides which
 * source is read.
 */
#include <cstdio>

#include "ScriptTestSupport.h"
#include "script/MsgStringBuiltin.h"
#include "script/MsgStringTable.h"
#include "script/TextTable.h"

namespace {

// The fields are copied to strings while the object that loaded them is still alive. Null entries
// become "<null>" so that they can be told apart from empty fields.
std::vector<std::string> Split(std::string_view bytes, int mode) {
  CCommonObject object;
  std::vector<char*> fields;
  object.LoadTextTableFromBuffer(fields, bytes, mode);
  std::vector<std::string> out;
  for (char* f : fields) out.push_back(f ? f : "<null>");
  return out;
}

using Fields = std::vector<std::string>;

TEST(TextTableTest, ModesTakeFieldsByTheirEnds) {
  // In mode 0 only "#" ends a field. In mode 1 a CR LF also ends one, unless nothing stands before
  // it. Mode 2 works like mode 1 but adds a null entry after each "#", so in the "id#" row the
  // lone "#" line gives an empty field and then a null.
  struct Case {
    const char* bytes;
    int mode;
    Fields expected;
  } cases[] = {
      {"a#b#c\r\n", 0, {"a", "b"}},
      {"a#b#c\r\n", 1, {"a", "b", "c"}},
      {"a#b#c\n", 1, {"a", "b"}},                      // LF only: the last field is lost
      {"//x#y#\r\nk#\r\n", 0, {"k"}},                  // comment line with "#"
      {"//x#y#\r\nk#\r\n", 1, {"k"}},
      {"a##b#\r\n", 0, {"a", "", "b"}},                // two "#" in a row
      {"a#b#\r\n", 2, {"a", "<null>", "b", "<null>"}},
      {"id#\r\nline one\r\n#\r\n", 2, {"id", "<null>", "line one", "", "<null>"}},
      {"x//y#\r\n", 0, {"x//y"}},                      // "//" inside a field is text
      {"tail", 1, {}},                                 // nothing after the last end
      {"\r\n\r\n  \r\n", 1, {"  "}},                   // empty lines give nothing
      {"/#a#", 0, {"/", "a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.bytes, c.mode), c.expected) << c.bytes << " mode " << c.mode;
}

class TextTableFileTest : public ScriptTest {};

TEST_F(TextTableFileTest, FilesComeThroughTheDataPathAndMissingOnesEmptyTheList) {
  Write("data/table.txt", "k#v#\r\n");
  CCommonObject object;
  std::vector<char*> fields;
  ASSERT_TRUE(object.LoadTextTable(nullptr, &language_, fields, "table.txt", 0));
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_STREQ(fields[1], "v");
  // A failed load empties the list but adds no buffer, so the count stays at the one from the
  // first load.
  EXPECT_FALSE(object.LoadTextTable(nullptr, &language_, fields, "missing.txt", 0));
  EXPECT_TRUE(fields.empty());
  EXPECT_EQ(object.BufferCount(), 1u);

  language_.hasLanguage = true;
  language_.localized["table.txt"] = "english\\table.txt";
  Write("data/english/table.txt", "en#\r\n");
  // The localized name replaces the given one before the data folder is searched, and its
  // backslash leads to data/english/table.txt.
  ASSERT_TRUE(object.LoadTextTable(nullptr, &language_, fields, "table.txt", 0));
  EXPECT_STREQ(fields[0], "en");
  // Without language services the name is read as given.
  ASSERT_TRUE(object.LoadTextTable(nullptr, nullptr, fields, "table.txt", 0));
  EXPECT_STREQ(fields[0], "k");
}

using MsgStringTableTest = ScriptTest;

TEST_F(MsgStringTableTest, FileTableOnOtherServices) {
  // Any service other than 0 would do less here by default: the built-in texts belong to service
  // 0, and this test needs the file.
  language_.serviceType = 1;
  // The comment line takes no number, so "second" becomes message 1. "dropped" has no "#" behind
  // it and takes no number either, which leaves message 2 missing.
  Write("data/msgStringTable.txt", "first#\r\n//comment#with#\r\nsecond#dropped\r\n");
  texts_.Load(nullptr);
  EXPECT_STREQ(texts_.Text(0), "first");
  EXPECT_STREQ(texts_.Text(1), "second");
  EXPECT_STREQ(texts_.Text(2), "NO MSG");
  // Valid numbers run from 0 to 4098. From 4099 on the answer includes the number, while a gap
  // inside the range gives plain "NO MSG".
  EXPECT_STREQ(texts_.Text(4099), "NO MSG : 4099");
  const char* high = texts_.Text(5000);
  EXPECT_STREQ(high, "NO MSG : 5000");
  // This compares pointers, not texts. The second call has overwritten the buffer, so a caller
  // must copy an out-of-range answer before asking for another.
  EXPECT_EQ(high, texts_.Text(4099)) << "one shared buffer";
  EXPECT_STREQ(texts_.Text(-1), "");
  // Raw answers "NO MSG" on both sides of the range, where Text gives an empty string or the
  // numbered form.
  EXPECT_STREQ(texts_.Raw(-1), "NO MSG");
  EXPECT_STREQ(texts_.Raw(kMessageCount), "NO MSG");

  // A second table of its own language is not touched by this one.
  FakeLanguage home;
  MsgStringTable other(home);
  EXPECT_STREQ(other.Text(0), "NO MSG");
  other.Load(nullptr);
  EXPECT_STREQ(other.Text(0), "동의 하십니까?");
  EXPECT_STREQ(texts_.Text(0), "first");
  texts_.Reset();
  EXPECT_STREQ(texts_.Text(0), "NO MSG");
  EXPECT_STREQ(other.Text(0), "동의 하십니까?");
}

// A table file that is not one, cut short or missing is said in one line;
// a whole one is not.
TEST_F(MsgStringTableTest, AShortOrMissingTableFileIsSaidOnce) {
  language_.serviceType = 1;
  struct Case {
    const char* what;
    std::string file;  // none: no file
    const char* line;
  };
  std::string whole;
  for (int i = 0; i < kMessageCount; ++i) whole += "t#\r\n";
  const Case cases[] = {
      {"garbage", std::string(3000, '\xB7') + "\x01\x02 no texts", "message table: msgStringTable.txt holds 0 of the 4099 texts"},
      {"cut", whole.substr(0, 30), "message table: msgStringTable.txt holds 8 of the 4099 texts"},
      {"missing", "",
       "message table: msgStringTable.txt could not be read (it is looked for as data\\msgStringTable.txt in the "
       "archives and the data folder); every message reads \"NO MSG\""},
      {"whole", whole, ""},
  };
  for (const Case& c : cases) {
    // The file of the previous case has to go first, or the "missing" case would still find the
    // "cut" one.
    std::remove("data/msgStringTable.txt");
    if (!c.file.empty()) Write("data/msgStringTable.txt", c.file);
    // The notice is written to stderr during Load, so the capture has to surround that call.
    testing::internal::CaptureStderr();
    texts_.Load(nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    if (*c.line)
      EXPECT_NE(said.find(c.line), std::string::npos) << c.what << ": " << said;
    else
      EXPECT_EQ(said.find("message table"), std::string::npos) << c.what << ": " << said;
  }
}

TEST_F(MsgStringTableTest, BuiltInTableOnTheHomeService) {
  texts_.Load(nullptr);
  EXPECT_STREQ(texts_.Text(0), "동의 하십니까?");
  EXPECT_STREQ(texts_.Text(33), "/h or /help: 명령어 일람");
  EXPECT_STREQ(texts_.Text(4097), "그래픽 API");
  EXPECT_STREQ(texts_.Text(446), "더블");
  // Command words, invite refusals and the option names keyed by message.
  EXPECT_STREQ(texts_.Text(544), "/!");
  EXPECT_STREQ(texts_.Text(573), "/응");
  EXPECT_STREQ(texts_.Text(698), "/최소화");
  EXPECT_STREQ(texts_.Text(951), "/주사위");
  EXPECT_STREQ(texts_.Text(2533), "길드초대할수  없는 케릭터 이름입니다.");
  EXPECT_STREQ(texts_.Text(3513), "/zoom");
  EXPECT_STREQ(texts_.Text(3526), "Emblem Frame");
  EXPECT_STREQ(texts_.Text(3853), "화면 내 유저 숨기기 OFF");
  // The backslash and the n are two separate characters here, and %d is still unfilled; Text hands
  // out the message as stored.
  EXPECT_STREQ(texts_.Text(3468), "%d일차 출석체크\\n클릭해주세요~!");
  // The bytes of a message file fill the table whatever the service.
  texts_.LoadText("own#\r\n");
  EXPECT_STREQ(texts_.Text(0), "own");
  EXPECT_STREQ(texts_.Text(33), "NO MSG");
}

TEST(MsgStringBuiltinTest, NumbersAreAscendingUniqueAndInRange) {
  ASSERT_GT(script::kBuiltinMessageCount, 0u);
  for (size_t i = 0; i < script::kBuiltinMessageCount; ++i) {
    const script::BuiltinMessage& m = script::kBuiltinMessages[i];
    EXPECT_TRUE(m.number >= 0 && m.number < kMessageCount) << m.number;
    EXPECT_NE(m.text, nullptr);
    // The first entry has no predecessor, and i - 1 would wrap around for an unsigned 0. Strictly
    // rising numbers also rule out duplicates.
    if (i > 0) {
      EXPECT_LT(script::kBuiltinMessages[i - 1].number, m.number) << "at " << m.number;
    }
  }
}

TEST_F(MsgStringTableTest, CharsetTagsPrefixAllButHelpLinesAndMissingTexts) {
  language_.serviceType = 1;
  language_.charsetMark = true;
  Write("data/msgStringTable.txt", "hello#\r\n/h help#\r\n");
  texts_.Load(nullptr);
  // The tag is added when Text is asked; the stored message stays as it is, which is why Raw still
  // gives plain "hello".
  EXPECT_STREQ(texts_.Text(0), "|81hello");
  EXPECT_STREQ(texts_.Text(1), "/h help");
  EXPECT_STREQ(texts_.Text(2), "NO MSG");
  EXPECT_STREQ(texts_.Raw(0), "hello");
}

// A language whose charset tag changes between reads.
class MsgStringCountingLanguage : public FakeLanguage {
 public:
  // Counts its calls: the first tag is "|81", the second "|82". A repeated "|81" therefore shows
  // that a kept copy was returned.
  std::string CharsetTag(int) override { return "|" + std::to_string(80 + ++tags); }
  int tags = 0;
};

TEST(MsgStringTagTest, TaggedTextIsKeptExceptOnServiceNineteen) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  dir.WriteFile("data/msgStringTable.txt", "hello#\r\n");
  struct Case {
    int service;
    const char* second;
  } cases[] = {{1, "|81hello"}, {19, "|82hello"}};
  // Service 1 returns its kept "|81hello" on the second read, while service 19 asks for a new tag
  // and gets "|82hello". After the reload both must ask again, so neither can answer "|81hello".
  for (const Case& c : cases) {
    MsgStringCountingLanguage language;
    language.serviceType = c.service;
    language.charsetMark = true;
    MsgStringTable table(language);
    table.Load(nullptr);
    EXPECT_STREQ(table.Text(0), "|81hello") << c.service;
    EXPECT_STREQ(table.Text(0), c.second) << c.service;
    table.Load(nullptr);  // a load forgets the tagged copies
    EXPECT_STRNE(table.Text(0), "|81hello") << c.service;
  }
}

TEST_F(MsgStringTableTest, SubstitutionAndSpecialIdsOnlyOnTheHomeServiceOnceSupplied) {
  // A writable array, because Unscramble changes the bytes in place.
  char text[] = "abc";
  EXPECT_STREQ(texts_.Unscramble(text), "abc") << "identity until supplied";
  EXPECT_EQ(texts_.Unscramble(nullptr), nullptr);
  EXPECT_FALSE(texts_.IsSpecialCharacterId(7));

  unsigned char shift[256];
  // Maps each byte to the next one, so "abc" becomes "bcd"; 255 wraps to 0.
  for (int i = 0; i < 256; ++i) shift[i] = static_cast<unsigned char>(i + 1);
  const unsigned int ids[5] = {7, 8, 9, 10, 11};
  texts_.SetTableTextSubstitution(&shift);
  texts_.SetSpecialCharacterIds(&ids);
  EXPECT_STREQ(texts_.Unscramble(text), "bcd");
  EXPECT_TRUE(texts_.IsSpecialCharacterId(11));
  EXPECT_FALSE(texts_.IsSpecialCharacterId(12));

  language_.serviceType = 1;
  // text already holds "bcd" from the earlier call. Another substitution would turn it into "cde",
  // so an unchanged result shows that the table was not applied.
  EXPECT_STREQ(texts_.Unscramble(text), "bcd") << "left alone off the home service";
  EXPECT_FALSE(texts_.IsSpecialCharacterId(11));

  language_.serviceType = 0;
  // Back on service 0, a null pointer withdraws the table and the ids, and both calls act as they
  // did before anything was supplied.
  texts_.SetTableTextSubstitution(nullptr);
  texts_.SetSpecialCharacterIds(nullptr);
  EXPECT_STREQ(texts_.Unscramble(text), "bcd");
  EXPECT_FALSE(texts_.IsSpecialCharacterId(11));
}

TEST_F(MsgStringTableTest, UiPathFollowsSkinAndLanguage) {
  std::string path = "유저인터페이스\\basic_interface\\btn.bmp";
  // With no skin chosen and service 0 the path comes back unchanged.
  EXPECT_EQ(GetUIPath(path, game_, language_), path);
  EXPECT_EQ(GetUIPath("", game_, language_), "");
  game_.skin = "skin\\dark\\";
  game_.resources.insert("skin\\dark\\basic_interface\\btn.bmp");
  // The skin folder takes the place of the leading interface folder, and the rest of the path is
  // kept.
  EXPECT_EQ(GetUIPath(path, game_, language_), "skin\\dark\\basic_interface\\btn.bmp");
  // The skinned file is still listed as a resource, so the skin has to be cleared for the next
  // result to come from the service type alone.
  game_.skin.clear();
  language_.serviceType = 1;
  game_.resources.insert("UI\\basic_interface\\btn.bmp");
  EXPECT_EQ(GetUIPath(path, game_, language_), "UI\\basic_interface\\btn.bmp");
}

}  // namespace
