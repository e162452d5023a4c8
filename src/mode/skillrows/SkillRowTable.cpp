/*
 * Turns the per-slice row texts and custom step lists into one lookup from skill id to parsed row.
 * The SkillRowTable constructor first pools the steps of the slices it is given, then parses each
 * text line by line, and Find and Ids read the result. A bad row or a repeated name or id does not
 * stop the build: it is noted in errors_ and the remaining rows still load. BuiltInSkillRows
 * builds its table from SkillRowSlices on the first call and shares it afterwards.
 */
#include "mode/skillrows/SkillRowTable.h"

#include <algorithm>

// Each slice file (SkillRowsN.cpp) defines, at namespace scope:
//   extern const std::string_view kSkillRowsN = R"rows( ... )rows";
//   extern const SkillRowCall kSkillRowCallsN[] = {{"s123_name", &Fn}, ...};
//   extern const std::size_t kSkillRowCallCountN = std::size(kSkillRowCallsN);
// (a slice without custom steps exports {{nullptr, nullptr}} and a count of 0),
// and gets one line below.
extern const std::string_view kSkillRows1;
extern const SkillRowCall kSkillRowCalls1[];
extern const std::size_t kSkillRowCallCount1;
extern const std::string_view kSkillRows2;
extern const SkillRowCall kSkillRowCalls2[];
extern const std::size_t kSkillRowCallCount2;
extern const std::string_view kSkillRows3;
extern const SkillRowCall kSkillRowCalls3[];
extern const std::size_t kSkillRowCallCount3;
extern const std::string_view kSkillRows4;
extern const SkillRowCall kSkillRowCalls4[];
extern const std::size_t kSkillRowCallCount4;
extern const std::string_view kSkillRows5;
extern const SkillRowCall kSkillRowCalls5[];
extern const std::size_t kSkillRowCallCount5;

namespace skillrows {

std::span<const SkillRowSlice> SkillRowSlices() {
  static const SkillRowSlice kSlices[] = {
      {1, kSkillRows1, {kSkillRowCalls1, kSkillRowCallCount1}},
      {2, kSkillRows2, {kSkillRowCalls2, kSkillRowCallCount2}},
      {3, kSkillRows3, {kSkillRowCalls3, kSkillRowCallCount3}},
      {4, kSkillRows4, {kSkillRowCalls4, kSkillRowCallCount4}},
      {5, kSkillRows5, {kSkillRowCalls5, kSkillRowCallCount5}},
  };
  return kSlices;
}

SkillRowTable::SkillRowTable(std::span<const SkillRowSlice> slices) {
  // Custom step names are looked up across every slice.
  std::vector<SkillRowCall> calls;
  // Collected before any text is parsed, so a row can call a step from another slice: skill 729 in
  // slice 2 uses s28_heal from slice 1.
  for (const SkillRowSlice& slice : slices)
    for (const SkillRowCall& call : slice.calls) {
      // Skips the null placeholder of a slice without steps; building a string_view from a null
      // name would be undefined.
      if (!call.name || !call.run) continue;
      const bool taken = std::any_of(calls.begin(), calls.end(),
                                     [&](const SkillRowCall& c) { return std::string_view(c.name) == call.name; });
      if (taken) errors_.push_back("custom step '" + std::string(call.name) + "' exported twice");
      calls.push_back(call);
    }
  for (const SkillRowSlice& slice : slices) {
    int line = 0;
    std::string_view rest = slice.text;
    while (!rest.empty()) {
      const size_t end = rest.find('\n');
      std::string_view text = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      ++line;
      const size_t first = text.find_first_not_of(" \t\r");
      if (first == std::string_view::npos || text.substr(first, 2) == "//") continue;
      RowParse parsed = ParseSkillRow(text, calls, slice.number, line);
      if (!parsed.row) {
        errors_.push_back(std::move(parsed.error));
        continue;
      }
      // Taken before the push_back below, so it is the position the row will have.
      const size_t index = rows_.size();
      // Ranges include both ends, so 234-237 adds four ids. emplace keeps an existing entry, so a
      // repeated id stays with the earlier row while this row still serves its other ids.
      for (const auto& [from, to] : parsed.row->ids)
        for (int id = from; id <= to; ++id)
          if (!byId_.emplace(id, index).second)
            errors_.push_back("skill " + std::to_string(id) + " has a second row at slice " +
                              std::to_string(slice.number) + " line " + std::to_string(line));
      rows_.push_back(*std::move(parsed.row));
    }
  }
}

const SkillRow* SkillRowTable::Find(int skillId) const {
  const auto it = byId_.find(skillId);
  // Points into rows_, which no member function changes after construction, so the pointer holds
  // as long as the table does.
  return it == byId_.end() ? nullptr : &rows_[it->second];
}

std::vector<int> SkillRowTable::Ids() const {
  std::vector<int> ids;
  ids.reserve(byId_.size());
  for (const auto& [id, index] : byId_) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

const SkillRowTable& BuiltInSkillRows() {
  static const SkillRowTable table(SkillRowSlices());
  return table;
}

}  // namespace skillrows
