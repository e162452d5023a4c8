// Server time and ping, skill levels, job names, item colours and the text and
// name helpers of the client state.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "platform/Clock.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "state/queries/NameQueries.h"
#include "state/queries/StateLookups.h"

using namespace statetest;

namespace {

// Exercises the lookups and small edits of the client state: server clock and ping, skill and job
// tables, colours, names, friends, maps and account rights. Tests fill the state directly or load
// a small Lua script, then compare the answers with fixed values. The fakes startup, windows and
// game stand in for the surroundings and record what the state tells them. Objects handed over by
// address, such as settings, client info and resources, are taken back before they are destroyed.
class ServerTime : public StateTest {
 protected:
  ServerTime() : scoped_(&clock_) {}
  platform::FakeClock clock_{100000};
  platform::ScopedClock scoped_;
};

TEST_F(ServerTime, TheBaseFollowsAnAheadServerAtOnceAndCreepsBackAfterFourLateTicks) {
  cs->SetServerTimeBase(5000);  // local 100000 is server 5000
  // The estimate is held 72 ms behind the server's value: 5000 - 72 = 4928. A later check adds the
  // 72 back.
  EXPECT_EQ(cs->GetServerTime(), 5000u - 72u);
  const uint32_t base = cs->Connection().serverTimeBase;

  // Three ticks 200 ms late, then one on time: the base never moves.
  for (int i = 0; i < 3; ++i) {
    clock_.Advance(1000);
    cs->SyncServerTime(5000 + 1000 * (i + 1) - 200);
    EXPECT_EQ(cs->Connection().serverTimeBase, base);
  }
  EXPECT_EQ(cs->Connection().lateTickCount, 3);
  clock_.Advance(1000);
  cs->SyncServerTime(9000);
  EXPECT_EQ(cs->Connection().lateTickCount, 0);
  EXPECT_EQ(cs->Connection().serverTimeBase, base);

  // Four late ticks in a row move it once by 144 ms.
  for (int i = 0; i < 4; ++i) {
    clock_.Advance(1000);
    cs->SyncServerTime(9000 + 1000 * (i + 1) - 200);
  }
  // A larger base means a smaller server time, so the estimate falls back by 144 ms, less than the
  // 200 ms of lateness. The move uses up the four counted ticks, and the count starts again at 0.
  EXPECT_EQ(cs->Connection().serverTimeBase, base + 144);
  EXPECT_EQ(cs->Connection().lateTickCount, 0);

  // A tick ahead of the estimate moves the base at once, whatever the counter held.
  cs->SyncServerTime(1);
  clock_.Advance(1000);
  // Local time is now 9000 ms past the start, so the first base would give 14000, and the tick
  // says 14500. The base moves the whole way, not by a fixed step as for late ticks.
  cs->SyncServerTime(13000 + 1000 + 500);
  EXPECT_EQ(cs->GetServerTime() + 72, 14500u);
  EXPECT_EQ(cs->Connection().lateTickCount, 0);
}

TEST_F(ServerTime, PingAverageKeepsTheLastThreeSamples) {
  EXPECT_EQ(cs->AddPingSample(30), 30);
  EXPECT_EQ(cs->AddPingSample(60), 45);
  EXPECT_EQ(cs->AddPingSample(90), 60);
  // (60 + 90 + 120) / 3 = 90: the fourth sample pushes out the 30. With fewer than three samples
  // the divisor is the number held, as in (30 + 60) / 2 = 45.
  EXPECT_EQ(cs->AddPingSample(120), 90);
  EXPECT_EQ(cs->Connection().pingAverage, 90);
  EXPECT_EQ(cs->Connection().pingSamples.size(), 3u);
}

class Queries : public FolderTest {};

TEST_F(Queries, SkillLevelsByIdRangeAndTheirSetters) {
  cs->BuildJobNames();
  cs->Skills().playerSkillLevels[6500] = 3;
  cs->SetGuildSkillLevel(10005, 2);
  cs->SetGuildSkillLevel(10020, 9);  // past the end: ignored
  cs->SetHomunSkillLevel(8030, 4);
  cs->SetMercSkillLevel(8457, 5);
  cs->SetMercSkillLevel(8199, 6);
  EXPECT_EQ(cs->GetSkillLevel(6500), 3);
  EXPECT_EQ(cs->GetSkillLevel(10005), 2);
  EXPECT_EQ(cs->GetSkillLevel(10020), 0);
  EXPECT_EQ(cs->GetSkillLevel(8030), 4);
  EXPECT_EQ(cs->GetSkillLevel(7000), 0);
  EXPECT_EQ(cs->GetSkillLevel(0), 0);
  EXPECT_EQ(cs->GetHomunSkillLevel(8030), 4);
  EXPECT_EQ(cs->GetHomunSkillLevel(7999), 0);
  EXPECT_EQ(cs->GetMercSkillLevel(8457), 5);
  EXPECT_EQ(cs->GetMercSkillLevel(9000), 0);
  EXPECT_EQ(cs->LookupSkillIdMapA(1), -1);
  cs->Skills().skillIdMapB[4] = 9;
  EXPECT_EQ(cs->LookupSkillIdMapB(4), 9);
}

TEST_F(Queries, JobNamesBySexAndTheMotionFactors) {
  Scripts(R"(
    function ReqPCJobName(id) return "job" .. id end
    function ReqPCJobNameMan(id) if id == 7 then return "KNIGHT_M" end return "" end
    function ReqPCJobNameWoman(id) if id == 7 then return "KNIGHT_W" end return "" end
    function ReqJobName(id) return "" end)");
  cs->BuildJobNames();
  EXPECT_EQ(cs->GetJobName(7, 1), "KNIGHT_M");
  EXPECT_EQ(cs->GetJobName(7, 0), "KNIGHT_W");
  // Sex -1 asks for the client's own sex, so SetSex has to come first.
  cs->SetSex(1);
  EXPECT_EQ(cs->GetJobName(7, -1), "KNIGHT_M");
  // Job 8 gets an empty answer from the function for men, so the general name is used: "job" .. 8
  // is "job8".
  EXPECT_EQ(cs->GetJobName(8, 1), "job8");
  EXPECT_EQ(cs->GetJobName(6050, 1), "MER_SERA");
  EXPECT_EQ(cs->GetJobName(32003, 1), "");
  EXPECT_EQ(cs->GetJobName(-4, 1), "");

  EXPECT_FLOAT_EQ(GetStateMotionFactor(5, 0, 0, 0), 5.85f);
  EXPECT_FLOAT_EQ(GetStateMotionFactor(6, 0, 0, 0), 5.75f);
  EXPECT_FLOAT_EQ(GetStateMotionFactor(4191, 1, 0, 1), 5.85f);
  EXPECT_FLOAT_EQ(GetStateMotionFactor(4191, 2, 0, 1), 6.0f);
  EXPECT_FLOAT_EQ(GetStateMotionFactor(4254, 0, 27, 1), 3.0f);
  EXPECT_FLOAT_EQ(GetStateMotionFactor(4254, 0, 24, 1), 6.0f);
  int32_t style = 0;
  CClientState::GetHeadDefaultStyle(style, 3);
  EXPECT_EQ(style, 4);
  style = 0;
  CClientState::GetHeadDefaultStyle(style, 9);
  EXPECT_EQ(style, 1);
}

TEST_F(Queries, DrawOnTopAsksTheScriptAndAnswersTrueWithoutIt) {
  EXPECT_TRUE(cs->IsDrawOnTop(1, 2, 0));
  Scripts(R"(
    function DrawOnTop(view, sex, job, a, b) Args = {view, sex, job, a, b} return false end
    function _New_DrawOnTop(view, sex, job, a, b) return job == 4199, 0 end)");
  cs->Character().topLayerView = 11;
  cs->Character().job = 7;
  EXPECT_FALSE(cs->IsDrawOnTop(3, 4, 0));
  EXPECT_EQ(cs->m_luaBridge->GetTableNumber("Args", 1), 11);
  // Args[5] is the second argument of IsDrawOnTop: the caller's numbers reach the script after
  // view, sex and job.
  EXPECT_EQ(cs->m_luaBridge->GetTableNumber("Args", 5), 4);
  cs->Character().useNewDrawOnTop = 1;
  // The new function returns job == 4199 with a constant 0 behind it, so the answer comes from the
  // first value. With a third argument of 0 it is asked with job 7, with 1 the job is 4199.
  EXPECT_FALSE(cs->IsDrawOnTop(3, 4, 0));
  EXPECT_TRUE(cs->IsDrawOnTop(3, 4, 1));  // the alternate body of job 7
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(Queries, ItemNameColours) {
  ITEM_INSTANCE item;
  item.identified = 0;
  EXPECT_EQ(cs->GetItemNameColor(item), 0xFFAAAAAAu);
  item.identified = 1;
  item.SetItemId(501);
  // Either outcome for item 501 is accepted: its own colour wins when it is not 0, and only
  // otherwise does equipAttr choose the colour.
  const uint32_t own = item.GetNameColor(cs->m_itemTables);
  item.equipAttr = 2;
  EXPECT_EQ(cs->GetItemNameColor(item), own ? own : 0xFFFFFF00u);
  item.equipAttr = 0;
  EXPECT_EQ(cs->GetItemNameColor(item), own ? own : 0xFFFFFFFFu);
}

TEST_F(Queries, AssistAddressFromTheGlobalOrTheTableByConnection) {
  ClientInfoSettings edition;
  cs->SetClientInfo(&edition);
  // The state keeps the address it was given, so these later writes to edition are seen without
  // another SetClientInfo.
  edition.serverAddress = "10.0.0.1";
  edition.serverPort = "6900";
  Scripts(R"(function GetTableStringValueForC(t, k) return t .. "/" .. k end)");
  EXPECT_EQ(cs->GetAssistAddr(), "AssistAddrTbl/10.0.0.1:6900");
  edition.serverDomain = "login.example:6900";
  EXPECT_EQ(cs->GetAssistAddr(), "AssistAddrTbl/login.example:6900");
  Scripts(R"(AssistAddr = "https://help.example/")");
  EXPECT_EQ(cs->GetAssistAddr(), "https://help.example/");
  cs->SetClientInfo(nullptr);
}

TEST_F(Queries, TextHelpers) {
  EXPECT_EQ(MakeCCodeText(345), "TVX");
  EXPECT_EQ(MakeCCodeText(12345), "RM-TVX");
  EXPECT_EQ(MakeCCodeText(7), "B");
  // Each digit becomes one letter, as 345 gives TVX both alone and at the end of 12345. Ten digits
  // give ten letters, so a length of 11 leaves room for a single hyphen.
  EXPECT_EQ(MakeCCodeText(4294967295u).size(), 11u);
  std::string text = "1,000";
  EXPECT_TRUE(IsNumberText(text));
  // The text is changed in place: the comma goes and a space is appended, so callers must not
  // expect their string back unchanged.
  EXPECT_EQ(text, "1000 ");
  text = "12a";
  EXPECT_FALSE(IsNumberText(text));
  EXPECT_TRUE(CClientState::HasEdgeSpace(""));
  EXPECT_FALSE(CClientState::HasEdgeSpace("a b"));
  EXPECT_TRUE(CClientState::HasEdgeSpace("ab "));
  EXPECT_TRUE(CClientState::HasEdgeSpace(" ab"));
  EXPECT_TRUE(IsAsciiText("Name_1"));
  EXPECT_FALSE(IsAsciiText("이름"));
  EXPECT_EQ(CClientState::UnderscoresToSpaces("a_b__c"), "a b  c");
  // The second byte of a double-byte character is no underscore ("_" is 0x5F).
  const std::string dbcs = "\x81\x5F_";
  EXPECT_EQ(CClientState::UnderscoresToSpaces(dbcs), "\x81\x5F ");
  cs->Skills().shortcutSlotNames[3] = "x";
  cs->ResetShortcutSlotNames();
  EXPECT_EQ(cs->GetShortcutSlotName(3), "nothing");
  EXPECT_EQ(cs->GetShortcutSlotName(36), "");
}

// The result reads backwards: 0 means the names look alike, 1 means they do not. An empty name or
// a much shorter one gives 1.
TEST_F(Queries, LookAlikeNames) {
  EXPECT_EQ(cs->IsLookAlikeName("Alice", "Alice"), 0);
  EXPECT_EQ(cs->IsLookAlikeName("Allce", "AIlce"), 0);       // 'l' of the first matches 'I'
  EXPECT_EQ(cs->IsLookAlikeName("Alice", ""), 1);
  EXPECT_EQ(cs->IsLookAlikeName("xxAlice", "Alice"), 0);     // two bytes in front
  EXPECT_EQ(cs->IsLookAlikeName("abcdefgh", "abdefghi"), 0); // one byte skipped
  EXPECT_EQ(cs->IsLookAlikeName("abcdefgh", "zzzzzzzz"), 1);
  EXPECT_EQ(cs->IsLookAlikeName("ab", "abcdefgh"), 1);
}

TEST_F(Queries, FriendsGuildAndKnownNames) {
  MemberInfo f;
  f.accountId = 1;
  f.charId = 11;
  f.charName = "Alice";
  cs->Party().friends.push_back(f);
  state::GuildMember gina;
  gina.name = "Gina", gina.accountId = 5, gina.charId = 55;
  cs->Guild().members.push_back(gina);
  cs->Guild().masterName = "Boss";
  cs->SetCharName("Me");
  EXPECT_TRUE(cs->IsFriendName("Alice"));
  EXPECT_FALSE(cs->IsFriendName("AIice"));
  EXPECT_TRUE(cs->IsSimilarToFriendName("AIice"));
  EXPECT_TRUE(cs->IsGuildMemberOrMasterName("Gina"));
  EXPECT_TRUE(cs->IsGuildMemberOrMasterName("Boss"));
  EXPECT_FALSE(cs->IsGuildMemberOrMasterName("Bob"));
  EXPECT_TRUE(cs->IsSimilarToGuildMemberName("GIna"));
  EXPECT_TRUE(cs->IsGuildMemberAccount(5));
  EXPECT_TRUE(cs->IsGuildMemberCharacter(55));
  EXPECT_FALSE(cs->IsGuildMemberCharacter(5));
  for (const char* known : {"Me", "Alice", "Gina", "x</MSG>y"}) EXPECT_TRUE(cs->IsKnownName(known)) << known;
  EXPECT_FALSE(cs->IsKnownName("Boss"));
  cs->m_nameList = {"Npc"};
  EXPECT_TRUE(cs->IsInNameList("Npc"));
  EXPECT_FALSE(cs->IsInNameList("npc"));
}

TEST_F(Queries, FriendListEditsNotifyAndRemove) {
  MemberInfo f;
  f.accountId = 1;
  f.charId = 11;
  f.charName = "Alice";
  cs->Party().friends.push_back(f);
  // Account and character must both match: 12 is not Alice's charId, so the answer 0 says that no
  // friend was found.
  EXPECT_EQ(cs->SetFriendOffline(1, 12, 1), 0);
  EXPECT_EQ(cs->SetFriendOffline(1, 11, 1), 1);
  EXPECT_EQ(cs->Party().friends.front().offline, 1);
  EXPECT_TRUE(windows.chat.empty());  // notices are off
  cs->Party().friendLoginNotice = 1;
  cs->SetFriendOffline(1, 11, 0);
  ASSERT_EQ(windows.chat.size(), 1u);
  EXPECT_EQ(windows.chat[0].colour, 0xFFFF00u);
  cs->SetFriendName(11, "Alicia");
  EXPECT_EQ(cs->Party().friends.front().charName, "Alicia");
  // An empty name removes the friend instead of being stored, and the game mode is told with
  // account 1 and character 11. Just one message is recorded for the rename and the removal
  // together.
  cs->SetFriendName(11, "");
  EXPECT_TRUE(cs->Party().friends.empty());
  ASSERT_EQ(game.modeMessages.size(), 1u);
  EXPECT_EQ(game.modeMessages[0], (FakeGame::ModeMessage{176, 1, 11}));
}

TEST_F(Queries, MapTablesIndoorAndMinimap) {
  cs->Map().indoorMaps = {"1@tower", "prt_in"};
  cs->Map().minimapExceptions = {"nominimap"};
  EXPECT_TRUE(cs->IsIndoorMap("prt_in"));
  EXPECT_TRUE(cs->IsIndoorMap("0011@tower"));
  // This name also ends in "1@tower", yet with one character in front it does not match, while
  // "0011@tower" has three in front and does. A plain test of the ending would be wrong.
  EXPECT_FALSE(cs->IsIndoorMap("11@tower"));
  startup.currentMap = "nominimap";
  EXPECT_FALSE(cs->HasMinimap());
  startup.currentMap = "prontera";
  EXPECT_TRUE(cs->HasMinimap());
  EXPECT_FALSE(cs->IsSpecialDisplayMode());
  startup.distortionFrames = 10000;
  startup.distortionMode = 2;
  EXPECT_TRUE(cs->IsSpecialDisplayMode());
}

class SpecialAccess : public FolderTest {
 protected:
  SpecialAccess() : store_(dir_.Join("settings.json")) {
    cs->SetSettings(&store_);
    cs->SetClientInfo(&edition_);
  }
  // The body runs before store_, edition_ and service_ are destroyed and before the base
  // destructor, so the state lets go of their addresses while they still exist.
  ~SpecialAccess() override {
    cs->SetSettings(nullptr);
    UseLanguage(nullptr);
    cs->SetClientInfo(nullptr);
  }
  platform::SettingsStore store_;
  ClientInfoSettings edition_;
  TableService service_;
};

TEST_F(SpecialAccess, BuiltInAccountsComeFromTheSettingWithTheSameDefault) {
  cs->Character().accountId = 463815;
  EXPECT_TRUE(cs->HasSpecialAccess(5));
  EXPECT_FALSE(cs->HasSpecialAccess(1));
  cs->Character().accountId = 6084712;
  EXPECT_TRUE(cs->HasSpecialAccess(1) && cs->HasSpecialAccess(2));
  EXPECT_FALSE(cs->HasSpecialAccess(3));
  // The list moves to a setting: a replaced list drops the built-in accounts.
  const std::string key = ProgramRegistryKey() + "\\SpecialAccess";
  store_.CreateKey(key);
  // "42:3,8" gives account 42 the kinds 3 and 8. The next call already goes by the new list, so no
  // reload is needed.
  store_.SetValue(key, "Accounts", platform::SettingValue::FromString("42:3,8"));
  EXPECT_FALSE(cs->HasSpecialAccess(1));
  cs->Character().accountId = 42;
  EXPECT_TRUE(cs->HasSpecialAccess(8));
  // Other services: no fixed account has a right; the admin list still counts for kind 7.
  UseLanguage(&service_);
  EXPECT_FALSE(cs->HasSpecialAccess(8));
  edition_.adminAids = {42};
  EXPECT_TRUE(cs->HasSpecialAccess(7));
  EXPECT_TRUE(state::SpecialAccountHasKind("1:2;3:4,5", 3, 5));
  // Semicolons part the entries, and kinds count for their own entry only: 5 belongs to account 3,
  // so account 1 with kind 2 is refused.
  EXPECT_FALSE(state::SpecialAccountHasKind("1:2;3:4,5", 1, 5));
}

}  // namespace

#include "resource/ResMgr.h"

namespace {

TEST_F(Queries, ShortcutNamesMoveWithinTheCurrentPage) {
  cs->Skills().shortcutPage = 1;
  cs->SetShortcutSlotName("Heal", 10);
  // A name stands in one slot of the page at a time, so writing it to 12 sets 10 back to
  // "nothing".
  cs->SetShortcutSlotName("Heal", 12);
  EXPECT_EQ(cs->GetShortcutSlotName(10), "nothing");
  EXPECT_EQ(cs->GetShortcutSlotName(12), "Heal");
  cs->SetShortcutSlotName("", 12);
  EXPECT_EQ(cs->GetShortcutSlotName(12), "nothing");
  cs->SetShortcutSlotName("Far", 99);  // outside the slots: nothing is written
  EXPECT_EQ(cs->GetShortcutSlotName(35), "");
}

TEST_F(Queries, PendingIdMessagesGoToTheChatWindowOnce) {
  cs->m_idSet = {4};
  cs->ShowPendingIdMessage(5, "other");
  cs->ShowPendingIdMessage(4, "");
  EXPECT_TRUE(windows.chat.empty());
  windows.open.erase(state::StateWindow::NewChat);
  cs->ShowPendingIdMessage(4, "hello");
  EXPECT_TRUE(windows.chat.empty());
  // Calls that show nothing must leave the id pending: after the empty text and the closed window
  // 4 is still in the set, or the last call would have nothing to show.
  EXPECT_EQ(cs->m_idSet.count(4), 1u);
  windows.open.insert(state::StateWindow::NewChat);
  cs->ShowPendingIdMessage(4, "hello");
  ASSERT_EQ(windows.chat.size(), 1u);
  EXPECT_EQ(windows.chat[0].type, 154);
  EXPECT_EQ(windows.chat[0].text, "hello");
  EXPECT_TRUE(cs->m_idSet.empty());
  ASSERT_FALSE(windows.sent.empty());
  EXPECT_EQ(windows.sent.back().message, 154);
}

TEST_F(Queries, PreloadKeepsTheHalvingFlags) {
  CResMgr resources;
  cs->SetResources(&resources);
  resources.SetSpriteReduction({true, true});
  cs->PreloadCommonSprites();  // nothing to load in an empty folder, and no fault
  EXPECT_TRUE(resources.GetSpriteReduction().halveWidth && resources.GetSpriteReduction().halveHeight);
  cs->SetResources(nullptr);
}

TEST_F(Queries, NavigationScriptsStopWithoutTheFirstFile) {
  Scripts();
  cs->LoadNavigationScripts();
  EXPECT_TRUE(startup.calls.empty());
  WriteScript("Lua Files\\Navigation\\Navi_f_krVyk", "NaviF = 1");
  WriteScript("Lua Files\\Navigation\\Navi_Map_krVyk", "NaviMap = 1");
  cs->LoadNavigationScripts();
  // Only the second load gets past the first file, so one call is recorded for two loads. NaviMap
  // being 1 proves that the map file was run as well.
  EXPECT_EQ(startup.calls, (std::vector<std::string>{"navi data"}));
  EXPECT_EQ(cs->m_luaBridge->GetGlobalNumber("NaviMap"), 1);
}

}  // namespace
