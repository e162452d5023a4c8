// Skill-use notifications through the dispatcher into a journal: the common
// steps of a use without damage, the built-in rows and the default path.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "JournalFixture.h"
#include "mode/skillrows/SkillRowTable.h"
#include "mode/skillrows/SkillUseRows.h"

using journaltest::Writer;

namespace {

constexpr uint32_t kPlayer = 2000001;  // the journal's account id
constexpr uint32_t kOther = 2000050;
constexpr uint32_t kTarget = 2000060;
constexpr uint32_t kMonster = 2000070;

class SkillUsePacketsTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.facts.actors[kOther] = 7;
    journal.facts.actors[kTarget] = 4001;
    journal.facts.actors[kMonster] = 1002;
  }
  static Bytes NoDamage(uint16_t skill, int16_t amount, uint32_t target, uint32_t source, uint8_t result = 1) {
    return Writer(0x011A).Int(skill, 2).Int(amount, 2).Int(target, 4).Int(source, 4).Int(result, 1).bytes;
  }
  static Bytes NoDamage32(uint16_t skill, int32_t amount, uint32_t target, uint32_t source, uint8_t result = 1) {
    return Writer(0x09CB).Int(skill, 2).Int(amount, 4).Int(target, 4).Int(source, 4).Int(result, 1).bytes;
  }
  // 0x01DE (0x0114 and 0x0115 with a 16-bit damage, 0x0115 with a cell).
  static Bytes Use(uint16_t id, uint16_t skill, uint32_t source, uint32_t target, int32_t damage, int16_t level,
                   int16_t hits, int cellX = 0, int cellY = 0) {
    Writer w(id);
    w.Int(skill, 2).Int(source, 4).Int(target, 4).Int(123456, 4).Int(300, 4).Int(200, 4);
    if (id == 0x0115) w.Int(cellX, 2).Int(cellY, 2);
    return w.Int(damage, id == 0x01DE ? 4 : 2).Int(level, 2).Int(hits, 2).Int(6, 1).bytes;
  }
  static Bytes Ground(uint16_t skill, uint32_t source, int16_t level, int16_t x, int16_t y) {
    return Writer(0x0117).Int(skill, 2).Int(source, 4).Int(level, 2).Int(x, 2).Int(y, 2).Int(99, 4).bytes;
  }
  static std::string Id(uint32_t id) { return std::to_string(id); }
};

}  // namespace

// Every id has one row, and every row parses: the rows of every slice.
TEST(SkillRowTable, EveryIdOnceAndEveryRowParses) {
  const skillrows::SkillRowTable& table = skillrows::BuiltInSkillRows();
  EXPECT_TRUE(table.Errors().empty()) << table.Errors().front();
  const std::vector<int> ids = table.Ids();
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
  // The ids of 1-499 that have a row (12, 15, 18, 24 and 264 show nothing and
  // have none), and a few that take the default path.
  for (int id : {6, 9, 28, 131, 211, 234, 237, 334, 425, 447, 458, 461, 494, 495})
    EXPECT_NE(table.Find(id), nullptr) << id;
  for (int id : {1, 5, 12, 15, 18, 24, 264, 459 + 40, 600}) EXPECT_EQ(table.Find(id), nullptr) << id;
  for (const skillrows::SkillRowSlice& slice : skillrows::SkillRowSlices())
    EXPECT_FALSE(slice.text.empty()) << slice.number;
}

TEST_F(SkillUsePacketsTest, HealShowsItsEffectByAmount) {
  // 199 is below every threshold: effect 7; 4000 the top one.
  Lines lines = Run(NoDamage(28, 199, kTarget, kOther));
  EXPECT_TRUE(Has(lines, "attach 7 to T(" + Id(kTarget) + ")"));
  EXPECT_TRUE(Has(lines, "msg 88 199 4278255360 114 on T(" + Id(kTarget) + ")"));
  lines = Run(NoDamage(28, 4000, kTarget, kOther));
  EXPECT_TRUE(Has(lines, "attach 325 to T(" + Id(kTarget) + ")"));
  EXPECT_TRUE(Has(lines, "msg 88 4000 4278255360 114 on T(" + Id(kTarget) + ")"));
  EXPECT_EQ(CountOf(lines, "attach"), 1);
  // No target: the row stops, the common steps stay.
  lines = Run(NoDamage(28, 2000, 999, kOther));
  EXPECT_EQ(CountOf(lines, "attach"), 0);
  EXPECT_TRUE(Has(lines, "shout skill 28 by " + Id(kOther) + " value 2000"));
}

TEST_F(SkillUsePacketsTest, ProbeWritesTheChatLineOnlyForThePlayer) {
  journal.facts.messages[1617] = "%s has %d";
  journal.Answer("actor name", [](uint32_t) { return std::string("Mira"); });
  journal.Answer("position", [](uint32_t) { return C3dVector(1.0f, 2.0f, 3.0f); });
  const Lines mine = Run(NoDamage(211, 3, kTarget, kPlayer));
  const std::string t = "T(" + Id(kTarget) + ")";
  EXPECT_EQ(std::vector<std::string>(mine.end() - 3, mine.end()),
            (Lines{"chat \"Mira has 3\" colour C8C8FF kind 15", "attach 274 to " + t + " aimed (1,2,3)",
                   "attach 268 to " + t}));
  const Lines theirs = Run(NoDamage(211, 3, kTarget, kOther));
  EXPECT_EQ(CountOf(theirs, "chat"), 0);
  EXPECT_TRUE(Has(theirs, "attach 268 to " + t));
}

TEST_F(SkillUsePacketsTest, WindEffectsAreClearedThenShownOnceByLevel) {
  // Skill 425 at level 3: 461 and 469 each leave as often as S carries them.
  // (each question takes one away, as message 109 would)
  std::map<int, int> carried{{461, 2}, {469, 1}};
  journal.Answer("carries", [&](uint32_t, int effect) { return carried[effect]-- > 0; });
  const std::string s = "S(" + Id(kOther) + ")";
  const Lines lines = Run(NoDamage(425, 3, kTarget, kOther));
  const Lines expected{"sound \"effect\\\\T_\\xB9\\xD9\\xB6\\xF7\\xB9\\xE6\\xC3\\xE2.wav\" at (0,0,0)",
                       "msg 109 461 0 0 on " + s, "msg 109 461 0 0 on " + s, "attach 461 to " + s,
                       "msg 109 469 0 0 on " + s, "attach 469 to " + s};
  EXPECT_EQ(Lines(lines.end() - long(expected.size()), lines.end()), expected);
  // An amount of -5 counts as level 1 (effect 467) while the shout gets -5.
  const Lines low = Run(NoDamage(425, -5, kTarget, kOther));
  EXPECT_TRUE(Has(low, "attach 467 to " + s));
  EXPECT_TRUE(Has(low, "shout skill 425 by " + Id(kOther) + " value -5"));
  EXPECT_TRUE(Has(Run(NoDamage(425, 20, kTarget, kOther)), "attach 476 to " + s));
}

TEST_F(SkillUsePacketsTest, UnitSkillFacesTheUnitAndSendsTheCompanion) {
  constexpr uint32_t kUnit = 5000;
  journal.facts.skills.insert(kUnit);
  journal.Answer("position", [](uint32_t id) { return C3dVector(id == kUnit ? 50.0f : 0.0f, 0.0f, 7.0f); });
  const Lines lines = Run(NoDamage(131, 1, kUnit, kOther));
  EXPECT_TRUE(Has(lines, "actor " + Id(kOther) + " faces unit 5000"));
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()),
            (Lines{"attach 111 to U(5000)", "companion of S(" + Id(kOther) + ") flies to (50,0,7)"}));
  // No unit: nothing of the row.
  journal.facts.skills.clear();
  EXPECT_EQ(CountOf(Run(NoDamage(131, 1, kUnit, kOther)), "attach"), 0);
}

TEST_F(SkillUsePacketsTest, LevelNineIsNotCappedAbove) {
  const Lines lines = Run(NoDamage32(9, 70000, kTarget, kOther));
  EXPECT_TRUE(Has(lines, "msg 88 70000 4278190335 114 on T(" + Id(kTarget) + ")"));
  EXPECT_EQ(CountOf(lines, "shout"), 0);  // not a monster, skill 9: no shout
  EXPECT_TRUE(Has(Run(NoDamage32(9, -3, kTarget, kOther)), "msg 88 1 4278190335 114 on T(" + Id(kTarget) + ")"));
}

TEST_F(SkillUsePacketsTest, CommonStepsOfUserAndTarget) {
  journal.Answer("monster skill motion", [](int job, int skill) {
    return job == 1002 && skill == 28 ? std::optional<std::pair<int, int>>({3, 0}) : std::nullopt;
  });
  // Result 0: shout, state and facing, nothing of the row.
  EXPECT_EQ(Run(NoDamage(28, 500, kTarget, kOther, 0)),
            (Lines{"shout skill 28 by " + Id(kOther) + " value 500", "actor " + Id(kOther) + " state 7",
                   "actor " + Id(kOther) + " faces actor " + Id(kTarget)}));
  // A monster with a motion: the motion and a shout, no motion state.
  EXPECT_EQ(Run(NoDamage(28, 500, kTarget, kMonster, 0)),
            (Lines{"actor " + Id(kMonster) + " action 16 once", "shout skill 28 by " + Id(kMonster) + " value 500",
                   "actor " + Id(kMonster) + " faces actor " + Id(kTarget)}));
  // A cell skill faces the cell; 334 shouts the target id; a state of 1 stays 1 only from 1.
  EXPECT_TRUE(Has(Run(NoDamage(12, 1, 0x00100020, kOther)), "actor " + Id(kOther) + " faces cell 16,32"));
  EXPECT_TRUE(Has(Run(NoDamage(334, 1, kTarget, kOther)), "shout skill 334 by " + Id(kOther) + " value " + Id(kTarget)));
  journal.Answer("skill motion state", [](int) { return 1; });
  EXPECT_TRUE(Has(Run(NoDamage(6, 1, kTarget, kOther)), "actor " + Id(kOther) + " state 7"));
  journal.Answer("actor state", [](uint32_t) { return 1; });
  EXPECT_TRUE(Has(Run(NoDamage(6, 1, kTarget, kOther)), "actor " + Id(kOther) + " state 1"));
  // The same actor as user and target does not turn; no user: nothing but the row.
  EXPECT_EQ(CountOf(Run(NoDamage(6, 1, kOther, kOther)), "actor " + Id(kOther) + " faces"), 0);
  EXPECT_EQ(Run(NoDamage(6, 1, kTarget, 999)), (Lines{"attach 67 to T(" + Id(kTarget) + ")"}));
}

// A monster is told by the user's own job, whatever form it shows; the form
// it shows names it in the monster skill table. Only a monster's motion
// keeps the user out of the skill's motion state.
TEST_F(SkillUsePacketsTest, TheUsersOwnJobTellsAMonsterAndOnlyAMonstersMotionKeepsItsState) {
  constexpr uint32_t kCostumed = 2000080, kTransformed = 2000090;
  journal.facts.actors[kCostumed] = 22;  // a monster in a costume
  journal.facts.ownJobs[kCostumed] = 1002;
  journal.facts.actors[kTransformed] = 1002;  // a player in a monster's form
  journal.facts.ownJobs[kTransformed] = 7;
  journal.Answer("monster skill motion", [](int job, int skill) {
    return (job == 22 || job == 7 || job == 1002) && (skill == 28 || skill == 9)
               ? std::optional<std::pair<int, int>>({3, 0})
               : std::nullopt;
  });
  const auto faces = [](uint32_t id) { return "actor " + Id(id) + " faces actor " + Id(kTarget); };
  const struct {
    const char* what;
    uint32_t user;
    uint16_t skill;
    Lines lines;
  } cases[] = {
      {"a costumed monster: its motion and its shout", kCostumed, 28,
       {"actor " + Id(kCostumed) + " action 16 once", "shout skill 28 by " + Id(kCostumed) + " value 500",
        faces(kCostumed)}},
      {"a player in a monster's form: its shout and its state", kTransformed, 28,
       {"shout skill 28 by " + Id(kTransformed) + " value 500", "actor " + Id(kTransformed) + " state 7",
        faces(kTransformed)}},
      {"skill 9 of a player: the motion, then the state, no shout", kOther, 9,
       {"actor " + Id(kOther) + " action 16 once", "actor " + Id(kOther) + " state 7", faces(kOther)}},
      {"skill 9 of a monster: the motion and the shout, no state", kMonster, 9,
       {"actor " + Id(kMonster) + " action 16 once", "shout skill 9 by " + Id(kMonster) + " value 500",
        faces(kMonster)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(NoDamage(c.skill, 500, kTarget, c.user, 0)), c.lines);
  }
  // The skill uses with damage and on a cell tell a monster the same way: the
  // costumed monster takes its motion without a shout, and on a cell only the
  // monsters' two effects.
  const Lines hit = Run(Use(0x0114, 28, kCostumed, kTarget, 1, 2, 1));
  EXPECT_EQ(CountOf(hit, "shout"), 0);
  EXPECT_TRUE(Has(hit, "actor " + Id(kCostumed) + " action 16 once"));
  EXPECT_TRUE(Has(Run(Use(0x0114, 28, kTransformed, kTarget, 1, 2, 1)), "shout skill 28 by " + Id(kTransformed) + " value 2"));
  const Lines cell = Run(Ground(47, kCostumed, 1, 10, 20));
  EXPECT_EQ(CountOf(cell, "arrow") + CountOf(cell, "shout"), 0);
  EXPECT_EQ(CountOf(Run(Ground(47, kTransformed, 1, 10, 20)), "arrow"), 9);
}

TEST_F(SkillUsePacketsTest, HomunculusGoesOnlyForThePlayer) {
  EXPECT_TRUE(Has(Run(NoDamage(244, 1, kPlayer, kPlayer)), "homunculus windows closed, data cleared"));
  EXPECT_EQ(CountOf(Run(NoDamage(244, 1, kOther, kOther)), "homunculus"), 0);
}

TEST_F(SkillUsePacketsTest, UnlistedSkillsTakeTheScriptAndTheVisualAction) {
  const Lines lines = Run(NoDamage(2000, 4, kTarget, 999));
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()),
            (Lines{"scripted effect of skill 2000 amount 4 by 0 on " + Id(kTarget),
                   "visual action of skill 2000 amount 4 by 0 on " + Id(kTarget)}));
  // Silent skills show nothing at all after the common steps.
  EXPECT_EQ(CountOf(Run(NoDamage(15, 1, kTarget, kOther)), "scripted"), 0);
}

TEST(SkillRowTable, UseAndGroundRowsParse) {
  for (const skillrows::SkillRowTable* table :
       {&skillrows::SkillHitRows(), &skillrows::SkillHitTargetRows(), &skillrows::GroundSkillRows()}) {
    EXPECT_TRUE(table->Errors().empty()) << table->Errors().front();
    EXPECT_GT(table->RowCount(), 10u);
  }
}

TEST_F(SkillUsePacketsTest, SkillUseHandsTheRecordToTheUser) {
  const std::string o = Id(kOther), t = Id(kTarget);
  // Each version fills the same record; 0 hits go on as sent.
  struct Case {
    Bytes packet;
    std::string line;
  } cases[] = {
      {Use(0x0114, 5, kOther, kTarget, -7, 3, 0),
       "actor " + o + " uses skill 5 on " + t + ": damage -7 level 3 hits 0 type 6 cell -1,-1 delays 300/200"},
      {Use(0x0115, 5, kOther, kTarget, 90, 3, 40, 17, 23),
       "actor " + o + " uses skill 5 on " + t + ": damage 90 level 3 hits 40 type 6 cell 17,23 delays 300/200"},
      {Use(0x01DE, 5, kOther, kTarget, 70000, 3, 2),
       "actor " + o + " uses skill 5 on " + t + ": damage 70000 level 3 hits 2 type 6 cell -1,-1 delays 300/200"},
  };
  for (const Case& c : cases) {
    const Lines lines = Run(c.packet);
    EXPECT_TRUE(Has(lines, c.line)) << c.line;
    EXPECT_TRUE(Has(lines, "shout skill 5 by " + o + " value 3"));
  }
  // A ground unit as the user: it gets the record, the shout has no actor.
  journal.facts.skills.insert(4000);
  const Lines unit = Run(Use(0x0114, 5, 4000, kTarget, 1, 2, 1));
  EXPECT_EQ(unit, (Lines{"unit 4000 uses skill 5 on " + t + ": damage 1 level 2 hits 1 type 6 cell -1,-1 delays 300/200",
                         "shout skill 5 by 0 value 2"}));
  // A monster: its motion, no shout (0x01DE shouts for kinds 10, 13, 14).
  journal.Answer("monster skill motion", [](int, int) { return std::optional<std::pair<int, int>>({2, 1}); });
  const Lines monster = Run(Use(0x0114, 5, kMonster, kTarget, 1, 2, 1));
  EXPECT_EQ(CountOf(monster, "shout"), 0);
  EXPECT_TRUE(Has(monster, "actor " + Id(kMonster) + " action 8 looping"));
  journal.Answer("actor kind", [](uint32_t) { return 13; });
  EXPECT_EQ(CountOf(Run(Use(0x01DE, 5, kMonster, kTarget, 1, 2, 1)), "shout"), 1);
}

TEST_F(SkillUsePacketsTest, DamageUseRunsTheHitActionAndBuiltInEffects) {
  // Skill 2242 on the player shows nothing at all; on another target it does.
  EXPECT_TRUE(Run(Use(0x01DE, 2242, kOther, kPlayer, 10, 1, 1)).empty());
  EXPECT_TRUE(Has(Run(Use(0x01DE, 2242, kOther, kTarget, 10, 1, 1)),
                  "visual hit action of skill 2242 by " + Id(kOther) + " on " + Id(kTarget) + " unit 0"));
  // Four effects normally, three in the minimum mode.
  EXPECT_EQ(CountOf(Run(Use(0x01DE, 2477, kOther, kTarget, 10, 1, 1)), "start"), 4);
  journal.Answer("minimum effects", [] { return true; });
  const Lines minimum = Run(Use(0x01DE, 2477, kOther, kTarget, 10, 1, 1));
  EXPECT_EQ(CountOf(minimum, "start"), 3);
  EXPECT_TRUE(Has(minimum, "start 1498 owner " + Id(kOther) + " at (0,0,0) target 0 extra -1 delay 200"));
  // The frame delay gives d=M; no user: the first table does not run, the second does.
  journal.Answer("frame delay", [](uint32_t) { return 2.5f; });
  EXPECT_TRUE(Has(Run(Use(0x01DE, 737, kOther, kTarget, 1, 1, 1)),
                  "start 1427 owner " + Id(kTarget) + " at (0,0,0) target 0 extra -1 delay 350"));
  EXPECT_EQ(CountOf(Run(Use(0x01DE, 737, 999, kTarget, 1, 1, 1)), "start"), 0);
  EXPECT_TRUE(Has(Run(Use(0x01DE, 2329, 999, kTarget, 1, 1, 1)),
                  "start 1572 owner " + Id(kTarget) + " at (0,0,0) target 0 extra -1 delay 100"));
  // The older versions run none of it.
  EXPECT_EQ(CountOf(Run(Use(0x0114, 2329, kOther, kTarget, 1, 1, 1)), "start"), 0);
}

TEST_F(SkillUsePacketsTest, PsychicWaveColumnFollowsTheLevelWithinABound) {
  journal.Answer("cell position", [](int x, int y) { return C3dVector(float(x), 4.0f, float(y)); });
  const Lines three = Run(Ground(736, kOther, 3, 10, 20));
  std::vector<std::string> starts;
  for (const std::string& l : three)
    if (l.rfind("start", 0) == 0) starts.push_back(l);
  ASSERT_EQ(starts.size(), 10u);
  for (int i = 0; i < 5; ++i) {
    const std::string tail = " owner 0 at (10,4,20) target 0 extra -1 delay " + std::to_string(i * 500);
    EXPECT_EQ(starts[2 * i], "start 1288" + tail);
    EXPECT_EQ(starts[2 * i + 1], "start 1289" + tail);
  }
  EXPECT_TRUE(Has(three, "actor " + Id(kOther) + " uses skill 736 on cell 10,20 level 3"));
  // Level -2: the sound and the user's effect, no column.
  const Lines low = Run(Ground(736, kOther, -2, 10, 20));
  EXPECT_EQ(CountOf(low, "start"), 0);
  EXPECT_EQ(CountOf(low, "sound"), 1);
  EXPECT_TRUE(Has(low, "attach 886 to S(" + Id(kOther) + ")"));
  // A 16-bit level does not make thousands of effects.
  EXPECT_EQ(CountOf(Run(Ground(2449, kOther, 32767, 10, 20)), "start"), 2 * skillrows::kWaveRounds);
}

TEST_F(SkillUsePacketsTest, GroundSkillsOfPlayersAndMonsters) {
  // Arrows to the user and the eight cells around; a monster gets none and no shout.
  EXPECT_EQ(CountOf(Run(Ground(47, kOther, 1, 10, 20)), "arrow"), 9);
  const Lines monster = Run(Ground(47, kMonster, 1, 10, 20));
  EXPECT_EQ(CountOf(monster, "arrow") + CountOf(monster, "shout"), 0);
  EXPECT_TRUE(Has(Run(Ground(712, kMonster, 1, 10, 20)), "attach 409 to S(" + Id(kMonster) + ")"));
  EXPECT_EQ(CountOf(Run(Ground(736, kMonster, 1, 10, 20)), "start"), 6);
  // Unlisted skills go to the visual action, with or without a user.
  EXPECT_EQ(Run(Ground(91, 999, 5, 10, 20)),
            (Lines{"shout skill 91 by 0 value 5", "visual ground action of skill 91 at 10,20 level 5 by 0"}));
  // 2417's follow-ups need the attached effect.
  EXPECT_EQ(CountOf(Run(Ground(2417, kOther, 1, 10, 20)), "camera shake"), 1);
  journal.Answer("attach made", [](int) { return false; });
  EXPECT_EQ(CountOf(Run(Ground(2417, kOther, 1, 10, 20)), "camera shake"), 0);
}

TEST_F(SkillUsePacketsTest, ShortPackets) {
  EXPECT_EQ(FeedMalformed("skill use", 0, "skill", "skill"), 6);
  const Bytes whole = NoDamage(6, 1, kTarget, kOther);
  EXPECT_TRUE(Run(Bytes(whole.begin(), whole.end() - 1)).empty());
}
