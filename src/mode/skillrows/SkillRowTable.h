#pragma once
// The slices of per-skill rows (SkillRowTable.cpp lists them) and the table
// made from them: skill id to its row.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mode/skillrows/SkillRowSteps.h"

namespace skillrows {

// One slice: its rows' text and its custom steps.
struct SkillRowSlice {
  int number;
  std::string_view text;
  std::span<const SkillRowCall> calls;
};

// Every slice of the client, in id order.
std::span<const SkillRowSlice> SkillRowSlices();

class SkillRowTable {
 public:
  // Parses the slices; a row that does not parse is left out and its error kept.
  explicit SkillRowTable(std::span<const SkillRowSlice> slices);
  // The row of a skill id, or null.
  const SkillRow* Find(int skillId) const;
  // Parse errors, and ids that more than one row names.
  const std::vector<std::string>& Errors() const { return errors_; }
  // Every id the rows name.
  std::vector<int> Ids() const;
  size_t RowCount() const { return rows_.size(); }

 private:
  std::vector<SkillRow> rows_;
  std::unordered_map<int, size_t> byId_;
  std::vector<std::string> errors_;
};

// The table of the client's slices, parsed once.
const SkillRowTable& BuiltInSkillRows();

}  // namespace skillrows
