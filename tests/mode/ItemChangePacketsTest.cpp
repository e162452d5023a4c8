// The item-change handlers through the journal: a card put in and taken out
// of a worn item, the item updates found in the inventory, the equipment or
// the special equipment (stored back where found), the refine and reform
// updates of the inventory, the grade enchant result, and every id cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"
#include "script/ItemInstance.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

void Put(Bytes& p, size_t at, int64_t value, int width) {
  for (int i = 0; i < width; ++i) p.at(at + size_t(i)) = uint8_t(i < 8 ? value >> (8 * i) : 0);
}

ITEM_INSTANCE Record(int32_t index, int32_t id) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(id);
  item.count = 1;
  item.type = 4;
  item.identified = 1;
  return item;
}

class ItemChangePacketsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.Answer("inventory item", [this](int32_t i) { return Lookup(inventory, i); });
    journal.Answer("equipped item", [this](int32_t i) { return Lookup(worn, i); });
    journal.Answer("special equipped item", [this](int32_t i) { return Lookup(special, i); });
    journal.Answer("equipment slot", [this](int slot) { return slot == 2 ? Lookup(worn, 9) : ITEM_INSTANCE(); });
  }
  static ITEM_INSTANCE Lookup(const std::map<int32_t, ITEM_INSTANCE>& store, int32_t index) {
    auto found = store.find(index);
    return found == store.end() ? ITEM_INSTANCE() : found->second;
  }
  Lines Run(const Bytes& packet) {
    journal.lines.clear();
    dispatcher.Handle(packet.data(), packet.size());
    return journal.lines;
  }
  std::map<int32_t, ITEM_INSTANCE> inventory{{5, Record(5, 1201)}}, worn{{9, Record(9, 2301)}},
      special{{11, Record(11, 19500)}};
  MapJournal journal{kLengths};
  MapPacketDispatcher dispatcher{journal.Context()};
};

}  // namespace

TEST_F(ItemChangePacketsTest, CardsGoIntoAndOutOfTheWornItem) {
  Bytes p(11, 0);
  Put(p, 0, 0x0A3F, 2), Put(p, 2, 0x0004, 2), Put(p, 4, 2, 2), Put(p, 6, 4001, 4), Put(p, 10, 1, 1);
  EXPECT_EQ(Run(p), Lines{"equipment slot set 2 #9 2301 x1 type=4 ident=1 cards=0,0,4001,0"});
  Put(p, 10, 3, 1);
  EXPECT_EQ(Run(p), Lines{"equipment slot set 2 #9 2301 x1 type=4 ident=1"});
  // A position outside the four slots changes no field; the record goes back all the same.
  Put(p, 4, 4, 2), Put(p, 10, 1, 1);
  EXPECT_EQ(Run(p), Lines{"equipment slot set 2 #9 2301 x1 type=4 ident=1"});
  // The location 0x8000 (read as -32768) finds no slot.
  Put(p, 2, 0x8000, 2);
  EXPECT_TRUE(Run(p).empty());
}

TEST_F(ItemChangePacketsTest, UpdatesAreStoredWhereTheItemIsFound) {
  const auto update = [](uint16_t id, int index) {
    Bytes p(48, 0);
    Put(p, 0, id, 2), Put(p, 2, index, 2), Put(p, 4, 1, 1);
    if (id == 0x0B13) {
      Put(p, 5, 7, 2), Put(p, 7, 4001, 4), Put(p, 23 + 5, 11, 2), Put(p, 23 + 7, 9, 2);
    } else {
      Put(p, 5, 4001, 4), Put(p, 21 + 5, 11, 2), Put(p, 21 + 7, 9, 2), Put(p, 46, 7, 1), Put(p, 47, 3, 1);
    }
    return p;
  };
  for (uint16_t id : {uint16_t(0x0B13), uint16_t(0x0B43)}) {
    SCOPED_TRACE(id);
    const std::string grade = id == 0x0B43 ? " grade=3" : "";
    Lines lines = Run(update(id, 5));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("inventory set #5 1201 x1 type=4 ident=1 state=1 refine=7 cards=4001,0,0,0" + grade, 0), 0u)
        << lines[0];
    lines = Run(update(id, 9));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("equipment store #9 2301", 0), 0u) << lines[0];
    // Worn in a special slot: that slot is written, no inventory entry.
    lines = Run(update(id, 11));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("special equipment store #11 19500", 0), 0u) << lines[0];
    EXPECT_TRUE(Run(update(id, 77)).empty());
    // An open description window shows the changed record.
    journal.facts.openWindows = {12};
    lines = Run(update(id, 5));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("item description #5 1201", 0), 0u) << lines[1];
    journal.facts.openWindows.clear();
  }
}

TEST_F(ItemChangePacketsTest, RefineReformAndGradeTouchOnlyTheInventory) {
  Bytes refine(31, 0);
  Put(refine, 0, 0x0BB4, 2), Put(refine, 2, 5, 2), Put(refine, 4, 9, 2);
  EXPECT_EQ(Run(refine), Lines{"inventory set #5 1201 x1 type=4 ident=1 refine=9 on"});
  Put(refine, 2, 9, 2);  // worn, not carried: nothing
  EXPECT_TRUE(Run(refine).empty());
  Bytes reform(47, 0);
  Put(reform, 0, 0x0AB9, 2), Put(reform, 2, 5, 2), Put(reform, 4, 2, 2), Put(reform, 6, 4002, 4);
  EXPECT_EQ(Run(reform), (Lines{"inventory set #5 1201 x1 type=4 ident=1 refine=2 cards=4002,0,0,0 on",
                                "item description #5 1201 x1 type=4 ident=1 refine=2 cards=4002,0,0,0 on"}));
  Put(reform, 2, 77, 2);  // an index not carried stores no empty record
  EXPECT_TRUE(Run(reform).empty());
  inventory[5].refine = 6;
  const auto grade = [](int result) {
    Bytes p(10, 0);
    Put(p, 0, 0x0B5D, 2), Put(p, 2, 5, 2), Put(p, 4, 2, 2), Put(p, 6, result, 4);
    return p;
  };
  EXPECT_EQ(Run(grade(0)), Lines{"inventory set #5 1201 x1 type=4 ident=1 grade=2 on"});
  EXPECT_EQ(Run(grade(2)), Lines{"inventory set #5 1201 x1 type=4 ident=1 refine=6 grade=2 on"});
  EXPECT_TRUE(Run(grade(3)).empty());
  // With the window open: the result, and the player's effects (1607 at
  // once, the outcome's 2.8 s later: 1608 for a success, 1609 otherwise).
  journal.facts.openWindows = {343};
  journal.Answer("account id", [] { return uint32_t{2000}; });
  for (const auto& [result, outcome] : {std::pair{3, 1609}, std::pair{0, 1608}, std::pair{4, 1609}}) {
    const Lines lines = Run(grade(result));
    ASSERT_GE(lines.size(), 3u) << result;
    const std::vector<std::string> tail(lines.end() - 3, lines.end());
    EXPECT_EQ(tail, (Lines{"grade enchant result " + std::to_string(result), "effect 1607 launched on actor 2000",
                           "effect " + std::to_string(outcome) + " launched on actor 2000 after 2800 ms"}))
        << result;
  }
  EXPECT_EQ(Run(grade(5)), Lines{});
}

TEST_F(ItemChangePacketsTest, ShortPacketsReachNoPort) {
  for (uint16_t id : {0x0A3F, 0x0B13, 0x0B43, 0x0BB4, 0x0AB9, 0x0B5D}) {
    const size_t length = size_t(kLengths.LengthCode(id));
    for (size_t cut = 2; cut < length; ++cut) {
      Bytes p(cut, 0);
      Put(p, 0, id, 2);
      const Lines lines = Run(p);
      EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("log: ", 0) == 0; }))
          << std::hex << id << " cut at " << std::dec << cut;
    }
  }
}
