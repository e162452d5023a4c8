/*
 * Turns booking advertisements from packet bytes into text rows keyed by advertisement index, and
 * pages them. MakeRow looks a record's region and map up in tables that must be loaded beforehand.
 * Rows go straight into the shown list, or wait in pending while hasMore is set; records added
 * once no further pages remain release them in steps of 11. Deletions and job changes look in both
 * maps, since an advertisement may sit in either.
 */
#include "state/booking/PartyBookingList.h"

#include <algorithm>
#include <cstdio>

#include "platform/ByteReader.h"

namespace state {

// The fields add up to 4 + 24 + 4 + 2 + 1 + 1 + 6 * 2 = 48 bytes, so their order and widths must
// stay as they are; bytes past the 48th are ignored.
bool PartyBookingRecord::Read(std::span<const uint8_t> bytes, PartyBookingRecord& out) {
  if (bytes.size() < kBytes) return false;
  platform::ByteReader in(bytes.first(kBytes));
  out.index = in.U32();
  out.name = in.FixedString(24);
  out.registered = in.U32();
  out.level = in.I16();
  out.mapIndex = in.U8();
  out.region = static_cast<int8_t>(in.U8());
  for (int16_t& job : out.jobs) job = in.I16();
  return in.Ok();
}

// A criterion of 0 or less matches everything. Level 50 accepts 50 to 65; map id 258 (0x0102)
// means region byte 1 and map index 2.
bool BookingSearch::Matches(const PartyBookingRecord& record) const {
  if (level > 0 && (record.level < level || record.level > level + 15)) return false;
  if (mapId > 0 && record.MapId() != mapId) return false;
  if (job <= 0) return true;
  return std::find(record.jobs.begin(), record.jobs.end(), job) != record.jobs.end();
}

void LoadBookingRegions(const BookingScripts& scripts, int first, std::vector<std::string>& names,
                        std::map<int, std::vector<BookingMap>>& maps) {
  names.clear();
  maps.clear();
  if (!scripts.region) return;
  std::string name;
  for (int region = first; scripts.region(region, name); ++region) names.push_back(name);
  for (int region = first; region < first + static_cast<int>(names.size()); ++region) {
    std::vector<BookingMap>& list = maps[region];
    BookingMap map;
    // Script maps count from 1 but are stored from 0, so a record's map index 0 is script map 1.
    // The first refusal ends the region's list.
    for (int number = 1; scripts.map && scripts.map(region, number, map); ++number) list.push_back(map);
  }
}

std::string PartyBookingList::JobsText(const BookingJobs& jobs, const BookingRowTexts& texts) {
  std::string text;
  for (int16_t job : jobs) {
    if (job < 0) continue;
    text += texts.msg ? texts.msg(BookingJobMessage(job)) : std::string();
    text += ',';
  }
  if (text.size() > 2) text.pop_back();
  return text;
}

bool PartyBookingList::MakeRow(const PartyBookingRecord& record, const BookingRowTexts& texts,
                               PartyBookingRow& row) const {
  // A region byte outside the known regions gives no row.
  const int region = record.region;
  if (region < 0 || regionNames.empty()) return false;
  // With regions loaded from script number 2, region byte 1 takes regionNames[0] and map key 2;
  // byte 0 needs key 1, which that load never creates, so it gives no row.
  const size_t nameAt = region > 0 ? static_cast<size_t>(region - 1) : 0;
  if (nameAt >= regionNames.size()) return false;
  const auto maps = regionMaps.find(region + 1);
  if (maps == regionMaps.end() || record.mapIndex >= maps->second.size()) return false;

  const auto [hour, minute] = texts.hourMinute ? texts.hourMinute(record.registered) : std::pair<int, int>{0, 0};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, " %02d : %02d ", hour, minute);
  row.time = buffer;
  row.name = record.name;
  std::snprintf(buffer, sizeof buffer, "%02d~%02d", record.level, std::min(record.level + 15, texts.maxLevel));
  row.levelRange = buffer;
  row.map = regionNames[nameAt] + " " + maps->second[record.mapIndex].name;
  row.jobs = JobsText(record.jobs, texts);
  row.whisperName = record.name;
  row.more = 0;
  return true;
}

void PartyBookingList::AddSearchResults(std::span<const PartyBookingRecord> records, bool more,
                                        const BookingRowTexts& texts) {
  hasMore = more ? 1 : 0;
  bool running = more;
  for (const PartyBookingRecord& record : records) {
    PartyBookingRow row;
    if (!MakeRow(record, texts, row)) continue;
    rows.emplace(record.index, std::move(row));
    lastIndex = record.index;
    // Without further pages, an added record also pulls in up to 11 held rows. With 15 held, the
    // first record moves 11 and running turns true, so the other 4 wait and a "more" row is added.
    if (!running) running = MovePendingRows();
  }
  if (running) {
    PartyBookingRow moreRow;
    moreRow.more = 1;
    rows.emplace(lastIndex + 1, std::move(moreRow));
  }
}

bool PartyBookingList::MovePendingRows() {
  size_t moved = 0;
  while (!pending.empty()) {
    if (moved == kPendingStep) return true;
    auto first = pending.begin();
    rows.emplace(first->first, std::move(first->second));
    pending.erase(first);
    ++moved;
  }
  return false;
}

void PartyBookingList::AddNewBooking(const PartyBookingRecord& record, const BookingRowTexts& texts) {
  // hasMore is also 1 before the first result, so early advertisements wait too.
  if (hasMore) {
    PartyBookingRow row;
    if (MakeRow(record, texts, row)) pending.emplace(record.index, std::move(row));
  } else {
    AddSearchResults(std::span<const PartyBookingRecord>(&record, 1), false, texts);
  }
}

bool PartyBookingList::PassesClosedFilter(const PartyBookingRecord& record) const {
  return !searched || lastSearch.Matches(record);
}

void PartyBookingList::OnBookingDeleted(uint32_t index) {
  rows.erase(index);
  pending.erase(index);
}

void PartyBookingList::OnBookingJobsChanged(uint32_t index, const BookingJobs& jobs, const BookingRowTexts& texts) {
  PartyBookingRow* row = nullptr;
  if (auto found = rows.find(index); found != rows.end()) row = &found->second;
  else if (auto held = pending.find(index); held != pending.end()) row = &held->second;
  // The "more" row sits at lastIndex + 1, a key an advertisement can also have, so it is left
  // alone.
  if (row && !row->more) row->jobs = JobsText(jobs, texts);
}

void PartyBookingList::ClearRows() {
  rows.clear();
  pending.clear();
}

void PartyBookingList::Reset() {
  hasMore = 1;
  lastIndex = kNoIndex;
  ownWindowOpen = 0;
  ClearRows();
}

void PartyBookingList::SetOwnJobs(const BookingJobs& jobs) {
  ownJobs.clear();
  for (int16_t job : jobs) {
    // Unlike in JobsText, the first negative id ends the list: {5, 7, -1, 9, -1, -1} keeps 5 and
    // 7.
    if (job < 0) break;
    ownJobs.emplace(job, 1);
  }
}

}  // namespace state
