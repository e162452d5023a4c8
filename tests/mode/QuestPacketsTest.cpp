// The quests group through the journal: the quest list at map entry (both
// versions), quests added (both versions), removed and (de)activated, the
// three kinds of kill-count updates, and every quest id fed short, id-only and
// inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

#include "mode/handlers/quests/QuestPort.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

// Builds quest packets field by field, runs them through the journal and checks both the lines
// that come out and the records left in the quest book. Added and List share PutTarget, so one
// Target value can be laid out in the narrow or the wide version of either packet. The book that
// Book() returns is the one the handlers write to, and it keeps its quests from one Run to the
// next within a test. A quest already in it is not loaded again, so tests that need a fresh load
// use a new id or call ClearOngoing first.
struct Target {
  int64_t key;
  uint32_t conditions;
  int32_t mob;
  int16_t values[4];  // min level, max level, current, goal (added quests carry no current)
  std::string name;
};

// A target as the lists (wide: 0x0AFF) or the added quests (wide: 0x0B0C) lay it out.
void PutTarget(Writer& w, const Target& t, bool wide, bool list) {
  // Only the key changes width between versions. An added target is 42 bytes narrow and 46 wide;
  // in a list the extra current count makes it 44 and 48.
  w.Int(t.key, wide ? 8 : 4).Int(t.conditions, 4).Int(t.mob, 4).Int(t.values[0], 2).Int(t.values[1], 2);
  if (list) w.Int(t.values[2], 2);
  w.Int(t.values[3], 2).Name(t.name, 24);
}

Bytes Added(bool wide, uint32_t quest, int active, uint32_t end, int16_t count, const std::vector<Target>& targets) {
  Writer w(wide ? 0x0B0C : 0x09F9);
  w.Int(quest, 4).Int(active, 1).Int(1600000000, 4).Int(end, 4).Int(count, 2);
  // Three target slots are written whatever the count field says, the unused ones as zeros, so the
  // packet has one size per version: 17 + 3 * 42 = 143 bytes narrow, 155 wide. The count can
  // therefore contradict the slots on purpose.
  for (size_t i = 0; i < 3; ++i) PutTarget(w, i < targets.size() ? targets[i] : Target{}, wide, false);
  return w.bytes;
}

struct ListQuest {
  uint32_t id;
  int active;
  int32_t end;
  std::vector<Target> targets;
};

// The count is passed apart from the quests so that a test can announce more, or fewer, than the
// packet carries.
Bytes List(bool wide, int32_t count, const std::vector<ListQuest>& quests) {
  Writer w(wide ? 0x0AFF : 0x09F8);
  w.Int(0, 2).Int(count, 4);
  for (const ListQuest& q : quests) {
    // Unlike the added packet, a list entry carries as many targets as it announces, so an entry's
    // size is 15 bytes plus its targets.
    w.Int(q.id, 4).Int(q.active, 1).Int(0, 4).Int(q.end, 4).Int(static_cast<int64_t>(q.targets.size()), 2);
    for (const Target& t : q.targets) PutTarget(w, t, wide, true);
  }
  return w.Sized();
}

// The four numbers are minimum level, maximum level, current and goal: this one shows as 0/10.
const Target kPoring{7001, 0, 1002, {0, 0, 0, 10}, "Poring"};
// Has conditions, a minimum level of 10 and no name, so any text for it has to be made from those
// fields.
const Target kAnyWater{7002, 0x20010, 31999, {10, 0, 0, 5}, ""};

class QuestHandlersTest : public journaltest::JournalTest {
 protected:
  // Returns a reference, which lets tests change the stored record as well as read it, for
  // instance to set a title that the packets do not carry.
  state::QuestBook& Book() { return journal.Port<QuestPort>().Book(); }
};

}  // namespace

TEST_F(QuestHandlersTest, BothAddedVersionsGiveTheSameRecordAndAnnounceIt) {
  const std::vector<Target> targets = {kPoring, kAnyWater};
  const Lines narrow = Run(Added(false, 1100, 1, 0, 2, targets));
  // The added packet has no current count, so it starts at 0 of 10. A message the test gave no
  // text appears as # and its number.
  EXPECT_EQ(narrow, (Lines{"quest loaded 1100 active=1 target(key=7001 mob=1002 \"Poring\" 0/10) "
                           "target(key=7002 mob=31999 \"\" 0/5)",
                           "quest windows refreshed", "window 143 made", "chat 1 \"#1374\" colour=00FFFF kind=18"}));
  // Without this the wide packet would meet a known quest and only change its state, and the two
  // outputs could not be equal.
  Book().ClearOngoing();
  EXPECT_EQ(Run(Added(true, 1100, 1, 0, 2, targets)), narrow);
  const state::QuestInfo& info = Book().Info(1100);
  EXPECT_EQ(info.targets[1].conditions, 0x20010u);
  EXPECT_EQ(info.targets[1].minLevel, 10);
  EXPECT_EQ(info.endHour, 0);
  EXPECT_EQ(info.endMinute, 0);
}

TEST_F(QuestHandlersTest, AKnownQuestOnlyChangesItsState) {
  Run(Added(false, 1100, 1, 0, 1, {kPoring}));
  // The second packet names another target, yet the stored one stays (monster 1002, not 31999).
  // Only the state goes from 1 to 0, and nothing is loaded or announced.
  EXPECT_EQ(Run(Added(true, 1100, 0, 0, 1, {kAnyWater})), (Lines{"quest windows refreshed"}));
  EXPECT_EQ(Book().Info(1100).state, 0);
  EXPECT_EQ(Book().Info(1100).targets[0].mobId, 1002);
  // The server's answer to a (de)activation request.
  Run(Writer(0x02B7).Int(1100, 4).Int(1, 1).bytes);
  EXPECT_EQ(Book().Info(1100).state, 1);
  // A state for a quest not in the book still refreshes the windows but must not create a record.
  EXPECT_EQ(Run(Writer(0x02B7).Int(999, 4).Int(1, 1).bytes), (Lines{"quest windows refreshed"}));
  EXPECT_EQ(Book().Find(999), nullptr);
}

TEST_F(QuestHandlersTest, TargetTextsFollowTheTargetId) {
  // The ids sit at the edges where the source of the text changes: 1001 and 3998 keep the packet's
  // own text while 1000 and 3999 take the job name. For 10363 the text is a map name: it gains
  // .rsw and goes through the display name lookup, which hands it back unchanged here.
  const struct {
    int32_t id;
    std::string text;
  } cases[] = {{1000, "job1000"},   {1001, "Orc"},     {1500, "Orc"},    {3998, "Orc"},  {3999, "job3999"},
               {4249, "#3558"},     {4250, "#3559"},   {20021, "Orc"},   {31999, "Orc"}, {32000, "job32000"},
               {10363, "Orc.rsw"}};
  uint32_t quest = 2000;
  for (const auto& c : cases) {
    for (bool list : {false, true}) {
      const Target t{1, 0, c.id, {}, "Orc"};
      // Each run needs an unused id, since a known quest would keep its earlier target. Just one
      // branch of the conditional is evaluated, so the id rises once per run.
      Run(list ? List(true, 1, {{++quest, 1, 0, {t}}}) : Added(true, ++quest, 1, 0, 1, {t}));
      EXPECT_EQ(Book().Info(quest).targets[0].name, c.text) << c.id << (list ? " list" : " added");
    }
  }
  journal.Answer("map display name", [](std::string_view rsw) { return "Map of " + std::string(rsw); });
  Run(Added(false, 3000, 1, 0, 1, {Target{1, 0, 10363, {}, "prt_fild08"}}));
  EXPECT_EQ(Book().Info(3000).targets[0].name, "Map of prt_fild08.rsw");
  // A display name longer than a target's text is cut to 50 bytes.
  journal.Answer("map display name", [](std::string_view) { return std::string(80, 'M'); });
  Run(Added(false, 3001, 1, 0, 1, {Target{1, 0, 10363, {}, "x"}}));
  EXPECT_EQ(Book().Info(3001).targets[0].name, std::string(50, 'M'));
}

TEST_F(QuestHandlersTest, AHuntCountAboveThreeKeepsThreeTargets) {
  // The packet has room for three targets only, so a count of 5 must be held to 3 before it is
  // used to index them.
  const Lines lines = Run(Added(false, 1200, 1, 0, 5, {kPoring, kAnyWater, kPoring}));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Book().Info(1200).huntCount, 3);
  EXPECT_EQ(Book().Info(1200).targets[2].key, 7001);
  // The count is signed: -4 becomes 0, and the filled first slot is not used.
  Run(Added(false, 1201, 1, 0, -4, {kPoring}));
  EXPECT_EQ(Book().Info(1201).huntCount, 0);
}

TEST_F(QuestHandlersTest, TheListLoadsNewQuestsAndSkipsKnownOnesBySize) {
  for (bool wide : {false, true}) {
    // Makes 11 and 12 new again for the wide pass, which would otherwise load nothing.
    Book().ClearOngoing();
    Run(Added(wide, 10, 1, 0, 1, {kPoring}));
    // Quest 10 is known, but its two targets must still be stepped over, 88 bytes narrow and 96
    // wide, to reach quest 11. The same goes for the fourth target of 11: it is not kept, yet its
    // bytes must be consumed or 12 would be misread.
    const Lines lines = Run(List(wide, 3,
                                 {{10, 0, 0, {kPoring, kAnyWater}},  // known: only its state
                                  {11, 1, -5, {kPoring, kAnyWater, kPoring, kAnyWater}},
                                  {12, 1, 0, {}}}));
    EXPECT_EQ(lines, (Lines{"quest loaded 11 active=1 target(key=7001 mob=1002 \"Poring\" 0/10) "
                            "target(key=7002 mob=31999 \"\" 0/5) target(key=7001 mob=1002 \"Poring\" 0/10)",
                            "quest loaded 12 active=1", "quest windows refreshed"}))
        << wide;
    EXPECT_EQ(Book().Info(10).state, 0);
    EXPECT_EQ(Book().Info(11).huntCount, 3);
  }
  // A count of 0 or below only refreshes.
  EXPECT_EQ(Run(List(false, -1, {})), (Lines{"quest windows refreshed"}));
}

TEST_F(QuestHandlersTest, AListCountingMoreQuestsThanItCarriesStopsAtTheLastWholeOne) {
  // The whole packet is 8 + 59 + 103 = 170 bytes, far less than a million quests would need, so
  // reading has to stop by size and not by count.
  Bytes packet = List(false, 1000000, {{20, 1, 0, {kPoring}}, {21, 1, 0, {kPoring, kPoring}}});
  packet.resize(packet.size() - 10);  // the second quest's last objective cut
  // The length field is set to the new size, 160, so that the packet is consistent apart from its
  // count and the cut target.
  packet[2] = static_cast<uint8_t>(packet.size()), packet[3] = static_cast<uint8_t>(packet.size() >> 8);
  const Lines lines = Run(packet);
  EXPECT_EQ(CountOf(lines, "quest loaded"), 1);
  // The first target of quest 21 is complete, but a partly read quest must not enter the book.
  EXPECT_EQ(Book().Find(21), nullptr);
  EXPECT_TRUE(Has(lines, "quest windows refreshed"));
}

TEST_F(QuestHandlersTest, RemovalNamesTheQuestsTitle) {
  journal.facts.messages[1611] = "%s was given up";
  Run(Added(false, 30, 1, 0, 0, {}));
  Book().Find(30)->title = "Lost Ring";
  EXPECT_EQ(Run(Writer(0x02B4).Int(30, 4).bytes),
            (Lines{"quest windows refreshed", "chat 1 \"Lost Ring was given up\" colour=00FFFF kind=18"}));
  EXPECT_EQ(Book().Find(30), nullptr);
  // Removing it again finds no record, so the title is empty; the notice still comes.
  EXPECT_EQ(Run(Writer(0x02B4).Int(30, 4).bytes),
            (Lines{"quest windows refreshed", "chat 1 \" was given up\" colour=00FFFF kind=18"}));
}

TEST_F(QuestHandlersTest, ObjectiveCountsFindTheObjectiveByKey) {
  journal.facts.messages[1610] = "%s: %s %d/%d";
  journal.facts.messages[2263] = "Water%d";
  journal.facts.messages[2275] = "Small";
  Target twin = kPoring;  // a second objective with the first one's key
  twin.mob = 1113;
  Run(Added(false, 40, 1, 0, 3, {kPoring, kAnyWater, twin}));
  Book().Find(40)->title = "Hunt";
  for (bool wide : {false, true}) {
    Writer w(wide ? 0x0AFE : 0x09FA);
    w.Int(0, 2).Int(0, 2);
    // The packet puts the goal before the current count, the reverse of the order shown in the
    // text.
    auto entry = [&](uint32_t quest, int64_t key, int goal, int current) {
      w.Int(quest, 4).Int(key, wide ? 8 : 4).Int(goal, 2).Int(current, 2);
    };
    entry(40, 7001, 10, 3);  // the first of the two objectives of this key
    entry(41, 7001, 10, 4);  // an unknown quest
    entry(40, 9999, 10, 5);  // no objective of this key
    entry(40, 7002, 5, 2);   // a condition objective
    // Four entries give two chat lines, one balloon holding both matches, and a single redraw at
    // the end. The nameless target is described by its condition texts and its minimum level.
    EXPECT_EQ(Run(w.Sized()),
              (Lines{"chat 1 \"Hunt: Poring 3/10\" colour=00FFFF kind=18",
                     "chat 1 \"Hunt: Water Small  Lv.10\\xA1\\xE3 2/5\" colour=00FFFF kind=18",
                     "quest balloon \"Poring [ 3 / 10 ]\" \"Water Small  Lv.10\\xA1\\xE3 [ 2 / 5 ]\"",
                     "quest progress redrawn"}))
        << wide;
    EXPECT_EQ(Book().Info(40).targets[0].current, 3);
    EXPECT_EQ(Book().Info(40).targets[2].current, 0);
    EXPECT_EQ(Book().Find(41), nullptr);
    // Clears the value written by the narrow pass, so that the wide pass has to write the 3
    // itself.
    Book().Find(40)->targets[0].current = 0;
  }
  // Nothing matched: no balloon.
  EXPECT_EQ(Run(Writer(0x09FA).Int(0, 2).Int(0, 2).Int(40, 4).Int(1, 4).Int(1, 2).Int(1, 2).Sized()),
            (Lines{"quest progress redrawn"}));
}

TEST_F(QuestHandlersTest, OldKillCountsMatchByMonsterFromTheEntrysOwnIndex) {
  const Target wolf{3, 0, 1013, {0, 0, 0, 8}, "Wolf"};
  Run(Added(false, 50, 1, 0, 2, {kPoring, wolf}));
  Writer w(0x08FE);
  w.Int(0, 2);
  // The search for entry i starts at objective i. Entry 0 starts at 0 and finds the wolf at 1;
  // entry 1 starts at 1, so the Poring at 0 stays at 0.
  w.Int(50, 4).Int(1013, 4).Int(8, 2).Int(6, 2);  // entry 0 names objective 1's monster
  w.Int(50, 4).Int(1002, 4).Int(10, 2).Int(9, 2);  // entry 1 cannot reach objective 0
  EXPECT_EQ(Run(w.Sized()), (Lines{"quest progress redrawn"}));
  EXPECT_EQ(Book().Info(50).targets[1].current, 6);
  EXPECT_EQ(Book().Info(50).targets[0].current, 0);
}

TEST_F(QuestHandlersTest, MalformedQuestPacketsNeverReadPastTheirBytes) {
  // 48 bytes is one wide list target, and 2139062143 is 0x7F7F7F7F, an id read from four 7F bytes.
  EXPECT_EQ(FeedMalformed("quests", 3 * 48, "quest loaded 2139062143", "quest loaded"), 10);
}
