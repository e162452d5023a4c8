#pragma once
// Small integer properties per map: for each map number a set of (property
// type, value) pairs. The map-information table fills it at start-up, the
// map-server handler of a map's property flags adds to it, and the client
// state asks whether the current map has a property (any value but 0 is yes).
// One table exists for the run: the client state's map record keeps it.
#include <cstdint>
#include <cstddef>
#include <map>

class CMapProperty {
 public:
  virtual ~CMapProperty() = default;
  void Set(int32_t type, int32_t value) { values_[type] = value; }
  // 0 when the type was never set.
  int32_t Get(int32_t type) const;

 private:
  std::map<int32_t, int32_t> values_;
};

class CMapPropertyMgr {
 public:
  virtual ~CMapPropertyMgr() = default;
  void SetProperty(int32_t map, int32_t type, int32_t value) { maps_[map].Set(type, value); }
  // 0 when the map or the type has no value.
  int32_t GetProperty(int32_t map, int32_t type) const;
  void Clear() { maps_.clear(); }
  size_t MapCount() const { return maps_.size(); }

 private:
  std::map<int32_t, CMapProperty> maps_;
};
