// The outgoing requests against the packet-length table, and the check's own
// faults on lists made to fail it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "requests/RequestChecks.h"
#include "network/PacketLengthTable.h"

using namespace requests;

namespace {

// Holds the client's request builders to the packet length table, then turns the check on itself
// with small lists that each carry one known fault. The helper functions write a sound or a broken
// packet, and Entry ties each to the id it claims. The last test fixes how the builders cut, pad
// and measure text.
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

std::string All(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Leaves out the count: 2 + 2 = 4 bytes where the table wants 6.
Packet Short0363(uint16_t index) { return PacketBuilder(0x0363).U16(index).Fixed(); }
Packet Good0363(uint16_t index, uint16_t count) { return PacketBuilder(0x0363).U16(index).U16(count).Fixed(); }
// 0x00F3 (public chat) is variable: its length field must be its size.
Packet Chat(const std::string& text) { return VariablePacket(0x00F3).Text(text).U8(0).Variable(); }
// Writes 99 by hand where the length belongs. The expected fault speaks of 4 bytes, id and length
// alone, so the check calls the function with an empty text.
Packet ChatBadLength(const std::string& text) { return PacketBuilder(0x00F3).U16(99).Text(text).Fixed(); }

}  // namespace

TEST(Requests, EveryRequestOfTheClientMatchesThePacketLengthTable) {
  const std::vector<std::string> faults = CheckRequests(AllRequestFeatures(), kLengths);
  EXPECT_TRUE(faults.empty()) << All(faults);
  // An empty list of requests would pass the check above without testing anything.
  EXPECT_FALSE(RequestIds(AllRequestFeatures()).empty());
}

TEST(Requests, TheCheckNamesEachFault) {
  struct Case {
    RequestEntry entry;
    const char* fault;  // a part of the one fault line; empty: sound
  };
  const Case cases[] = {
      {Entry<&Good0363>(0x0363, "Good"), ""},
      {Entry<&Chat>(0x00F3, "Chat"), ""},
      {Entry<&Short0363>(0x0363, "Short"), "4 bytes, the table says 6"},
      {Entry<&Good0363>(0x0364, "WrongId"), "writes 0x0363"},
      {Entry<&ChatBadLength>(0x00F3, "BadLength"), "its length field says 99 of 4 bytes"},
  };
  for (const Case& c : cases) {
    const RequestEntry entries[] = {c.entry};
    const RequestFeature features[] = {{"test", entries}};
    const std::vector<std::string> faults = CheckRequests(features, kLengths);
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(faults.empty()) << c.entry.name << ": " << All(faults);
    } else {
      // Must stop here on a wrong count, because the next line reads the first fault.
      ASSERT_EQ(faults.size(), 1u) << c.entry.name << ": " << All(faults);
      EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
  }
  // An id written by two functions.
  const RequestEntry twice[] = {Entry<&Good0363>(0x0363, "First"), Entry<&Good0363>(0x0363, "Second")};
  const RequestFeature features[] = {{"test", twice}};
  const std::vector<std::string> faults = CheckRequests(features, kLengths);
  // Two writers of one id make one fault, which names the first of them.
  ASSERT_EQ(faults.size(), 1u) << All(faults);
  EXPECT_NE(faults[0].find("written by test First"), std::string::npos) << faults[0];
}

TEST(Requests, TextsAreCutOrPaddedToTheirFields) {
  // FixedText keeps the last byte for a terminator, so three letters fit in four; PaddedText fills
  // all four and adds zeros only to shorter text.
  EXPECT_EQ(PacketBuilder(0x0001).FixedText("abcdef", 4).Fixed(), (Packet{1, 0, 'a', 'b', 'c', 0}));
  EXPECT_EQ(PacketBuilder(0x0001).PaddedText("abcdef", 4).Fixed(), (Packet{1, 0, 'a', 'b', 'c', 'd'}));
  EXPECT_EQ(PacketBuilder(0x0001).PaddedText("ab", 4).Fixed(), (Packet{1, 0, 'a', 'b', 0, 0}));
  // The length counts the whole packet: 2 for the id, 2 for itself and 2 for the text make 6.
  EXPECT_EQ(VariablePacket(0x0002).Text("xy").Variable(), (Packet{2, 0, 6, 0, 'x', 'y'}));
}
