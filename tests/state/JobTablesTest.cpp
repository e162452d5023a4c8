// The job-indexed sprite-name tables, hair numbers, job names from the scripts,
// and the hit-sound tables.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "StartupFixture.h"
#include "platform/Rand.h"
#include "state/IdRangeText.h"
#include "state/jobs/JobSpriteNames.h"

using namespace statetest;

namespace {

// Adds up how many indexes the rows name, by parsing each row's index text. Rows are not compared
// with each other, so an index named in two rows would count twice.
size_t ExplicitEntries(const state::JobNameRow* rows, size_t count) {
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) n += state::IdSet(rows[i].indexes).Count();
  return n;
}

TEST(JobSpriteNames, TranscribedRowsHaveTheirCounts) {
  using namespace state;
  // Row counts and index counts are pinned separately: an id dropped inside a row leaves the row
  // count as it is, but lowers the sum from ExplicitEntries. An intended change to a table has to
  // change its numbers here as well.
  EXPECT_EQ(kJobBodyNameRowsCount, 184u);
  EXPECT_EQ(kJobImfNameRowsCount, 130u);
  EXPECT_EQ(kJobShieldFolderRowsCount, 75u);
  EXPECT_EQ(kJobBodyPaletteRowsCount, 159u);
  EXPECT_EQ(ExplicitEntries(kJobBodyNameRows, kJobBodyNameRowsCount), 321u);
  EXPECT_EQ(ExplicitEntries(kJobImfNameRows, kJobImfNameRowsCount), 320u);
  EXPECT_EQ(ExplicitEntries(kJobShieldFolderRows, kJobShieldFolderRowsCount), 320u);
  EXPECT_EQ(ExplicitEntries(kJobBodyPaletteRows, kJobBodyPaletteRowsCount), 321u);
  // High job numbers are moved down by 3950 to keep the table short: 4008 - 3950 = 58 and 4316 -
  // 3950 = 366. Job 3950 itself is not moved; it would otherwise land on 0, the slot of job 0.
  EXPECT_EQ(JobTableIndex(4008), 58);
  EXPECT_EQ(JobTableIndex(3950), 3950);
  EXPECT_EQ(JobTableIndex(4316), 366);
}

class JobTables : public FolderTest {};

TEST_F(JobTables, SpriteTablesHoldTheirDefaultsAndTheWrittenEntries) {
  cs->BuildJobSpriteTables();
  // The sizes are asserted first because the checks below index straight into the tables, up to
  // 28052.
  ASSERT_EQ(cs->m_jobBodyNames.size(), state::kJobTableSize);
  ASSERT_EQ(cs->m_jobSpriteNames.size(), state::kJobTableSize);
  ASSERT_EQ(cs->m_jobShieldNames.size(), state::kJobTableSize);
  ASSERT_EQ(cs->m_bodyPaletteNames.size(), state::kJobTableSize);
  // Job 4008 (index 58).
  EXPECT_STREQ(cs->m_jobBodyNames[58], "로드나이트");
  // One job can have different names in different tables: its body name is not its sprite name.
  // The shield entry joins a folder and a file name with a single backslash.
  EXPECT_STREQ(cs->m_jobSpriteNames[58], "기사");
  EXPECT_STREQ(cs->m_jobShieldNames[58], "기사\\기사");
  EXPECT_STREQ(cs->m_bodyPaletteNames[58], "기사");
  // An index no row names.
  EXPECT_STREQ(cs->m_jobBodyNames[40], "초보자");
  EXPECT_STREQ(cs->m_jobShieldNames[40], "초보자\\초보자");
  // This index lies far from the jobs checked above and holds the same text as index 40, so the
  // default has to fill the table and not just the gaps between the rows.
  EXPECT_STREQ(cs->m_jobShieldNames[28052], "초보자\\초보자");
  // Ranges written with "to", and ASCII names.
  EXPECT_STREQ(cs->m_jobSpriteNames[140], "페코페코_기사");
  EXPECT_STREQ(cs->m_jobShieldNames[317], "SHADOW_CROSS\\SHADOW_CROSS_RIDING");
  EXPECT_STREQ(cs->m_bodyPaletteNames[366], "SKY_EMPEROR2");
  EXPECT_STREQ(cs->m_jobBodyNames[221], "dancer_b_riding");

  // Index 0 is the female text and index 1 the male one.
  EXPECT_EQ(cs->m_sexNames[0], "여");
  EXPECT_EQ(cs->m_sexNames[1], "남");
  // A hair index is not the number in the sprite's name, and the two sexes differ: index 4 is "5"
  // for males but "1" for females. At index 42 the male table gives the index itself.
  EXPECT_EQ(cs->m_headNumberNamesMale[4], "5");
  EXPECT_EQ(cs->m_headNumberNamesFemale[4], "1");
  EXPECT_EQ(cs->m_headNumberNamesFemale[12], "8");
  EXPECT_EQ(cs->m_headNumberNamesMale[42], "42");
  // Eleven entries make 10 the last index, which is read below. Index 0 already reads "1" and
  // index 10 reads "10", so a name is not simply its index or its index plus one.
  ASSERT_EQ(cs->m_doramHeadNamesMale.size(), 11u);
  EXPECT_EQ(cs->m_doramHeadNamesMale[0], "1");
  EXPECT_EQ(cs->m_doramHeadNamesFemale[10], "10");
  // The whole list is compared, so its order counts: the position is the shield's number, and
  // position 0 is the empty text for no shield.
  EXPECT_EQ(cs->m_shieldNames, (std::vector<std::string>{"", "_가드", "_버클러", "_쉴드", "_미러쉴드"}));
}

TEST_F(JobTables, ScriptNamesFillAccessoriesAndWeapons) {
  // The scripts have to be loaded before the tables are built, since the build calls these
  // functions once per id and stores the answers.
  Scripts(R"(
    function ReqAccName(id) if id == 5 then return "_Ribbon" end return "" end
    function ReqWeaponName(c) if c == 104 then return "_Last" end return "w" .. c end
  )");
  cs->BuildJobSpriteTables();
  ASSERT_EQ(cs->m_accessoryNames.size(), state::kAccessoryNameCount);
  EXPECT_EQ(cs->m_accessoryNames[0], "");
  EXPECT_EQ(cs->m_accessoryNames[5], "_Ribbon");
  EXPECT_EQ(cs->m_accessoryNames[6], "");  // a successful call stores even an empty text
  EXPECT_EQ(cs->m_weaponNames[0], "w0");
  // The script gives 104 a name of its own to show that the build reaches this id; a loop that
  // ended one early would miss it.
  EXPECT_EQ(cs->m_weaponNames[104], "_Last");
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(JobTables, MissingScriptFunctionsKeepTheDefaultsWithOneBoxEach) {
  // Without a script text neither ReqAccName nor ReqWeaponName exists, so the calls for names
  // fail.
  Scripts();
  cs->BuildJobSpriteTables();
  // The two defaults differ: an accessory falls back to a real sprite name, a weapon to an empty
  // text.
  EXPECT_EQ(cs->m_accessoryNames[5], "_병아리모자");
  EXPECT_EQ(cs->m_weaponNames[3], "");
  // One box for each missing function, not one per id.
  EXPECT_EQ(boxes.Count(), 2u);
}

TEST_F(JobTables, JobNamesComeFromTheScriptsWithFixedCompanionNames) {
  // Each function answers for a few ids and gives an empty text for the rest, which shows table by
  // table what an empty answer does.
  Scripts(R"(
    function ReqPCJobName(id) if id == 7 then return "" end if id == 8 then return "PRIEST" end return "pc" .. id end
    function ReqPCJobNameMan(id) if id == 20 then return "DANCER_M" end return "" end
    function ReqPCJobNameWoman(id) if id == 19 then return "BARD_W" end return "" end
    function ReqJobName(id) if id == 1002 then return "PORING" end return "" end
  )");
  cs->BuildJobNames();
  ASSERT_EQ(cs->m_jobNames.size(), state::kJobNameTableSize);
  EXPECT_EQ(cs->m_jobNames[7], "Duruzu");  // an empty answer keeps the default
  EXPECT_EQ(cs->m_jobNames[8], "PRIEST");
  // 4329 is the last player id asked for; 4330 right after it still holds the default.
  EXPECT_EQ(cs->m_jobNames[4329], "pc4329");
  EXPECT_EQ(cs->m_jobNames[4330], "Duruzu");
  EXPECT_EQ(cs->m_jobNames[1002], "PORING");
  EXPECT_EQ(cs->m_jobNames[1001], "");  // ReqJobName stores whatever a successful call gives
  // The companions' names do not come from the script functions above, which know nothing of these
  // ids. 6047 lies among them and keeps the default.
  EXPECT_EQ(cs->m_jobNames[6003], "FILIR");
  EXPECT_EQ(cs->m_jobNames[6050], "MER_SERA");
  EXPECT_EQ(cs->m_jobNames[6047], "Duruzu");
  EXPECT_EQ(cs->m_jobNames[6017], "여\\활용병");
  // Comparing whole maps shows that empty answers were not stored: of all the ids asked for, just
  // 20 is in the male map and 19 in the female one. An id missing here has no name of its own for
  // that sex.
  EXPECT_EQ(cs->m_maleJobNames, (std::map<int32_t, std::string>{{20, "DANCER_M"}}));
  EXPECT_EQ(cs->m_femaleJobNames, (std::map<int32_t, std::string>{{19, "BARD_W"}}));
  // After the build the skill level lists have their full sizes. The sizes are one more than the
  // last index, so 6501 entries end at 6500.
  EXPECT_EQ(cs->Guild().skillLevels.size(), 20u);
  EXPECT_EQ(cs->Skills().playerSkillLevels.size(), 6501u);
  EXPECT_EQ(cs->Companions().mercSkillLevels.size(), 258u);
  EXPECT_EQ(cs->Companions().homunSkillLevels.size(), 61u);
}

TEST_F(JobTables, ArmourSoundsByJobIndex) {
  cs->BuildArmourSoundTable();
  ASSERT_EQ(cs->m_armourHitSounds.size(), state::kJobTableSize);
  // The table is read by table index, not by job number: 58 stands for job 4008, the same job that
  // GetHitSoundName is asked for below.
  EXPECT_STREQ(cs->m_armourHitSounds[58], "player_metal.wav");
  EXPECT_STREQ(cs->m_armourHitSounds[2], "player_clothes.wav");
  EXPECT_STREQ(cs->m_armourHitSounds[40], "player_clothes.wav");
  EXPECT_STREQ(cs->m_armourHitSounds[274], "player_wooden_male.wav");
  size_t metal = 0, wooden = 0;
  // Counting over the whole table catches an entry gained or lost anywhere. Each comparison adds 0
  // or 1, and making a string_view from an entry needs it to be non-null, so the loop relies on
  // the build having filled all of them.
  for (std::string_view s : cs->m_armourHitSounds) {
    metal += s == "player_metal.wav";
    wooden += s == "player_wooden_male.wav";
  }
  EXPECT_EQ(metal, 33u);
  EXPECT_EQ(wooden, 51u);
  // Player jobs read the armour table; job 1000 counts as one.
  EXPECT_STREQ(cs->GetHitSoundName(4008), "player_metal.wav");
  EXPECT_STREQ(cs->GetHitSoundName(1000), "player_clothes.wav");
}

TEST_F(JobTables, WeaponHitSoundsByClassWithFistsAndEnemyHits) {
  // Class 2 is the one with a sound from the script. GetRealWeaponId stands in for the lookup that
  // turns a view number into a class, here by taking off 1000.
  Scripts(R"(
    function ReqWeaponHitWaveName(c) if c == 2 then return "_hit_sword.wav" end return "" end
    function GetRealWeaponId(v) if v >= 1000 then return v - 1000 end return v end
  )");
  cs->BuildWeaponHitSoundTable();
  ASSERT_EQ(cs->m_weaponHitWaves.size(), 105u);
  EXPECT_EQ(cs->m_weaponHitWaves[2], "_hit_sword.wav");
  // The script's answer for class 3 is empty, so the built-in sound stays.
  EXPECT_EQ(cs->m_weaponHitWaves[3], "_hit_mace.wav");
  // 1002 becomes class 2 through GetRealWeaponId, and that class has the script's sound.
  EXPECT_STREQ(cs->GetWeaponHitSound(1002), "_hit_sword.wav");
  // The table has 105 entries, so 105 is the first number past its end. -2 is refused as well,
  // although -1 has a meaning of its own below; callers have to expect a null result.
  EXPECT_EQ(cs->GetWeaponHitSound(105), nullptr);
  EXPECT_EQ(cs->GetWeaponHitSound(-2), nullptr);
  std::set<std::string> normals, fists;
  // The sounds for -1 and 0 are picked at random. With even picks, the chance that 64 draws miss
  // one of four sounds is about 4 in 100 million, so comparing whole sets is practical.
  for (int i = 0; i < 64; ++i) {
    normals.insert(cs->GetWeaponHitSound(-1));
    fists.insert(cs->GetWeaponHitSound(0));
  }
  EXPECT_EQ(normals, (std::set<std::string>{"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                            "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"}));
  EXPECT_EQ(fists, (std::set<std::string>{"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav", "_hit_fist4.wav"}));
  // A player shown as job 4046 gets the table's entry for bare hands.
  cs->Character().job = 4046;
  // The answer is now a fixed sound and no longer one of the four fist sounds. Entry 0 still has
  // its built-in text, because the script answered with an empty one for class 0.
  EXPECT_STREQ(cs->GetWeaponHitSound(0), "_hit_mace.wav");
  // A monster's hit (no player job) is an enemy sound.
  EXPECT_EQ(std::string(cs->GetHitSoundName(1500)).rfind("_enemy_hit_normal", 0), 0u);
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(JobTables, EnemyHitSoundsByElement) {
  // A fixed seed makes the draws below the same on each run, so 32 of them are enough to show both
  // sounds of an element.
  platform::SRand(5);
  std::set<std::string> fire, wind;
  for (int i = 0; i < 32; ++i) {
    fire.insert(CClientState::GetEnemyHitSound(3));
    wind.insert(CClientState::GetEnemyHitSound(4));
  }
  EXPECT_EQ(fire, (std::set<std::string>{"_enemy_hit_fire1.wav", "_enemy_hit_fire2.wav"}));
  EXPECT_EQ(wind, (std::set<std::string>{"_enemy_hit_wind1.wav", "_enemy_hit_wind2.wav"}));
  // rfind with position 0 asks whether the text starts with the prefix; the number behind it is
  // random.
  EXPECT_EQ(std::string(CClientState::GetEnemyHitSound(0)).rfind("_enemy_hit_normal", 0), 0u);
}

}  // namespace
