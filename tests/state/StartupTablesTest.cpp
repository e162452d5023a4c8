// The start-up table loading: the map tables of the text files, the parsed
// view-point, fog and map-position files, the script-filled shadow factors, and
// the whole loading against a small game folder.
#include <gtest/gtest.h>

#include <cmath>

#include "StartupFixture.h"
#include "resource/ResMgr.h"
#include "resource/UIResourceMgr.h"
#include "script/MsgStringTable.h"
#include "fakes/script/ScriptHostFakes.h"
#include "fakes/state/FakeClientState.h"

using namespace statetest;

namespace {

class StartupTables : public FolderTest {};

TEST_F(StartupTables, TextTablesFillSortedMapTables) {
  // Each "#" ends a field, and two fields make a record here. The maps are given out of order to
  // make the sorting visible, and the comment line must not become a record.
  Write("data/mp3NameTable.txt", "prontera.rsw#bgm\\08.mp3#\nalberta.rsw#bgm\\12.mp3#\n// comment#\n");
  Write("data/indoorRswTable.txt", "prt_in.rsw#alb_in.rsw#\n");
  Write("data/mapNameTable.txt", "prontera.rsw#Prontera#\n");
  Write("data/BuyingStoreItemList.txt", "501#502x#abc#\n");
  Write("data/ExceptionMinimapNameTable.txt", "zz_map#aa_map#\n");
  EXPECT_TRUE(cs->LoadMp3NameTable());
  EXPECT_TRUE(cs->LoadIndoorRswTable());
  EXPECT_TRUE(cs->LoadMapNameTable());
  EXPECT_TRUE(cs->LoadBuyingStoreItemList());
  EXPECT_TRUE(cs->LoadMinimapExceptionTable());
  ASSERT_EQ(cs->Map().mp3Table.size(), 2u);
  EXPECT_EQ(cs->Map().mp3Table[0].mapName, "alberta.rsw");
  EXPECT_EQ(cs->GetMp3Name("prontera.rsw"), "bgm\\08.mp3");
  // A map without an entry gets this default track instead of an empty name.
  EXPECT_EQ(cs->GetMp3Name("payon.rsw"), "bgm\\01.mp3");
  EXPECT_EQ(cs->Map().indoorMaps, (std::vector<std::string>{"alb_in.rsw", "prt_in.rsw"}));
  // The display names are handed to the start-up services, not kept in a table of the state; the
  // next check reads them back the same way.
  EXPECT_EQ(startup.mapNames.at("prontera.rsw"), "Prontera");
  EXPECT_EQ(cs->GetMapDisplayName("prontera.rsw"), "Prontera");
  // An id is read from the leading digits: "502x" gives 502. Text without digits is kept as 0, not
  // dropped.
  EXPECT_EQ(cs->Shops().buyingStoreItemIds, (std::vector<int32_t>{501, 502, 0}));
  EXPECT_EQ(cs->Map().minimapExceptions, (std::vector<std::string>{"aa_map", "zz_map"}));
  // A missing file leaves its table empty.
  EXPECT_FALSE(cs->LoadFogParameterTable());
  EXPECT_TRUE(cs->Map().fogTable.empty());
}

// A language with a language object: every file lives in the "english\" folder.
class StartupTablesEnglish : public script::FakeLanguageServices {
 public:
  bool HasLanguageObject() override { return true; }
  std::string LocalizedPath(std::string_view name) override { return "english\\" + std::string(name); }
};

// The text tables are read under the localised names of the language services
// the client state is handed.
TEST_F(StartupTables, TextTablesTakeTheLocalisedFilesOfTheStatesLanguage) {
  Write("data/indoorRswTable.txt", "prt_in.rsw#\n");
  // Both files exist with different content, so the map name that is loaded tells which one was
  // read.
  Write("data/english/indoorRswTable.txt", "eng_in.rsw#\n");
  StartupTablesEnglish english;
  UseLanguage(&english);
  EXPECT_TRUE(cs->LoadIndoorRswTable());
  EXPECT_EQ(cs->Map().indoorMaps, (std::vector<std::string>{"eng_in.rsw"}));
  // Goes back to the fixture's own language before the local one is destroyed. The next load also
  // shows that a table is replaced, not extended.
  UseLanguage(nullptr);
  EXPECT_TRUE(cs->LoadIndoorRswTable());
  EXPECT_EQ(cs->Map().indoorMaps, (std::vector<std::string>{"prt_in.rsw"}));
}

TEST_F(StartupTables, ViewPointsAndInstanceMapNames) {
  // A record is a name and nine values, counted by "#" and not by lines, so the third one may run
  // on over a line break. The text "tail" has no closing "#" and makes no record.
  Write("data/ViewPointTable.txt",
        "1@tower#1#2#3#4#5#6#7#8#9#\r\nprontera#10#20#30#40#50#60#70#80#90#\r\nbroken#1#2\n3#4#5#6#7#8#9#10#tail\n");
  ASSERT_TRUE(cs->LoadViewPointTable());
  // The records are sorted by name as "1@tower", "broken" and "prontera", so index 1 below is the
  // broken one.
  ASSERT_EQ(cs->Map().viewPointTable.size(), 3u);
  // A line break drops the text gathered since the last "#" (the "2").
  EXPECT_EQ(cs->Map().viewPointTable[1].values,
            (std::vector<std::string>{"1", "3", "4", "5", "6", "7", "8", "9", "10"}));
  int found = 0;
  const auto& values = cs->GetViewPoint("prontera", &found);
  EXPECT_EQ(found, 1);
  ASSERT_EQ(values.size(), 9u);
  EXPECT_EQ(values[8], "90");
  // Cleared before each lookup, so that a 1 can only come from the call that follows.
  found = 0;
  EXPECT_EQ(cs->GetViewPoint("0011@tower", &found)[0], "1");  // three digits and the map's own name
  EXPECT_EQ(found, 1);
  found = 0;
  const auto& none = cs->GetViewPoint("payon", &found);
  EXPECT_EQ(found, 0);
  // A miss gives nine empty strings rather than an empty list, so a caller may still index all
  // nine values.
  EXPECT_EQ(none, std::vector<std::string>(9));
  found = 0;
  cs->GetViewPoint("1@tower2", &found);  // "@" at position 1: looked up unchanged
  EXPECT_EQ(found, 0);
}

TEST_F(StartupTables, FogRecordsAreSortedAndTextAfterTheLastFieldIsDropped) {
  Write("data/fogParameterTable.txt", "zmap#1#2#3#4#junk\r\namap#0.1#0.2#0.3#0.4#\r\n");
  ASSERT_TRUE(cs->LoadFogParameterTable());
  ASSERT_EQ(cs->Map().fogTable.size(), 2u);
  EXPECT_EQ(cs->Map().fogTable[0].mapName, "amap");
  int found = 0;
  EXPECT_EQ(cs->GetFogParameter("zmap", &found), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(found, 1);
  // The flag is still 1 from the lookup before, so a miss has to write the 0 itself.
  EXPECT_EQ(cs->GetFogParameter("nomap", &found), std::vector<std::string>(4));
  EXPECT_EQ(found, 0);
}

TEST_F(StartupTables, MapPositionsGroupAndBoundTheirRecords) {
  // "2@" gives the number of groups. Each record then holds its group, the map name and left, top,
  // right and bottom.
  Write("data/mapPosTable.txt",
        "2@\r\n"
        "0#prontera#100#200#300#400#\r\n"
        "0#izlude#50#250#350#380#\r\n"
        "1#payon#10#20#30#40#\r\n"
        "1#alberta#5#15#25#35#\r\n"
        "9#far#1#1#2#2#\r\n");
  // Also the value that is left when there is no map-position file, so a count of 2 must come from
  // this one.
  cs->Map().posGroupCount = -1;
  ASSERT_TRUE(cs->LoadMapPosTable());
  EXPECT_EQ(cs->Map().posGroupCount, 2);
  ASSERT_EQ(cs->Map().posGroups.size(), 2u);
  EXPECT_EQ(cs->Map().posGroups[0].size(), 2u);
  const MapPosRecord& b0 = cs->Map().posBounds.at(0);
  // The bounds enclose the group's records: the smaller left of 100 and 50, the smaller top of 200
  // and 250, the larger right of 300 and 350 and the larger bottom of 400 and 380.
  EXPECT_EQ(std::tie(b0.left, b0.top, b0.right, b0.bottom), std::make_tuple(50, 200, 350, 400));
  EXPECT_EQ(cs->Map().posGroups[1].at("alberta").valid, 1);
  const MapPosRecord& b1 = cs->Map().posBounds.at(1);
  EXPECT_EQ(std::tie(b1.left, b1.top, b1.right, b1.bottom), std::make_tuple(5, 15, 30, 40));
  // A record of a group beyond the count stays out of the group maps.
  EXPECT_EQ(cs->Map().posAll.count("far"), 1u);
  EXPECT_EQ(cs->Map().posAll.size(), 5u);

  // A corner at 1280 by 1024 lands on the corner of the new 1024 by 768 size, which shows the size
  // the positions are scaled from. The bottom is also shifted: 0 becomes 17.
  cs->Map().posGroups[0]["corner"] = MapPosRecord{1280, 1024, 0, 0, 1};
  cs->ScaleMapPositions(1024, 768);
  const MapPosRecord& c = cs->Map().posGroups[0].at("corner");
  EXPECT_EQ(std::tie(c.left, c.top, c.right, c.bottom), std::make_tuple(1024, 768, 0, 17));
  EXPECT_EQ(cs->Map().posAll.at("prontera").left, 100);  // the all-groups map keeps its values
}

TEST_F(StartupTables, HostileGroupCountsNeverAllocateOrWriteOutside) {
  Write("data/mapPosTable.txt", "99999999999@\n0#a#1#2#3#4#\n");
  cs->Map().posGroupCount = -1;
  ASSERT_TRUE(cs->LoadMapPosTable());
  // The count is too large to accept and becomes 0, so no groups are made. The record of group 0
  // then lies beyond the count and reaches only the map of all groups.
  EXPECT_EQ(cs->Map().posGroupCount, 0);
  EXPECT_TRUE(cs->Map().posGroups.empty());
  EXPECT_EQ(cs->Map().posAll.size(), 1u);
  Write("data/mapPosTable.txt", "0#a#1#2#3#4#\n-5@\n");  // a record before the count
  // Set back so that the early record meets a count of -1, not the 0 left by the first load.
  cs->Map().posGroupCount = -1;
  ASSERT_TRUE(cs->LoadMapPosTable());
  EXPECT_EQ(cs->Map().posAll.size(), 1u);
}

TEST_F(StartupTables, ShadowFactorsKeepOnlyNonNegativeAnswers) {
  // A negative answer means the job has no factor. Zero is a real factor and has to be stored,
  // which job 7 checks.
  Scripts(R"(function ReqshadowFactor(job)
    if job == 1002 then return 1.5 elseif job == 7 then return 0 end return -1 end)");
  cs->LoadShadowFactors();
  EXPECT_EQ(cs->m_shadowFactors, (std::map<int32_t, float>{{7, 0.0f}, {1002, 1.5f}}));
  EXPECT_FLOAT_EQ(cs->GetShadowFactor(1002, 0), 1.5f);
  // A job without a stored factor gets 1.
  EXPECT_FLOAT_EQ(cs->GetShadowFactor(5, 0), 1.0f);
  // Runs in the same bridge, so the first function stays defined. A radius of 2 now gives 5, ahead
  // of the stored 1.5; job 1002 got its stored factor as long as this function was absent.
  Scripts("function GetNpcLocationRadius(job) if job == 1002 then return 2 end return 0 end");
  EXPECT_FLOAT_EQ(cs->GetShadowFactor(1002, 0), 5.0f);
  EXPECT_EQ(boxes.Count(), 0u);
}

// The whole loading in a small game folder.
TEST_F(StartupTables, LoadTablesFillsEveryTableAndInstallsTheNameSource) {
  CResMgr resources;
  CUIResourceMgr paths(resources);
  // The resources and the builder are handed over before the loading, which installs the name
  // source in that builder.
  cs->SetResources(&resources);
  cs->SetPathBuilder(&paths);
  // Only a few files are written: the missing fog and map-position files must not make the whole
  // loading fail.
  Write("data/mp3NameTable.txt", "prontera.rsw#bgm\\08.mp3#\n");
  Write("data/ExceptionMinimapNameTable.txt", "nominimap#\n");
  WriteScript("Lua Files\\DataInfo\\PCJobName",
              "function ReqPCJobName(id) return 'JOB' .. id end\n"
              "function ReqWeaponHitWaveName(c) return '' end\n");
  EXPECT_TRUE(cs->LoadTables());
  // The names come from the script function, called with the job id, so 4008 turns into "JOB4008".
  EXPECT_EQ(cs->m_jobNames[4008], "JOB4008");
  EXPECT_EQ(cs->m_jobBodyNames.size(), 28053u);
  EXPECT_EQ(cs->m_armourHitSounds.size(), 28053u);
  EXPECT_EQ(cs->m_weaponHitWaves.size(), 105u);
  EXPECT_EQ(cs->Chat().slashCommands.size(), 299u);  // commands only
  EXPECT_EQ(cs->Map().mp3Table.size(), 1u);
  EXPECT_EQ(cs->Map().minimapExceptions.size(), 1u);
  EXPECT_EQ(cs->Map().posScaled, 0);
  EXPECT_EQ(cs->Map().posGroupCount, -1);  // no map-position file
  // The loading sets the start values too; this is the value InitStartValues gives.
  EXPECT_FLOAT_EQ(cs->m_playStart.statusHead, std::sqrt(50.0f));
  EXPECT_NE(paths.GetNameSource(), nullptr);
  EXPECT_EQ(paths.GetImfName(4008, 1), "기사_남.imf");
  cs.reset();  // the name source leaves with its client state
  EXPECT_EQ(paths.GetNameSource(), nullptr);
  // Without the minimap file the result is false.
  cs = std::make_unique<FakeClientState>(Fakes());
  dir_.WriteFile("data/ExceptionMinimapNameTable.txt", "");
  std::remove(dir_.Join("data/ExceptionMinimapNameTable.txt").c_str());
  EXPECT_FALSE(cs->LoadTables());
}

}  // namespace
