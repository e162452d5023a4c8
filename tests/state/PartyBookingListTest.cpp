// The party booking list: rows made from advertisements (level spans capped
// at the maximum level, jobs joined without a trailing comma, unknown regions
// and maps dropped instead of read out of bounds), the "more" row and the
// held-back rows that move in eleven at a time, the alarm's filter while the
// list window is closed, and the 48-byte record read from its bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/booking/PartyBookingList.h"

namespace {

using state::BookingJobs;
using state::PartyBookingList;
using state::PartyBookingRecord;
using state::PartyBookingRow;

state::BookingRowTexts Texts() {
  state::BookingRowTexts texts;
  texts.msg = [](int number) { return "m" + std::to_string(number); };
  texts.maxLevel = 99;
  texts.hourMinute = [](uint32_t seconds) { return std::pair<int, int>{int(seconds / 3600 % 24), int(seconds / 60 % 60)}; };
  return texts;
}

// Regions 2 and 3 of the scripts: two maps and one map.
PartyBookingList WithRegions() {
  PartyBookingList list;
  state::BookingScripts scripts;
  scripts.region = [](int region, std::string& name) {
    if (region > 3) return false;
    name = "R" + std::to_string(region);
    return true;
  };
  scripts.map = [](int region, int map, state::BookingMap& out) {
    if (map > (region == 2 ? 2 : 1)) return false;
    out = {"M" + std::to_string(region) + std::to_string(map), 0};
    return true;
  };
  list.LoadMapList(scripts);
  return list;
}

PartyBookingRecord Record(uint32_t index, int16_t level = 50, int8_t region = 1, uint8_t map = 0,
                          BookingJobs jobs = {5, -1, -1, -1, -1, -1}) {
  PartyBookingRecord r;
  r.index = index;
  r.name = "Ann";
  r.registered = 3600 * 13 + 60 * 7;
  r.level = level;
  r.region = region;
  r.mapIndex = map;
  r.jobs = jobs;
  return r;
}

std::vector<uint32_t> Keys(const std::map<uint32_t, PartyBookingRow>& rows) {
  std::vector<uint32_t> keys;
  for (const auto& [key, row] : rows) keys.push_back(key);
  return keys;
}

}  // namespace

TEST(PartyBookingList, RowsShowTheAdvertisement) {
  const PartyBookingList list = WithRegions();
  PartyBookingRow row;
  ASSERT_TRUE(list.MakeRow(Record(1, 40, 1, 1, {1, 5, -1, -1, -1, -1}), Texts(), row));
  EXPECT_EQ(row.time, " 13 : 07 ");
  EXPECT_EQ(row.name, "Ann");
  EXPECT_EQ(row.whisperName, "Ann");
  EXPECT_EQ(row.map, "R2 M22");
  EXPECT_EQ(row.jobs, "m1712,m1629");
  EXPECT_EQ(row.more, 0);

  const struct {
    int16_t level;
    const char* span;
  } spans[] = {{95, "95~99"}, {5, "05~20"}, {84, "84~99"}, {83, "83~98"}};
  for (const auto& s : spans) {
    ASSERT_TRUE(list.MakeRow(Record(1, s.level), Texts(), row));
    EXPECT_EQ(row.levelRange, s.span) << s.level;
  }
  const struct {
    BookingJobs jobs;
    const char* text;
  } jobs[] = {{{-1, -1, -1, -1, -1, -1}, ""},
              {{-1, 11, -9, 4, -1, -1}, "m1635,m1715"},
              {{63, -1, -1, -1, -1, -1}, "m1687"}};
  for (const auto& j : jobs) EXPECT_EQ(PartyBookingList::JobsText(j.jobs, Texts()), j.text);
}

TEST(PartyBookingList, UnknownRegionsAndMapsGiveNoRow) {
  const PartyBookingList list = WithRegions();
  PartyBookingRow row;
  const struct {
    const char* what;
    int8_t region;
    uint8_t map;
    bool made;
  } cases[] = {
      {"region byte 0 names the first region", 0, 0, false},  // script region 1 has no maps
      {"the second map of region 2", 1, 1, true},
      {"a third map of region 2", 1, 2, false},
      {"region 3's only map", 2, 0, true},
      {"a region past the names", 3, 0, false},
      {"a negative region byte", -1, 0, false},
      {"the largest region byte", 127, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(list.MakeRow(Record(1, 50, c.region, c.map), Texts(), row), c.made) << c.what;
  // Without any regions nothing is made.
  EXPECT_FALSE(PartyBookingList().MakeRow(Record(1), Texts(), row));
}

TEST(PartyBookingList, ResultsWithMorePagesEndWithTheMoreRow) {
  PartyBookingList list = WithRegions();
  const std::vector<PartyBookingRecord> records = {Record(7), Record(9, 50, 1, 5), Record(12), Record(20)};
  list.AddSearchResults(records, true, Texts());
  // The record with an unknown map is dropped; the "more" row follows the last index.
  EXPECT_EQ(Keys(list.rows), (std::vector<uint32_t>{7, 12, 20, 21}));
  EXPECT_EQ(list.rows.at(21).more, 1);
  EXPECT_EQ(list.lastIndex, 20u);
  EXPECT_EQ(list.hasMore, 1);
  // A second page keeps rows already listed.
  list.rows.at(7).name = "kept";
  list.AddSearchResults(std::vector<PartyBookingRecord>{Record(7)}, false, Texts());
  EXPECT_EQ(list.rows.at(7).name, "kept");
  EXPECT_EQ(list.hasMore, 0);
}

TEST(PartyBookingList, HeldBackRowsMoveInElevenAtATime) {
  PartyBookingList list = WithRegions();
  // While the server has further pages new advertisements are held back.
  for (uint32_t i = 100; i < 115; ++i) list.AddNewBooking(Record(i), Texts());
  ASSERT_EQ(list.pending.size(), 15u);
  EXPECT_TRUE(list.rows.empty());
  // The last page's first record moves 11 of them; 4 remain, so a "more" row follows.
  list.AddSearchResults(std::vector<PartyBookingRecord>{Record(50)}, false, Texts());
  EXPECT_EQ(list.rows.size(), 1u + 11u + 1u);
  EXPECT_EQ(list.pending.size(), 4u);
  EXPECT_EQ(list.rows.at(51).more, 1);
  // The next move takes the other 4 and answers that none remain.
  EXPECT_FALSE(list.MovePendingRows());
  EXPECT_TRUE(list.pending.empty());
  EXPECT_TRUE(list.rows.count(114));
  EXPECT_FALSE(list.MovePendingRows());
  // With no further pages a new advertisement goes straight into the list.
  list.AddNewBooking(Record(300), Texts());
  EXPECT_TRUE(list.rows.count(300));
  EXPECT_TRUE(list.pending.empty());
}

TEST(PartyBookingList, NotificationsFindTheirRowWhereverItIs) {
  PartyBookingList list = WithRegions();
  list.AddSearchResults(std::vector<PartyBookingRecord>{Record(1), Record(2)}, true, Texts());
  list.AddNewBooking(Record(40), Texts());  // held back
  list.OnBookingJobsChanged(40, {4, 6, -1, -1, -1, -1}, Texts());
  EXPECT_EQ(list.pending.at(40).jobs, "m1715,m1630");
  list.OnBookingJobsChanged(2, {63, -1, -1, -1, -1, -1}, Texts());
  EXPECT_EQ(list.rows.at(2).jobs, "m1687");
  // The "more" row (key 3) has no jobs to change; unknown indexes change nothing.
  list.OnBookingJobsChanged(3, {63, -1, -1, -1, -1, -1}, Texts());
  EXPECT_EQ(list.rows.at(3).jobs, "");
  list.OnBookingJobsChanged(99, {63, -1, -1, -1, -1, -1}, Texts());
  list.OnBookingDeleted(40);
  EXPECT_TRUE(list.pending.empty());
  list.OnBookingDeleted(1);
  list.OnBookingDeleted(1234);
  EXPECT_EQ(Keys(list.rows), (std::vector<uint32_t>{2, 3}));
  // A reconnection starts the paging over; flags and regions stay.
  list.alarmOn = 1;
  list.Reset();
  EXPECT_TRUE(list.rows.empty());
  EXPECT_EQ(list.lastIndex, PartyBookingList::kNoIndex);
  EXPECT_EQ(list.hasMore, 1);
  EXPECT_EQ(list.alarmOn, 1);
  EXPECT_EQ(list.regionNames.size(), 2u);
}

TEST(PartyBookingList, TheClosedListFiltersByTheLastSearch) {
  PartyBookingList list = WithRegions();
  // Before the first result every advertisement passes.
  list.SetLastSearch(50, 0, -1);
  EXPECT_TRUE(list.PassesClosedFilter(Record(1, 40)));
  list.searched = 1;
  const struct {
    const char* what;
    state::BookingSearch search;
    PartyBookingRecord record;
    bool passes;
  } cases[] = {
      {"below the level", {50, 0, -1}, Record(1, 40), false},
      {"the level", {50, 0, -1}, Record(1, 50), true},
      {"the level + 15", {50, 0, -1}, Record(1, 65), true},
      {"past the level + 15", {50, 0, -1}, Record(1, 66), false},
      {"any level", {0, 0, -1}, Record(1, 1), true},
      {"another map", {0, 0x0101, -1}, Record(1, 50, 1, 0), false},
      {"the map", {0, 0x0101, -1}, Record(1, 50, 1, 1), true},
      {"a wanted job", {0, 0, 11}, Record(1, 50, 1, 0, {5, 11, -1, -1, -1, -1}), true},
      {"no wanted job", {0, 0, 12}, Record(1, 50, 1, 0, {5, 11, -1, -1, -1, -1}), false},
  };
  for (const auto& c : cases) {
    list.lastSearch = c.search;
    EXPECT_EQ(list.PassesClosedFilter(c.record), c.passes) << c.what;
  }
}

TEST(PartyBookingList, RecordsAreReadFromTheirBytes) {
  // struct.pack('<I24sIhBb6h', 0x01020304, b'Bo', 1700000000, 95, 3, 2, 1, 5, -1, -1, -1, -1)
  std::vector<uint8_t> bytes = {0x04, 0x03, 0x02, 0x01, 'B', 'o'};
  bytes.resize(28, 0);
  for (uint8_t b : {0x00, 0xF1, 0x53, 0x65, 0x5F, 0x00, 0x03, 0x02, 0x01, 0x00, 0x05, 0x00}) bytes.push_back(b);
  for (int i = 0; i < 4; ++i) bytes.push_back(0xFF), bytes.push_back(0xFF);
  ASSERT_EQ(bytes.size(), PartyBookingRecord::kBytes);
  PartyBookingRecord r;
  ASSERT_TRUE(PartyBookingRecord::Read(bytes, r));
  EXPECT_EQ(r.index, 0x01020304u);
  EXPECT_EQ(r.name, "Bo");
  EXPECT_EQ(r.registered, 1700000000u);
  EXPECT_EQ(r.level, 95);
  EXPECT_EQ(r.MapId(), 0x0203);
  EXPECT_EQ(r.jobs, (BookingJobs{1, 5, -1, -1, -1, -1}));
  // A name filling its field ends there; fewer than 48 bytes read nothing.
  for (size_t i = 4; i < 28; ++i) bytes[i] = 'x';
  ASSERT_TRUE(PartyBookingRecord::Read(bytes, r));
  EXPECT_EQ(r.name, std::string(24, 'x'));
  EXPECT_FALSE(PartyBookingRecord::Read(std::span(bytes).first(47), r));
}
