// The options group through the journal: the configuration kinds and the pet
// and homunculus options stored with their lines (any value shows the message
// its number gives: 2 gives 1360, 2980 and 2582), the graphic option's result and list, the
// map-loaded acknowledgement, numbered notices, and every id fed short,
// id-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

// A message that has no entry in facts.messages is journalled as "#" and its number, so the tests
// can check which message was picked without registering a text for it.
std::string Line(int message, const char* colour = "64FFFF") {
  return "chat 1 \"#" + std::to_string(message) + "\" colour=" + colour + " kind=0";
}

class OptionHandlersTest : public journaltest::JournalTest {};

}  // namespace

// The three packets nest: 0x0A95 holds two configuration bytes, 0x0AA8 adds the pet byte and
// 0x0ADC the homunculus byte. Each expected list therefore starts with the one before it.
TEST_F(OptionHandlersTest, ConfigurationKindsStoreAndSpeakPerVersion) {
  journal.facts.openWindows.insert(WindowId::Equipment);
  const Lines kinds = {"config option 0 1", Line(1359), "window 10 message 60 0 0 0", "config option 1 0", Line(2978)};
  EXPECT_EQ(Run(Writer(0x0A95).Int(1, 1).Int(0, 1).bytes), kinds);
  Lines pet = kinds;
  pet.insert(pet.end(), {"pet auto feed option on", Line(2579)});
  EXPECT_EQ(Run(Writer(0x0AA8).Int(1, 1).Int(0, 1).Int(1, 1).bytes), pet);
  Lines homun = kinds;
  homun.insert(homun.end(), {"pet auto feed option off", Line(2580), "homunculus option off", Line(3283)});
  // The homunculus byte is 2: it is stored as off like a 0, but its message is still picked by the
  // number.
  EXPECT_EQ(Run(Writer(0x0ADC).Int(1, 1).Int(0, 1).Int(0, 1).Int(2, 1).bytes), homun);
}

// The message is a base plus the byte: 1358 + 200 gives 1558 and 2978 + 2 gives 2980. The pet
// option stores 2 as off and shows 2580 + 2.
TEST_F(OptionHandlersTest, OptionBytesOtherThanZeroOrOneShowTheMessageTheirNumberGives) {
  EXPECT_EQ(Run(Writer(0x0AA8).Int(200, 1).Int(2, 1).Int(2, 1).bytes),
            (Lines{"config option 0 200", Line(1558), "config option 1 2", Line(2980), "pet auto feed option off",
                   Line(2582)}));
}

// A second value of 0 gives no line at all, even with the window open and a first value asking for
// on. Otherwise the first value is the new state, and the third reaches the window (the 5 in
// message 6).
TEST_F(OptionHandlersTest, TheGraphicOptionChangesOnlyOnAChange) {
  journal.facts.openWindows.insert(WindowId::GraphicSetting);
  EXPECT_TRUE(Run(Writer(0x0B94).Int(1, 4).Int(0, 4).Int(1, 4).bytes).empty());
  EXPECT_EQ(Run(Writer(0x0B94).Int(1, 4).Int(1, 4).Int(5, 4).bytes),
            (Lines{Line(3861), "graphic option on", "window 305 message 6 208 5 0", "window 305 message 23 0 0 0",
                   Line(3863)}));
  journal.facts.openWindows.clear();
  EXPECT_EQ(Run(Writer(0x0B94).Int(0, 4).Int(1, 4).Int(0, 4).bytes), (Lines{"graphic option off", Line(3862)}));
}

// An entry is a four-byte type and a four-byte value. Here they are (1,1), (2,1) and (1,0), then
// three stray bytes: the type 2 entry is passed over, and both type 1 entries are stored in turn,
// so off is what remains.
TEST_F(OptionHandlersTest, TheGraphicListKeepsTheLastTypeOneOfWholeEntries) {
  Writer w(0x0B95);
  w.Int(0, 2).Int(1, 4).Int(1, 4).Int(2, 4).Int(1, 4).Int(1, 4).Int(0, 4).Int(1, 3);  // a trailing partial entry
  EXPECT_EQ(Run(w.Sized()), (Lines{"graphic option on", "graphic option off"}));
  EXPECT_TRUE(Run(Writer(0x0B95).Int(4, 2).bytes).empty());
}

TEST_F(OptionHandlersTest, NoticesByValueNameAndEquipment) {
  EXPECT_EQ(Run(Writer(0x0B1B).bytes), (Lines{"map loaded acknowledged", "held sends dropped"}));
  EXPECT_EQ(Run(Writer(0x0A57).Int(2, 4).bytes), (Lines{Line(2879, "0000FF")}));
  EXPECT_TRUE(Run(Writer(0x0A57).Int(3, 4).bytes).empty());
  EXPECT_TRUE(Run(Writer(0x0A57).Int(-1, 4).bytes).empty());
  journal.facts.messages[3864] = "%s changed it";
  EXPECT_EQ(Run(Writer(0x0B96).Name("Ann", 24).bytes), (Lines{"chat 1 \"Ann changed it\" colour=64FFFF kind=0"}));
  // A message whose conversions do not take one text shows as it stands.
  journal.facts.messages[3864] = "%d%n%s";
  EXPECT_EQ(Run(Writer(0x0B96).Name("Ann", 24).bytes), (Lines{"chat 1 \"%d%n%s\" colour=64FFFF kind=0"}));
  journal.facts.openWindows.insert(WindowId::Equipment);
  EXPECT_EQ(Run(Writer(0x0BAE).Int(0, 1).bytes), (Lines{"window 10 message 106 570 0 0"}));
  // Value 2 gives its chat line first and then the window message twice, where value 0 gives the
  // message once and no chat.
  EXPECT_EQ(Run(Writer(0x0BAE).Int(2, 1).bytes),
            (Lines{Line(3956, "0000FF"), "window 10 message 106 570 0 0", "window 10 message 106 570 0 0"}));
}

TEST_F(OptionHandlersTest, EveryOptionIdSurvivesShortIdOnlyAndInflatedPackets) {
  // 8 is the size of one entry of the 0x0B95 list, and 9 equals the number of different ids the
  // tests above send.
  EXPECT_EQ(FeedMalformed("options", 4 * 8, "option 0", "graphic option"), 9);
}
