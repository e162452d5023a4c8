/*
 * Edits the icon vector in place, keeping arrival order and leaving the countdown map untouched,
 * so callers erase a status's countdown separately.
 */
#include "state/status/StatusIconList.h"

#include <algorithm>

int StatusIconList::Remove(int32_t status, std::optional<int32_t> value) {
  const auto gone = [&](const StatusIcon& i) { return i.status == status && (!value || i.value == *value); };
  const auto before = icons_.size();
  icons_.erase(std::remove_if(icons_.begin(), icons_.end(), gone), icons_.end());
  return static_cast<int>(before - icons_.size());
}

bool StatusIconList::RemoveFirstOf(std::initializer_list<int32_t> statuses) {
  const auto it = std::find_if(icons_.begin(), icons_.end(), [&](const StatusIcon& icon) {
    return std::find(statuses.begin(), statuses.end(), icon.status) != statuses.end();
  });
  if (it == icons_.end()) return false;
  icons_.erase(it);
  return true;
}

std::optional<uint32_t> StatusIconList::Left(const StatusIcon& icon, uint32_t now) {
  if (icon.endless) return std::nullopt;
  // The check comes first because the unsigned subtraction would turn an overdue icon into a huge
  // remainder; across the wrap, now 0xFFFFFFF0 and endTime 0x10 give 32.
  return ClockAtOrAfter(now, icon.endTime) ? 0u : icon.endTime - now;
}
