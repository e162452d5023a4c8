#pragma once
// Map-name helpers of the client state's sorted map tables.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace state {

// An instance map's file name carries a three-digit instance number in front of
// the map's own name ("123" + "1@name"); the name without it. A name whose last
// "@" stands before position 4, or that holds none, is returned unchanged.
inline std::string WithoutInstanceNumber(std::string_view mapName) {
  std::string name(mapName);
  const size_t at = name.rfind('@');
  if (at != std::string::npos && at >= 4) name.erase(at - 4, 3);
  return name;
}

// The entry whose key equals the name in a table sorted by unsigned byte order, or null.
template <class Entry, class Key>
const Entry* FindSorted(const std::vector<Entry>& table, const std::string& name, Key key) {
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [&](const Entry& e, const std::string& k) { return key(e) < k; });
  return it != table.end() && key(*it) == name ? &*it : nullptr;
}

}  // namespace state
