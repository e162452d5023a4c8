// The party booking requests: the registration (0x0802), the search (0x0804)
// and the cancellation (0x0806) byte for byte, the level checks of the two
// forms (digits only, the range of each, long numbers that would wrap into
// range), and the six job slots of a registration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/booking/BookingRequests.h"

namespace {

using Bytes = std::vector<uint8_t>;
using booking_ui::LevelCheck;

}  // namespace

TEST(BookingRequests, PacketsByteForByte) {
  booking_ui::Registration r;
  r.level = 95;
  r.mapId = 0x0302;
  r.jobs = {1, 5, 63, -1, -1, -1};
  // struct.pack('<Hhh6h', 0x0802, 95, 0x0302, 1, 5, 63, -1, -1, -1)
  EXPECT_EQ(booking_ui::RegisterPacket(r), (Bytes{0x02, 0x08, 0x5F, 0x00, 0x02, 0x03, 0x01, 0x00, 0x05, 0x00,
                                                  0x3F, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  // struct.pack('<HhHhIH', 0x0804, 0, 0, -1, 0, 10)
  EXPECT_EQ(booking_ui::SearchPacket(0, 0, -1, 0),
            (Bytes{0x04, 0x08, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00}));
  // struct.pack('<HhHhIH', 0x0804, 30, 0x0104, 11, 0x01020304, 10)
  EXPECT_EQ(booking_ui::SearchPacket(30, 0x0104, 11, 0x01020304),
            (Bytes{0x04, 0x08, 0x1E, 0x00, 0x04, 0x01, 0x0B, 0x00, 0x04, 0x03, 0x02, 0x01, 0x0A, 0x00}));
  EXPECT_EQ(booking_ui::CancelPacket(), (Bytes{0x06, 0x08}));
}

TEST(BookingRequests, LevelChecks) {
  const struct {
    const char* text;
    int minimum;
    LevelCheck check;
    int16_t level;
  } cases[] = {
      {"", 0, LevelCheck::kOk, 0},          // a search without a level
      {"", 1, LevelCheck::kOutOfRange, 0},  // a registration needs one
      {"0", 1, LevelCheck::kOutOfRange, 0},
      {"1", 1, LevelCheck::kOk, 1},
      {"99", 1, LevelCheck::kOk, 99},
      {"100", 1, LevelCheck::kOutOfRange, 100},  // kept as typed, not sent
      {"007", 0, LevelCheck::kOk, 7},
      {"5a", 0, LevelCheck::kNotDigits, 0},
      {"-5", 0, LevelCheck::kNotDigits, 0},
      {" 5", 0, LevelCheck::kNotDigits, 0},
      {"65537", 1, LevelCheck::kOutOfRange, -7},  // would be 1 in 16 bits: left as it was
      {"4294967346", 1, LevelCheck::kOutOfRange, -7},
  };
  for (const auto& c : cases) {
    int16_t level = -7;
    EXPECT_EQ(booking_ui::CheckLevel(c.text, c.minimum, 99, level), c.check) << '"' << c.text << '"';
    if (c.check != LevelCheck::kNotDigits) {
      EXPECT_EQ(level, c.level) << c.text;
    }
  }
}

TEST(BookingRequests, TheFirstSixCheckedJobsFillTheSlots) {
  state::BookingJobs jobs{};
  EXPECT_EQ(booking_ui::CollectJobs({}, jobs), 0);
  EXPECT_EQ(jobs, (state::BookingJobs{-1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(booking_ui::CollectJobs({2, 9}, jobs), 2);
  EXPECT_EQ(jobs, (state::BookingJobs{2, 9, -1, -1, -1, -1}));
  EXPECT_EQ(booking_ui::CollectJobs({1, 2, 3, 4, 5, 6}, jobs), 6);
  EXPECT_EQ(booking_ui::CollectJobs({1, 2, 3, 4, 5, 6, 7}, jobs), 7);
  EXPECT_EQ(jobs, (state::BookingJobs{1, 2, 3, 4, 5, 6}));
}
