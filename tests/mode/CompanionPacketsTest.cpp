// The companions group through the journal: the pet's information and its
// egg view, the talk and emotion split of the pet's talk packet, the
// homunculus's information in four versions, the starving warning, the
// mercenary's values, and every id of the group fed short and id-only packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "journal/handlers/companions/RecordingCompanionsPort.h"
#include "mode/handlers/companions/CompanionsPort.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

// Builds companion packets byte by byte, runs them through the handlers and compares the journal
// lines that come back, or the records left in journal.facts, with fixed expectations. The facts
// are both input and result: a test seeds names, messages or a record before a packet, and the
// handler reads and changes the same fields. They last from one Run to the next within a test, so
// the order of packets matters where an earlier value decides whether a later packet speaks.
constexpr uint32_t kPet = 3000001, kHomun = 3000002;

// The homunculus information of a version with the same values in each.
Bytes HomunPacket(uint16_t id, int hunger) {
  Writer w(id);
  w.Name("Lif", 24).Int(1, 1).Int(12, 2).Int(hunger, 2).Int(250, 2);
  if (id == 0x022E) w.Int(7, 4);
  for (int v = 11; v <= 18; ++v) w.Int(v, 2);
  // Only the widths differ between versions, never the order. 0x022E has two-byte hit and spell
  // points, 0x0B2F widens the hit points to four, 0x0B76 both, and 0x0BA4 also takes eight bytes
  // for each experience value. One wrong width shifts every field after it.
  const int hpWidth = id == 0x022E ? 2 : 4, spWidth = id == 0x022E || id == 0x0B2F ? 2 : 4;
  w.Int(300, hpWidth).Int(400, hpWidth).Int(50, spWidth).Int(60, spWidth);
  const int expWidth = id == 0x0BA4 ? 8 : 4;
  w.Int(1000, expWidth).Int(2000, expWidth);
  w.Int(3, 2).Int(2, 2);
  return w.bytes;
}

class CompanionHandlersTest : public journaltest::JournalTest {
 protected:
  // The actors map an id to its job. The talk test needs the entry for kPet, since an id without
  // one, such as kPet + 9, gives no lines.
  CompanionHandlersTest() {
    journal.facts.actors[kPet] = 1005;
    journal.facts.actors[kHomun] = 6001;
  }
};

}  // namespace

TEST_F(CompanionHandlersTest, HomunculusVersionsWithEqualValuesLeaveEqualRecords) {
  std::vector<std::string> records;
  for (uint16_t id : {0x022E, 0x0B2F, 0x0B76, 0x0BA4}) {
    // Starts each version from an empty record, so a field one version failed to read can't pass
    // with the value the previous one left.
    journal.facts.homun = {};
    Run(HomunPacket(id, 50));
    HomunInfo h = journal.facts.homun;
    h.equipment = 0;  // the first version alone carries it
    records.push_back(HomunJournalText(h));
  }
  EXPECT_EQ(records[0], "\"Lif\" present=off job=0 state=1 level=12 hunger=50 intimacy=250 equipment=0 "
                        "combat=11,12,13,14,15,16,17,18 hp=300 maxhp=400 sp=50 maxsp=60 exp=1000 next=2000 range=2 "
                        "v1=0 v2=0 v3=0 v5=0 v7=0 ai=0");
  for (const std::string& r : records) EXPECT_EQ(r, records[0]);
}

TEST_F(CompanionHandlersTest, StarvingWarnsOnceForEachHungerOfTheWarningSet) {
  journal.facts.messages[1018] = "starving";
  const auto warnings = [&](int hunger) { return CountOf(Run(HomunPacket(0x0BA4, hunger)), "chat 1 \"starving\""); };
  // The order of the calls is the test: 5 warns, the same 5 again is silent, 4 is outside the set,
  // and 10 and 1 each warn as a new hunger.
  EXPECT_EQ(warnings(5), 1);
  EXPECT_EQ(warnings(5), 0);
  EXPECT_EQ(warnings(4), 0);
  EXPECT_EQ(warnings(10), 1);
  EXPECT_EQ(warnings(1), 1);
}

TEST_F(CompanionHandlersTest, APetFromAnEggGoesToTheItemViewAndLeavesThePlayersPet) {
  journal.facts.petRecord.name = "Mine";
  // Level 10005 is read as an egg of level 5, that is 10000 plus the pet's level.
  const Bytes egg = Writer(0x01A2).Name("Egg%", 24).Int(1, 1).Int(10005, 2).Int(90, 2).Int(950, 2).Int(0, 2).Int(3, 2).bytes;
  const Lines lines = Run(egg);
  EXPECT_TRUE(Has(lines, "window 12 made"));
  EXPECT_TRUE(Has(lines, "pet in item view \"Egg%\" level=5 hunger=90 intimacy=950 accessory=0 renamed=1"));
  EXPECT_EQ(journal.facts.petRecord.name, "Mine");
  // The kind is taken over even from an egg, while the name stays the player's.
  EXPECT_EQ(journal.facts.petRecord.kind, 3);
  // Level 9999 is the player's own pet.
  Run(Writer(0x01A2).Name("Egg%", 24).Int(0, 1).Int(9999, 2).Int(90, 2).Int(950, 2).Int(0, 2).Int(3, 2).bytes);
  EXPECT_EQ(journal.facts.petRecord.name, "Egg%");
  EXPECT_EQ(journal.facts.petRecord.level, 9999);
}

TEST_F(CompanionHandlersTest, TalkValuesSplitIntoEmotionsAndLines) {
  journal.facts.petId = kPet;
  journal.facts.petRecord.name = "Poring";
  journal.facts.petTalk[1005] = "hello";
  const auto talk = [&](uint32_t id, int32_t value) { return Run(Writer(0x01AA).Int(id, 4).Int(value, 4).bytes); };
  // The last digit is split off: 12342 reaches the actor as message 21 with 1234.
  EXPECT_EQ(talk(kPet, 12342), (Lines{"actor " + std::to_string(kPet) + " message 21 1234 0 0"}));
  // A long value names a line by its leading digits: 1005101 finds the entry 1005, while 1002101
  // further down finds none.
  const Lines line = talk(kPet, 1005101);
  EXPECT_TRUE(Has(line, "chat 1 \"Poring : hello\" colour=FAFAFA kind=0")) << line.size();
  EXPECT_TRUE(talk(kPet, 1002101).empty());      // no line in the table
  EXPECT_TRUE(talk(kPet + 9, 12342).empty());    // no actor in sight
  EXPECT_TRUE(talk(kPet, -12342).empty());       // a negative value names nothing
  journal.facts.chatSuppressed = true;
  EXPECT_EQ(CountOf(talk(kPet, 1005101), "chat"), 0);
}

TEST_F(CompanionHandlersTest, MercenaryValuesApplyOnlyAfterItsRecord) {
  const auto value = [&](int parameter, int32_t v) { return Run(Writer(0x02A2).Int(parameter, 2).Int(v, 4).bytes); };
  EXPECT_TRUE(value(6, 250).empty());
  journal.facts.merc.inSight = true;
  EXPECT_EQ(CountOf(value(6, 250), "mercenary \""), 1);
  // Parameter 6 lands in the second counter; 99 has no place and leaves no line.
  EXPECT_EQ(journal.facts.merc.counters[1], 250u);
  EXPECT_TRUE(value(99, 1).empty());
}

TEST_F(CompanionHandlersTest, ShortAndIdOnlyPacketsChangeNothing) {
  EXPECT_EQ(FeedMalformed("companions", 0, "=", "="), 18);
}

TEST_F(CompanionHandlersTest, TheHungryPetLineNeedsTheJobsLowIntimacyAndHunger) {
  journal.facts.messages[1188] = "hungry";
  const struct {
    int job;
    int32_t intimacy, hunger;
    int lines;
  } cases[] = {{4050, 99, 29, 1}, {4052, 99, 29, 1}, {4049, 99, 29, 0}, {4050, 100, 29, 0}, {4050, 99, 30, 0}};
  // The hunger comes from the stored record and the intimacy from the packet. Each silent case
  // changes one value of the first: job 4049, intimacy 100 or hunger 30, so both limits are
  // exclusive.
  for (const auto& k : cases) {
    journal.facts.displayJob = k.job;
    journal.facts.petRecord.hunger = k.hunger;
    const Lines lines = Run(Writer(0x01A4).Int(1, 1).Int(kPet, 4).Int(k.intimacy, 4).bytes);
    EXPECT_EQ(CountOf(lines, "chat 1 \"hungry\" colour=3232FF"), k.lines) << k.job << " " << k.intimacy;
    // The intimacy is stored whether or not the line is shown.
    EXPECT_EQ(journal.facts.petRecord.intimacy, k.intimacy);
  }
}
