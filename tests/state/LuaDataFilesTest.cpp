// The Lua data-file list, the see-through items, the damage-skin settings and
// the external settings by service, server type and edition.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "shell/ClientInfo.h"
#include "shell/CommandLine.h"
#include "state/options/ExternalSettings.h"

using namespace statetest;

namespace {

// The data files run in one Lua state and leave their names in the global table Ran. The tests
// read it back to see which files ran, and in which order.
class LuaDataFiles : public FolderTest {
 protected:
  // A data file that records its name when it runs.
  void Recording(const std::string& name, const std::string& extra = {}) {
    // "Ran or {}" lets the first file create the table and later ones append to it. The name
    // stands in [[ ]] because a quoted Lua string would take its backslashes as escapes.
    WriteScript(name, "Ran = Ran or {}\nRan[#Ran + 1] = [[" + name + "]]\n" + extra);
  }
  // Reads Ran from index 1, where Lua lists start, up to the first empty text, which marks the
  // end. The bridge is dereferenced unchecked, so LoadLuaDataFiles has to run first.
  std::vector<std::string> RanFiles() {
    std::vector<std::string> out;
    script::CLuaBridge& bridge = *cs->m_luaBridge;
    for (int i = 1;; ++i) {
      std::string name = bridge.GetTableString("Ran", i);
      if (name.empty()) break;
      out.push_back(name);
    }
    return out;
  }
};

TEST_F(LuaDataFiles, RunsTheFilesInOrderAndSkipsMissingOnes) {
  for (const char* name : {"Lua Files\\Common", "Lua Files\\Emotion\\EmotionList", "Lua Files\\SkillInfoz\\SkillID",
                           "Lua Files\\DataInfo\\ShadowTable_F", "Lua Files\\DamageSkin\\DamageSkinInfo_F"})
    Recording(name);
  // Just five files of the list exist in the test's folder; the others are missing and must not
  // stop the load.
  cs->LoadLuaDataFiles();
  ASSERT_NE(cs->m_luaBridge, nullptr);
  EXPECT_EQ(RanFiles(), (std::vector<std::string>{"Lua Files\\Common", "Lua Files\\Emotion\\EmotionList",
                                                  "Lua Files\\SkillInfoz\\SkillID", "Lua Files\\DataInfo\\ShadowTable_F",
                                                  "Lua Files\\DamageSkin\\DamageSkinInfo_F"}));
  // The load also makes two startup calls, recorded in this order.
  EXPECT_EQ(startup.calls, (std::vector<std::string>{"party booking", "world view"}));
  EXPECT_TRUE(platform::IsDirectory("data"));
  // The value stays 0 because _New_2DLayerDir_F was not written. The box checked below reports the
  // same thing, and it is searched for among the texts because other boxes may be shown too.
  EXPECT_EQ(cs->m_newLayerTable, 0);
  auto texts = BoxTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "NO!! 2D_LAYER_NEW_TABLE"), texts.end());
}

// A saved-keys file that does not run says so in one box named after it, as
// a data file does; the files after it still run.
TEST_F(LuaDataFiles, ABrokenSavedKeysFileShowsOneBoxAndTheListGoesOn) {
  // The closing parenthesis is left out on purpose, so the file fails to parse and none of it
  // runs.
  Write("SaveData/UserKeys_s.lua", "ChangeUserHotKey(1, 0, 'x', 65, 0\n");
  Recording("Lua Files\\Emotion\\EmotionList");
  const size_t before = boxes.Count();
  cs->LoadLuaDataFiles();
  size_t named = 0;
  // The caption is the file's name with a backslash and without ".lua". Other new boxes may be
  // about missing files, so those with this caption are counted and not all of them.
  for (size_t i = before; i < boxes.Count(); ++i) named += boxes.Boxes()[i].caption == "SaveData\\UserKeys_s";
  EXPECT_EQ(named, 1u);
  EXPECT_EQ(RanFiles(), std::vector<std::string>{"Lua Files\\Emotion\\EmotionList"});
}

TEST_F(LuaDataFiles, SavedChatTabsReplaceTheDefaultChatFileButNotItsCompanion) {
  // The saved file sets Ran to a list holding one entry, and the recording files that run later
  // append to it.
  Write("SaveData/ChatWndInfo_U.lua", "ChatSubWnd_1 = {}\nRan = {'saved'}\nCanDragWnd = 1\n");
  Recording("Lua Files\\ChatWndInfo\\ChatWndInfo");
  Recording("Lua Files\\ChatWndInfo\\ChatWndInfo_F");
  Recording("Lua Files\\SprEditInfo\\_New_2DLayerDir_F");
  cs->LoadLuaDataFiles();
  // The default ChatWndInfo was written too, yet its name is absent: the saved file ran in its
  // place. The _F file still runs, after the saved one.
  EXPECT_EQ(RanFiles(), (std::vector<std::string>{"saved", "Lua Files\\ChatWndInfo\\ChatWndInfo_F",
                                                  "Lua Files\\SprEditInfo\\_New_2DLayerDir_F"}));
  EXPECT_EQ(cs->Chat().windowState, 1);
  // This time the _New_2DLayerDir_F file exists, and the value is 1 where the first test found 0.
  EXPECT_EQ(cs->m_newLayerTable, 1);
}

TEST_F(LuaDataFiles, SeeThroughItemsStopAtIdZeroOrAFailure) {
  // A record is id, first bound, second bound and period. The load asks for index 1, 2, 3 and so
  // on; the fourth call finds no record and returns id 0, which ends it.
  Scripts(R"(
    local items = { {501, 50, 200, 2000}, {502, 10, 10, 500}, {501, 1, 2, 3} }
    function querytransparentiteminfo(i)
      local r = items[i]
      if r == nil then return 0, 0, 0, 0 end
      return r[1], r[2], r[3], r[4]
    end)");
  cs->LoadTransparentItemsAgain();
  // Three records were read but two ids are kept, since 501 comes twice.
  ASSERT_EQ(cs->Items().transparency.size(), 2u);
  EXPECT_EQ(cs->Items().transparency.at(501).secondBound, 200);  // the first record of an id stays
  EXPECT_EQ(boxes.Count(), 0u);

  // The start time is a multiple of the 2000 period, so the offset set below is also the position
  // within the period.
  platform::FakeClock clock(2000 * 1000);
  platform::ScopedClock scoped(&clock);
  // The alpha rises from the first bound to the second in half a period and falls back in the
  // other half. For 50, 200 and 2000, offset 500 gives 50 + 150 * 500 / 1000 = 125, offset 1000
  // gives 200, and offset 1500 is on the way down at 125 again.
  const std::pair<uint32_t, int32_t> phases[] = {{0, 50}, {500, 125}, {1000, 200}, {1500, 125}};
  for (auto [phase, alpha] : phases) {
    clock.Set(2000 * 1000 + phase);
    EXPECT_EQ(cs->GetItemTransparency(501), alpha) << phase;
  }
  // Both bounds are 10, so the time makes no difference.
  EXPECT_EQ(cs->GetItemTransparency(502), 10);
  // An item without a record is drawn fully opaque.
  EXPECT_EQ(cs->GetItemTransparency(999), 255);
  cs->Items().transparency[503] = ItemTransparency{0, 100, 0};
  EXPECT_EQ(cs->GetItemTransparency(503), 0);  // no period: no fault

  // The old records have to go first, or the size checked below would count them too.
  cs->Items().transparency.clear();
  // Call 1 gives item 701 and call 2 raises an error. The load stops there and keeps what it has
  // read, hence one record.
  Scripts("function querytransparentiteminfo(i) if i == 2 then error('bad') end return 700 + i, 0, 1, 10 end");
  cs->LoadTransparentItemsAgain();
  EXPECT_EQ(cs->Items().transparency.size(), 1u);
  auto shown = boxes.Boxes();
  ASSERT_EQ(shown.size(), 2u);  // the script's error, then the list's own box
  EXPECT_EQ(shown[1].caption, "Error");
  // The text names the index whose call failed, here 2; the Korean words say that reading failed.
  EXPECT_EQ(shown[1].text, "querytransparentiteminfo // 2 읽기 실패");
}

TEST_F(LuaDataFiles, DamageSkinsAreCheckedBeforeTheirNamesAreRead) {
  // A size of 5 makes 0 to 4 the valid skins. Each function puts its argument into its answer, so
  // the checks can tell which skin was asked for.
  Scripts(R"(
    function GetDamageSkinSize() return 5 end
    function GetDamageResourceName(s) return "a" .. s, "b" .. s, "c" .. s end
    function GetDamageMillionUnit(s) return 1000000 + s end)");
  // Both saved values are just outside or beyond their range: skin 7 of five skins, and direction
  // 4 where 3 is still accepted below. Each falls back to 0.
  cs->Options().saved.damageSkin = 7;
  cs->Options().saved.damageDir = 4;
  cs->LoadDamageSkinSettings();
  EXPECT_EQ(cs->m_damageSkinCount, 5);
  EXPECT_EQ(cs->Options().saved.damageSkin, 0);
  EXPECT_EQ(cs->Options().saved.damageDir, 0);
  // "a0" and not "a7" shows that the names were read with the corrected skin, so the range check
  // has to come before the script is asked.
  EXPECT_EQ(cs->m_msgEffectNames[0], "a0");
  EXPECT_EQ(cs->m_msgEffectNames[2], "c0");
  cs->Options().saved.damageSkin = 4;
  cs->Options().saved.damageDir = 3;
  cs->LoadDamageSkinSettings();
  EXPECT_EQ(cs->Options().saved.damageSkin, 4);
  EXPECT_EQ(cs->Options().saved.damageDir, 3);
  // 1000000 + 4: the saved skin is in range this time and is passed on unchanged.
  EXPECT_EQ(cs->m_damageMillionUnit, 1000004);
}

TEST(ExternalSettingsFile, ChosenByServiceServerTypeAndEdition) {
  using state::ExternalSettingsFile;
  // The arguments are the service, the server type and the edition. With the same service and
  // type, this edition leads to another folder and file than "Dev" does on the next line.
  EXPECT_EQ(ExternalSettingsFile(0, 1, "XqVykmor"), "Lua Files\\service_korea\\ExternalSettings_kr_vyk_xq");
  EXPECT_EQ(ExternalSettingsFile(0, 1, "Dev"), "Lua Files\\service_korea\\dakk_server\\ExternalSettings_kr_vyk");
  EXPECT_EQ(ExternalSettingsFile(0, 0, "Dev"), "Lua Files\\service_korea\\dakk_server\\ExternalSettings_kr_xq");
  // Type 5 has no ending of its own and gets the plain file, while types 1, 0 and 2 each add one
  // for "Dev".
  EXPECT_EQ(ExternalSettingsFile(0, 5, "Dev"), "Lua Files\\service_korea\\dakk_server\\ExternalSettings_kr");
  EXPECT_EQ(ExternalSettingsFile(0, 2, "Dev"), "Lua Files\\service_korea\\dakk_server\\ExternalSettings_kr_indoor");
  // The explicit length 10 keeps the 0 byte and the "Dev" behind it in the view. The edition must
  // be read as "NonPay", which for type 0 gives the plain file; finding "Dev" would have given the
  // _xq one.
  EXPECT_EQ(ExternalSettingsFile(0, 0, std::string_view("NonPay\0Dev", 10)),
            "Lua Files\\service_korea\\dakk_server\\ExternalSettings_kr");  // the field ends at its 0 byte
  EXPECT_EQ(ExternalSettingsFile(5, 13, ""), "Lua Files\\service_thailand\\ExternalSettings_th_stage");
  EXPECT_EQ(ExternalSettingsFile(5, 1, ""), "Lua Files\\service_thailand\\ExternalSettings_th_vyk");
  EXPECT_EQ(ExternalSettingsFile(1, 1, ""), "Lua Files\\service_usa\\ExternalSettings_usa_vyk");
  EXPECT_EQ(ExternalSettingsFile(20, 0, ""), "Lua Files\\service_eu\\ExternalSettings_eu");
  // These services have no settings file, which shows as an empty name and not as an error.
  for (int none : {8, 9, 10, 11, 13, 16, 17, 19, 21}) EXPECT_EQ(ExternalSettingsFile(none, 0, ""), "") << none;
}

// Prepares a state with server type 0 and no pay type, plus the two Lua functions through which
// the settings are read. They answer -1 and false for a missing table or key.
class ExternalSettings : public FolderTest {
 protected:
  ExternalSettings() {
    edition_.serverType = 0;
    cs->SetClientInfo(&edition_);
    cs->SetHandOver(nullptr);  // no launcher hand-over: an empty pay type
    Scripts(R"(
      function GetTableIntValueForC(t, k)
        local tt = _G[t]
        if tt == nil or tt[k] == nil then return -1 end
        return tt[k]
      end
      function GetTableBoolValueForC(t, k)
        local tt = _G[t]
        return tt ~= nil and tt[k] == true
      end)");
  }
  // The state holds a pointer to edition_, which is destroyed before the base class and its state
  // are, so the pointer is taken back first.
  ~ExternalSettings() override { cs->SetClientInfo(nullptr); }
  ClientInfoSettings edition_;
};

TEST_F(ExternalSettings, ReadsTheServiceFileIntoTheJobEffects) {
  // The name has to be the one ExternalSettingsFile gives for this fixture's service, type and
  // empty pay type. Under another name the file would not be read and the keys would answer -1.
  WriteScript("Lua Files\\service_korea\\dakk_server\\ExternalSettings_kr", R"(
    MaxLevelTable = { BaseLevel = 175, BaseLevel3rd = 185, BaseLevelExtend2 = 160, BaseLevelUpperJob = 99,
      BaseLevelHomun = 150, JobLevelNovice = 10, JobLevelSuperNovice = 70, JobLevelBase = 50, JobLevel2nd = 50,
      JobLevel3rd = 60, JobLevelExtend2 = 70, JobLevelUpperJob = 70, BaseLevel4th = 250, JobLevel4th = 50,
      BaseLevelDoram = 175, JobLevelDoram = 60 }
    MakeableRace = { Doram = false }
    Level99AuraTable = { Default99LvAura = 1, Boss99LvAura_sub = 9 }
    MaxLevelAuraTable = { Default150LvAura = 10, UpperJobMaxLvAura_sub = 19, MaxLevelEffect4th = 20,
      MaxLevelEffect4th_sub = 21 })");
  cs->LoadExternalSettings();
  const JobEffectSettings& e = cs->m_jobEffects;
  // The limits are stored by position: BaseLevel is 0, the missing BaseLevel2nd is 1, and
  // JobLevelUpperJob is 12. Reordering the keys would shift the values without a message.
  EXPECT_EQ(e.levelLimits[0], 175);
  EXPECT_EQ(e.levelLimits[1], -1);  // missing "BaseLevel2nd" is kept and not reported
  EXPECT_EQ(e.levelLimits[12], 70);
  EXPECT_EQ(e.baseLevel4th, 250);
  EXPECT_EQ(e.jobLevelDoram, 60);
  // The false for Doram in MakeableRace arrives as 0.
  EXPECT_EQ(cs->Login().newCharRace, 0);
  // Two script tables share one array: the Level99AuraTable keys fill 0 to 8, and the
  // MaxLevelAuraTable keys follow from 9. The sample values are the index plus one, so a shift
  // shows at once. The aura keys left out in between cause no box.
  EXPECT_EQ(e.auras[0], 1);
  EXPECT_EQ(e.auras[8], 9);
  EXPECT_EQ(e.auras[9], 10);
  EXPECT_EQ(e.auras[18], 19);
  EXPECT_EQ(e.maxLevelEffect4thSub, 21);
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ExternalSettings, EveryCheckedGroupReportsOnceAndLoadingGoesOn) {
  cs->LoadExternalSettings();  // no file: every key answers -1
  auto texts = BoxTexts();
  // Four boxes for many missing keys: a checked group reports once, however many of its values are
  // missing.
  EXPECT_EQ(texts, std::vector<std::string>(4, "Error ExternSettings Value"));
  // This value was still read and stored as the script's -1 answer, so the boxes did not end the
  // load.
  EXPECT_EQ(cs->m_jobEffects.maxLevelEffect4th, -1);
}

}  // namespace
