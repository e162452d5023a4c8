// The guild group through the journal: rosters of every version, the
// information packets, positions, leaving and expulsion, the result lines,
// relations, notice, castles and emblems, and every guild id fed short,
// id-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using journaltest::Writer;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

struct Member {
  uint32_t account, charId;
  int16_t style, palette, sex, job, level;
  uint32_t contribution, online, position;
  std::string memo, name;
};

const Member kMembers[] = {{2000001, 150001, 3, 1, 0, 7, 55, 300, 1, 0, "leads", "Hero"},
                           {2000002, 150002, 5, 2, 1, 12, 48, 100, 0, 4, "scouts", "Scout"}};

// The member fields every form shares, then the form's own tail.
void WriteMember(Writer& w, uint16_t id, const Member& m) {
  w.Int(m.account, 4).Int(m.charId, 4).Int(m.style, 2).Int(m.palette, 2).Int(m.sex, 2).Int(m.job, 2);
  w.Int(m.level, 2).Int(m.contribution, 4).Int(m.online, 4).Int(m.position, 4);
  if (id == 0x0154 || id == 0x0182) w.Name(m.memo, 50).Name(m.name, 24);
  if (id == 0x0A86 || id == 0x0A85) w.Name(m.memo, 50);
  if (id == 0x0B7D || id == 0x0B7E) w.Int(1700000000, 4).Name(m.name, 24);
  if (id == 0x0AA5 || id == 0x0AA6) w.Int(1700000000, 4);
}

Bytes Roster(uint16_t id) {
  Writer w(id);
  w.Int(0, 2);
  for (const Member& m : kMembers) WriteMember(w, id, m);
  return w.Sized();
}

Bytes Info0A84(uint16_t id, uint32_t masterCharId, const std::string& master) {
  Writer w(id);
  w.Int(77, 4);
  for (int i = 1; i <= 9; ++i) w.Int(i, 4);
  w.Int(3, 4).Name("Crew", 24).Name("a second name that runs long", 20).Int(masterCharId, 4);
  if (id == 0x0B7B) w.Name(master, 24);
  return w.bytes;
}

class GuildHandlersTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.facts.charName = "Hero";
    journal.facts.charId = 150001;
    journal.facts.messages[581] = "Nameless";
  }
};

}  // namespace

TEST_F(GuildHandlersTest, RostersOfEveryVersionNameTheirMembersByTheirRule) {
  journal.facts.knownNames[150002] = "Scout";
  struct Case {
    uint16_t id;
    std::string line;
  } const cases[] = {
      {0x0154, "guild members 2 \"Hero\" \"Scout\""},
      {0x0A86, "guild members 2 \"Hero\" \"Scout\""},
      {0x0B7D, "guild members 2 \"Hero\" \"Scout\""},
      {0x0AA5, "guild members 2 \"Hero\" \"\""},  // only the player's own name
  };
  for (const Case& c : cases) EXPECT_TRUE(Has(Run(Roster(c.id)), c.line)) << std::hex << c.id;
  journal.facts.knownNames.clear();
  EXPECT_TRUE(Has(Run(Roster(0x0A86)), "guild members 2 \"Hero\" \"Nameless<NAMELESS>\""));
  // A trailing part of an entry is not a member; a header alone empties the list.
  Bytes cut = Roster(0x0154);
  cut.resize(cut.size() - 10);
  cut[2] = uint8_t(cut.size());
  EXPECT_TRUE(Has(Run(cut), "guild members 1 \"Hero\""));
  EXPECT_TRUE(Has(Run(Writer(0x0154).Int(4, 2).bytes), "guild members 0"));
}

TEST_F(GuildHandlersTest, OneMemberWaitsForTheGuildInformation) {
  Writer w(0x0B7E);
  WriteMember(w, 0x0B7E, kMembers[1]);
  EXPECT_FALSE(Has(Run(w.bytes), "guild member added 150002 \"Scout\" position 4"));
  Run(Info0A84(0x0A84, 150001, ""));
  const Lines lines = Run(w.bytes);
  EXPECT_TRUE(Has(lines, "guild member added 150002 \"Scout\" position 4"));
  EXPECT_TRUE(Has(lines, "name dictionary 150002 \"Scout\""));  // handed to the dictionary
  // and to every place that waits for the name: the chat's request, the friend list.
  EXPECT_TRUE(Has(lines, "requested name 150002 \"Scout\""));
  EXPECT_TRUE(Has(lines, "friend 150002 \"Scout\""));
}

TEST_F(GuildHandlersTest, InformationSetsTheMasterFromItsNameOrId) {
  Writer w(0x0150);
  w.Int(77, 4);
  for (int i = 1; i <= 9; ++i) w.Int(i, 4);
  w.Int(2, 4).Name("badword crew", 24).Name("Hero", 24).Name("land", 16);
  EXPECT_TRUE(Has(Run(w.bytes), "guild 77 \"******* crew\" master \"Hero\" level 1 members 2/3 emblem 2"));
  // The second name stops where the master's id begins; the master is named
  // by the dictionary, or by 0x0B7B's own name.
  journal.facts.knownNames[150009] = "Boss";
  EXPECT_TRUE(
      Has(Run(Info0A84(0x0A84, 150009, "")), "guild 77 \"Crew\" master \"Boss\" level 1 members 2/3 emblem 3 online 2"));
  EXPECT_TRUE(Has(Run(Info0A84(0x0B7B, 150008, "Chief")),
                  "guild 77 \"Crew\" master \"Chief\" level 1 members 2/3 emblem 3 online 2"));
}

TEST_F(GuildHandlersTest, TheLongerInformationPacketEndsItsLandTextAtItsEnd) {
  Writer w(0x01B6);
  w.Int(77, 4);
  for (int i = 1; i <= 9; ++i) w.Int(i, 4);
  w.Int(4, 4).Name("Lanterns", 24).Name("Hero", 24).Name(std::string(20, 'L'), 20);
  ASSERT_EQ(w.bytes.size(), 114u);
  EXPECT_TRUE(Has(Run(w.bytes), "guild 77 \"Lanterns\" master \"Hero\" level 1 members 2/3 emblem 4 online 2"));
}

TEST_F(GuildHandlersTest, CastlesChangeHandsOnlyForThePlayersGuild) {
  journal.facts.guildId = 77;
  journal.facts.openWindows.insert(60);
  const struct {
    int32_t former, taker;
    std::string change;  // empty: the list stays
  } cases[] = {
      {77, 88, "guild castle 3 lost"}, {88, 77, "guild castle 3 won"}, {88, 99, ""}, {77, 77, ""}, {0, 0, ""},
  };
  for (const auto& c : cases) {
    const Lines lines = Run(Writer(0x0B2B).Int(3, 1).Int(c.former, 4).Int(c.taker, 4).bytes);
    EXPECT_EQ(CountOf(lines, "guild castle 3 "), c.change.empty() ? 0 : 1) << c.former << " " << c.taker;
    if (!c.change.empty()) {
      EXPECT_TRUE(Has(lines, c.change));
    }
    EXPECT_TRUE(Has(lines, "window 60 message 60 0 0 0")) << c.former << " " << c.taker;
  }
  // Without a guild, ids of 0 are nobody's.
  journal.facts.guildId = 0;
  EXPECT_EQ(CountOf(Run(Writer(0x0B2B).Int(3, 1).Int(0, 4).Int(5, 4).bytes), "guild castle"), 0);
}

TEST_F(GuildHandlersTest, ACastleNoticeShowsOnlyWhileTheInformationTabIsOpen) {
  journal.facts.messages[3632] = "%s: %d/%d, %d/%d";
  const Bytes notice = Writer(0x0B2D).Int(4, 1).Int(10, 4).Int(20, 4).bytes;
  EXPECT_EQ(Run(notice), Lines{});
  journal.facts.openWindows.insert(60);
  EXPECT_EQ(Run(notice), Lines{"guild castle notice \"castle4: 20/100, 10/100\""});
  // A format that does not fit the values is shown as it stands, never read past.
  journal.facts.messages[3632] = "%s %s";
  EXPECT_EQ(Run(notice), Lines{"guild castle notice \"%s %s\""});
}

TEST_F(GuildHandlersTest, PositionsTitlesAndRights) {
  Writer changes(0x0156);
  changes.Int(0, 2).Int(2000002, 4).Int(150002, 4).Int(0, 4).Int(2000001, 4).Int(150001, 4).Int(9, 4);
  EXPECT_TRUE(Has(Run(changes.Sized()), "guild positions 150002=0 150001=9"));
  Writer titles(0x0166);
  titles.Int(0, 2).Int(0, 4).Name("Master", 24).Int(9, 4).Name("badword", 24);
  EXPECT_TRUE(Has(Run(titles.Sized()), "guild titles 0=\"Master\" 9=\"*******\""));
  Writer changed(0x0174);
  changed.Int(0, 2).Int(9, 4).Int(0x111, 4).Int(1, 4).Int(50, 4).Name("Scribe", 24);
  EXPECT_EQ(CountOf(Run(changed.Sized()), "guild positions changed"), 0);  // before the guild information
  journal.facts.guildInfo = true;
  EXPECT_TRUE(Has(Run(changed.Sized()), "guild positions changed 9=\"Scribe\""));
}

TEST_F(GuildHandlersTest, LeavingAndExpulsion) {
  journal.facts.messages[364] = "%s left";
  journal.facts.messages[370] = "%s expelled";
  journal.facts.messages[371] = "for %s";
  journal.facts.knownNames[150002] = "Scout";
  // Another member expelled by id: named and listed at once, removed from the
  // roster only once the guild's information has come (below).
  Lines lines = Run(Writer(0x0A82).Name("badword", 40).Int(150002, 4).bytes);
  EXPECT_EQ(CountOf(lines, "guild member removed"), 0);
  EXPECT_TRUE(Has(lines, "guild expelled \"Scout\" \"badword\""));
  EXPECT_EQ(CountOf(lines, "chat 1 \"Scout expelled\""), 1) << lines.size();
  EXPECT_EQ(CountOf(lines, "chat 1 \"for *******\""), 1);
  // An unknown character is the nameless text.
  EXPECT_TRUE(Has(Run(Writer(0x0A82).Name("r", 40).Int(150007, 4).bytes), "guild expelled \"Nameless\" \"r\""));
  // The player himself, by name or by id: expelled, not left, no expelled
  // entry; only the id packet refreshes the guild skills.
  journal.facts.messages[490] = "You were expelled";
  for (const auto& [packet, line] : {std::pair{Writer(0x0839).Name("Hero", 24).Name("r", 40).bytes, "player expelled"},
                                     std::pair{Writer(0x0A82).Name("r", 40).Int(150001, 4).bytes,
                                               "player expelled, guild skills refreshed"}}) {
    SCOPED_TRACE(line);
    lines = Run(packet);
    EXPECT_TRUE(Has(lines, line));
    EXPECT_EQ(CountOf(lines, "guild left"), 0);
    EXPECT_EQ(CountOf(lines, "guild expelled"), 0);
    EXPECT_EQ(CountOf(lines, "chat 1 \"You were expelled\""), 1);
  }
  // Another member leaving: named at once, removed from the roster only
  // once the guild's information has come.
  lines = Run(Writer(0x015A).Name("Scout", 24).Name("bye", 40).bytes);
  EXPECT_EQ(CountOf(lines, "guild member removed"), 0);
  EXPECT_EQ(CountOf(lines, "chat 1 \"Scout left\""), 1);
  EXPECT_EQ(CountOf(Run(Writer(0x0A83).Int(150002, 4).Name("bye", 40).bytes), "guild member removed"), 0);
  EXPECT_EQ(CountOf(Run(Writer(0x0839).Name("Scout", 24).Name("r", 40).bytes), "guild member removed"), 0);
  journal.facts.guildInfo = true;
  EXPECT_TRUE(Has(Run(Writer(0x0A82).Name("r", 40).Int(150002, 4).bytes), "guild member removed 150002"));
  EXPECT_TRUE(Has(Run(Writer(0x0839).Name("Scout", 24).Name("r", 40).bytes), "guild member removed \"Scout\""));
  EXPECT_TRUE(Has(Run(Writer(0x0A83).Int(150002, 4).Name("bye", 40).bytes), "guild member removed 150002"));
  lines = Run(Writer(0x015A).Name("Scout", 24).Name("bye", 40).bytes);
  EXPECT_TRUE(Has(lines, "guild member removed \"Scout\""));
  EXPECT_EQ(CountOf(lines, "chat 1 \"Scout left\""), 1);
  // The player leaving: named by character id the guild-skill shortcuts are
  // refreshed too; named by name they are not.
  EXPECT_TRUE(Has(Run(Writer(0x0A83).Int(150001, 4).Name("bye", 40).bytes), "guild left, guild skills refreshed"));
  EXPECT_TRUE(Has(Run(Writer(0x015A).Name("Hero", 24).Name("bye", 40).bytes), "guild left"));
}

TEST_F(GuildHandlersTest, ResultsWriteTheirLines) {
  struct Case {
    Bytes packet;
    int message;  // 0: no line
  } const cases[] = {
      {Writer(0x0167).Int(2, 1).bytes, 376},  {Writer(0x0167).Int(9, 1).bytes, 0},
      {Writer(0x0169).Int(4, 1).bytes, 2090}, {Writer(0x0173).Int(5, 1).bytes, 1717},
      {Writer(0x0181).Int(3, 1).bytes, 1718}, {Writer(0x015E).Int(2, 4).bytes, 402},
      {Writer(0x014A).Int(4, 4).bytes, 833},  {Writer(0x0B2E).Int(2, 2).bytes, 3633},
      {Writer(0x014A).Int(1, 4).bytes, 0},
  };
  for (const Case& c : cases) {
    const Lines lines = Run(c.packet);
    const int wanted = c.message ? 1 : 0;
    EXPECT_EQ(CountOf(lines, "chat 1 \"#" + std::to_string(c.message) + "\""), wanted) << std::hex << c.packet[0];
  }
  EXPECT_TRUE(Has(Run(Writer(0x015E).Int(0, 4).bytes), "guild left, guild skills refreshed, marks kept"));  // broken up
}

TEST_F(GuildHandlersTest, RelationsNoticeAndCastles) {
  Writer relations(0x014C);
  relations.Int(0, 2).Int(1, 4).Int(88, 4).Name("Foes", 24).Int(0, 4).Int(89, 4).Name("Friends", 24);
  EXPECT_TRUE(Has(Run(relations.Sized()), "guild relations 2 88:1 89:0"));
  EXPECT_TRUE(Has(Run(Writer(0x0185).Int(0, 4).Int(90, 4).Name("New", 24).bytes), "guild relation added 90:0 \"New\""));
  EXPECT_TRUE(Has(Run(Writer(0x0184).Int(90, 4).Int(0, 4).bytes), "guild relation removed 90:0"));
  EXPECT_TRUE(Has(Run(Writer(0x016F).Name("Subject", 60).Name("Body", 120).bytes), "guild notice \"Subject\" \"Body\""));
  EXPECT_TRUE(Has(Run(Writer(0x0B27).Int(7, 2).Int(3, 1).Int(3, 1).Int(5, 1).bytes), "guild castles 3 3 5"));
  // Emblems: whole, and in pieces (kinds above 2 are not pieces).
  Writer emblem(0x0152);
  emblem.Int(0, 2).Int(77, 4).Int(2, 4).Int(0x4D42, 2);
  EXPECT_TRUE(Has(Run(emblem.Sized()), "guild 77 emblem 2 of 2 bytes"));
  Writer piece(0x0B36);
  piece.Int(0, 2).Int(1, 2).Int(77, 4).Int(2, 4).Int(0xAB, 1);
  EXPECT_TRUE(Has(Run(piece.Sized()), "guild 77 emblem 2 piece 1 of 1 bytes"));
  piece.bytes[4] = 3;
  EXPECT_EQ(CountOf(Run(piece.Sized()), "guild 77 emblem"), 0);
}

TEST_F(GuildHandlersTest, GuildSkillListKeepsOnlyGuildSkillIds) {
  Writer skills(0x0162);
  skills.Int(0, 2).Int(7, 2);
  for (int id : {9999, 10000, 10019, 10020})
    skills.Int(id, 2).Int(4, 4).Int(id % 10 + 1, 2).Int(30, 2).Int(1, 2).Name("GD_SKILL", 24).Int(1, 1);
  skills.Int(10001, 2).Int(4, 4);  // a cut-off entry
  EXPECT_TRUE(Has(Run(skills.Sized()), "guild skills, points 7 10000/1 10019/10"));
  // Points alone empty the list.
  EXPECT_TRUE(Has(Run(Writer(0x0162).Int(6, 2).Int(3, 2).bytes), "guild skills, points 3"));
}

TEST_F(GuildHandlersTest, EveryGuildIdSurvivesShortIdOnlyAndInflatedPackets) {
  EXPECT_GE(FeedMalformed("guild", 2 * 104, "guild member ", "guild member "), 40);
}

TEST_F(GuildHandlersTest, MemberPositionsAndMapsMoveTheirMinimapMarks) {
  const uint32_t self = journal.facts.accountId;
  EXPECT_EQ(Run(Writer(0x01EB).Int(2000002, 4).Int(120, 2).Int(-3, 2).bytes),
            (Lines{"guild mark 2000002 at 120,-3"}));
  EXPECT_TRUE(Run(Writer(0x01EB).Int(self, 4).Int(1, 2).Int(2, 2).bytes).empty()) << "the player puts no mark";

  journal.facts.mapName = "prontera.gat";
  journal.facts.actors[2000002] = 0;
  auto map = [](uint32_t id, const std::string& name) {
    return Writer(0x01EC).Int(0x7F7F7F7F, 4).Int(id, 4).Name(name, 16).bytes;
  };
  struct Case {
    uint32_t id;
    std::string map;
    Lines lines;
  } const cases[] = {
      // In sight on the player's map: grouped, the mark stays.
      {2000002, "prontera.gat", {"actor 2000002 group 1"}},
      {2000002, "geffen.gat", {"guild mark removed 2000002", "actor 2000002 group 0"}},
      // Out of sight: only the mark.
      {2000003, "geffen.gat", {"guild mark removed 2000003"}},
      {2000003, "prontera.gat", {}},
      // A name that merely starts like the current one is another map.
      {2000003, "prontera.gat.x", {"guild mark removed 2000003"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(map(c.id, c.map)), c.lines) << c.id << " " << c.map;
  // A current name longer than the field never equals the 16 bytes it starts with.
  journal.facts.mapName = "0123456789abcdef_long.gat";
  EXPECT_EQ(Run(map(2000002, "0123456789abcdef")), (Lines{"guild mark removed 2000002", "actor 2000002 group 0"}));

  // Cut packets do nothing.
  for (const Bytes& whole : {Writer(0x01EB).Int(2000002, 4).Int(1, 2).Int(2, 2).bytes, map(2000002, "geffen.gat")})
    for (size_t cut = 2; cut < whole.size(); ++cut)
      EXPECT_TRUE(RunQuiet(Bytes(whole.begin(), whole.begin() + long(cut))).empty()) << int(whole[0]) << " " << cut;
}
