// Actors already in sight: look changes (and the player's own look in the
// client state), class, manner, traps, the digit display, NPC speech and
// quest marks; the notification packets (gauges, the pair lock, effect
// removal, warning areas); the player's state flags, skill failures, the
// kind-294 copies of the player and the numbered effect notices.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <algorithm>

#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"
#include "mode/handlers/common/PlayerClones.h"
#include "mode/handlers/ground/GroundHandlers.h"
#include "network/PacketLengthTable.h"
#include "platform/Clock.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// A packet of a fixed length with little-endian fields: (offset, value, width).
struct UpdateField {
  int at;
  int64_t value;
  int width;
};
Bytes UpdatePacket(uint16_t id, size_t length, std::initializer_list<UpdateField> fields) {
  Bytes p(length, 0);
  p[0] = static_cast<uint8_t>(id), p[1] = static_cast<uint8_t>(id >> 8);
  for (const UpdateField& f : fields)
    for (int i = 0; i < f.width; ++i) p[static_cast<size_t>(f.at + i)] = static_cast<uint8_t>(f.value >> (8 * i));
  return p;
}

class MapUpdateHandlersTest : public journaltest::JournalTest {
 protected:
  Bytes Sprite01D7(uint32_t id, int type, uint32_t v, uint32_t w) {
    return UpdatePacket(0x01D7, 15, {{2, id, 4}, {6, type, 1}, {7, v, 4}, {11, w, 4}});
  }
  Bytes Sprite00C3(uint32_t id, int type, int v) {
    return UpdatePacket(0x00C3, 8, {{2, id, 4}, {6, type, 1}, {7, v, 1}});
  }
  bool HasIcon(int32_t status) const {
    const auto& icons = journal.icons.Icons();
    return std::any_of(icons.begin(), icons.end(), [&](const StatusIcon& i) { return i.status == status; });
  }
  const uint32_t self = journal.facts.accountId;
};

}  // namespace

// The player's own look goes into the client state first (the chosen body
// palette survives a job change, the first jobs take palette 1), then to the
// actor; weapons are items, both of them only for jobs with a weapon in each
// hand, the first sign-extended for any other job (the one-byte change is a
// view number).
TEST_F(MapUpdateHandlersTest, SpriteChangesKeepTheOwnLookAndDressTheActor) {
  journal.facts.ownLook.bodyPalette = 3;
  Run(Sprite00C3(self, 0, 7));
  EXPECT_EQ(journal.facts.ownLook.bodyPalette, 3);
  EXPECT_EQ(journal.facts.ownLook.job, 7);
  journal.facts.ownLook.bodyPalette = 1;
  Run(Sprite00C3(self, 0, 8));
  EXPECT_EQ(journal.facts.ownLook.bodyPalette, 0);

  journal.facts.ownLook.bodyPalette = 0;
  Lines lines = Run(Sprite01D7(self, 0, 4003, 0));
  EXPECT_EQ(journal.facts.ownLook.bodyPalette, 1);
  EXPECT_EQ(journal.facts.ownLook.job, 4003);
  EXPECT_TRUE(Has(lines, "actor 2000001 body palette 1"));
  EXPECT_LT(std::find(lines.begin(), lines.end(), "actor 2000001 job 4003"),
            std::find(lines.begin(), lines.end(), "actor 2000001 body palette 1"));

  journal.facts.actors = {{300, 4013}, {301, 7}};
  lines = Run(Sprite01D7(300, 2, 1201, 1202));
  EXPECT_TRUE(Has(lines, "actor 300 weapon pair " + std::to_string((int64_t{1202} << 32) | 1201)));
  lines = Run(Sprite01D7(301, 2, 1201, 1202));
  EXPECT_TRUE(Has(lines, "actor 301 weapon pair 1201"));
  EXPECT_FALSE(Has(lines, "actor 301 weapon 1201"));
  EXPECT_FALSE(Has(lines, "actor 301 shield 1202"));  // a weapon view in the left hand is no shield
  lines = Run(Sprite01D7(301, 2, 0xFFFFFFFEu, 0));
  EXPECT_TRUE(Has(lines, "actor 301 weapon pair -2"));
  lines = Run(Sprite00C3(301, 2, 3));
  EXPECT_TRUE(Has(lines, "actor 301 weapon 3"));
  lines = Run(Sprite01D7(301, 2, 1201, 2105));
  EXPECT_TRUE(Has(lines, "actor 301 shield 2105"));

  journal.facts.ownLook.accessory1 = 5, journal.facts.ownLook.accessory2 = 6;
  journal.facts.ownLook.accessory3 = 7, journal.facts.ownLook.robe = 8;
  lines = Run(Sprite01D7(self, 11, 0, 0));
  const LooksPort::PlayerLook& own = journal.facts.ownLook;
  EXPECT_EQ(std::tie(own.accessory1, own.accessory2, own.accessory3, own.robe), std::make_tuple(0, 0, 0, 0));
  for (const char* line : {"actor 2000001 accessory 1 0", "actor 2000001 accessory 2 0",
                           "actor 2000001 accessory 3 0", "actor 2000001 robe 0 flag 0"})
    EXPECT_TRUE(Has(lines, line)) << line;

  // A head change brings the layer order, head palette and third headgear.
  lines = Run(Sprite00C3(301, 1, 12));
  EXPECT_EQ(lines, (Lines{"actor 301 head 12", "actor 301 layer order refreshed", "actor 301 head palette refreshed",
                          "actor 301 accessory 3 refreshed"}));
  // Look types outside the table change nothing.
  EXPECT_TRUE(Run(Sprite01D7(301, 10, 1, 1)).empty());
  EXPECT_TRUE(Run(Sprite00C3(301, 9, 1)).empty());
}

// The player's own job changes through the client state's job change (after
// the palette it keeps): always for the one-byte look change, only for a job
// other than the stored one for the wide one; another actor's job is no job
// change of the player.
TEST_F(MapUpdateHandlersTest, TheOwnJobChangesAfterItsPalette) {
  const struct {
    const char* what;
    int32_t stored;
    Bytes packet;
    bool changes;
  } cases[] = {
      {"one byte, another job", 7, Sprite00C3(self, 0, 8), true},
      {"one byte, the same job", 8, Sprite00C3(self, 0, 8), true},
      {"wide, another job", 4054, Sprite01D7(self, 0, 4252, 0), true},
      {"wide, the same job", 4252, Sprite01D7(self, 0, 4252, 0), false},
      {"another actor's job", 8, Sprite01D7(301, 0, 4252, 0), false},
      {"an own head", 8, Sprite00C3(self, 1, 8), false},
  };
  journal.facts.actors = {{301, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.facts.ownLook.job = c.stored;
    const Lines lines = Run(c.packet);
    const auto starting = [&lines](const char* head) {
      return std::find_if(lines.begin(), lines.end(), [head](const std::string& l) { return l.rfind(head, 0) == 0; });
    };
    const auto look = starting("own look"), job = starting("own job");
    EXPECT_EQ(job != lines.end(), c.changes);
    if (c.changes) {
      EXPECT_EQ(*job, "own job " + std::string(c.packet[0] == 0xC3 ? "8" : "4252"));
      EXPECT_LT(look, job);
    }
  }
}

// An id no actor has may be a ground unit: type 0 gives it a new class,
// other types nothing; ids of neither are ignored.
TEST_F(MapUpdateHandlersTest, SpriteChangesOfGroundUnits) {
  journal.facts.skills = {800};
  EXPECT_EQ(Run(Sprite00C3(800, 0, 140)), Lines{"ground unit 800 message 47 140"});
  EXPECT_TRUE(Run(Sprite00C3(800, 1, 140)).empty());
  EXPECT_EQ(Run(Sprite01D7(800, 0, 5, 1)), Lines{"ground unit 800 message 47 " + std::to_string((int64_t{1} << 32) | 5)});
  EXPECT_TRUE(Run(Sprite01D7(801, 0, 5, 1)).empty());
}

// The kind-294 units: the player's own become copies of the player (made
// once, then moved) that follow the player's look changes; anyone else's
// replace a ground unit of the same id.
TEST_F(MapUpdateHandlersTest, UnitsOfKind294CopyThePlayer) {
  auto unit = [](uint32_t id, uint32_t owner, int x, int y) {
    return UpdatePacket(0x09CA, 23, {{2, 23, 2}, {4, id, 4}, {8, owner, 4}, {12, x, 2}, {14, y, 2}, {16, 294, 4},
                                     {20, 1, 1}, {21, 1, 1}});
  };
  Lines lines = Run(unit(900, self, 10, 11));
  EXPECT_EQ(lines, Lines{"copy 900 of the player made at (10,11)"});
  lines = Run(unit(900, self, 12, 13));
  EXPECT_EQ(lines, Lines{"actor 900 placed at (12,13)"});
  EXPECT_EQ(dispatcher.Group<GroundContext>().clones.ids, std::vector<uint32_t>{900});

  lines = Run(Sprite01D7(self, 12, 77, 0));
  EXPECT_TRUE(Has(lines, "actor 2000001 robe 77 flag 0"));
  EXPECT_TRUE(Has(lines, "actor 900 robe 77 flag 0"));
  journal.facts.actors[301] = 7;
  EXPECT_EQ(CountOf(Run(Sprite01D7(301, 12, 77, 0)), "actor 900"), 0);

  journal.facts.skills = {901};
  lines = Run(unit(901, 55, 3, 4));
  EXPECT_EQ(lines.front(), "ground unit 901 removed");
  EXPECT_EQ(CountOf(lines, "ground unit 901"), 2);  // removed, then made anew
  EXPECT_EQ(dispatcher.Group<GroundContext>().clones.ids.size(), 1u);
}

// Class, manner, traps, NPC input, speech and quest marks.
TEST_F(MapUpdateHandlersTest, ClassMannerTrapsSpeechAndQuestMarks) {
  journal.facts.actors = {{300, 1002}, {301, 7}};
  EXPECT_EQ(Run(UpdatePacket(0x01B0, 11, {{2, 300, 4}, {7, 1100, 4}})), Lines{"actor 300 class 1100"});
  EXPECT_EQ(Run(UpdatePacket(0x01AB, 12, {{2, 301, 4}, {6, 4, 2}, {8, -20, 4}})), Lines{"actor 301 manner -20"});
  EXPECT_TRUE(Run(UpdatePacket(0x01AB, 12, {{2, 301, 4}, {6, 5, 2}, {8, -20, 4}})).empty());

  journal.facts.skills = {800, 801, 802};
  journal.facts.unitJobs = {{800, 139}, {801, 20855}, {802, 154}};
  EXPECT_EQ(Run(UpdatePacket(0x01AC, 6, {{2, 800, 4}})), Lines{"ground unit 800 message 119 0"});
  EXPECT_EQ(Run(UpdatePacket(0x01AC, 6, {{2, 801, 4}})), Lines{"ground unit 801 message 119 0"});
  EXPECT_TRUE(Run(UpdatePacket(0x01AC, 6, {{2, 802, 4}})).empty());

  // NPC text input: for an NPC in sight or id 0; other ids are ignored.
  EXPECT_EQ(Run(UpdatePacket(0x01D4, 6, {{2, 0, 4}})).size(), 2u);
  EXPECT_TRUE(Run(UpdatePacket(0x01D4, 6, {{2, 999, 4}})).empty());

  // Speech: a line in the chat, a balloon over the speaker in sight (never
  // the player), the chat log; a text past 255 bytes is cut there.
  journal.facts.chatLog = true;
  Bytes chat = UpdatePacket(0x02C1, 12 + 300, {{2, 12 + 300, 2}, {4, 300, 4}, {8, 0x00FF00, 4}});
  std::fill(chat.begin() + 12, chat.end(), 'a');
  const Lines said = Run(chat);
  const std::string cut(255, 'a');
  EXPECT_TRUE(Has(said, "chat 1 \"" + cut + "\" colour=00FF00 kind=0"));
  EXPECT_TRUE(Has(said, "actor 300 says \"" + cut + "\" colour=00FF00"));
  EXPECT_EQ(CountOf(said, "chat log"), 1);
  chat = UpdatePacket(0x02C1, 12 + 4, {{2, 12 + 4, 2}, {4, self, 4}, {8, 0x00FF00, 4}});
  std::fill(chat.begin() + 12, chat.end(), 'b');
  const Lines own = Run(chat);
  EXPECT_TRUE(Has(own, "chat 1 \"bbbb\" colour=00FF00 kind=0"));
  EXPECT_EQ(CountOf(own, "says"), 0);

  // Quest marks: every mark is set in the map's record, and the record's
  // marks with a colour go to the minimap, in NPC order; 9999 keeps the
  // entry at -1,-1.
  auto mark = [](uint32_t npc, int x, int y, int kind, int colour) {
    return UpdatePacket(0x0446, 14, {{2, npc, 4}, {6, x, 2}, {8, y, 2}, {10, kind, 2}, {12, colour, 2}});
  };
  EXPECT_EQ(Run(mark(20, 5, 6, 1, 3)),
            (Lines{"quest mark of 20 set: 1 colour 3 at (5,6)", "quest mark 1 colour 3 at (5,6)"}));
  EXPECT_EQ(Run(mark(10, 7, 8, 2, 0)),
            (Lines{"quest mark of 10 set: 2 colour 0 at (7,8)", "quest mark 1 colour 3 at (5,6)"}));
  EXPECT_EQ(Run(mark(10, 7, 8, 9999, 4)), (Lines{"quest mark of 10 set: 9999 colour 4 at (-1,-1)",
                                                  "quest mark 9999 colour 4 at (-1,-1)", "quest mark 1 colour 3 at (5,6)"}));
}

// The digit display: seconds become milliseconds on the 32-bit clock (across
// its wrap), the frame countdown is 30 a second plus 29; other modes only
// show what is there.
TEST_F(MapUpdateHandlersTest, DigitDisplayModes) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(&clock);
  clock.Set(0xFFFFFC18u);  // one second before the wrap
  auto digits = [](int mode, int32_t n) { return UpdatePacket(0x01B1, 7, {{2, mode, 1}, {3, n, 4}}); };
  EXPECT_EQ(Run(digits(0, 5)), Lines{"digit display mode 0 value 5000 shown"});
  EXPECT_EQ(Run(digits(2, 3)), Lines{"digit display mode 2 value 2000 shown"});
  EXPECT_EQ(Run(digits(1, 1)), Lines{"digit display mode 1 value -2000 shown"});
  EXPECT_EQ(Run(digits(3, 10)), Lines{"digit display mode 3 value 329 shown"});
  EXPECT_EQ(Run(digits(7, 10)), Lines{"digit display shown"});
}

// Gauges: the stepped monster gauge, the summoned units' values (only for
// units the server named first), companions' and party members' points.
TEST_F(MapUpdateHandlersTest, GaugesOfMonstersSummonsAndMembers) {
  journal.facts.actors = {{300, 1002}, {400, 6001}, {500, 0}};
  EXPECT_EQ(Run(UpdatePacket(0x0A36, 7, {{2, 300, 4}, {6, 0xFF, 1}})), Lines{"actor 300 message 145 -1 20 0"});
  EXPECT_EQ(Run(UpdatePacket(0x0A36, 7, {{2, 300, 4}, {6, 10, 1}})), Lines{"actor 300 message 145 10 20 0"});
  EXPECT_EQ(Run(UpdatePacket(0x0977, 14, {{2, 300, 4}, {6, 7, 4}, {10, 9, 4}})), Lines{"actor 300 message 145 7 9 0"});

  EXPECT_TRUE(Run(UpdatePacket(0x0B6C, 12, {{2, 400, 4}, {6, 5, 2}, {8, 3, 4}})).empty());
  EXPECT_EQ(Run(UpdatePacket(0x0B6B, 14, {{2, 400, 4}, {6, 10, 4}, {10, 20, 4}})),
            (Lines{"summoned unit 400 value 1 = 10", "summoned unit 400 value 2 = 20", "actor 400 message 34 400 0 0"}));
  EXPECT_EQ(Run(UpdatePacket(0x0B6C, 12, {{2, 400, 4}, {6, 6, 2}, {8, 3, 4}})),
            (Lines{"summoned unit 400 value 2 = 3", "actor 400 message 34 400 0 0"}));
  EXPECT_EQ(Run(UpdatePacket(0x0B6C, 12, {{2, 400, 4}, {6, 7, 2}, {8, 3, 4}})), Lines{"actor 400 message 34 400 0 0"});

  auto points = [](uint16_t id, uint32_t who) {
    return UpdatePacket(id, 22, {{2, who, 4}, {6, 1, 4}, {10, 2, 4}, {14, 3, 4}, {18, 4, 4}});
  };
  journal.facts.companions = {400};
  EXPECT_TRUE(Run(points(0x0BAA, 400)).empty());
  EXPECT_EQ(Run(points(0x0BAA, 500)), Lines{"actor 500 message 34 1 2 3 4"});
  EXPECT_TRUE(Run(points(0x0BAB, 501)).empty());  // out of sight: no window hears of it
  EXPECT_EQ(Run(points(0x0BAB, 500)), (Lines{"actor 500 message 34 1 2 3 4", "member 500 hp 1/2 sp 3/4"}));
}

// The pair lock needs both actors to start and lets go of whoever is there;
// an effect is removed in every copy, attached or held by the effect
// manager; the warning area covers its cells around the centre.
TEST_F(MapUpdateHandlersTest, LocksEffectsAndWarningAreas) {
  journal.facts.actors = {{300, 1002}};
  auto lock = [](uint32_t a, uint32_t b, uint32_t on) {
    return UpdatePacket(0x01D1, 14, {{2, a, 4}, {6, b, 4}, {10, on, 4}});
  };
  EXPECT_TRUE(Run(lock(300, 301, 1)).empty());
  EXPECT_EQ(Run(lock(300, 301, 0)), Lines{"actor 300 unlocked as source"});
  EXPECT_EQ(Run(lock(300, self, 1)), (Lines{"actor 300 locked as source", "actor 2000001 locked as target"}));

  journal.facts.managedEffects = {{300, 2}};
  EXPECT_EQ(Run(UpdatePacket(0x0B0D, 10, {{2, 300, 4}, {6, 77, 4}})),
            (Lines{"effect 77 of actor 300 stopped", "effect 77 of actor 300 stopped"}));

  journal.facts.skillScales = {{{2000, 1}, {3, 2}}};
  auto warn = [](int skill) {
    return UpdatePacket(0x0A41, 18, {{2, 300, 4}, {6, skill, 2}, {8, 1, 2}, {10, 100, 2}, {12, 50, 2}, {14, 900, 4}});
  };
  EXPECT_EQ(Run(warn(2000)),
            Lines{"warning area on actor 300 for 900 ms: (99,49) (99,50) (100,49) (100,50) (101,49) (101,50)"});
  EXPECT_TRUE(Run(warn(2001)).empty());  // no script entry: nothing drawn
  journal.facts.skillScales = {{{2000, 1}, {0, 2}}};
  EXPECT_TRUE(Run(warn(2000)).empty());

  journal.facts.effectDisplay = false;
  EXPECT_TRUE(Run(UpdatePacket(0x01EA, 6, {{2, 300, 4}})).empty());
  journal.facts.effectDisplay = true;
  EXPECT_EQ(Run(UpdatePacket(0x01EA, 6, {{2, 300, 4}})), Lines{"actor 300 carries effect 347"});
}

// The player's body state and health bits as statuses: the old body state's
// status goes, the new one comes; bits 0x10 to 0x40 change nothing.
TEST_F(MapUpdateHandlersTest, StateFlagsBecomeStatuses) {
  auto flags = [&](int body, int health) {
    return UpdatePacket(0x0229, 15, {{2, self, 4}, {6, body, 2}, {8, health, 2}});
  };
  Run(flags(1, 0x0100 | 0x0010));
  EXPECT_TRUE(HasIcon(875));
  EXPECT_TRUE(HasIcon(891));
  EXPECT_FALSE(HasIcon(887));
  EXPECT_EQ(journal.facts.lastBodyState, 1);
  Run(flags(3, 0));
  EXPECT_FALSE(HasIcon(875));
  EXPECT_TRUE(HasIcon(877));
  EXPECT_FALSE(HasIcon(891));
  Run(flags(0, 0));
  EXPECT_TRUE(journal.icons.Icons().empty());
}

// Skill failures by cause, with the notice switch.
TEST_F(MapUpdateHandlersTest, SkillFailureLines) {
  auto failed = [](int skill, uint32_t value, int cause, int success = 0) {
    return UpdatePacket(0x0110, 14, {{2, skill, 2}, {4, value, 4}, {12, success, 1}, {13, cause, 1}});
  };
  auto red = [](const std::string& text) { return "chat 1 \"" + text + "\" colour=0000FF kind=10"; };
  const std::string cleared = "player state refresh cleared";
  EXPECT_EQ(Run(failed(5, 0, 4)), Lines{cleared});
  journal.facts.skillFailureNotices = true;
  EXPECT_EQ(Run(failed(5, 0, 4)), (Lines{cleared, red("#1460")}));
  EXPECT_EQ(Run(failed(1, 7, 0)), (Lines{cleared, "chat window up", red("#383"), red("#1304")}));
  EXPECT_EQ(Run(failed(1, 1, 0)), (Lines{cleared, "chat window up", "emotion request no longer pending", red("#160")}));
  EXPECT_EQ(Run(failed(1, 0, 86)), (Lines{cleared, red("#0")}));
  EXPECT_EQ(Run(failed(0, 1234, 86)), (Lines{cleared, red("#1234")}));
  EXPECT_EQ(Run(failed(0, 0, 25)), (Lines{cleared, red("#1864")}));
  EXPECT_EQ(Run(failed(0, 14, 78)), (Lines{cleared, red("#1692")}));
  EXPECT_EQ(Run(failed(0, 0, 38)), Lines{cleared});
  EXPECT_EQ(Run(failed(0, 0, 200)), Lines{cleared});
  EXPECT_EQ(Run(failed(0, 0, 1, 1)), Lines{cleared});
  const Lines stun = Run(failed(2218, 0, 10));
  EXPECT_EQ(CountOf(stun, "actor 2000001 message 143"), 4);
}

// Numbered effect notices: the colour number over any actor, the player's
// own points raised only for the player and only when they change.
TEST_F(MapUpdateHandlersTest, EffectNoticesShowNumbersAndRaisePoints) {
  journal.facts.actors = {{300, 1002}};
  auto notice64 = [](uint32_t id, uint32_t effect, uint32_t low, uint32_t high) {
    return UpdatePacket(0x0B69, 18, {{2, id, 4}, {6, effect, 4}, {10, low, 4}, {14, high, 4}});
  };
  Lines lines = Run(notice64(300, 331, 40, 0));
  EXPECT_EQ(lines, (Lines{"actor 300 message 88 40 4278255360 114", "effect 331 launched on actor 300"}));
  EXPECT_EQ(journal.facts.hp, 100);
  lines = Run(notice64(self, 331, 0, 0));
  EXPECT_EQ(CountOf(lines, "hp raised"), 0);
  lines = Run(notice64(self, 332, 5, 0));
  EXPECT_TRUE(Has(lines, "sp raised to 55, status refreshed"));
  EXPECT_EQ(Run(notice64(300, 100, 5, 0)), Lines{"effect 100 launched on actor 300"});
  lines = Run(UpdatePacket(0x0284, 14, {{2, 300, 4}, {6, 659, 4}, {10, -5, 4}}));
  EXPECT_TRUE(Has(lines, "actor 300 message 88 -5 4294901760 114"));
  EXPECT_TRUE(Run(notice64(301, 331, 40, 0)).empty());
}

// The statistics dump: five lines in two colours.
TEST_F(MapUpdateHandlersTest, StatisticsDump) {
  Bytes dump(42, 0);
  dump[0] = 0x14, dump[1] = 0x02;
  for (int i = 0; i < 12; ++i) dump[static_cast<size_t>(2 + i)] = static_cast<uint8_t>(i + 1);
  const Lines lines = Run(dump);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0],
            "chat 1 \"             STR=  1      AGI=  3      VIT=  5      INT=  7      DEX=  9      LUK=11\" "
            "colour=00FFFF kind=0");
  EXPECT_NE(lines[1].find("colour=00FF37"), std::string::npos);
}
