// The party group through the journal: the member lists of every version,
// single members, leaving, the leader, invitations and their answers, hit
// points and positions, and every party id fed short, id-only and inflated
// packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

using journaltest::Writer;

// One member as the packets describe it, in a form no single packet has in full. Role 0 is the
// leader and 1 a plain member; state 0 is online and 1 offline. The map carries its ".gat"
// extension, unlike the player's own map name in the facts.
struct Member {
  uint32_t account;
  uint32_t charId;
  std::string name, map;
  uint8_t role, state;
  uint16_t job, level;
};

// The first entry is the player set up by the fixture, leading and online. The second is a plain
// member, offline and on another map. Tests pick them by index and count on these differences, so
// a change here alters which lines they should expect.
const Member kMembers[] = {{2000001, 150001, "Hero", "prontera.gat", 0, 0, 7, 55},
                           {2000002, 150002, "Scout", "geffen.gat", 1, 1, 12, 48}};

// The list packet of an id written from the members, each version its own way.
Bytes PartyList(uint16_t id, const std::string& party) {
  // The header takes 28 bytes: id, length word and party name. An entry then takes 46 bytes in
  // 0x00FB, 50 in 0x0A44 (job and level added) and 54 in 0x0AE5 (character id added as well).
  Writer w(id);
  w.Int(0, 2).Name(party, 24);
  for (const Member& m : kMembers) {
    w.Int(m.account, 4);
    if (id == 0x0AE5) w.Int(m.charId, 4);
    w.Name(m.name, 24).Name(m.map, 16).Int(m.role, 1).Int(m.state, 1);
    if (id != 0x00FB) w.Int(m.job, 2).Int(m.level, 2);
  }
  return w.Sized();
}

// 0x0AE4 (with the character id) and 0x0A43 (without).
Bytes OneMember(uint16_t id, const Member& m, const std::string& party, uint8_t first, uint8_t second) {
  // The role takes four bytes here but one byte in the lists. The character id sits near the
  // front, so without it every later field moves up by four: 0x0AE4 is 89 bytes long and 0x0A43 is
  // 85.
  Writer w(id);
  w.Int(m.account, 4);
  if (id == 0x0AE4) w.Int(m.charId, 4);
  w.Int(m.role, 4).Int(m.job, 2).Int(m.level, 2).Int(0, 4).Int(m.state, 1);
  w.Name(party, 24).Name(m.name, 24).Name(m.map, 16).Int(first, 1).Int(second, 1);
  return w.bytes;
}

// The oldest single-member form: it has no character id, job, level or option bytes, which is why
// the shared checks on all three forms leave those values out.
Bytes MemberInfo(const Member& m, const std::string& party) {
  Writer w(0x0104);
  w.Int(m.account, 4).Int(m.role, 4).Int(0, 4).Int(m.state, 1).Name(party, 24).Name(m.name, 24).Name(m.map, 16);
  return w.bytes;
}

Bytes MemberLeft(uint32_t account, const std::string& name, uint8_t reason) {
  return Writer(0x0105).Int(account, 4).Name(name, 24).Int(reason, 1).bytes;
}

// Makes the player the same person as the first entry of kMembers. The leader flag, the minimap
// marks and the player's own leaving all depend on the account matching.
class PartyHandlersTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.facts.mapName = "prontera";  // as the session keeps it: no extension
    journal.facts.charName = "Hero";
    journal.facts.accountId = 2000001;
  }
};

}  // namespace

// The 0x0A44 result is the base, and 0x0AE5 may differ from it only in the character ids. The
// leader flag comes on because the player's own entry has role 0.
TEST_F(PartyHandlersTest, PartyListsOfEveryVersionGiveTheSameMembers) {
  const Lines withJobs = {"party cleared",
                          "party name \"Crew\"",
                          "party leader flag on",
                          "party member 2000001 char=0 \"Hero\" map=\"prontera.gat\" role=0 state=0 job=7 level=55",
                          "party member 2000002 char=0 \"Scout\" map=\"geffen.gat\" role=1 state=1 job=12 level=48",
                          "mini party reloaded",
                          "party window refreshed"};
  EXPECT_EQ(Run(PartyList(0x0A44, "Crew")), withJobs);
  Lines withIds = withJobs;
  // Indexes 3 and 4 are the two member lines, after the cleared, name and leader lines; a line
  // added before them in withJobs would shift these.
  withIds[3].replace(withIds[3].find("char=0"), 6, "char=150001");
  withIds[4].replace(withIds[4].find("char=0"), 6, "char=150002");
  EXPECT_EQ(Run(PartyList(0x0AE5, "Crew")), withIds);
  // The oldest list: no job, level or character id, and no mini-party reload.
  EXPECT_EQ(Run(PartyList(0x00FB, "Crew")),
            (Lines{"party cleared", "party name \"Crew\"", "party leader flag on",
                   "party member 2000001 char=0 \"Hero\" map=\"prontera.gat\" role=0 state=0 job=0 level=0",
                   "party member 2000002 char=0 \"Scout\" map=\"geffen.gat\" role=1 state=1 job=0 level=0",
                   "party window refreshed"}));
}

// The filter's answer replaces the whole name, while an empty optional leaves the name as it was
// sent.
TEST_F(PartyHandlersTest, AListReadsOnlyWholeMembersAndFiltersItsName) {
  journal.Answer("bad words", [](std::string_view text) -> std::optional<std::string> {
    if (text.find("Bad") == std::string_view::npos) return std::nullopt;
    return std::string("***Crew");
  });
  // The second member cut short by ten bytes, the length word telling the truth.
  Bytes p = PartyList(0x0AE5, "BadCrew");
  // The full list is 28 + 2 * 54 = 136 bytes. Cut to 126, it leaves 44 bytes for the second
  // member, less than one entry, so only the first is read.
  p.resize(p.size() - 10);
  // The length word still says 136 after the cut. Without this the packet would declare more than
  // it holds, and the test would no longer be about a partial entry.
  p[2] = static_cast<uint8_t>(p.size()), p[3] = static_cast<uint8_t>(p.size() >> 8);
  const Lines lines = Run(p);
  EXPECT_TRUE(Has(lines, "party name \"***Crew\""));
  EXPECT_EQ(CountOf(lines, "party member "), 1);
  // The player's entry as a plain member leaves the leader flag alone.
  Writer w(0x0A44);
  // The one entry is the player with role 1. Neither "on" nor "off" may be written, since the
  // check counts both.
  w.Int(0, 2).Name("Crew", 24).Int(2000001, 4).Name("Hero", 24).Name("prontera.gat", 16).Int(1, 1).Int(0, 1);
  w.Int(7, 2).Int(55, 2);
  EXPECT_EQ(CountOf(Run(w.Sized()), "party leader flag"), 0);
}

// Leadership is taken from the player's own entry only. A mark is removed for another member who
// is offline or on a different map, and never for the player.
TEST_F(PartyHandlersTest, OneMemberMarksLeadershipAndTheMinimap) {
  const Member self = kMembers[0];
  Member other = kMembers[1];
  // Now online and on the player's map, this member must keep the mark. The comparison has to
  // ignore the extension: "prontera.gat" against "prontera".
  other.state = 0;
  other.map = "prontera.gat";  // the player's map under another extension
  struct Case {
    const char* name;
    Member member;
    bool leader, markRemoved;
  } cases[] = {
      {"the player leading", self, true, false},
      {"the player as a member", {2000001, 150001, "Hero", "prontera.gat", 1, 0, 7, 55}, false, false},
      {"another member on the player's map", other, false, false},
      {"another member elsewhere", {2000002, 150002, "Scout", "geffen.gat", 1, 0, 12, 48}, false, true},
      {"another member offline", {2000002, 150002, "Scout", "prontera.gat", 1, 1, 12, 48}, false, true},
  };
  for (const Case& k : cases) {
    // All three forms must lead to the same decisions, though their fields lie at different
    // offsets.
    for (const Lines& lines : {Run(MemberInfo(k.member, "Crew")), Run(OneMember(0x0AE4, k.member, "Crew", 1, 0)),
                               Run(OneMember(0x0A43, k.member, "Crew", 1, 0))}) {
      EXPECT_EQ(Has(lines, "party leader flag on"), k.leader) << k.name;
      EXPECT_EQ(Has(lines, "party mark removed " + std::to_string(k.member.account)), k.markRemoved) << k.name;
      EXPECT_TRUE(Has(lines, "party name \"Crew\"")) << k.name;
      // The check stops at "char=" because the value differs by form: only 0x0AE4 carries the id,
      // the others show 0.
      EXPECT_EQ(CountOf(lines, "party member " + std::to_string(k.member.account) + " char="), 1) << k.name;
    }
  }
  // The newer packet also stores the options, tells the windows and sets the
  // actor's group flag even for a member whose mark went.
  journal.facts.actors[2000002] = 0;
  const Lines lines = Run(OneMember(0x0AE4, kMembers[1], "Crew", 1, 0));
  EXPECT_TRUE(Has(lines, "party options 1 0"));
  EXPECT_TRUE(Has(lines, "party windows updated for 2000002"));
  // Finding the text at position 0 makes this a prefix check: the actor's line has to be the last
  // one, after the options and the windows.
  EXPECT_EQ(lines.back().rfind("actor 2000002", 0), 0u) << lines.back();
  EXPECT_TRUE(Has(lines, "party member 2000002 char=150002 \"Scout\" map=\"geffen.gat\" role=1 state=1 job=12 level=48"));
  // The form without the character id reads every later field at its place.
  const Lines older = Run(OneMember(0x0A43, kMembers[1], "Crew", 0, 1));
  // The two option bytes are the reverse of the packet before (0 1 instead of 1 0), so reading
  // them in the wrong order would show.
  EXPECT_TRUE(Has(older, "party options 0 1"));
  EXPECT_TRUE(Has(older, "party member 2000002 char=0 \"Scout\" map=\"geffen.gat\" role=1 state=1 job=12 level=48"));
}

// Reasons 0 and 1 take the member out, 2 and 3 are refusals that only speak, and a higher reason
// given for another member just refreshes the window.
TEST_F(PartyHandlersTest, LeavingByReason) {
  journal.facts.partyMembers = {{2000001, "Hero"}, {2000002, "Scout"}};
  journal.facts.messages = {{84, "You left the party."}, {1872, "Cannot leave here."}, {1873, "Cannot expel here."}};
  // Another member leaves or is expelled: mark, entry, refresh.
  for (uint8_t reason : {0, 1})
    EXPECT_EQ(Run(MemberLeft(2000002, "Scout", reason)),
              (Lines{"party mark removed 2000002", "party member removed \"Scout\"", "party window refreshed"}));
  // Refusals touch nothing of the party.
  EXPECT_EQ(Run(MemberLeft(2000002, "Scout", 2)),
            (Lines{"chat window up", "chat 1 \"Cannot leave here.\" colour=0000FF kind=0"}));
  EXPECT_EQ(Run(MemberLeft(2000002, "Scout", 3)),
            (Lines{"chat window up", "chat 1 \"Cannot expel here.\" colour=0000FF kind=0"}));
  // The player leaving empties the party and closes its windows.
  journal.facts.openWindows = {53, 137};
  // The player's leaving gives many lines; each one is looked for by itself, so their order is not
  // fixed by this test.
  const Lines own = Run(MemberLeft(2000001, "Hero", 0));
  for (const char* line : {"party member removed \"Hero\"", "party leader flag off", "party cleared", "party name \"\"",
                           "chat 1 \"You left the party.\" colour=FFFF00 kind=0", "party marks cleared",
                           "mini party list cleared", "party window refreshed"})
    EXPECT_TRUE(Has(own, line)) << line;
  // Both windows opened above, 53 and 137, must be gone from the facts, not merely told to
  // refresh.
  EXPECT_TRUE(journal.facts.openWindows.empty());
  // A reason above 3 only takes the player's own leaving.
  EXPECT_EQ(Run(MemberLeft(2000002, "Scout", 4)), Lines{"party window refreshed"});
}

// The packet names the old leader first and then the new one. The old one gets role 1 and the new
// one role 0, and the player's flag follows from whether the new leader is the player.
TEST_F(PartyHandlersTest, TheLeaderChangesOnlyToAKnownMember) {
  journal.facts.messages[1552] = "%s leads now.";
  // The member list is still empty here, so the change must leave no trace: no role, no chat line
  // and no refresh.
  EXPECT_EQ(Run(Writer(0x07FC).Int(2000001, 4).Int(2000009, 4).bytes), Lines{});
  journal.facts.partyMembers = {{2000001, "Hero"}, {2000002, "Scout"}};
  journal.facts.openWindows = {137};
  EXPECT_EQ(Run(Writer(0x07FC).Int(2000001, 4).Int(2000002, 4).bytes),
            (Lines{"party member 2000001 role 1", "party member 2000002 role 0", "party leader flag off",
                   "chat 1 \"Scout leads now.\" colour=00FFFF kind=11", "party window refreshed",
                   "window 137 message 60 0 0 0"}));
  // Handing the lead back to the player turns the flag on again, which shows that the second
  // account decides and not the first.
  EXPECT_TRUE(Has(Run(Writer(0x07FC).Int(2000002, 4).Int(2000001, 4).bytes), "party leader flag on"));
}

// Both packets share one table of results; 0x02C5 carries the result in four bytes and 0x00FD in
// one. The chat window comes up for every result, even those without a message, such as 6.
TEST_F(PartyHandlersTest, InvitationAnswersByResult) {
  // Messages 2060 and 2061 start with a space because the name is put in front of them: "Scout"
  // and " m2060" give "Scout m2060". Message 1388 takes the name through its %s instead.
  journal.facts.messages = {{80, "m80"}, {83, "m83"}, {608, "m608"}, {1324, "m1324"}, {71, "m71"}, {1388, "%s m1388"},
                            {1871, "m1871"}, {3027, "m3027"}, {3226, "m3226"}, {3634, "m3634"}, {2060, " m2060"},
                            {2061, " m2061"}};
  const struct {
    uint32_t result;
    std::string line;
  } cases[] = {{0, "\"m80\" colour=0000FF"},      {1, "\"Scout m2060\" colour=0000FF"},
               {2, "\"Scout m2061\" colour=FFFF00"}, {3, "\"m83\" colour=0000FF"},
               {4, "\"m608\" colour=0000FF"},     {5, "\"m1324\" colour=0000FF"},
               {6, ""},                           {7, "\"m71\" colour=0000FF"},
               {8, "\"Scout m1388\" colour=0000FF"}, {9, "\"m1871\" colour=0000FF"},
               {10, "\"m3027\" colour=0000FF"},   {11, "\"m3226\" colour=0000FF"},
               {18, "\"m3634\" colour=0000FF"},   {256 + 18, ""}};
  for (const auto& k : cases) {
    Lines expected{"chat window up"};
    if (!k.line.empty()) expected.push_back("chat 1 " + k.line + " kind=0");
    EXPECT_EQ(Run(Writer(0x02C5).Name("Scout", 24).Int(k.result, 4).bytes), expected) << k.result;
    // A result above 255 does not fit the one-byte field of 0x00FD, so that case runs through
    // 0x02C5 alone.
    if (k.result < 256) {
      EXPECT_EQ(Run(Writer(0x00FD).Name("Scout", 24).Int(k.result, 1).bytes), expected) << k.result;
    }
  }
}

// Only a result of 0 makes window 34. Result 3 gives just its message, and 4 has none, so only the
// chat window comes up.
TEST_F(PartyHandlersTest, CreationAndInvitations) {
  journal.facts.messages = {{77, "Party made."}, {78, "Name taken."}, {79, "Already in a party."}, {1387, "Not here."}};
  EXPECT_EQ(Run(Writer(0x00FA).Int(0, 1).bytes),
            (Lines{"chat window up", "chat 1 \"Party made.\" colour=FFFF00 kind=0", "window 34 made"}));
  EXPECT_EQ(Run(Writer(0x00FA).Int(3, 1).bytes), (Lines{"chat window up", "chat 1 \"Not here.\" colour=0000FF kind=0"}));
  EXPECT_EQ(Run(Writer(0x00FA).Int(4, 1).bytes), Lines{"chat window up"});
  journal.Answer("bad words", [](std::string_view text) -> std::optional<std::string> {
    return text == "BadCrew" ? std::optional<std::string>("***Crew") : std::nullopt;
  });
  // Both ids share one layout and must act alike. The filtered name has to appear in both lines,
  // so the raw name is never the one stored or shown.
  for (uint16_t id : {0x00FE, 0x02C6})
    EXPECT_EQ(Run(Writer(id).Int(2000002, 4).Name("BadCrew", 24).bytes),
              (Lines{"party name \"***Crew\"", "party invitation from 2000002 to \"***Crew\""}));
}

// 0x0106 holds the points in two bytes each and 0x080E in four, yet both must give the same two
// lines: one to the actor and one to the member's record.
TEST_F(PartyHandlersTest, HitPointsAndPositions) {
  journal.facts.actors[2000002] = 0;
  const Lines bar = {"actor 2000002 message 34 300 900 0", "member 2000002 hp 300/900"};
  EXPECT_EQ(Run(Writer(0x0106).Int(2000002, 4).Int(300, 2).Int(900, 2).bytes), bar);
  EXPECT_EQ(Run(Writer(0x080E).Int(2000002, 4).Int(300, 4).Int(900, 4).bytes), bar);
  // The player's mercenary (0x0106) and the player's own units (0x080E) are not members.
  journal.Answer("my mercenary", [](uint32_t id) { return id == 5001; });
  journal.facts.companions = {6001};
  EXPECT_EQ(Run(Writer(0x0106).Int(5001, 4).Int(1, 2).Int(2, 2).bytes), Lines{});
  EXPECT_EQ(Run(Writer(0x080E).Int(6001, 4).Int(1, 4).Int(2, 4).bytes), Lines{});
  // The position is signed: -1 is written as the bytes FF FF and has to come back as -1, not
  // 65535.
  EXPECT_EQ(Run(Writer(0x0107).Int(2000002, 4).Int(150, 2).Int(-1, 2).bytes), Lines{"party mark 2000002 at 150,-1"});
  Writer late(0x02DF);
  // The empty name fills the 26 bytes between the account and the position, so x is read at offset
  // 32 of the packet.
  late.Int(2000002, 4).Name("", 26).Int(40, 2).Int(41, 2);
  EXPECT_EQ(Run(late.bytes), Lines{"party mark 2000002 at 40,41"});
  Writer own(0x02DF);
  own.Int(2000001, 4).Name("", 26).Int(40, 2).Int(41, 2);
  // The player's own position gives no party mark.
  EXPECT_EQ(Run(own.bytes), Lines{});
}

// The same packet is sent before and after the member is known, so the first empty result comes
// from the missing member and not from the packet.
TEST_F(PartyHandlersTest, MemberValuesReachOnlyMembers) {
  EXPECT_EQ(Run(Writer(0x0AB2).Int(2000002, 4).Int(3, 1).bytes), Lines{});
  journal.facts.partyMembers = {{2000002, "Scout"}};
  EXPECT_EQ(Run(Writer(0x0AB2).Int(2000002, 4).Int(3, 1).bytes),
            (Lines{"party member 2000002 value 3", "party window refreshed"}));
  // These values are unsigned: 65535 stays 65535, where the same two bytes in a position would
  // read as -1.
  EXPECT_EQ(Run(Writer(0x0ABD).Int(2000002, 4).Int(7, 2).Int(65535, 2).bytes),
            (Lines{"party member 2000002 values 7,65535", "party window refreshed"}));
}

// The player is in the member list too, so the silence about the own pickup comes from the account
// being the player's, not from an unknown member.
TEST_F(PartyHandlersTest, AnotherMembersItemIsNamedInTheChat) {
  journal.facts.messages[1276] = "%s got %s";
  journal.facts.partyMembers = {{2000002, "Scout"}, {2000001, "Hero"}};
  auto item = [](uint32_t account) {
    return Writer(0x02B8).Int(account, 4).Int(1201, 4).Int(1, 1).Int(0, 1).Int(4, 1).Int(4001, 4).Int(0, 4)
        .Int(0, 4).Int(0, 4).Int(2, 2).Int(4, 1).bytes;
  };
  // The field widths after the two-byte id add up to 30. Checking the total first shows a wrongly
  // written packet here, rather than as a puzzling chat line below.
  ASSERT_EQ(item(2000002).size(), 32u);
  const Lines lines = Run(item(2000002));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("chat 1 \"Scout got ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("colour=FFFF00 kind=8"), std::string::npos) << lines[0];
  // The player's own pickup and someone outside the party show nothing.
  EXPECT_EQ(Run(item(2000001)), Lines{});
  EXPECT_EQ(Run(item(2000077)), Lines{});
}

// Storing and speaking are separate: the values are always stored, but only known ones are named
// in the chat.
TEST_F(PartyHandlersTest, ShareRulesStoreAndNameEachKnownRule) {
  for (auto [id, text] : std::initializer_list<std::pair<int, const char*>>{
           {291, "Party"}, {292, "Exp"}, {293, "Pickup"}, {738, "Share"}, {287, "Own"}, {288, "Even"},
           {290, "Party-wide"}, {1535, "fixed"}})
    journal.facts.messages[id] = text;
  // The experience rule takes four bytes, the pickup and share rules one each, in this order.
  auto rules = [](uint32_t exp, uint8_t pickup, uint8_t share) {
    return Writer(0x07D8).Int(exp, 4).Int(pickup, 1).Int(share, 1).bytes;
  };
  const auto chat = [](const std::string& text) { return "chat 1 \"" + text + "\" colour=00FFFF kind=11"; };
  struct Case {
    uint32_t exp;
    uint8_t pickup, share;
    Lines chatLines;
  } cases[] = {
      {0, 0, 0, {chat("Party - Exp : Own"), chat("Party - Pickup : Own"), chat("Party - Share : Own")}},
      {1, 1, 1, {chat("Party - Exp : Even"), chat("Party - Pickup : Party-wide"), chat("Party - Share : Even")}},
      // A rule that cannot be changed says so; unknown values give no line.
      {2, 7, 9, {chat("Party - Exp : Own(fixed)")}},
      {3, 2, 1, {chat("Party - Share : Even")}},
  };
  // Take the row 2, 7, 9: the experience rule is named as "Own(fixed)", pickup 7 and share 9 give
  // no line, but the options are still stored as 1 1.
  for (const Case& k : cases) {
    const Lines lines = Run(rules(k.exp, k.pickup, k.share));
    Lines said;
    // Only the chat lines are kept for the exact comparison; the stored values are looked up
    // separately below, so their place among the chat lines does not matter.
    for (const std::string& line : lines)
      if (line.rfind("chat 1 ", 0) == 0) said.push_back(line);
    EXPECT_EQ(said, k.chatLines) << k.exp;
    const std::string stored = "party experience setting " + std::to_string(k.exp);
    EXPECT_NE(std::find(lines.begin(), lines.end(), stored), lines.end()) << k.exp;
    // Any value other than 0 is stored as 1: pickup 2 gives no line in the chat but is still
    // switched on.
    const std::string options = std::string("party options ") + (k.pickup ? "1" : "0") + " " + (k.share ? "1" : "0");
    EXPECT_NE(std::find(lines.begin(), lines.end(), options), lines.end()) << k.exp;
  }
}

// The flag is written before its chat line, and each state has its own message: 1325 for refusing
// and 1326 for accepting.
TEST_F(PartyHandlersTest, RefusingEveryInvitationIsConfirmedInTheChat) {
  journal.facts.messages[1325] = "All invitations refused";
  journal.facts.messages[1326] = "Invitations accepted";
  EXPECT_EQ(Run(Writer(0x02C9).Int(1, 1).bytes),
            (Lines{"refuse invitations on", "chat 1 \"All invitations refused\" colour=64FFFF kind=0"}));
  EXPECT_EQ(Run(Writer(0x02C9).Int(0, 1).bytes),
            (Lines{"refuse invitations off", "chat 1 \"Invitations accepted\" colour=64FFFF kind=0"}));
}

TEST_F(PartyHandlersTest, EveryPartyIdSurvivesShortIdOnlyAndInflatedPackets) {
  // 54 is the size of one 0x0AE5 entry, the widest of the three list forms: 4 + 4 + 24 + 16 + 1 +
  // 1 + 2 + 2.
  EXPECT_EQ(FeedMalformed("party", 4 * 54, "party", "party member"), 25);
}
