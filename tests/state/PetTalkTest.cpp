// The pet's bands, talk numbers and reactions, the address-word swap, and
// the three talk documents read from their files.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "StartupFixture.h"
#include "state/companions/PetQueries.h"
#include "state/companions/PetTalk.h"

using namespace companions;

namespace {

// Each row sits on or beside the edge of a band, so a shifted comparison shows at once: 100 is
// still level 0 and 101 is level 1. Level and text part ways outside the range: 1001 keeps level 4
// but gets the text for an unknown value, as -1 does with level 0.
TEST(PetBands, IntimacyAndHungerBoundaries) {
  struct Row {
    int32_t value;
    int level;
    const char* text;
  };
  for (const Row& r : {Row{-1, 0, "저는 모릅니다아아아."}, Row{100, 0, "서먹서먹함"}, Row{101, 1, "어색함"},
                       Row{750, 2, "보통"}, Row{751, 3, "친함"}, Row{901, 4, "절친함"}, Row{1000, 4, "절친함"},
                       Row{1001, 4, "저는 모릅니다아아아."}}) {
    EXPECT_EQ(PetIntimacyLevel(r.value), r.level) << r.value;
    EXPECT_STREQ(PetIntimacyText(r.value), r.text) << r.value;
  }
  // Hunger treats a value past the top differently from intimacy: 101 falls back to level 0
  // instead of staying at 4, and its text is the unknown one.
  for (const Row& r : {Row{-5, 0, "몰라요."}, Row{10, 0, "배고픔"}, Row{11, 1, "출출함"}, Row{75, 2, "보통"},
                       Row{90, 3, "배부름"}, Row{100, 4, "아주 배부름"}, Row{101, 0, "몰라요."}}) {
    EXPECT_EQ(PetHungerLevel(r.value), r.level) << r.value;
    EXPECT_STREQ(PetHungerText(r.value), r.text) << r.value;
  }
}

TEST(PetBands, TalkNumbersReactionsAndKeys) {
  // The monster id fills the thousands and up, and the three small numbers become one decimal
  // digit each, in argument order: 1002 * 1000 + 1 * 100 + 3 * 10 + 1 = 1002131.
  EXPECT_EQ(PetTalkEntry(1002, 1, 3, 1), 1002131);
  // A monster id of any size from the server: the number wraps in 32 bits.
  EXPECT_EQ(PetTalkEntry(687865856, 1, 3, 1), 671088771);
  // A negative id keeps its sign through the same sum: -5 * 1000 + 0.
  EXPECT_EQ(PetTalkEntry(-5, 0, 0, 0), -5000);
  const PetReactionTable table;
  EXPECT_EQ(table.Reaction(2, 4, 1), 212);
  EXPECT_EQ(table.Reaction(0, 2, 2), -1);
  EXPECT_EQ(table.Reaction(0, 0, 6), -1);  // a cell the defaults leave unset
  EXPECT_EQ(table.Reaction(4, 4, 6), 302);
  EXPECT_EQ(table.Reaction(5, 0, 0), -1);  // levels outside the table give none
  EXPECT_EQ(table.Reaction(0, 0, 7), -1);
  EXPECT_STREQ(PetTalkName(1002), "duruzu");
  EXPECT_STREQ(PetTalkName(1005), "FARMILIAR");
  EXPECT_STREQ(PetTalkName(23216), "HOSANGTO_PET");
  EXPECT_STREQ(PetTalkSituationKey(11), "normal");
  EXPECT_STREQ(PetHungerKey(0), "hungry");
  // A situation without a key gives a null pointer, not an empty string, so a caller has to test
  // it before building a string from it.
  EXPECT_EQ(MonsterTalkSituationKey(7), nullptr);
}

TEST(TalkLines, FormatSwapsAddressWordsAndDropsTabs) {
  // The last argument turns the address-word swap on. The next case leaves it false and the same
  // word comes through unchanged, with only the tab gone.
  EXPECT_EQ(FormatActorTalkLine("형씨 안녕", "Poring", true), "Poring : 아가씨 안녕");
  EXPECT_EQ(FormatActorTalkLine("\t형씨 안녕", "Poring", false), "Poring : 형씨 안녕");
  EXPECT_EQ(FormatActorTalkLine("hello\t", "P", false), "P : hello");
  // Without a speaker name the whole line is dropped; it does not become " : hello".
  EXPECT_EQ(FormatActorTalkLine("hello", "", false), "");
  // "도련님" is found before its longer forms; a word before the latest swap stays.
  EXPECT_EQ(SwapAddressWords("도련님은 안녕"), "아가씨은 안녕");
  EXPECT_EQ(SwapAddressWords("오빠 아빠"), "오빠 엄마");
  // A percent sign and a long line pass as text.
  const std::string longLine(2000, '%');
  // Passed through printf-style formatting, the percent signs would be read as conversions, and a
  // short fixed buffer would cut the line. All 2000 must follow the name and separator.
  EXPECT_EQ(FormatActorTalkLine(longLine, "P", true), "P : " + longLine);
}

class TalkDocuments : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the tables start without documents
  // and the counter below starts at 0 in every test.
  TalkTables tables;
  int next = 0;
  // The "random" source counts 0, 1, 2 and so on, which makes each choice among several lines
  // predictable.
  TalkTables::Random random = [this] { return next++; };
};

TEST_F(TalkDocuments, PetLinesFollowPetHungerAndSituation) {
  // The two hunting lines have a feeding line between them, so lines must be gathered by their key
  // and not by standing next to each other.
  tables.Load(TalkTables::Table::PetTalk,
              "<monster_talk_table><FARMILIAR><full><hunting>one</hunting><feeding>x</feeding>"
              "<hunting>two</hunting></full></FARMILIAR><duruzu><hungry><dead>bye</dead></hungry></duruzu>"
              "</monster_talk_table>");
  // Pet 1005 leads to the FARMILIAR element, hunger 3 to full and situation 1 to hunting. The
  // first draw, 0, picks the first of the two lines and the next draw, 1, picks the second.
  EXPECT_EQ(tables.PetTalkLine(1005, 3, 1, random), "one");
  EXPECT_EQ(tables.PetTalkLine(1005, 3, 1, random), "two");
  EXPECT_EQ(tables.PetTalkLine(1002, 0, 3, random), "bye");
  // The document has nothing for hunger level 2, and a missing branch gives an empty line, not a
  // line of another hunger level.
  EXPECT_EQ(tables.PetTalkLine(1005, 2, 1, random), "");
}

TEST_F(TalkDocuments, MonsterLinesBySituationAndSkill) {
  tables.Load(TalkTables::Table::MonsterTalk,
              "<enemy_monster_talk_table><poring><attack>a</attack><attack>b</attack>"
              "<useskill><28>heal!</28></useskill></poring></enemy_monster_talk_table>");
  std::map<std::string, int> seen;
  // Ten draws, 0 to 9, over two attack lines alternate between them, hence five of each. The
  // upper-case name also shows that the monster is found whatever its letter case.
  for (int i = 0; i < 10; ++i) ++seen[tables.MonsterTalkLine("PORING", 0, 0, random)];
  EXPECT_EQ(seen["a"], 5);
  EXPECT_EQ(seen["b"], 5);
  // Situation 2 goes one level deeper than the others: under useskill the child named after the
  // skill number holds the text. Skill 29 has no such child and gives an empty line.
  EXPECT_EQ(tables.MonsterTalkLine("poring", 2, 28, random), "heal!");
  EXPECT_EQ(tables.MonsterTalkLine("poring", 2, 29, random), "");
  // Situation 7 has no key, so the lookup must end in an empty line before it searches the
  // document.
  EXPECT_EQ(tables.MonsterTalkLine("poring", 7, 0, random), "");
}

TEST_F(TalkDocuments, SkillMotionsAndMissingValues) {
  // In this table a skill's element is its number behind an underscore, unlike the bare number
  // under useskill in the talk document.
  tables.Load(TalkTables::Table::MonsterSkill,
              "<Monster_Action_Table><poring><_5><action>3</action><loopType>1</loopType></_5>"
              "<_7><action>2</action></_7></poring></Monster_Action_Table>");
  EXPECT_EQ(tables.MonsterSkillMotion("Poring", 5), std::make_optional(std::pair{3, 1}));
  EXPECT_EQ(tables.MonsterSkillMotion("poring", 6), std::nullopt);
  // Skill 7 has an action of 2 but no loopType, and the result is {0, 0}, not {2, 0}: an
  // incomplete entry counts as present, but none of its values are used. Only a missing skill or
  // monster gives nullopt.
  EXPECT_EQ(tables.MonsterSkillMotion("poring", 7), std::make_optional(std::pair{0, 0}));
  EXPECT_EQ(tables.MonsterSkillMotion("drops", 5), std::nullopt);
}

TEST_F(TalkDocuments, ScrambledKeysAndTextsAreRestoredWithoutChangingTheDocument) {
  // A substitution that swaps 'x' and 'y' stands for the service's.
  tables.SetUnscramble([](std::string& text) {
    for (char& c : text) c = c == 'x' ? 'y' : c == 'y' ? 'x' : c;
  });
  // The root name becomes "enemy_monster_talk_table" only after the swap; "poring" and "hp50" hold
  // neither letter and stay as they are. The function is set before Load, so it is in place
  // whenever the keys are restored.
  tables.Load(TalkTables::Table::MonsterTalk,
              "<enemx_monster_talk_table><poring><hp50>oxy</hp50></poring></enemx_monster_talk_table>");
  EXPECT_EQ(tables.MonsterTalkLine("poring", 4, 0, random), "oyx");
  // The swap undoes itself, so if the first call had written its restored text back into the
  // document, this second one would return "oxy".
  EXPECT_EQ(tables.MonsterTalkLine("poring", 4, 0, random), "oyx");
}

class TalkFiles : public statetest::FolderTest {};

TEST_F(TalkFiles, StartUpTablesLoadTheDocumentsAndMissingFilesLeaveThemEmpty) {
  Write("data/MonsterSkillInfo.xml",
        "<Monster_Action_Table><poring><_5><action>4</action><loopType>0</loopType></_5></poring>"
        "</Monster_Action_Table>");
  // The file has to be written before this call, which is what reads the documents from the
  // folder.
  cs->ReloadTextTables();
  const TalkTables& talk = *cs->Companions().talk;
  EXPECT_EQ(talk.MonsterSkillMotion("poring", 5), std::make_optional(std::pair{4, 0}));
  // No pet talk file was written. The lookup still works on the empty table and gives an empty
  // line.
  EXPECT_EQ(talk.PetTalkLine(1005, 0, 0, [] { return 0; }), "");
}

}  // namespace

namespace {

class PetScripts : public statetest::FolderTest {};

// The scripts' pet answers, and the fallbacks without scripts and when a
// call fails or the script's accessory action file does not exist.
TEST_F(PetScripts, AnswersAndFallbacks) {
  // No script is loaded yet, so this group of checks pins the fallback of each query: -1, no
  // value, a fixed picture path, false, or a fixed action file.
  EXPECT_EQ(PetFood(*cs, 1002), -1);
  EXPECT_EQ(PetJobByEgg(*cs, 9001), -1);
  EXPECT_EQ(PetString(*cs, 1002), std::nullopt);
  EXPECT_EQ(PetIllustName(*cs, 1002), "UserInterface\\illust\\PET_NOIMAGE.bmp");
  EXPECT_FALSE(IsPetAccessory(*cs, 10001));
  EXPECT_EQ(PetAccActName(*cs, 10001), "몬스터\\chocho_방독면.act");
  Scripts(R"(
    function GetPetFood(pet) return pet + 1 end
    function GetPetJTID_by_PetEggITID(egg) if egg == 9001 then return 1002 end return -1 end
    function GetPetString(pet) return "Poring" .. pet end
    function GetPetIllustName_V3(pet, flag) if flag then return "pet_" .. pet .. ".bmp" end return "" end
    function IsPetAccessory(item) return item == 10001 end
    function GetPetAccActName(item) return "missing.act" end)");
  EXPECT_EQ(PetFood(*cs, 1002), 1003);
  EXPECT_EQ(PetJobByEgg(*cs, 9001), 1002);
  // Here the script itself answers -1 for an unknown egg, the same number as the fallback without
  // scripts, so a caller cannot tell the two apart.
  EXPECT_EQ(PetJobByEgg(*cs, 9002), -1);
  EXPECT_EQ(PetString(*cs, 1002), std::optional<std::string>("Poring1002"));
  // The script returns a name only if its second argument is true, so this result also shows that
  // the query passes that flag.
  EXPECT_EQ(PetIllustName(*cs, 1002), "pet_1002.bmp");
  EXPECT_TRUE(IsPetAccessory(*cs, 10001));
  EXPECT_FALSE(IsPetAccessory(*cs, 10002));
  EXPECT_EQ(PetAccActName(*cs, 10001), "몬스터\\chocho_방독면.act");
}

}  // namespace
