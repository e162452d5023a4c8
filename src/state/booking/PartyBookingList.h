#pragma once
// The party booking board as the client keeps it: the regions and maps the
// booking scripts define, the rows of the last search the list window shows,
// advertisements held back while the server has further pages, the paging
// state, the last search (the filter of the alarm) and the own
// advertisement's registration.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace script {
class CLuaBridge;
}

namespace state {

// The booking job ids: categories of roles and jobs, each a run of ids.
constexpr int kBookingJobCategories = 8;
constexpr std::array<int16_t, kBookingJobCategories> kBookingJobFirst = {1, 5, 11, 24, 30, 37, 43, 56};
constexpr std::array<int16_t, kBookingJobCategories> kBookingJobCount = {4, 6, 13, 6, 7, 6, 13, 8};
constexpr int kBookingJobSlots = 6;
using BookingJobs = std::array<int16_t, kBookingJobSlots>;
// The message of a booking job id's name.
constexpr int BookingJobMessage(int job) { return job < 5 ? job + 1711 : job + 1624; }

// One advertisement as the booking packets carry it (48 bytes).
struct PartyBookingRecord {
  static constexpr size_t kBytes = 48;
  uint32_t index = 0;
  std::string name;
  uint32_t registered = 0;  // seconds since 1970, UTC
  int16_t level = 0;
  uint8_t mapIndex = 0;
  int8_t region = 0;  // the script region number minus 1
  BookingJobs jobs{-1, -1, -1, -1, -1, -1};

  // Region byte and map index together, as the requests carry them.
  uint16_t MapId() const { return static_cast<uint16_t>(static_cast<uint8_t>(region) << 8 | mapIndex); }
  // Reads the 48 bytes; false when fewer are given.
  static bool Read(std::span<const uint8_t> bytes, PartyBookingRecord& out);
};

// An advertisement as the list window shows it, or the "more" row.
struct PartyBookingRow {
  std::string time, name, levelRange, map, jobs, whisperName;
  uint8_t more = 0;
};

// A map of a booking region: its name and the colour it is listed in.
struct BookingMap {
  std::string name;
  uint32_t colour = 0;
};

// What rows are made with: message texts, the maximum base level and the
// local hour and minute of a time.
struct BookingRowTexts {
  std::function<std::string(int)> msg;
  int maxLevel = 99;
  std::function<std::pair<int, int>(uint32_t)> hourMinute;
};

// A search as sent: level, map id and job (-1 each before the first).
struct BookingSearch {
  int32_t level = -1, mapId = -1, job = -1;
  // Whether an advertisement falls in the search's level span, map and job.
  bool Matches(const PartyBookingRecord& record) const;
};

// The region and map tables the booking scripts answer: queryRegionInfo
// (region number) gives a name or nothing; queryMapInfo (region, map) a name
// and its colour or nothing. A failing call answers nothing.
struct BookingScripts {
  std::function<bool(int region, std::string& name)> region;
  std::function<bool(int region, int map, BookingMap& out)> map;
};
// The booking scripts' queries through a script bridge (none without one).
BookingScripts BookingScriptsOf(script::CLuaBridge* bridge);
// The regions from script number `first` on and each one's maps.
void LoadBookingRegions(const BookingScripts& scripts, int first, std::vector<std::string>& names,
                        std::map<int, std::vector<BookingMap>>& maps);

class PartyBookingList {
 public:
  // At most this many held-back rows move into the list per call.
  static constexpr size_t kPendingStep = 11;
  static constexpr uint32_t kNoIndex = 0xFFFFFFFF;

  // The jobs text of six ids: names joined by ",", negative ids skipped.
  static std::string JobsText(const BookingJobs& jobs, const BookingRowTexts& texts);
  // The row of a record; false when its region or map is not known.
  bool MakeRow(const PartyBookingRecord& record, const BookingRowTexts& texts, PartyBookingRow& row) const;

  // A search result: its records in order and the server's more flag; a
  // "more" row follows the last record while more pages wait.
  void AddSearchResults(std::span<const PartyBookingRecord> records, bool more, const BookingRowTexts& texts);
  // Moves up to 11 held-back rows into the list; true when more remain.
  bool MovePendingRows();
  // A new advertisement: held back while the server has further pages,
  // else added. The caller has checked it against the search.
  void AddNewBooking(const PartyBookingRecord& record, const BookingRowTexts& texts);
  // Whether a new advertisement passes the stored last search while the
  // list window is closed (everything passes before the first result).
  bool PassesClosedFilter(const PartyBookingRecord& record) const;
  void OnBookingDeleted(uint32_t index);
  void OnBookingJobsChanged(uint32_t index, const BookingJobs& jobs, const BookingRowTexts& texts);
  void ClearRows();
  void EraseRow(uint32_t key) { rows.erase(key); }
  void SetLastSearch(int32_t level, int32_t mapId, int32_t job) { lastSearch = {level, mapId, job}; }
  // Connecting to the character server: paging and rows start over.
  void Reset();
  // The own advertisement's jobs (window 164 and the job list window):
  // the ids up to the first negative one.
  void SetOwnJobs(const BookingJobs& jobs);

  // The regions (script region 2 on) and their maps.
  void LoadMapList(const BookingScripts& scripts) { LoadBookingRegions(scripts, 2, regionNames, regionMaps); }

  // 1 while the own advertisement's window is up: it is made again on the
  // next map. Closing it by id and the character server clear it.
  int32_t ownWindowOpen = 0;
  uint8_t alarmOn = 0;
  uint8_t searched = 0;
  std::vector<std::string> regionNames;
  std::map<int, std::vector<BookingMap>> regionMaps;
  std::map<uint32_t, PartyBookingRow> rows;
  std::map<uint32_t, PartyBookingRow> pending;
  uint8_t hasMore = 1;
  uint32_t lastIndex = kNoIndex;
  uint32_t registrationTick = 0;
  BookingSearch lastSearch;
  int32_t registeredLevel = 0;
  // The own advertisement's job ids, each with its checked flag.
  std::map<int16_t, uint8_t> ownJobs;
};

}  // namespace state
