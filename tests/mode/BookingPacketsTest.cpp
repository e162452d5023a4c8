// The party booking group through the journal: the answers to the
// registration, search and cancellation (message boxes and windows), a
// search result bounded by its packet (whole records only, an inflated or
// cut length word), the board's changes, and every id cut short or inflated.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

// One 48-byte record: index, name, time, level, map index, region byte, jobs.
void Record(Writer& w, uint32_t index, int level = 50) {
  w.Int(index, 4).Name("Ann", 24).Int(1700000000, 4).Int(level, 2).Int(1, 1).Int(2, 1);
  for (int job : {5, 11, -1, -1, -1, -1}) w.Int(job, 2);
}

Bytes Search(int more, int records, int extraBytes = 0) {
  Writer w(0x0805);
  w.Int(0, 2).Int(more, 1);
  for (int i = 0; i < records; ++i) Record(w, 10 + i);
  for (int i = 0; i < extraBytes; ++i) w.Int(0x7F, 1);
  return w.Sized();
}

class BookingPacketsTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    for (int m : {1941, 1826, 1827, 1828, 1829}) journal.facts.messages[m] = "msg" + std::to_string(m);
  }
};

}  // namespace

TEST_F(BookingPacketsTest, RegistrationAnswers) {
  const struct {
    int result;
    const char* line;
  } cases[] = {{0, "booking accepted"},
               {2, "message box \"msg1941\""},
               {1, "message box \"msg1826\""},
               {-1, "message box \"msg1826\""},
               {3, "message box \"msg1826\""}};
  for (const auto& c : cases) {
    const Lines lines = Run(Writer(0x0803).Int(c.result, 2).bytes);
    ASSERT_EQ(lines.size(), 1u) << c.result;
    EXPECT_EQ(lines[0], c.line) << c.result;
  }
}

TEST_F(BookingPacketsTest, CancellationAnswersCloseTheOwnAdvertisement) {
  const struct {
    int result;
    bool box;
    bool closes;
  } cases[] = {{0, false, true}, {1, false, true}, {2, true, false}, {3, true, true}, {4, false, false}, {-1, false, false}};
  for (const auto& c : cases) {
    journal.facts.openWindows = {WindowId::SeekParty};
    const Lines lines = Run(Writer(0x0807).Int(c.result, 2).bytes);
    EXPECT_EQ(CountOf(lines, "message box"), c.box ? 1 : 0) << c.result;
    EXPECT_EQ(Has(lines, "window 164 closed"), c.closes) << c.result;
    EXPECT_EQ(journal.facts.openWindows.count(WindowId::SeekParty), c.closes ? 0u : 1u) << c.result;
  }
  // Result 2 names the failure; result 3 that nothing was there.
  journal.facts.openWindows = {WindowId::SeekParty};
  EXPECT_TRUE(Has(Run(Writer(0x0807).Int(2, 2).bytes), "message box \"msg1828\""));
  EXPECT_TRUE(Has(Run(Writer(0x0807).Int(3, 2).bytes), "message box \"msg1829\""));
}

TEST_F(BookingPacketsTest, SearchResultsReachTheListOnlyWhileItIsOpen) {
  // Closed: the list only learns that a result came.
  Lines lines = Run(Search(1, 2));
  EXPECT_EQ(lines, (Lines{"booking searched"}));
  journal.facts.openWindows = {WindowId::SeekPartyList};
  // No records: message 1827 and no further pages.
  lines = Run(Search(1, 0));
  EXPECT_TRUE(Has(lines, "message box \"msg1827\""));
  EXPECT_TRUE(Has(lines, "booking found nothing"));
  EXPECT_EQ(CountOf(lines, "booking results"), 0);
  const struct {
    const char* what;
    Bytes packet;
    int records;
  } cases[] = {
      {"three records", Search(1, 3), 3},
      {"a record and 47 bytes", Search(0, 1, 47), 1},
      {"40 bytes of no record", Search(0, 0, 40), 0},
  };
  for (const auto& c : cases) {
    lines = Run(c.packet);
    EXPECT_EQ(CountOf(lines, "booking results"), 1) << c.what;
    EXPECT_EQ(CountOf(lines, "booking record"), c.records) << c.what;
    EXPECT_EQ(CountOf(lines, "message box"), 0) << c.what;
    EXPECT_TRUE(Has(lines, "booking list redrawn")) << c.what;
  }
  // A length word past the bytes, or below the header, reads nothing.
  Bytes inflated = Search(1, 2);
  inflated[2] = 0xFF, inflated[3] = 0x00;
  EXPECT_EQ(CountOf(Run(inflated), "booking record"), 0);
  Bytes cut = Search(1, 2);
  cut[2] = 4, cut[3] = 0;
  EXPECT_EQ(CountOf(Run(cut), "booking"), 0);
}

TEST_F(BookingPacketsTest, BoardChangesReachTheListWhetherOrNotItIsOpen) {
  for (bool open : {false, true}) {
    journal.facts.openWindows.clear();
    if (open) journal.facts.openWindows.insert(WindowId::SeekPartyList);
    Writer insert(0x0809);
    Record(insert, 77, 95);
    Lines lines = Run(insert.bytes);
    EXPECT_TRUE(Has(lines, "booking added 77")) << open;
    EXPECT_EQ(CountOf(lines, "booking record 77 \"Ann\" time=1700000000 level=95 map=513"), 1) << open;
    Writer update(0x080A);
    update.Int(77, 4);
    for (int job : {1, 2, 3, -1, -1, 63}) update.Int(job, 2);
    lines = Run(update.bytes);
    EXPECT_EQ(CountOf(lines, "booking jobs changed 77 jobs=\"1,2,3,-1,-1,63\""), 1) << open;
    lines = Run(Writer(0x080B).Int(0xFFFFFFFF, 4).bytes);
    EXPECT_TRUE(Has(lines, "booking removed 4294967295")) << open;
  }
}

TEST_F(BookingPacketsTest, EveryBookingIdSurvivesShortAndInflatedPackets) {
  journal.facts.openWindows = {WindowId::SeekPartyList};
  EXPECT_EQ(FeedMalformed("booking", 48, "booking record", "booking record"), 6);
}
