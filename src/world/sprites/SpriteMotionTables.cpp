/*
 * Builds two maps from the same rows, one of motion counts and one of frame delays, and answers
 * lookups by name and index. Init has to run first, since the maps are empty until then. The
 * getters and the comparison share one bounds-checked Find, so an unknown name and a bad index
 * look alike to them.
 */
#include "world/sprites/SpriteMotionTables.h"

#include <utility>

bool CSpriteDataInfoMgr::Init() {
  const std::vector<SpriteMotionRow> rows = BuildSpriteMotionRows();
  InitMotionCountTable(rows);
  InitFrameDelayTable(rows);
  return true;
}

void CSpriteDataInfoMgr::InitMotionCountTable(const std::vector<SpriteMotionRow>& rows) {
  for (const SpriteMotionRow& row : rows) motionCountTable_.try_emplace(row.name, row.motionCounts);
}

void CSpriteDataInfoMgr::InitFrameDelayTable(const std::vector<SpriteMotionRow>& rows) {
  for (const SpriteMotionRow& row : rows) frameDelayTable_.try_emplace(row.name, row.frameDelays);
}

namespace {

// The element at an index of a name's row, or nullptr.
template <class Table>
const typename Table::mapped_type::value_type* Find(const Table& table, std::string_view name, int32_t index) {
  const auto it = table.find(name);
  // The sign test must precede the cast: -1 as size_t would be a huge number.
  if (it == table.end() || index < 0 || size_t(index) >= it->second.size()) return nullptr;
  return &it->second[size_t(index)];
}

}  // namespace

int32_t CSpriteDataInfoMgr::GetMotionCount(std::string_view actName, int32_t index) const {
  const int32_t* value = Find(motionCountTable_, actName, index);
  return value ? *value : 0;
}

float CSpriteDataInfoMgr::GetFrameDelay(std::string_view actName, int32_t index) const {
  const float* value = Find(frameDelayTable_, actName, index);
  return value ? *value : 0.0f;
}

bool CSpriteDataInfoMgr::IsDifferentMotionCount(std::string_view actName, int32_t index, int32_t count) const {
  const int32_t* value = Find(motionCountTable_, actName, index);
  // A missing value gives false, just as an equal count does.
  return value && *value != count;
}
