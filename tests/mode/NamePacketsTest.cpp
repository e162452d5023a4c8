// The names group through the journal: a character number's name spread to
// every list that waits for it, the not-found answer, the two name-card
// packets replacing each other's texts, and short packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "PacketBytes.h"

#include <string>
#include <vector>

namespace {

using Packet = packettest::Packet;
using Lines = std::vector<std::string>;

class NameHandlersTest : public journaltest::JournalTest {};

Lines NameSpread(const std::string& id, const std::string& name) {
  return {"name dictionary " + id + " \"" + name + "\"", "pending online notice of " + id + " \"" + name + "\"",
          "guild member " + id + " \"" + name + "\" unless named other than \"Nameless\"",
          "requested name " + id + " \"" + name + "\"", "friend " + id + " \"" + name + "\""};
}

}  // namespace

TEST_F(NameHandlersTest, CharacterNamesReachEveryListThatWaits) {
  journal.facts.messages[581] = "Nameless";
  EXPECT_EQ(Run(Packet(0x0194, 30).Put(2, 150001, 4).Text(6, "Mira").b), NameSpread("150001", "Mira"));
  // A name filling its whole field ends at the field.
  EXPECT_EQ(Run(Packet(0x0194, 30).Put(2, 7, 4).Text(6, std::string(24, 'n')).b), NameSpread("7", std::string(24, 'n')));
  EXPECT_EQ(Run(Packet(0x0AF7, 32).Put(2, 3, 2).Put(4, 150002, 4).Text(8, "Bram").b), NameSpread("150002", "Bram"));
  // Not found: the character is named with the placeholder message.
  EXPECT_EQ(Run(Packet(0x0AF7, 32).Put(2, 4, 2).Put(4, 150003, 4).Text(8, "ignored").b),
            NameSpread("150003", "Nameless"));
  EXPECT_EQ(Run(Packet(0x0AF7, 32).Put(2, 5, 2).Put(4, 150004, 4).Text(8, "Other").b), Lines{});
}

TEST_F(NameHandlersTest, NameCardPacketsReplaceEachOthersTexts) {
  // 0x0195 sets the four texts and empties the title.
  EXPECT_EQ(Run(Packet(0x0195, 102).Put(2, 2000009, 4).Text(6, "Mira").Text(30, "Wanderers").Text(54, "Lanterns")
                    .Text(78, "Scout").b),
            Lines{"name card 2000009 \"Mira\" \"Wanderers\" \"Lanterns\" \"Scout\" \"\" \"\""});
  // 0x0ADF sets the name, the title and the group and empties party,
  // guild, position and the fifth text;
  // the name goes to the player's pet when the id is its.
  EXPECT_EQ(Run(Packet(0x0ADF, 58).Put(2, 2000009, 4).Put(6, 42, 4).Text(10, "Mira").Text(34, "Keeper").b),
            (Lines{"name card 2000009 \"Mira\" \"\" \"\" \"\" \"\" \"Keeper\" group=42",
                   "pet name if 2000009 is the pet: \"Mira\""}));
}

TEST_F(NameHandlersTest, ClanTextsAndFullCardsReachTheCards) {
  const struct {
    std::vector<uint8_t> packet;
    Lines lines;
  } cases[] = {
      // The clan name runs to the packet's end, with or without a 0 byte.
      {Packet(0x0AFD, 8).Put(4, 2000009, 4).Text(8, "Sword Clan").Sized(), {"clan name 2000009 \"Sword Clan\""}},
      {Packet(0x0AFD, 8).Put(4, 2000009, 4).Sized(), {"clan name 2000009 \"\""}},
      // Another actor's card: its title text, from the number, is the line
      // above the name and the number its group number; the fifth text goes;
      // the player's title stays.
      {Packet(0x0A30, 106).Put(2, 2000009, 4).Text(6, std::string(24, 'M')).Text(30, "Wanderers").Text(54, "Lanterns")
           .Text(78, "Scout").Put(102, 7, 4).b,
       {"name card 2000009 \"" + std::string(24, 'M') + "\" \"Wanderers\" \"Lanterns\" \"Scout\" \"\" \"title7\" group=7"}},
      // The player's own card sets the player's title too.
      {Packet(0x0A30, 106).Put(2, 2000001, 4).Text(6, "Hero").Put(102, 0, 4).b,
       {"current title 0", "name card 2000001 \"Hero\" \"\" \"\" \"\" \"\" \"\""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.packet), c.lines);
}

TEST_F(NameHandlersTest, ShortAndOverlongPacketsChangeNothing) {
  EXPECT_EQ(FeedMalformed("names", 0, "name", "name"), 6);
}
