/*
 * Checks the byte records built for a replay against sizes and offsets written out by hand. Event
 * records open with three 16-bit words, low byte first: 0x08AE, the kind and the whole length.
 * Texts longer than their field are cut, so a record's size stays bounded.
 */
#include "replay/ReplayRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

uint16_t U16At(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

TEST(ReplayRecords, EventRecordsSayTheirKindAndWholeLength) {
  std::array<uint8_t, 25> name{'A'};
  std::array<uint8_t, 223> text{'h', 'i'};
  const struct {
    std::vector<uint8_t> record;
    uint16_t kind;
  } cases[] = {
      {replay::OfferedCountEvent(7), 903},
      {replay::ChatRoomEvent({1, 2, 3, 4}, "room"), 904},
      {replay::MessageEvent(1, 10000, 3, 4), 905},
      {replay::WhisperEvent(name, text), 906},
  };
  for (const auto& c : cases) {
    // The three words read below take bytes 0 to 5.
    ASSERT_GE(c.record.size(), 6u);
    EXPECT_EQ(U16At(c.record, 0), 0x08AE);
    EXPECT_EQ(U16At(c.record, 2), c.kind);
    EXPECT_EQ(U16At(c.record, 4), c.record.size()) << c.kind;
  }
}

TEST(ReplayRecords, TextsAreCutAndTheRoomPasswordIsNeverWritten) {
  const std::vector<uint8_t> room = replay::ChatRoomEvent({}, std::string(500, 't'));
  EXPECT_EQ(room.size(), 30u + 370u);
  // Low byte of the cut length: 370 is 0x172, so 0x72.
  EXPECT_EQ(room[6], 370 & 0xFF);
  EXPECT_EQ(room[10], 0);  // the password's length

  const std::vector<uint8_t> graffiti = replay::GraffitiUnitBody(1, 2, 3, 4, std::string(100, 'g'));
  // 17 bytes of fixed fields and an 80-byte text make 97.
  ASSERT_EQ(graffiti.size(), 2u + 4 + 4 + 2 + 2 + 3 + 80);
  EXPECT_EQ(graffiti[graffiti.size() - 2], 'g');
  EXPECT_EQ(graffiti.back(), 0);  // at most 79 bytes and the terminator
}

}  // namespace
