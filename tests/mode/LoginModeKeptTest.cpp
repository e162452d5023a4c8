// What the login mode keeps for later subsystems and asks of the rest of the
// client: the login area of the client state, the chosen character's values,
// web pages, the shutdown job, the language switch, the ping log, the resets
// of its states and the start of a replay.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "FakeServer.h"
#include "LoginFixture.h"
#include "TempDir.h"
#include "platform/SettingsStore.h"
#include "script/PlayerNameDictionary.h"
#include "shell/ClientInfo.h"
#include "fakes/script/ScriptHostFakes.h"

using namespace logintest;
using testsupport::ByteString;
using testsupport::FakeServer;
using testsupport::PutU16;
using testsupport::PutU32;

namespace {

// The length counts the two id bytes, and everything after them is zero: Fixed(0x0290, 4) is the
// id and two zero bytes. The tests then set single bytes, the first free one being at index 2.
ByteString Fixed(uint16_t id, size_t length) {
  ByteString p;
  PutU16(p, id);
  p.resize(length, 0);
  return p;
}

// A character record with a distinct value in every copied field.
ByteString KeptRecord(uint8_t slot, int16_t job, int16_t bodyColour) {
  CharRecord r{};
  charrec::PutU32(r, 0, 4242);
  // The values tell where they were written, so a field copied from the wrong place shows up in
  // the comparison. This loop stores 1000 plus the offset (1058 at offset 58), the next two store
  // the offset itself (12 at offset 12).
  for (size_t at : {4u, 16u, 50u, 58u, 66u, 74u}) charrec::PutU32(r, at, static_cast<uint32_t>(1000 + at));
  for (size_t at : {12u, 24u, 28u, 32u, 36u, 40u, 44u, 162u}) charrec::PutU32(r, at, static_cast<uint32_t>(at));
  for (size_t at : {48u, 82u, 86u, 88u, 92u, 94u, 96u, 98u, 100u, 102u, 104u})
    charrec::PutI16(r, at, static_cast<int16_t>(at));
  charrec::PutI16(r, charrec::kJob, job);
  charrec::PutI16(r, charrec::kBodyColor, bodyColour);
  // Only the four letters are copied; the zero that ends the name comes from the record having
  // been cleared at its creation.
  std::memcpy(&r[108], "Kept", 4);
  for (size_t k = 0; k < 6; ++k) r[132 + k] = static_cast<uint8_t>(k + 1);
  r[138] = slot;
  r[139] = 7;
  // Two id bytes, low byte first, go before the record, which gives id 0x0B71. The tests overwrite
  // the first byte with 0x6F to turn it into 0x0B6F, the answer that puts the record in the mode's
  // list.
  ByteString p(2 + r.size(), 0);
  p[0] = 0x71, p[1] = 0x0B;
  std::memcpy(&p[2], r.data(), r.size());
  return p;
}

}  // namespace

TEST(LoginKeptTest, LoginAnswerFillsTheLoginArea) {
  LoginFixture f;
  CLoginMode& mode = f.Make(7);
  CClientState& s = f.state;
  s.Login().area = {};
  ByteString p;
  PutU16(p, 0x0AC4);
  PutU16(p, 64 + 160);
  PutU32(p, 11);
  PutU32(p, 2000001);
  PutU32(p, 22);
  PutU32(p, 0xABCD);
  const char* last = "2026-12-14 10:00:00 abcdefg";  // 27 bytes: the last one is cut
  // The text fills all 26 bytes with no zero at its end. A reader that looked for a zero instead
  // of stopping at the field's length would run on into the bytes that follow.
  p.insert(p.end(), last, last + 26);
  p.push_back(1);
  for (uint8_t i = 0; i < 16; ++i) p.push_back(static_cast<uint8_t>(0xA0 + i));
  p.push_back(0x5A);
  // The fields so far take exactly 64 bytes (20 + 26 + 1 + 16 + 1), so this adds one server entry
  // of 160 zero bytes, the one that ServerCount reports.
  p.resize(64 + 160, 0);
  ASSERT_TRUE(mode.HandlePacket(p));
  EXPECT_EQ(mode.ServerCount(), 1);
  EXPECT_EQ(s.Login().area.gameValue, 0xABCDu);
  EXPECT_EQ(s.Login().area.lastLogin, std::string(last, 26));
  EXPECT_EQ(s.Login().area.acceptedText, "m940");
  EXPECT_EQ(s.Chat().autoMessage, "m940");  // the automatic reply's text
  EXPECT_TRUE(s.Login().area.hasWebToken);
  EXPECT_EQ(s.Login().area.webToken[0], 0xA0);
  EXPECT_EQ(s.Login().area.webToken[15], 0xAF);
  EXPECT_EQ(s.Login().area.webTokenByte, 0x5A);
}

TEST(LoginKeptTest, CharacterServerValuesAreKept) {
  LoginFixture f;
  CLoginMode& mode = f.Make(7);
  state::LoginArea& area = f.state.Login().area;
  area = {};
  struct Case {
    uint16_t id;
    size_t length;
    size_t at;
    int32_t value;
    int32_t limit, second;  // the limits afterwards
  } cases[] = {
      {0x0ADE, 6, 2, 30, 30, 0},       {0x0ADE, 6, 2, 0, 30, 0},      // only above 0
      {0x0ADE, 6, 2, -5, 30, 0},       {0x0B18, 4, 2, 100, 30, 100},  // at most 100
      {0x0B18, 4, 2, 101, 30, 100},
  };
  // The cases share one mode and build on each other, so their order matters: the value 0 is
  // expected to leave the 30 of the case before it, and 101 to leave the earlier 100.
  for (const Case& c : cases) {
    ByteString p = Fixed(c.id, c.length);
    // Both packets hold their value at offset 2, but with different widths: four bytes in 0x0ADE
    // and two in 0x0B18, whose whole length is 4.
    if (c.id == 0x0ADE) std::memcpy(&p[c.at], &c.value, 4);
    else {
      const int16_t v = static_cast<int16_t>(c.value);
      std::memcpy(&p[c.at], &v, 2);
    }
    ASSERT_TRUE(mode.HandlePacket(p));
    EXPECT_EQ(area.characterLimit, c.limit) << c.id << " " << c.value;
    EXPECT_EQ(area.secondLimit, c.second) << c.id << " " << c.value;
  }
  // The second password's account value, from the request and the results.
  ByteString ask = Fixed(0x08B9, 12);
  // The request has the account value at offset 2 and the result below has it at offset 4. The two
  // numbers differ, so the second check shows that the result replaced what the request had
  // stored.
  ask[2] = 0x21;
  ask[10] = 1;
  ASSERT_TRUE(mode.HandlePacket(ask));
  EXPECT_EQ(area.secondPasswordAccount, 0x21u);
  ByteString result = Fixed(0x08BF, 8);
  result[4] = 0x22;
  ASSERT_TRUE(mode.HandlePacket(result));
  EXPECT_EQ(area.secondPasswordAccount, 0x22u);
  // The block list: two entries; a trailing partial entry is not read.
  ByteString blocked;
  PutU16(blocked, 0x020D);
  // An entry is 24 bytes, a four-byte id and a 20-byte date. The length of 62 leaves 58 after the
  // header: two entries and 10 bytes over.
  PutU16(blocked, 4 + 2 * 24 + 10);
  for (uint32_t id : {501u, 502u}) {
    PutU32(blocked, id);
    const char* date = "2027-01-01 00:00:00 XYZ";  // longer than the 20-byte field
    blocked.insert(blocked.end(), date, date + 20);
  }
  // The leftover bytes are 0xFF and not zero, so an entry wrongly read from them would not look
  // like an empty one.
  blocked.resize(4 + 2 * 24 + 10, 0xFF);
  ASSERT_TRUE(mode.HandlePacket(blocked));
  ASSERT_EQ(area.blocked.size(), 2u);
  EXPECT_EQ(area.blocked[1].characterId, 502u);
  EXPECT_EQ(area.blocked[1].date, "2027-01-01 00:00:00 ");
}

TEST(LoginKeptTest, RenameKeepsTheNewNameOnlyOnSuccess) {
  for (bool newer : {false, true}) {
    LoginFixture f;
    CLoginMode& mode = f.Make(7);
    state::LoginArea& area = f.state.Login().area;
    area = {};
    f.run.renameTargetId = 77;
    f.run.renameName = "NewName";
    // Byte 2 is the result in both forms of the answer: 3 fails here and the zero of the second
    // packet succeeds. Both go to the same mode, so the failure must also leave the id and name in
    // the run values for the later success to use.
    ByteString failed = newer ? Fixed(0x08FD, 6) : Fixed(0x0290, 4);
    failed[2] = 3;
    ASSERT_TRUE(mode.HandlePacket(failed));
    EXPECT_EQ(area.renamedId, 0u);
    const ByteString done = newer ? Fixed(0x08FD, 6) : Fixed(0x0290, 4);
    ASSERT_TRUE(mode.HandlePacket(done));
    EXPECT_EQ(area.renamedId, 77u);
    EXPECT_EQ(area.renamedName, "NewName");
    EXPECT_EQ(std::get<2>(f.windows.messages.back()), 347);  // the select window shows it
  }
}

TEST(LoginKeptTest, RefusalsAndRenameResultsHandTheirTextToABoxAlreadyOpen) {
  struct Case {
    uint16_t id;
    size_t size;
    uint8_t code;
    bool appends;
  } cases[] = {{0x006C, 3, 1, true},  {0x006C, 3, 111, false}, {0x006C, 3, 7, false}, {0x0290, 4, 0, false},
               {0x0290, 4, 3, true},  {0x08FD, 6, 0, false},   {0x08FD, 6, 7, true}};
  // A new fixture for each case keeps the count at one box. The code decides whether the text may
  // be appended: 1 does for 0x006C but 7 and 111 don't, and for the two rename answers 0 doesn't
  // while 3 and 7 do.
  for (const Case& c : cases) {
    LoginFixture f;
    CLoginMode& mode = f.Make(7);
    ByteString packet = Fixed(c.id, c.size);
    packet[2] = c.code;
    ASSERT_TRUE(mode.HandlePacket(packet));
    ASSERT_EQ(f.windows.boxAppends.size(), 1u) << c.id;
    EXPECT_EQ(f.windows.boxAppends[0], c.appends) << std::hex << c.id << std::dec << " " << int(c.code);
  }
}

TEST(LoginKeptTest, ChoosingACharacterCopiesItsRecord) {
  // The body colour is not always copied as it is: job 4001 with 0 and job 4007 with -3 both end
  // up at 1, while job 4008 keeps its 0 and job 1 its 5.
  struct Case {
    int16_t job, bodyColour, expectedBody;
  } cases[] = {{4001, 0, 1}, {4007, -3, 1}, {4008, 0, 0}, {1, 5, 5}};
  for (const Case& c : cases) {
    LoginFixture f;
    CLoginMode& mode = f.Make(7);
    CClientState& s = f.state;
    // Put a record in the list through a make answer.
    ByteString made = KeptRecord(3, c.job, c.bodyColour);
    made[0] = 0x6F;
    ASSERT_TRUE(mode.HandlePacket(made));
    // Message 10009 takes the record whose slot is pending here, so this has to be the slot given
    // to KeptRecord above.
    f.run.pending[charrec::kSlot] = 3;
    mode.SendMsg(10009, 0, 0, 0, 0);
    EXPECT_EQ(s.Character().charId, 4242u);
    EXPECT_EQ(s.Character().job, c.job);
    EXPECT_EQ(s.Character().bodyPalette, c.expectedBody) << c.job;
    // The expected numbers lead back to KeptRecord's offsets: 1004 was written at offset 4, 92 at
    // offset 92. The exceptions are the job, the body colour, the six stat bytes 1 to 6 and the 7
    // at offset 139.
    EXPECT_EQ(s.Status().baseExp, 1004);
    EXPECT_EQ(s.Status().jobExp, 1016);
    EXPECT_EQ(s.Status().hp, 1050);
    EXPECT_EQ(s.Status().hpMax, 1058);
    EXPECT_EQ(s.Status().sp, 1066);
    EXPECT_EQ(s.Status().spMax, 1074);
    EXPECT_EQ(s.Status().money, 12);
    EXPECT_EQ(s.Status().jobLevel, 24);
    EXPECT_EQ(s.Status().baseLevel, 92);
    EXPECT_EQ(s.Character().head, 86);
    EXPECT_EQ(s.Character().headPalette, 104);
    EXPECT_EQ(s.Character().headgearViews[0], 96);
    EXPECT_EQ(s.Character().headgearViews[1], 100);
    EXPECT_EQ(s.Character().headgearViews[2], 102);
    EXPECT_EQ(s.Character().garment, 162);
    EXPECT_EQ(s.Status().stat[5], 6);
    // The further values land where their packets keep them.
    int64_t speed = 0, kind3 = 0, kind4 = 0;
    ASSERT_TRUE(s.Status().Get(0, &speed) && s.Status().Get(3, &kind3) && s.Status().Get(4, &kind4));
    EXPECT_EQ((std::array<int64_t, 3>{speed, kind3, kind4}), (std::array<int64_t, 3>{82, 40, 44}));
    EXPECT_EQ(s.Status().statusPoints, 48);
    EXPECT_EQ(s.Skills().skillPoints, 94);
    EXPECT_EQ(s.Character().shield, 98);
    EXPECT_EQ(s.Character().bodyStyle, 88);
    EXPECT_EQ(s.Actors().lastBodyState, 28);
    EXPECT_EQ(s.Actors().healthState, 32);
    EXPECT_EQ(s.Character().effectState, 36u);
    EXPECT_EQ(s.Login().area.chosen.at139, 7);
  }
}

TEST(LoginKeptTest, NewerMapAcceptRebuildsTheOwnNamesAndLogsThePing) {
  LoginFixture f;
  CLoginMode& mode = f.Make(12);
  CClientState& s = f.state;
  ByteString made = KeptRecord(0, 1, 1);
  made[0] = 0x6F;
  ASSERT_TRUE(mode.HandlePacket(made));
  // The map name is kept without an extension. The log below adds .gat to it and the next mode's
  // map gets .rsw.
  s.SetMapName("prontera");
  // These samples, and the 9 on the next line, are there only so that the checks below can see
  // them cleared.
  s.Connection().pingSamples = {5, 6};
  s.Login().area.shownValue = 9;
  f.run.serverName = "Local";
  f.run.mapServer.SetAddress("127.0.0.1");
  f.services.pingLogOn = true;
  // Id 0x02EB, low byte first. The 2A near the end is the byte expected in acceptByte.
  ByteString accepted = testsupport::HexBytes("EB 02 00 00 00 00 19 45 85 05 05 2A 00");
  ASSERT_TRUE(mode.HandlePacket(accepted));
  // The names come from every slot of the list, used or not, so the single record in slot 0 gives
  // "Kept" followed by empty names up to the full count.
  ASSERT_EQ(s.m_nameList.size(), kMaxCharacters);  // empty records too
  EXPECT_EQ(s.m_nameList[0], "Kept");
  EXPECT_EQ(s.m_nameList[1], "");
  EXPECT_EQ(mode.Character(0)[0], 0);  // the list is emptied
  EXPECT_EQ(s.Login().area.shownValue, 0);
  EXPECT_EQ(s.Login().area.acceptByte, 0x2A);
  ASSERT_EQ(f.services.pingLog.size(), 1u);
  const std::string& log = f.services.pingLog[0];
  // rfind with position 0 matches only at the start, so this compares the beginning of the log and
  // leaves out the time, which the test does not fix.
  EXPECT_EQ(log.rfind("\nserver:Local\nip:127.0.0.1\nmap:prontera.gat\ntime:", 0), 0u) << log;
  EXPECT_EQ(log.substr(log.size() - 3), "\n\n\n");  // the time's own line end, then a blank line
  EXPECT_TRUE(s.Connection().pingSamples.empty());
  EXPECT_STREQ(f.fakes.shell.modes.nextMapName, "prontera.rsw");
}

TEST(LoginKeptTest, PingLogStaysShutWhenOff) {
  LoginFixture f;
  CLoginMode& mode = f.Make(12);
  // The older accept packet, 0x0073, is still handled here; pingLogOn keeps its default of false,
  // so nothing may reach the log.
  ASSERT_TRUE(mode.HandlePacket(testsupport::HexBytes("73 00 00 00 00 00 19 45 85 05 05")));
  EXPECT_TRUE(f.services.pingLog.empty());
}

TEST(LoginKeptTest, PagesOpenedByRefusalsAndClosings) {
  // The page depends on the packet's code, the language type, the partner setting and the box's
  // answer together. For refusal code 6 and type 0, the partner setting alone changes the page
  // from m528 to m1308, while for type 4 the answer decides between a page and none.
  struct Case {
    ByteString packet;
    int lang;
    bool partner;
    int answer;  // the box's answer
    const char* page;  // null: none
  } cases[] = {
      {testsupport::HexBytes("81 00 06"), 0, false, 182, "page m528"},
      {testsupport::HexBytes("81 00 06"), 0, true, 182, "page m1308"},
      {testsupport::HexBytes("81 00 06"), 1, false, 182, "page https://example.test/join1"},
      {testsupport::HexBytes("81 00 06"), 2, false, 182, nullptr},
      {testsupport::HexBytes("81 00 06"), 4, false, 182, "page m528"},
      {testsupport::HexBytes("81 00 06"), 4, false, 183, nullptr},  // "no": no page, no quit
      {Fixed(0x083E, 26), 0, false, 179, nullptr},                  // code 0: no page
      {[] { ByteString p = Fixed(0x083E, 26); p[2] = 110; return p; }(), 4, false, 179, "page m2346"},
      {[] { ByteString p = Fixed(0x083E, 26); p[2] = 16; return p; }(), 0, false, 179,
       "page https://example.test/password"},
      {[] { ByteString p = Fixed(0x083E, 26); p[2] = 16; return p; }(), 4, false, 179, nullptr},
  };
  for (const Case& c : cases) {
    LoginFixture f;
    f.config.settings.languageType = c.lang;
    f.config.settings.partnerPortal = c.partner;
    f.config.settings.signUpPageLang1 = "https://example.test/join1";
    f.config.settings.passwordChangePage = "https://example.test/password";
    f.run.loginWindowShown = true;
    CLoginMode& mode = f.Make(4);
    f.services.calls.clear();
    // Queued only after Make, so that a box shown while the state is entered can't use up the
    // answer meant for the packet's box.
    f.windows.answers = {c.answer};
    ASSERT_TRUE(mode.HandlePacket(c.packet));
    // Only the page calls are compared, so a case does not fail over other services the mode calls
    // while handling the packet.
    std::vector<std::string> pages;
    for (const std::string& call : f.services.calls)
      if (call.rfind("page ", 0) == 0) pages.push_back(call);
    if (c.page) {
      ASSERT_EQ(pages.size(), 1u) << c.lang;
      EXPECT_EQ(pages[0], c.page);
    } else {
      EXPECT_TRUE(pages.empty()) << c.lang << " " << (pages.empty() ? "" : pages[0]);
    }
  }
}

TEST(LoginKeptTest, ShutdownNoticeSchedulesItsJob) {
  LoginFixture f;
  CLoginMode& mode = f.Make(4);
  f.services.calls.clear();
  ByteString p = Fixed(0x0986, 10);
  const uint32_t end = 1800000000, now = 1799990000;
  // The packet has the end first and the current time second, but the job is scheduled with the
  // current time first. The two values lie 10000 apart, so swapping them would show in the
  // recorded call.
  std::memcpy(&p[2], &end, 4);
  std::memcpy(&p[6], &now, 4);
  ASSERT_TRUE(mode.HandlePacket(p));
  ASSERT_EQ(f.windows.boxes.size(), 1u);
  EXPECT_EQ(f.services.calls, std::vector<std::string>{"shutdown 1799990000 1800000000"});
}

TEST(LoginKeptTest, AccountEntryOfTheRightToLeftServiceSwitchesTheLanguage) {
  // Only language type 19 switches: entry 1 to right-to-left with code 1, entry 0 to left-to-right
  // with code 9. Type 5 makes no such call and goes on to state 13 instead of 3.
  struct Case {
    int lang, entry;
    const char* call;  // null: none
    int next;
  } cases[] = {{19, 1, "locale 1 1 uae\\", 3}, {19, 0, "locale 0 9 english\\", 3}, {1, 1, nullptr, 3},
               {5, 0, nullptr, 13}};
  for (const Case& c : cases) {
    LoginFixture f;
    f.config.settings.languageType = c.lang;
    CLoginMode& mode = f.Make(3);
    f.services.calls.clear();
    mode.SendMsg(10019, c.entry, 0, 0, 0);
    EXPECT_EQ(f.config.selected, std::vector<int>{c.entry});
    EXPECT_EQ(f.services.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    EXPECT_EQ(mode.nextSubMode, c.next);
  }
}

TEST(LoginKeptTest, StatesResetAndLoadWhatTheyOwn) {
  LoginFixture f;
  f.run.serverName = "Local";
  CClientState& s = f.state;
  // The fake resets only record their calls and change nothing, so these two ids are still there
  // for the load at the end, which is expected as "load Local 5 6".
  s.Character().accountId = 5;
  s.Character().charId = 6;
  s.Quests().achievements[1] = {};
  s.Items().swapSetAmmoIndex = 3;
  CLoginMode& mode = f.Make(3);
  EXPECT_EQ(f.services.calls, std::vector<std::string>{"reset account"});
  f.services.calls.clear();
  mode.OnChangeSubMode(7);
  EXPECT_EQ(f.services.calls, std::vector<std::string>{"reset character"});
  EXPECT_TRUE(s.Quests().achievements.empty());
  EXPECT_EQ(s.Items().swapSetAmmoIndex, 0);
  f.services.calls.clear();
  // Entered straight from state 7 with the calls cleared, so a second character reset would show
  // up here.
  mode.OnChangeSubMode(19);  // the variant keeps the lists
  EXPECT_TRUE(f.services.calls.empty());
  // The character and map servers start loading the user data (both refuse
  // to connect here: nothing listens on port 0).
  f.windows.answers = {264, 264};
  mode.OnChangeSubMode(5);
  mode.OnChangeSubMode(12);
  // The two state changes together are expected to give one load, not one each.
  EXPECT_EQ(f.services.calls, (std::vector<std::string>{"load Local 5 6"}));
}

// Connected to the map server, the login mode sets the cash shop's saved tab
// back to the first.
TEST(LoginKeptTest, TheMapServerLoginResetsTheCashShopsTab) {
  // Declared before the fixture, so the fixture's destructor disconnects while the server still
  // exists.
  FakeServer server;
  LoginFixture f;
  testsupport::TempDir dir;
  platform::SettingsStore store(dir.Join("settings.json"));
  const std::string key = ProgramRegistryKey() + "\\Quelbit";
  ASSERT_TRUE(store.CreateKey(key));
  // Starts from 3, so that the 0 read back later can only come from a write and not from the value
  // put in here.
  store.SetValue(key, "CASH_CATEGORY", platform::SettingValue::FromDword(3));
  f.state.SetSettings(&store);
  f.run.mapServer.SetAddress("127.0.0.1");
  f.run.mapServer.port = server.Port();
  f.Make(12);
  EXPECT_TRUE(server.Accept());
  const std::optional<platform::SettingValue> tab = store.GetValue(key, "CASH_CATEGORY");
  ASSERT_TRUE(tab.has_value());
  EXPECT_EQ(tab->AsDword(), std::optional<uint32_t>(0));
  // The store was declared after the fixture and is destroyed before it, so the client state must
  // let go of the pointer first.
  f.state.SetSettings(nullptr);
}

// Logging in to an account starts without the player names looked up before.
TEST(LoginKeptTest, TheAccountLoginEmptiesThePlayerNameDictionary) {
  struct Scripts : script::FakeGameServices {
    CPlayerNameDictionary* NameDictionary() override { return &names; }
    CPlayerNameDictionary names;
  } scripts;
  LoginFixture f;
  state::StateServices services;
  services.scripts = &scripts;
  // Has to come before Make: entering state 4 is what empties the dictionary, and the state finds
  // it through these services.
  f.state.SetServices(services);
  scripts.names.SetName(7, "Seen");
  f.windows.answers = {264};  // nothing listens: the connect fails and the box answers 264
  f.Make(4);
  // The name is gone although the connect failed, so the emptying does not wait for a successful
  // login.
  EXPECT_FALSE(scripts.names.HasName(7));
  f.state.SetServices({});
}

TEST(LoginKeptTest, AccountListRowsGetTheirBalloons) {
  LoginFixture f;
  // Of an entry's three texts the first becomes the row and the third its balloon; the second is
  // expected in neither list.
  f.config.connections = {{"One", "first", "balloon one"}, {"Two", "second", "balloon two"}};
  f.Make(2);
  EXPECT_EQ(f.windows.lines[2], (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(f.windows.tips[2], (std::vector<std::string>{"balloon one", "balloon two"}));
}

TEST(LoginKeptTest, ServerType13UsesItsFixedAccountServer) {
  FakeServer server;
  LoginFixture f;
  f.config.settings.languageType = 5;
  f.config.settings.serverType = 13;
  f.config.settings.port = "1";  // the client-info connection: nothing listens there
  // Instant variable 18 picks the entry, counted from 0. The value 1 set below takes the listening
  // server, while entry 0 points at port 1.
  f.config.settings.fallbackAddresses = {"127.0.0.1:1", server.HostText()};
  f.state.SetInstantVar(18, 1);  // the second address
  CLoginMode& mode = f.Make(4);
  EXPECT_TRUE(server.Accept());
  // A failed connect shows a box, so an empty list together with the accept above means the first
  // attempt reached the right address.
  EXPECT_TRUE(f.windows.boxes.empty());
  EXPECT_EQ(mode.subMode, 4);
  f.state.SetInstantVar(18, 0);
}

TEST(LoginKeptTest, ReplayStartTakesTheRecordedHeader) {
  LoginFixture f;
  FakeReplay replay;
  replay.header = {"Recorder", 31, 32, 150, 160, 4, "alberta", 1};
  CLoginMode& mode = f.Make(25, &replay);
  // Entering state 25 opens the file and only asks for state 28; the Step below carries the change
  // out, and the header's values are checked after it.
  EXPECT_EQ(mode.nextSubMode, 28);
  mode.Step();
  CClientState& s = f.state;
  EXPECT_TRUE(replay.restored);
  EXPECT_EQ(replay.states.back(), 6);
  EXPECT_EQ(s.Character().charId, 31u);
  EXPECT_EQ(s.Character().accountId, 32u);
  EXPECT_EQ(s.Map().name.View(), "alberta");
  EXPECT_EQ(f.fakes.shell.modes.nextModeType, 1);
  EXPECT_STREQ(f.fakes.shell.modes.nextMapName, "alberta.rsw");
  // Without a replay subsystem nothing opens: back to the list.
  LoginFixture g;
  // This fixture passes no replay files, so the mode gets NoLoginReplay and is expected to show
  // message 3150 and ask for state 26.
  CLoginMode& plain = g.Make(25);
  EXPECT_EQ(plain.nextSubMode, 26);
  EXPECT_EQ(g.windows.boxes.back().first, "m3150");
}

TEST(LoginKeptTest, GradeNoticeCoversTheWallpaperOfMostServices) {
  // Notice and wallpaper are separate choices: type 1 shows only the notice in state 3 but both in
  // state 0, and types 2 and 19 show only the wallpaper.
  struct Case {
    int lang, state;
    bool notice, wallpaper;
  } cases[] = {{1, 3, true, false}, {1, 0, true, true}, {20, 7, true, false}, {2, 3, false, true}, {19, 0, false, true}};
  for (const Case& c : cases) {
    LoginFixture f;
    f.config.settings.languageType = c.lang;
    CLoginMode& mode = f.Make(c.state);
    // Drops what Make logged, so the checks see this one frame.
    f.fakes.log.Clear();
    mode.OnUpdate();
    EXPECT_EQ(f.fakes.log.Has("DrawGameGradeNotice"), c.notice) << c.lang << "/" << c.state;
    EXPECT_EQ(f.fakes.log.Has("RenderWallpaper"), c.wallpaper) << c.lang << "/" << c.state;
    // The footer text comes with the notice, right after it.
    EXPECT_EQ(f.fakes.log.Has("DrawLoginFooterText"), c.notice) << c.lang << "/" << c.state;
    if (c.notice) {
      EXPECT_EQ(f.fakes.log.IndexOf("DrawLoginFooterText"), f.fakes.log.IndexOf("DrawGameGradeNotice") + 1);
    }
  }
}

TEST(LoginKeptTest, InactiveFullScreenFrameDrawsNothing) {
  for (bool active : {true, false}) {
    LoginFixture f;
    CLoginMode& mode = f.Make(3);
    // Full screen is on in both rounds, so the active flag alone decides whether the windows are
    // drawn.
    f.fakes.render.fullScreen = true;
    f.fakes.shell.mainWindow.appActive = active ? 1 : 0;
    f.fakes.log.Clear();
    mode.OnUpdate();
    EXPECT_TRUE(f.fakes.log.Has("ProcessInput"));  // input and network still run
    EXPECT_EQ(f.fakes.log.Has("RenderWindows"), active);
  }
}

namespace {

// The play-time record of a character list: kind, value and limit in network order.
ByteString ListWithPlayTime(int32_t kind, int32_t value, int32_t limit) {
  ByteString p;
  PutU16(p, 0x006B);
  PutU16(p, 27);
  p.push_back(0);
  // Writes each value high byte first: 3600 becomes 00 00 0E 10. The cast to unsigned keeps the
  // shift free of sign bits for negative values.
  for (int32_t v : {kind, value, limit})
    for (int shift = 24; shift >= 0; shift -= 8) p.push_back(static_cast<uint8_t>(uint32_t(v) >> shift));
  // 17 bytes are written by now (2 + 2 + 1 + 12); the ten zeros bring the packet to its stated
  // length of 27, with no character record in it.
  p.resize(27, 0);
  return p;
}

}  // namespace

// The play-time text (mode message 10020) takes the message texts as its
// formats and fills at most the caller's 260 bytes.
TEST(LoginKeptTest, ThePlayTimeTextIsFormattedByItsMessageAndFitsTheBuffer) {
  LoginFixture f;
  // Kind 100 uses text 533 with 3600 / 60 = 60 minutes, and kind 200 uses text 534 with 3725 split
  // into 1 hour, 2 minutes and 5 seconds. The 400 letters of text 535 are longer than the buffer
  // and must be cut to 259 plus the ending zero.
  f.windows.texts = {{533, "%d minutes left"}, {534, "%d:%02d:%02d played"}, {535, std::string(400, 'L')}};
  CLoginMode& mode = f.Make(7);
  struct Case {
    int32_t kind, value;
    std::string text;
  } cases[] = {{100, 3600, "60 minutes left"}, {200, 3725, "1:02:05 played"}, {300, 0, std::string(259, 'L')}};
  for (const Case& c : cases) {
    ASSERT_TRUE(mode.HandlePacket(ListWithPlayTime(c.kind, c.value, 0)));
    char buffer[512];  // larger than the 260 the callers give, so that a longer write shows
    std::memset(buffer, 'Z', sizeof buffer);
    mode.SendMsg(static_cast<int>(LoginModeMsg::WritePlayTime), reinterpret_cast<intptr_t>(buffer), 0, 0, 0);
    EXPECT_EQ(std::string(buffer), c.text) << c.kind;
    // Index 260 is the first byte past the caller's 260, so it must still hold the fill letter
    // even after the text that was cut.
    EXPECT_EQ(buffer[260], 'Z') << c.kind;
  }
}
