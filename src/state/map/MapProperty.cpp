/*
 * Looks up values by map, then type; an absent entry reads the same as a stored 0.
 */
#include "state/map/MapProperty.h"

int32_t CMapProperty::Get(int32_t type) const {
  const auto it = values_.find(type);
  return it == values_.end() ? 0 : it->second;
}

int32_t CMapPropertyMgr::GetProperty(int32_t map, int32_t type) const {
  const auto it = maps_.find(map);
  return it == maps_.end() ? 0 : it->second.Get(type);
}
