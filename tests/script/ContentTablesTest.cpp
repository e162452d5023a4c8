/*
 * Checks the small content tables and their loaders: JSON and BSON documents, the forbidden word
 * filter, the tips and the entry queue table. Each group writes its files into the test's own
 * folder or builds the bytes in memory, loads them and then compares contents, return values and
 * messages. Several tests reuse one loader for good and bad input on purpose, because what a
 * failed load leaves behind is part of the behaviour: the JSON loader keeps its old value, while
 * the entry queue ends up empty.
 */
#include <nlohmann/json.hpp>
#include <zlib.h>

#include "EntryQueueXlsFixture.h"
#include "ScriptTestSupport.h"
#include "script/EntryQueue.h"
#include "script/JsonCppLoader.h"
#include "script/MannerFilter.h"
#include "script/TextTable.h"
#include "script/TipList.h"

namespace {

// --- JSON and BSON ----------------------------------------------------------

class JsonLoaderTest : public ScriptTest {};

TEST_F(JsonLoaderTest, FormatChosenByName) {
  nlohmann::json doc = {{"b", 2}, {"a", {1, 2, 3}}};
  std::vector<uint8_t> bson = nlohmann::json::to_bson(doc);
  dir_.WriteFile("Repute/ReputeGroupData.bson", bson);
  Write("Repute/Info.json", R"({"x": "y"})");
  // The first match decides: ".bson" comes first in this name.
  dir_.WriteFile("data.bson.json", bson);

  // The same loader takes a BSON and then a JSON file, so the second load must replace the first
  // value.
  JsonCppLoader loader;
  ASSERT_TRUE(loader.Load("Repute/ReputeGroupData.bson")) << loader.Error();
  EXPECT_EQ(loader.Value(), doc);
  EXPECT_TRUE(loader.IsLoaded());
  ASSERT_TRUE(loader.Load("Repute/Info.json"));
  EXPECT_EQ(loader.Value()["x"], "y");
  JsonCppLoader first;
  EXPECT_TRUE(first.Load("data.bson.json")) << first.Error();

  // An unsupported name reports an error text, while a missing file fails with the text left
  // empty. Callers can tell the two apart only that way.
  JsonCppLoader unsupported;
  EXPECT_FALSE(unsupported.Load("table.xml"));
  EXPECT_EQ(unsupported.Error(),
            "error : JsonCppLoader::Load failed (reason : 지원하지 않는 파일 형식이 전달되었습니다.)");
  EXPECT_FALSE(unsupported.IsGood());
  JsonCppLoader missing;
  EXPECT_FALSE(missing.Load("nothing.json"));
  EXPECT_TRUE(missing.Error().empty());
}

TEST_F(JsonLoaderTest, BufferChecksAndParserErrors) {
  JsonCppLoader loader;
  std::string good = R"({"k": [1, 2]})";
  // A JSON buffer must contain its terminating zero inside the range passed, so the zero is made
  // part of the string and counted by size(). The last argument selects the format: 0 for JSON, 1
  // for BSON.
  good.push_back('\0');
  auto bytes = reinterpret_cast<const uint8_t*>(good.data());
  ASSERT_TRUE(loader.Load(bytes, bytes + good.size(), 0));
  EXPECT_EQ(loader.Value()["k"][1], 2);

  // size() leaves out the string's own terminator, so this range ends at the closing brace and is
  // refused although the JSON is valid.
  std::string unterminated = R"({"k": 5})";
  auto raw = reinterpret_cast<const uint8_t*>(unterminated.data());
  EXPECT_FALSE(loader.Load(raw, raw + unterminated.size(), 0));
  EXPECT_EQ(loader.Error(), "문자열 끝이 존재하지 않습니다.");
  EXPECT_EQ(loader.Value()["k"][1], 2) << "the value stays";

  EXPECT_FALSE(loader.Load(raw, raw, 0));
  EXPECT_EQ(loader.Error(), "error : JsonCppLoader::Load failed (reason : 비어있는 버퍼가 전달되었습니다.)");

  std::string broken = "{\"k\": [1,}";
  broken.push_back('\0');
  auto b = reinterpret_cast<const uint8_t*>(broken.data());
  EXPECT_FALSE(loader.Load(b, b + broken.size(), 0));
  // rfind with position 0 tests for a prefix. What follows is the parser's own text, which is not
  // compared.
  EXPECT_EQ(loader.Error().rfind("error : JsonCppLoader::LoadJson failed (reason : ", 0), 0u);

  std::vector<uint8_t> bson = nlohmann::json::to_bson(nlohmann::json{{"n", 1}});
  EXPECT_FALSE(loader.Load(bson.data(), bson.data() + bson.size() - 3, 1));
  EXPECT_EQ(loader.Error().rfind("error : JsonCppLoader::LoadBson failed (reason : ", 0), 0u);
  ASSERT_TRUE(loader.Load(bson.data(), bson.data() + bson.size(), 1));
  EXPECT_EQ(loader.Value()["n"], 1);
  // A later success does not set the flag again, so after a reuse the result of Load tells about
  // the last call and IsGood does not.
  EXPECT_FALSE(loader.IsGood()) << "the good flag stays cleared";
}

// --- Forbidden words ----------------------------------------------------------

class MannerFilterTest : public ScriptTest {
 protected:
  // Feeds words in the way a text table would, without a file. The field pointers are used only
  // while object and the text behind file are still alive.
  void Words(std::string_view file) {
    CCommonObject object;
    std::vector<char*> fields;
    object.LoadTextTableFromBuffer(fields, file, 1);
    filter.AddWords(fields);
  }
  // The text is taken by value because FilterText changes its argument in place.
  std::string Filter(std::string text) {
    filter.FilterText(text);
    return text;
  }
  CMannerFilter filter;
};

// The word list is reloaded with the text tables when the language changes: a
// load replaces the words, it does not add the file a second time.
TEST_F(MannerFilterTest, ALoadReplacesTheWords) {
  Write("data/manner.txt", "BAD\r\nWORSE\r\n");
  ASSERT_TRUE(filter.Load(nullptr, nullptr, "manner.txt"));
  ASSERT_TRUE(filter.Load(nullptr, nullptr, "manner.txt"));
  EXPECT_EQ(filter.WordCount(), 2u);
  Write("data/manner.txt", "BAD\r\n");
  // The shorter list must take effect completely: a word that was only in the former file is no
  // longer found.
  ASSERT_TRUE(filter.Load(nullptr, nullptr, "manner.txt"));
  EXPECT_TRUE(filter.IsClean("worse"));
}

TEST_F(MannerFilterTest, KoreanWordsAreStarredPerCharacter) {
  Words("바보\r\n  \r\n\t\r\nBAD\r\n");
  EXPECT_EQ(filter.WordCount(), 2u) << "blank lines add no word";
  // One star stands for one character, not one byte: the two characters of the word give two
  // stars.
  EXPECT_EQ(Filter("너는 바보야"), "너는 **야");
  EXPECT_EQ(Filter("바보 바보"), "** **");
  EXPECT_TRUE(filter.ContainsBadWord("너는 바보야"));
  EXPECT_TRUE(filter.IsClean("너는 착해"));
  // A text with a match comes back in lower case as a whole, while the clean text below keeps its
  // capitals.
  EXPECT_EQ(Filter("THIS IS BAD!"), "this is ***!");
  EXPECT_EQ(Filter("Clean Text"), "Clean Text");
  // The overload for a char array writes into the array itself. The length stays the same here,
  // three stars for three letters.
  char buffer[] = "so Bad";
  filter.FilterText(buffer);
  EXPECT_STREQ(buffer, "so ***");
}

TEST_F(MannerFilterTest, ItemLinksAreLeftAlone) {
  Words("바보\r\n");
  std::string linked = "<ITEML>바보</ITEML>";
  EXPECT_TRUE(filter.IsClean(linked));
  EXPECT_EQ(Filter(linked), linked);
  // Without the closing tag the text does not count as a link, and the word is found.
  EXPECT_FALSE(filter.IsClean("<ITEML>바보"));
}

TEST_F(MannerFilterTest, TrailBytesAreNeverTakenForLetters) {
  // Matching ignores case, so a filter that walked byte by byte would take the trail byte 0x41 for
  // the letter of this word and destroy the character.
  Words("a\r\n");
  // U+AC02 is 0x81 0x41 in the Korean code page: its trail byte is 'A'.
  std::string text = "\x81\x41";
  EXPECT_TRUE(filter.IsClean(text));
  EXPECT_EQ(Filter(text), text);
  // The literals are split because 'A' is a hex digit and would otherwise be read as part of the
  // escape before it. Only the separate letter is starred.
  EXPECT_EQ(Filter("\x81\x41" "A"), "\x81\x41" "*");
}

TEST_F(MannerFilterTest, EmptyListAndLongTexts) {
  EXPECT_FALSE(filter.ContainsBadWord("anything"));
  // The 300-character word is left out, but the line after it is still taken, which makes the
  // count 1.
  Words(std::string(300, 'x') + "\r\nzz\r\n");
  EXPECT_EQ(filter.WordCount(), 1u) << "over-long words are refused";
  // The match lies behind 5000 characters, so a filter working through a fixed-size buffer would
  // miss it or cut the text.
  std::string longText(5000, 'a');
  longText += "zz";
  EXPECT_EQ(Filter(longText), std::string(5000, 'a') + "**");
}

// --- Tips ----------------------------------------------------------------------

class TipListTest : public ScriptTest {};

TEST_F(TipListTest, TipsEndAtHashLinesAtLineFeed) {
  // A '#' closes a tip. The line feed right after the first '#' already belongs to the next tip
  // and gives it an empty first line; "tail" is dropped because no '#' follows it.
  auto tips = CTipList::ParseTips("first\nsecond#\nthird#tail");
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0], Tip({"first", "second"}));
  EXPECT_EQ(tips[1], Tip({"", "third"}));
  EXPECT_TRUE(CTipList::ParseTips("no tips\n").empty());
}

TEST_F(TipListTest, FilesByServiceAndIndexFallback) {
  Write("tipOfTheday.txt", "one\r\n#\r\ntwo#");
  CTipList list(language_);
  ASSERT_EQ(list.GetTipOfTheDayCount(), 2);
  EXPECT_EQ(list.GetTipOfTheDay(0), Tip({"one", ""}));
  // An index outside the list, above or below, gives the first tip.
  EXPECT_EQ(list.GetTipOfTheDay(2), list.GetTipOfTheDay(0));
  EXPECT_EQ(list.GetTipOfTheDay(-1), list.GetTipOfTheDay(0));

  language_.serviceType = 1;
  language_.localized["tipofday.txt"] = "english\\tipofday.txt";
  Write("data/english/tipofday.txt", "en\r\n#");
  CTipList localized(language_);
  // The carriage return stays in the line from the localized file, whereas the first file's lines
  // came back without it.
  EXPECT_EQ(localized.GetTipOfTheDay(0), Tip({"en\r", ""}));

  // The list is built while the service type is still 1, yet it finds no tip after the change to
  // 19. The file is thus chosen at the first question, not in the constructor.
  CTipList none(language_);
  language_.serviceType = 19;
  EXPECT_EQ(none.GetTipOfTheDayCount(), 0);
  EXPECT_TRUE(none.GetTipOfTheDay(3).empty());
  Write("tipOfTheday_Eng.txt", "late#");
  EXPECT_EQ(none.GetTipOfTheDayCount(), 0) << "a missing file is not looked for again";
}

// --- Entry queue -----------------------------------------------------------------

std::vector<uint8_t> BexRecord(int32_t id, const std::string& name) {
  // The record starts as zeros, so each text shorter than its field is terminated. The offsets are
  // the file's layout: id at 0, text2 at 264, byteNumbers[4] at 536, number4 at 541 and five texts
  // of 260 bytes from 545. number4 is not aligned, hence memcpy.
  std::vector<uint8_t> r(kEntryQueueBexRecordSize, 0);
  std::memcpy(r.data(), &id, 4);
  std::memcpy(r.data() + 264, name.data(), name.size());
  int32_t number4 = 77;
  std::memcpy(r.data() + 541, &number4, 4);
  r[536] = 9;
  std::memcpy(r.data() + 545 + 4 * 260, "last", 4);
  return r;
}

TEST(EntryQueueTest, BexRecordsAndShortFiles) {
  CTableMng table;
  // A count of 0 with no records is a valid file and gives an empty table.
  uint8_t empty[4] = {0, 0, 0, 0};
  EXPECT_TRUE(table.LoadBexBytes(empty, 4));
  EXPECT_EQ(table.Count(), 0u);

  std::vector<uint8_t> file = {2, 0, 0, 0};
  // The second name fills its 260 bytes without a terminator. It must come back as 259 characters,
  // leaving room for the zero, and not run on into the next field.
  for (auto r : {BexRecord(5, "Arena"), BexRecord(9, std::string(260, 'n'))}) file.insert(file.end(), r.begin(), r.end());
  ASSERT_TRUE(table.LoadBexBytes(file.data(), file.size()));
  ASSERT_EQ(table.Count(), 2u);
  const ENTRY_QUEUE_INFO* arena = table.GetEntry(5);
  ASSERT_NE(arena, nullptr);
  EXPECT_STREQ(arena->text2, "Arena");
  EXPECT_EQ(arena->number4, 77);
  EXPECT_EQ(arena->byteNumbers[4], 9);
  EXPECT_STREQ(arena->texts[4], "last");
  EXPECT_EQ(std::strlen(table.GetEntry(9)->text2), 259u) << "an unterminated field is cut";
  EXPECT_FALSE(table.AddEntry(5, *arena));

  // A file naming one id twice keeps its first record.
  std::vector<uint8_t> twice = {2, 0, 0, 0};
  for (auto r : {BexRecord(5, "First"), BexRecord(5, "Second")}) twice.insert(twice.end(), r.begin(), r.end());
  // The load replaces the two earlier entries, and the repeated id counts once, so one entry is
  // left.
  ASSERT_TRUE(table.LoadBexBytes(twice.data(), twice.size()));
  ASSERT_EQ(table.Count(), 1u);
  EXPECT_STREQ(table.GetEntry(5)->text2, "First");

  // One byte short is enough to refuse the file, and the entries from the load before are gone as
  // well.
  file.pop_back();
  EXPECT_FALSE(table.LoadBexBytes(file.data(), file.size()));
  EXPECT_EQ(table.Count(), 0u);
  // Byte 3 is the top byte of the little-endian count, which becomes 0x40000002. Multiplied by the
  // record size this passes 32 bits, so a wrapped product could seem to fit the file.
  file[3] = 0x40;  // a huge count
  EXPECT_FALSE(table.LoadBexBytes(file.data(), file.size()));
}

class EntryQueueFileTest : public ScriptTest {};

TEST_F(EntryQueueFileTest, MissingFilesAndWritingFailClearly) {
  CTableMng table;
  EXPECT_FALSE(table.Reload());
  // The boxes are not cleared between the calls, so each failure adds one and the index follows
  // the order of the calls.
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Data\\Table\\EntryQueue.bex");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Load Failed");
  EXPECT_FALSE(table.LoadXls());
  EXPECT_EQ(boxes_.Boxes()[1].text, "Data\\Table\\EntryQueue.xls Load Fail");
  EXPECT_FALSE(table.SaveXls());
  EXPECT_NE(boxes_.Boxes()[2].text.find("not available"), std::string::npos);
}

TEST_F(EntryQueueFileTest, WorkbookRowsSkipsAndDuplicates) {
  std::vector<uint8_t> workbook(kEntryQueueXlsSize);
  // uncompress takes the room in the buffer through size and returns the length written in it.
  uLongf size = workbook.size();
  ASSERT_EQ(uncompress(workbook.data(), &size, kEntryQueueXlsZ, sizeof kEntryQueueXlsZ), Z_OK);
  dir_.WriteFile("Data/Table/EntryQueue.xls", workbook);
  CTableMng table;
  ASSERT_TRUE(table.LoadXls());
  ASSERT_EQ(table.Count(), 2u);
  const ENTRY_QUEUE_INFO* arena = table.GetEntry(5);
  ASSERT_NE(arena, nullptr);
  EXPECT_STREQ(arena->text2, "Arena") << "the first of two rows with one id stays";
  EXPECT_EQ(arena->number2, 20);
  EXPECT_EQ(arena->byteNumbers[4], 255);
  EXPECT_EQ(arena->number4, 40);
  EXPECT_STREQ(arena->texts[4], "e");
  EXPECT_STREQ(table.GetEntry(7)->text2, "전장") << "wide text in the program's code page";
  // Id 6 has no entry: a row that fails is left out, but the rows around it are kept and LoadXls
  // still succeeds.
  EXPECT_EQ(table.GetEntry(6), nullptr);
  // Row 6 (id 5 again): the key box captioned with the row number, then the load-fail box;
  // row 7 (a missing cell): the load-fail box. Row 5 (id 0) shows nothing.
  auto shown = boxes_.Boxes();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "EntryQueue Map Key is already Exist!!!");
  EXPECT_EQ(shown[0].caption, "Row [6]");
  EXPECT_EQ(shown[1].text, "Data\\Table\\EntryQueue.xls Load Fail");
  EXPECT_EQ(shown[2].text, "Data\\Table\\EntryQueue.xls Load Fail");
}

}  // namespace
