/*
 * Checks the path from typed search text to what the navigation window shows. ParseSearchKeyword
 * sorts the words into a search mode, SearchText fills a list of entries, and RunSearch does the
 * same for the manager's own text and then sorts and groups the results. Selecting an entry
 * produces the guide texts. The last tests cover the text helpers and map links, partly through
 * static functions that need no manager.
 */
#include <gtest/gtest.h>

#include "NaviFixture.h"
#include "platform/text/CodePage.h"

namespace {

std::vector<std::string> Words(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// The modes seen here are 3 for a level range, 2 for "$$all", 4 for "$$DB", 1 for plain words and
// 0 for a "$$" word that is not understood. A level range replaces the whole word list by its two
// bounds, so "extra" disappears and a single level 10 becomes 10 to 10. An open range ends at 199,
// although 200 is accepted when written out. In the other modes the words stay as they were.
TEST(NaviKeywordTest, ParseSearchKeywordClassifiesTheFirstWord) {
  FakeNaviHost host;
  CNaviMgr mgr(&host);
  struct Case {
    std::vector<std::string> words;
    int mode;
    std::vector<std::string> after;
  } cases[] = {
      {Words({"$$lv30~"}), 3, Words({"30", "199"})},
      {Words({"$$lv1~200"}), 3, Words({"1", "200"})},
      {Words({"$$lv10", "extra"}), 3, Words({"10", "10"})},
      {Words({"$$lv0"}), 0, Words({"$$lv0"})},
      {Words({"$$lv201"}), 0, Words({"$$lv201"})},
      {Words({"$$lv50~40"}), 0, Words({"$$lv50~40"})},
      {Words({"$$lv"}), 0, Words({"$$lv"})},  // no longer than the prefix: a name
      {Words({"$$lvx"}), 0, Words({"$$lvx"})},
      {Words({"$$all"}), 2, Words({"$$all"})},
      {Words({"$$DB", "PORING"}), 4, Words({"$$DB", "PORING"})},
      {Words({"$$nothing"}), 0, Words({"$$nothing"})},
      {Words({"poring"}), 1, Words({"poring"})},  // no keyword prefix
  };
  // The loop variable is a non-const reference because the call rewrites the words in place. The
  // trace copies the first word before that, so a failure still names the keyword that was typed.
  for (Case& k : cases) {
    SCOPED_TRACE(k.words[0]);
    EXPECT_EQ(mgr.ParseSearchKeyword(k.words), k.mode);
    EXPECT_EQ(k.words, k.after);
  }
}

class NaviSearchTest : public ::testing::Test {
 protected:
  // The order of these calls matters: the expected labels list the hits in the order in which maps
  // and monsters were added. "Poring" exists on two maps on purpose, for the db name search and
  // the grouping.
  void SetUp() override {
    CNavi_Map* field = AddTestMap(mgr, "prt_fild01", "Prontera Field");
    AddMonster(field, "Poring", "PORING", 300, 1, 5);
    AddMonster(field, "Lunatic", "LUNATIC", 300, 3, 10);
    AddMonster(field, "Boss Poring", "BOSS", 301, 10, 30);
    CNavi_Map* inside = AddTestMap(mgr, "prt_in", "Prontera Inn");
    AddMonster(inside, "Poring", "PORING", 300, 1, 5);
    AddTestMap(mgr, "gl_in01", "Glast Heim Inside");
    CNavi_Map* town = AddTestMap(mgr, "prontera", "프론테라");
    town->AddNpc(std::make_unique<CNavi_Object>(100, 55, "Kafra Poring", nullptr, 150, 100, town));
  }
  // For a monster the two position values of CNavi_Object carry other data: the level goes where
  // an NPC has its x, and the packed attributes where it has its y. The tests read the level back
  // as x.
  static void AddMonster(CNavi_Map* map, const char* name, const char* db, int type, int value, int level) {
    map->AddMonster(std::make_unique<CNavi_Object>(type, value, name, db, level, 0x030201, map));
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const NaviEntry& e : results) out.push_back(std::to_string(e.kind) + ":" + e.label);
    return out;
  }

  // Declared before the manager, which holds a pointer to it, so that the host is built first and
  // destroyed last.
  FakeNaviHost host;
  CNaviMgr mgr{&host};
  std::vector<NaviEntry> results;
};

// Kind 0 searches everything, 1 maps and 2 NPCs. A search that has words but no hits still returns
// true, with an empty list. Both ends of a level range count: 5~10 finds the Porings of level 5
// and the Lunatic of level 10. A db name must match in case and be the single word after the
// keyword. "$$all" leaves out both indoor maps, even gl_in01, which can be found by its name.
TEST_F(NaviSearchTest, SearchTextFindsMapsMonstersAndNpcs) {
  struct Case {
    const char* text;
    int kind;
    std::vector<std::string> labels;
  } cases[] = {
      // Every word in either case; the map's monsters follow it.
      {"FIELD prontera", 0, Words({"1:prt_fild01", "3:Poring", "3:Lunatic", "3:Boss Poring"})},
      // Indoor maps are never found by name, but gl_in01 is.
      {"prt_in", 1, Words({})},
      {"glast", 1, Words({"1:gl_in01"})},
      // Monster and NPC names, on indoor maps too.
      {"poring", 0, Words({"3:Poring", "3:Boss Poring", "3:Poring", "2:Kafra Poring"})},
      {"poring", 2, Words({"2:Kafra Poring"})},
      // Double-byte names: a whole character matches, half of two does not.
      {"프론", 1, Words({"1:prontera"})},
      {"\xD0\xC5", 1, Words({})},  // trail byte of one character and lead byte of the next
      // Level ranges and db names ignore the kind.
      {"$$lv10", 2, Words({"3:Lunatic"})},
      {"$$lv5~10", 0, Words({"3:Poring", "3:Lunatic", "3:Poring"})},
      {"$$DB PORING", 0, Words({"3:Poring", "3:Poring"})},
      {"$$DB poring", 0, Words({})},
      {"$$DB PORING BOSS", 0, Words({})},
      {"$$all", 1, Words({"1:prt_fild01", "1:prontera"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_TRUE(mgr.SearchText(k.text, k.kind, results));
    EXPECT_EQ(Labels(), k.labels);
  }
  // Map-name matches list their monsters without level and attributes.
  mgr.SearchText("field", 0, results);
  EXPECT_EQ(results[1].x, -1000);
  EXPECT_EQ(results[1].y, -1000);
}

// Names fold by their letters, not by their bytes, in the edition's code
// page: Greek in the Korean one, Latin-1 in the Western one.
TEST_F(NaviSearchTest, NamesFoldBeyondAsciiInTheEditionsCodePage) {
  struct Case {
    int codePage;
    const char* display;
    const char* word;
    bool found;
  } cases[] = {
      {949, "\xA5\xC1\xA5\xC2 Field", "\xA5\xE1\xA5\xE2", true},  // ΑΒ and αβ
      {949, "\xA5\xC1\xA5\xC2 Field", "\xA5\xE3", false},            // γ
      {1252, "\xC4pfelwiese", "\xE4PFEL", true},                       // Äpfelwiese and äPFEL
      {1252, "\xC4pfelwiese", "apfel", false},
  };
  // The active code page outlives this test, so it is put back at the end. The checks in the loop
  // are EXPECT, not ASSERT, because an early return would skip that and change how later tests
  // read their names.
  const int before = platform::GetActiveCodePage();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.word);
    platform::SetActiveCodePage(k.codePage);
    // A manager of its own for each row keeps the fixture's maps and the maps of earlier rows out
    // of the count, so one hit can only be this row's map.
    CNaviMgr own{&host};
    AddTestMap(own, "xx_fild01", k.display);
    std::vector<NaviEntry> found;
    EXPECT_TRUE(own.SearchText(k.word, 1, found));
    EXPECT_EQ(found.size(), k.found ? 1u : 0u);
  }
  platform::SetActiveCodePage(before);
}

TEST_F(NaviSearchTest, TextsWithoutWordsKeepThePreviousResults) {
  ASSERT_TRUE(mgr.SearchText("poring", 0, results));
  const size_t before = results.size();
  // False means that the text held no words, which differs from a search without hits: there the
  // list is emptied, here it is left alone.
  EXPECT_FALSE(mgr.SearchText("   ", 0, results));
  EXPECT_FALSE(mgr.SearchText("", 0, results));
  EXPECT_EQ(results.size(), before);
}

TEST_F(NaviSearchTest, RunSearchSortsGroupsAndPutsTheExactLabelFirst) {
  mgr.searchText = "Poring";
  ASSERT_TRUE(mgr.RunSearch());
  // Greater labels first; one group per map, monsters of one name together.
  std::vector<std::string> firsts;
  // A group is a list of indices into the results, so its first index leads to the label the group
  // stands for.
  for (const auto& group : mgr.ResultGroups()) firsts.push_back(mgr.GetResult(group[0]).label);
  EXPECT_EQ(firsts.front(), "Poring");
  // Starts at 0 so that a missing "Poring" group fails the size check below. The expected 2 are
  // the Porings of prt_fild01 and prt_in, which share a group although their maps differ.
  size_t poringGroup = 0;
  for (const auto& group : mgr.ResultGroups())
    if (mgr.GetResult(group[0]).label == "Poring") poringGroup = group.size();
  EXPECT_EQ(poringGroup, 2u);

  mgr.SetGroupChoice(0, 0);
  EXPECT_TRUE(mgr.SelectGroupEntry());
  EXPECT_EQ(mgr.GetSelected().label, "Poring");
  // The first group has two entries, so entry 9 does not exist. The failed choice also drops the
  // earlier selection and its guide texts instead of leaving them on show.
  mgr.SetGroupChoice(0, 9);
  EXPECT_FALSE(mgr.SelectGroupEntry());
  EXPECT_EQ(mgr.GetSelected().kind, kNaviEntryEmpty);
  EXPECT_TRUE(mgr.GuideTexts().empty());
}

TEST_F(NaviSearchTest, MonsterPanelShowsLevelPropertiesAndBoss) {
  mgr.searchText = "Boss";
  ASSERT_TRUE(mgr.RunSearch());
  int index = -1;
  for (int i = 0; i < mgr.GetResultCount(); ++i)
    if (mgr.GetResult(i).kind == kNaviEntryMonster && mgr.GetResult(i).x == 30) index = i;
  // The entry is found by its level, 30, since its place in the sorted results is not fixed here.
  // If none matched, index would still be -1 and the assertion would end the test.
  ASSERT_TRUE(mgr.SelectResult(index));
  std::vector<std::string> lines;
  for (const NaviText& t : mgr.GuideTexts()) lines.push_back(t.text);
  // Attributes 0x030201: element byte 3 (fire, level 0), size 2, race 1.
  EXPECT_EQ(lines, Words({"[Boss Porin", "g]", "Lv. 30", "화속성0", "불사형", "대형", "보스", "Prontera Field"}));
  // Index 6 is the boss line, because the name takes two lines: the opening bracket counts towards
  // the 11 characters, so "[Boss Porin" is full and "g]" follows.
  EXPECT_EQ(mgr.GuideTexts()[6].colour, 0x0000FFu);
  EXPECT_EQ(mgr.InfoPanel(), 2);
}

TEST(NaviTextTest, GuideLinesCutElevenCharacters) {
  CNaviMgr mgr;
  // The 23 letters and two brackets make 25 characters, cut into 11, 11 and 3. The call returns
  // the number of lines, and each line sits 14 below the one before, which puts the third at 46 +
  // 28.
  EXPECT_EQ(mgr.AddGuideLines(1, 141, 46, "abcdefghijklmnopqrstuvw"), 3);
  ASSERT_EQ(mgr.GuideTexts().size(), 3u);
  EXPECT_EQ(mgr.GuideTexts()[0].text, "[abcdefghij");
  EXPECT_EQ(mgr.GuideTexts()[1].text, "klmnopqrstu");
  EXPECT_EQ(mgr.GuideTexts()[2].text, "vw]");
  EXPECT_EQ(mgr.GuideTexts()[2].y, 46 + 28);
  // Double-byte characters count once each and are never split.
  CNaviMgr korean;
  EXPECT_EQ(korean.AddGuideLines(1, 0, 0, "프론테라프론테라프론테라"), 2);
  EXPECT_EQ(korean.GuideTexts()[0].text, "[프론테라프론테라프론");
  EXPECT_EQ(korean.GuideTexts()[1].text, "테라]");
}

TEST(NaviTextTest, CutsKeepWholeCharacters) {
  struct Case {
    std::string text;
    // Counted in bytes, as an upper limit: the cut may come out shorter when the next character
    // would not fit whole, even down to an empty string.
    size_t max;
    std::string cut;
  } cases[] = {
      {"abc", 5, "abc"},
      {"abcdef", 4, "abcd"},
      {"a프론", 4, "a프"},  // 1 + 2 bytes; the next character would end at 5
      {"a프론", 2, "a"},
      {"프론", 1, ""},
  };
  for (const Case& k : cases) EXPECT_EQ(navi::CutOnCharacter(k.text, k.max), k.cut) << k.text << " " << k.max;
}

TEST(NaviTextTest, CellsAndRouteOptionsParse) {
  // Both numbers must be present and lie between 0 and 500, ends included. Any failure gives -1
  // for both, so a good first number is not kept beside a bad second one.
  struct CellCase {
    const char* text;
    NaviPos cell;
  } cells[] = {{"150/200", {150, 200}}, {"500/0", {500, 0}}, {"501/10", {-1, -1}}, {"-1/10", {-1, -1}},
               {"/10", {-1, -1}},      {"10/", {-1, -1}},   {"10", {-1, -1}}};
  for (const CellCase& k : cells) EXPECT_EQ(CNaviMgr::ParseCell(k.text), k.cell) << k.text;

  struct OptionCase {
    const char* text;
    bool ok;
    bool a, b, c;
  } options[] = {{"1/0/1", true, true, false, true}, {"0/1/0", true, false, true, false},
                 {"1/0/2", false, true, true, true}, {"1//1", false, true, true, true},
                 {"1/0", false, true, true, true}};
  for (const OptionCase& k : options) {
    // Starting from true exposes partial writes: "1/0/2" has a valid 0 in the middle, yet b must
    // still be true afterwards, because a refused text leaves the three outputs untouched.
    bool a = true, b = true, c = true;
    EXPECT_EQ(CNaviMgr::ParseRouteOptions(k.text, a, b, c), k.ok) << k.text;
    EXPECT_EQ(std::make_tuple(a, b, c), std::make_tuple(k.a, k.b, k.c)) << k.text;
  }
}

TEST(NaviTextTest, MapLinkSelectsACellOrTheWholeMap) {
  TestNaviHost host;
  CNaviMgr mgr(&host);
  AddTestMap(mgr, "prontera", "Prontera", 300);
  EXPECT_FALSE(mgr.ShowMapLink("nowhere", 1, 1));
  // The map is 300 cells wide, so x = 1000 lies outside it. The link then selects the whole map,
  // with -1 for y, and drops the 77 that was given.
  ASSERT_TRUE(mgr.ShowMapLink("prontera", 1000, 77));
  EXPECT_EQ(mgr.GetSelected().kind, kNaviEntryMap);
  EXPECT_EQ(mgr.GetSelected().y, -1);
  ASSERT_TRUE(mgr.ShowMapLink("prontera", 150, 150));
  EXPECT_EQ(mgr.GetSelected().label, "prontera 150,150");
  EXPECT_EQ(mgr.GetState(), 1);
  // The map picture is 126 pixels square; 150 * (126 / 300) is cut to 62.
  EXPECT_EQ(mgr.Marker(), (NaviPoint{62, 63}));
  // One window call for each of the two links that worked; the unknown map returned false without
  // opening anything.
  EXPECT_EQ(host.windowsMade, 2);
}

}  // namespace
